#include "d3d/FragmentCounter.h"

#if PLATFORM_GLES

// OpenGL ES has no pipeline statistics: no query is ever begun.
void FragmentCounter::Create() { m_available = false; }
void FragmentCounter::Destroy() {
    m_counting = false;
    m_active = 0;
}
void FragmentCounter::BeginScene() {}
void FragmentCounter::EndScene() {}
bool FragmentCounter::Take(uint64_t*) { return false; }

#else

void FragmentCounter::Create() { m_available = epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"); }

void FragmentCounter::Destroy() {
    EndScene();
    for (std::vector<GLuint>* queries : {&m_ended, &m_idle}) {
        if (!queries->empty()) glDeleteQueries(static_cast<GLsizei>(queries->size()), queries->data());
        queries->clear();
    }
    m_counting = false;
}

void FragmentCounter::BeginScene() {
    if (!m_counting || m_active) return;
    if (m_idle.empty()) {
        GLuint query = 0;
        glGenQueries(1, &query);
        m_idle.push_back(query);
    }
    m_active = m_idle.back();
    m_idle.pop_back();
    glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, m_active);
}

void FragmentCounter::EndScene() {
    if (!m_active) return;
    glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    m_ended.push_back(m_active);
    m_active = 0;
}

bool FragmentCounter::Take(uint64_t* fragments) {
    if (!m_available) return false;
    m_counting = true;
    *fragments = 0;
    for (GLuint query : m_ended) {
        GLuint64 count = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
        *fragments += count;
        m_idle.push_back(query);
    }
    m_ended.clear();
    return true;
}

#endif
