#include "d3d/GLStreamBuffer.h"

void GLStreamBuffer::Create(GLenum target, size_t capacity) {
    m_target = target;
    m_capacity = capacity;
    m_offset = 0;
    glGenBuffers(1, &m_buffer);
    glBindBuffer(m_target, m_buffer);
    glBufferData(m_target, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
}

void GLStreamBuffer::Destroy() {
    if (m_buffer) glDeleteBuffers(1, &m_buffer);
    m_buffer = 0;
}

size_t GLStreamBuffer::Write(const void* data, size_t size, size_t alignment) {
    size_t offset = (m_offset + alignment - 1) / alignment * alignment;
    if (offset + size > m_capacity) {
        while (size > m_capacity) m_capacity *= 2;
        glBufferData(m_target, static_cast<GLsizeiptr>(m_capacity), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    glBufferSubData(m_target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), data);
    m_offset = offset + size;
    return offset;
}
