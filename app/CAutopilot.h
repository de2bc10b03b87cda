// The built-in pilot (--autopilot): plays from the title on through the
// same keys a player presses, judging only what the last frame showed: where
// the craft, the enemies, their bullets and the dropped items are on the
// screen, and how they moved since the frame before. It starts every game,
// keeps firing, steers clear of what comes at the craft, picks up items and
// launches the missiles it holds.
#pragma once

#include <unordered_map>
#include <vector>

#include "win/windows.h"

class CAutopilot {
  public:
    struct Direction {
        int dx, dy;  // -1, 0 or 1; screen y grows downwards
    };

    // The 256 key states (as GetKeyboardState reports them) for the next frame.
    const BYTE* NextKeys();

  private:
    struct Point {
        float x, y;
    };
    // Something on the screen: where it is, how far it moved last frame, and
    // how close the craft may come to it.
    struct Sighting {
        Point at;
        Point step;
        float radius;
    };
    void Look();
    void See(const void* thing, float x, float y, float z, float radius, std::vector<Sighting>& into);
    void Fly(float craftX, float craftY, int missileStock);
    float Cost(float craftX, float craftY, Direction direction) const;
    float Preference(Point end) const;
    void Hold(int key);

    BYTE m_keys[256] = {};
    int m_frame = 0;
    std::vector<Sighting> m_threats;
    std::vector<Sighting> m_items;
    std::vector<Sighting> m_targets;
    std::unordered_map<const void*, Point> m_seen;  // screen positions in the last frame
    std::unordered_map<const void*, Point> m_seenNow;
};
