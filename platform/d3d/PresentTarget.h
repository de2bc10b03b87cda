// Where the device's picture lives and how it reaches the window: an
// off-screen framebuffer of the back-buffer size that everything is drawn
// into, the picture last presented (kept for screenshots), and the fitting
// of that picture into the window at each Present.
#pragma once

#include <cstdint>

#include "PlatformConfig.h"
#include "d3d/GLApi.h"
#include "d3d/d3d8.h"

struct SDL_Window;

class PresentTarget {
  public:
    // Where a width x height picture sits in a drawable. Integer and fit
    // centre it with its aspect kept, integer by whole steps when the
    // drawable is large enough; stretch fills the drawable. `whole` when the
    // picture is scaled by a whole factor (drawn with sharp pixels).
    struct PictureRect {
        int x, y, width, height;
        bool whole;
    };
    static PictureRect FitIntoWindow(int drawableW, int drawableH, UINT width, UINT height,
                                     PresentScaling scaling = PresentScaling::Integer);

    // False when the size is over GL's limit or a framebuffer is incomplete.
    bool Create(UINT width, UINT height);
    void Destroy();
    UINT Width() const { return m_width; }
    UINT Height() const { return m_height; }

    // Makes the drawing target GL's framebuffer.
    void Bind() const;
    // Call before the target's colour changes. The presented picture is kept
    // aside first; a change that overwrites every pixel (a whole clear) only
    // takes the other buffer, so the usual frame copies nothing.
    void BeforeChange(bool overwritesAll);
    // The target becomes the presented picture, and is shown in the window
    // as `scaling` says (null: nobody sees it, as in a headless run).
    void Present(SDL_Window* window, PresentScaling scaling);
    bool HasPresented() const { return m_presentedOnce; }
    // Shows black in the window until the first picture: once the window exists, so that the
    // window system's first-time work on presenting is done before the first frame.
    void ShowBlack(SDL_Window* window, PresentScaling scaling);
    // The presented picture as an opaque PNG file; false when not written.
    bool SavePicture(const char* path) const;

    // Sets the window's swap interval for the mode: presenting waits for the
    // display only on a 60 Hz display, where the display then paces the
    // frames; anywhere else the frame timer alone does.
    void ChooseSwapInterval(SDL_Window* window, VsyncMode mode);
    bool PresentationPaces() const { return m_paces; }
    // Microseconds the presents spent waiting for the display since the
    // last call (0 when presenting does not pace).
    int64_t TakePresentWait();

  private:
    GLuint PresentedFbo() const { return m_fbo[m_presentedInTarget ? m_drawing : 1 - m_drawing]; }
    void ShowInWindow(SDL_Window* window, PresentScaling scaling);
    void EndUnseenFrame();

    UINT m_width = 0;
    UINT m_height = 0;
    // Two colour buffers sharing one depth buffer: one is drawn into, the
    // other holds the presented picture once the drawing moves on.
    GLuint m_fbo[2] = {0, 0};
    GLuint m_color[2] = {0, 0};
    GLuint m_depth = 0;
    int m_drawing = 0;
    bool m_presentedInTarget = false;  // nothing drawn since the last Present
    bool m_presentedOnce = false;
    bool m_paces = false;
    int64_t m_presentWait = 0;
    GLsync m_unseenFrame = nullptr;  // the end of the last frame presented unseen
};
