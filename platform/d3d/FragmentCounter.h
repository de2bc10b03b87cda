// Counts the fragments the device's scenes shade, with the GL's
// fragment-shader-invocation query around each scene. Counting starts with
// the first Take; the queries of the scenes ended since are summed at the
// next Take, so that counting waits for the drawing only when asked.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d/GLApi.h"

class FragmentCounter {
  public:
    // In the device's context, once it is current.
    void Create();
    void Destroy();
    // Around each scene; EndScene is harmless outside one.
    void BeginScene();
    void EndScene();
    // False where the GL cannot count fragments; else starts counting and
    // sets the fragments shaded by the scenes ended since the last call
    // (0 on the first), waiting for their drawing to finish.
    bool Take(uint64_t* fragments);

  private:
    bool m_available = false;
    bool m_counting = false;
    GLuint m_active = 0;          // the query of the scene being drawn
    std::vector<GLuint> m_ended;  // queries of ended scenes, not yet summed
    std::vector<GLuint> m_idle;   // queries ready for the next scene
};
