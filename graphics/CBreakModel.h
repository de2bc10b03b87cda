// A model that bursts: the intact model, and a broken model whose triangles
// each spin about an axis of their own and drift away, drawn additively.
// Owners draw m_whole while the actor lives; to break it they set
// m_breakCount to 0, then each frame place m_broken, call Advance() and draw it.
#pragma once

#include <memory>
#include <vector>

#include "graphics/CD3DObject.h"

class CBreakModel {
  public:
    CBreakModel() = default;
    CBreakModel(const CBreakModel&) = delete;
    CBreakModel& operator=(const CBreakModel&) = delete;

    // Loads both models and records the broken model's rest vertices: Load,
    // then Scatter.
    void Create(const char* wholePath, const char* brokenPath);
    // Loads both models only, so that they can be read ahead of their use.
    void Load(const char* wholePath, const char* brokenPath);
    // Records the rest vertices with the random drift and axis of each; this
    // is where the models take their random numbers.
    void Scatter();
    // Puts every triangle where it stands after m_breakCount frames, then
    // counts one more frame.
    void Advance();

    // A vertex of the broken model as loaded, with the direction it drifts in.
    struct RestVertex {
        D3DXVECTOR3 position;
        D3DXVECTOR3 drift;
    };

    std::unique_ptr<CD3DObject> m_whole;
    std::unique_ptr<CD3DObject> m_broken;
    int m_breakCount = 0;
    std::vector<RestVertex> m_vertices;  // every vertex of every mesh of m_broken, in order
    std::vector<D3DXVECTOR3> m_axes;     // a random unit axis per vertex
};
