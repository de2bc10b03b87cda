// A GL buffer that vertices or indices are streamed through: each write goes
// after the previous one, into bytes no draw has read yet, so the GPU is not
// waited for; when the buffer is full its storage is orphaned and writing
// starts again from the front.
#pragma once

#include <cstddef>

#include "d3d/GLApi.h"

class GLStreamBuffer {
  public:
    // The buffer must be bound to target (inside the right vertex array)
    // whenever Write is called.
    void Create(GLenum target, size_t capacity);
    void Destroy();
    // Copies size bytes in and returns their offset, a multiple of alignment.
    size_t Write(const void* data, size_t size, size_t alignment);
    GLuint Name() const { return m_buffer; }

  private:
    GLenum m_target = GL_ARRAY_BUFFER;
    GLuint m_buffer = 0;
    size_t m_capacity = 0;
    size_t m_offset = 0;
};
