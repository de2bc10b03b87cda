#include "d3d/PresentTarget.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "d3d/PictureFile.h"
#include "win/PlatformClock.h"

namespace {

// A display within half a hertz of 60 is paced by, with swap interval 1.
constexpr int PACED_REFRESH_HZ = 60;
// The longest wait for a frame to be drawn; a renderer that takes longer
// is not waited for.
constexpr GLuint64 FRAME_WAIT_NS = 1000000000;

GLuint ColorBuffer(GLsizei w, GLsizei h) {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    return name;
}

// Callback for stb_image_write: context is the vector to fill, and appending lets the PNG arrive
// in one piece or several.
void AppendBytes(void* context, void* data, int size) {
    std::vector<uint8_t>& out = *static_cast<std::vector<uint8_t>*>(context);
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Relies on the caller for the scissor test and clear color. Bars of no size are skipped, and a
// negative size would be a GL error.
void ClearRect(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    glScissor(x, y, width, height);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

PresentTarget::PictureRect PresentTarget::FitIntoWindow(int drawableW, int drawableH, UINT width, UINT height,
                                                        PresentScaling scaling) {
    if (scaling == PresentScaling::Stretch)
        return PictureRect{0, 0, drawableW, drawableH, drawableW == int(width) && drawableH == int(height)};
    // The smaller ratio keeps the whole picture visible. For 640x480 in 1920x1080 the ratios are 3
    // and 2.25, so 2.25 gives 1440x1080 at x 240, while Integer floors it to 2 and gives 1280x960
    // at 320, 60.
    double scale = std::min(static_cast<double>(drawableW) / width, static_cast<double>(drawableH) / height);
    // Below 1 the fraction is kept even for Integer, since flooring would shrink the picture to
    // nothing.
    if (scaling == PresentScaling::Integer && scale >= 1.0) scale = std::floor(scale);
    PictureRect rect;
    rect.whole = scale >= 1.0 && scale == std::floor(scale);
    rect.width = static_cast<int>(width * scale + 0.5);
    rect.height = static_cast<int>(height * scale + 0.5);
    rect.x = (drawableW - rect.width) / 2;
    rect.y = (drawableH - rect.height) / 2;
    return rect;
}

bool PresentTarget::Create(UINT width, UINT height) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Tested before anything is allocated, so this failure leaves no GL objects behind.
    if (width > static_cast<UINT>(maxSize) || height > static_cast<UINT>(maxSize)) return false;
    m_width = width;
    m_height = height;
    GLsizei w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    bool complete = true;
    for (int i = 0; i < 2; ++i) {
        m_color[i] = ColorBuffer(w, h);
        glGenFramebuffers(1, &m_fbo[i]);
        glBindFramebuffer(GL_FRAMEBUFFER, m_fbo[i]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_color[i]);
        // With the same depth buffer on both framebuffers, depth carries over when drawing
        // switches, and BeforeChange has only color to copy.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    m_drawing = 0;
    m_presentedInTarget = false;
    m_presentedOnce = false;
    Bind();
    glViewport(0, 0, w, h);
    return complete;
}

void PresentTarget::Destroy() {
    if (m_unseenFrame) glDeleteSync(m_unseenFrame);
    m_unseenFrame = nullptr;
    glDeleteFramebuffers(2, m_fbo);
    glDeleteRenderbuffers(2, m_color);
    glDeleteRenderbuffers(1, &m_depth);
    m_fbo[0] = m_fbo[1] = m_color[0] = m_color[1] = m_depth = 0;
}

void PresentTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, m_fbo[m_drawing]); }

void PresentTarget::BeforeChange(bool overwritesAll) {
    // Only the first change after a Present has work to do; later ones in the frame return here.
    if (!m_presentedInTarget) return;
    m_presentedInTarget = false;
    if (overwritesAll) {
        m_drawing = 1 - m_drawing;  // the presented picture stays where it is
        Bind();
        return;
    }
    GLint w = static_cast<GLint>(m_width), h = static_cast<GLint>(m_height);
    // The new drawing may build on the old picture, so drawing stays in this buffer and the other
    // receives the copy. The blit obeys the scissor test, so an enabled scissor would cut the
    // copy.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo[m_drawing]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_fbo[1 - m_drawing]);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    Bind();
}

void PresentTarget::Present(SDL_Window* window, PresentScaling scaling) {
    m_presentedInTarget = true;
    m_presentedOnce = true;
    if (window)
        ShowInWindow(window, scaling);
    else
        EndUnseenFrame();
}

void PresentTarget::ShowBlack(SDL_Window* window, PresentScaling scaling) {
    Bind();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ShowInWindow(window, scaling);
    m_presentWait = 0;  // no frame waited for this picture
}

// With no swap to end the frame, the renderer would gather frame after frame
// of unsent drawing, hundreds of megabytes in a game; sent but not waited
// for, several frames would still pile up. One frame is drawn while the next
// is made, as with a swap.
void PresentTarget::EndUnseenFrame() {
    if (m_unseenFrame) {
        glClientWaitSync(m_unseenFrame, GL_SYNC_FLUSH_COMMANDS_BIT, FRAME_WAIT_NS);
        glDeleteSync(m_unseenFrame);
    }
    m_unseenFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

// One blit into the window; only the bars around the picture are cleared.
void PresentTarget::ShowInWindow(SDL_Window* window, PresentScaling scaling) {
    int drawableW = 0, drawableH = 0;
    SDL_GL_GetDrawableSize(window, &drawableW, &drawableH);
    // With no area to show, this returns before the swap, so no waiting happens either.
    if (drawableW <= 0 || drawableH <= 0) return;
    PictureRect out = FitIntoWindow(drawableW, drawableH, m_width, m_height, scaling);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo[m_drawing]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, static_cast<GLint>(m_width), static_cast<GLint>(m_height), out.x, out.y,
                      out.x + out.width, out.y + out.height, GL_COLOR_BUFFER_BIT,
                      out.whole ? GL_NEAREST : GL_LINEAR);
    // GL is left with this clear color and the scissor test off, so code that needs other values
    // must set them again afterwards.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    // The side bars take the full height and the other two only the picture's width, so no area is
    // cleared twice. GL's y runs upwards, so the third bar is the bottom one.
    ClearRect(0, 0, out.x, drawableH);
    ClearRect(out.x + out.width, 0, drawableW - out.x - out.width, drawableH);
    ClearRect(out.x, 0, out.width, out.y);
    ClearRect(out.x, out.y + out.height, out.width, drawableH - out.y - out.height);
    glDisable(GL_SCISSOR_TEST);
    if (m_paces) {
        // Drawing finishes first, so that what is measured is the display's wait.
        glFinish();
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_GL_SwapWindow(window);
        const Uint64 spent = SDL_GetPerformanceCounter() - start;
        // Multiplying first keeps the precision: 166000 ticks at 10 MHz give 16600 microseconds.
        m_presentWait += static_cast<int64_t>(spent * 1000000 / SDL_GetPerformanceFrequency());
    } else {
        SDL_GL_SwapWindow(window);
    }
    // Without this, later drawing would land in the window's own framebuffer.
    Bind();
}

bool PresentTarget::SavePicture(const char* path) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(m_width) * m_height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, PresentedFbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(m_width), static_cast<GLsizei>(m_height), GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.data());
    Bind();
    // GL rows run bottom-up; the screen shows no alpha.
    size_t rowBytes = static_cast<size_t>(m_width) * 4;
    std::vector<uint8_t> image(pixels.size());
    for (UINT row = 0; row < m_height; ++row)
        std::copy_n(pixels.data() + (m_height - 1 - row) * rowBytes, rowBytes, image.data() + row * rowBytes);
    for (size_t i = 3; i < image.size(); i += 4) image[i] = 255;
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(AppendBytes, &png, static_cast<int>(m_width), static_cast<int>(m_height), 4,
                                image.data(), static_cast<int>(rowBytes)))
        return false;
    return WritePictureFile(path, png);
}

void PresentTarget::ChooseSwapInterval(SDL_Window* window, VsyncMode mode) {
    m_paces = false;
    SDL_DisplayMode display;
    // A virtual clock runs frames unpaced; a display wait would pace them.
    bool sixty = !PlatformUsesVirtualClock() &&
                 SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &display) == 0 &&
                 display.refresh_rate == PACED_REFRESH_HZ;
    if (sixty && mode == VsyncMode::Adaptive) m_paces = SDL_GL_SetSwapInterval(-1) == 0;
    // Also the fallback for Adaptive when the driver refuses interval -1, as m_paces is then still
    // false.
    if (sixty && mode != VsyncMode::Off && !m_paces) m_paces = SDL_GL_SetSwapInterval(1) == 0;
    // Turns off any interval set earlier, so an unpaced swap is not asked to wait.
    if (!m_paces) SDL_GL_SetSwapInterval(0);
    m_presentWait = 0;
}

int64_t PresentTarget::TakePresentWait() {
    const int64_t wait = m_presentWait;
    m_presentWait = 0;
    return wait;
}
