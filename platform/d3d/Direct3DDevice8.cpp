#include "d3d/Direct3DDevice8.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "PlatformConfig.h"
#include "d3d/DeviceStates.h"
#include "d3d/Direct3DTexture8.h"
#include "d3d/d3dx8.h"

namespace {

// A frame streams some 5 KB of vertices and half a kilobyte of indices, so
// these last about fifty frames before their storage is renewed; each
// renewal briefly holds the old storage beside the new.
const size_t VERTEX_STREAM_BYTES = 256u << 10;
const size_t INDEX_STREAM_BYTES = 64u << 10;

// D3DBLEND_ONE has no case of its own: it takes the default, as does any factor not listed.
GLenum BlendFactor(DWORD blend) {
    switch (blend) {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        default:
            return GL_ONE;
    }
}

// D3DCMP_LESSEQUAL takes the default, together with values that are no comparison at all, so an
// odd value still gives a usable depth test.
GLenum CompareFunc(DWORD func) {
    switch (func) {
        case D3DCMP_NEVER:
            return GL_NEVER;
        case D3DCMP_LESS:
            return GL_LESS;
        case D3DCMP_EQUAL:
            return GL_EQUAL;
        case D3DCMP_GREATER:
            return GL_GREATER;
        case D3DCMP_NOTEQUAL:
            return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL:
            return GL_GEQUAL;
        case D3DCMP_ALWAYS:
            return GL_ALWAYS;
        default:
            return GL_LEQUAL;
    }
}

// Wrapping is the fallback for every mode other than mirror and clamp.
GLint AddressMode(DWORD address) {
    if (address == D3DTADDRESS_MIRROR) return GL_MIRRORED_REPEAT;
    if (address == D3DTADDRESS_CLAMP) return GL_CLAMP_TO_EDGE;
    return GL_REPEAT;
}

// Only D3DTEXF_LINEAR smooths; other filters, D3DTEXF_NONE included, become nearest. Neither
// result uses mipmaps, which suits textures that have level 0 alone.
GLint FilterMode(DWORD filter) { return filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST; }

bool PrimitiveMode(D3DPRIMITIVETYPE type, UINT primitiveCount, GLenum* mode, UINT* vertexCount) {
    static const GLenum MODES[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                   GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    if (!PrimitiveVertexCount(type, primitiveCount, vertexCount)) return false;
    *mode = MODES[type - D3DPT_POINTLIST];
    return true;
}

void ColorUniform(GLint location, const D3DCOLORVALUE& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

GLenum IndexType(size_t indexSize) { return indexSize == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT; }

// Texels as GL takes and gives them in every version: red, green, blue and
// alpha bytes; a texel in memory is a D3DCOLOR, 0xAARRGGBB.
std::vector<uint8_t> RgbaBytes(const uint32_t* texels, size_t count) {
    std::vector<uint8_t> bytes(count * 4);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t texel = texels[i];
        bytes[i * 4] = static_cast<uint8_t>(texel >> 16);
        bytes[i * 4 + 1] = static_cast<uint8_t>(texel >> 8);
        bytes[i * 4 + 2] = static_cast<uint8_t>(texel);
        bytes[i * 4 + 3] = static_cast<uint8_t>(texel >> 24);
    }
    return bytes;
}

void FromRgbaBytes(const std::vector<uint8_t>& bytes, uint32_t* texels) {
    for (size_t i = 0; i < bytes.size() / 4; ++i) {
        const uint8_t* rgba = &bytes[i * 4];
        texels[i] = static_cast<uint32_t>(rgba[3]) << 24 | static_cast<uint32_t>(rgba[0]) << 16 |
                    static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
    }
}

template <typename Index>
void Rebase(const void* from, UINT count, UINT first, BYTE* to) {
    const Index* in = static_cast<const Index*>(from);
    Index* out = reinterpret_cast<Index*>(to);
    for (UINT i = 0; i < count; ++i) out[i] = static_cast<Index>(in[i] - first);
}

// The indices made to count from vertex `first` instead of vertex 0.
std::vector<BYTE> RebasedIndices(const void* indices, UINT count, size_t indexSize, UINT first) {
    std::vector<BYTE> rebased(count * indexSize);
    if (indexSize == 2)
        Rebase<uint16_t>(indices, count, first, rebased.data());
    else
        Rebase<uint32_t>(indices, count, first, rebased.data());
    return rebased;
}

}  // namespace

// ---- creation ---------------------------------------------------------------

Direct3DDevice8::Direct3DDevice8(SDL_Window* window) : m_window(window) {
    m_windowId = SDL_GetWindowID(window);
    // Read once here because the watch reports later changes only; a window that is already
    // minimized would otherwise count as visible.
    m_minimized = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
    // SDL keeps this raw pointer until the destructor removes the watch, which takes the same
    // function and userdata pair.
    SDL_AddEventWatch(&Direct3DDevice8::WatchEvents, this);
}

Direct3DDevice8::~Direct3DDevice8() {
    SDL_DelEventWatch(&Direct3DDevice8::WatchEvents, this);
    m_screenDraws.Clear();  // what was gathered can no longer be presented
    for (auto& entry : m_fileTextures) entry.second.texture->Release();
    if (m_context) {
        MakeCurrent();
        m_bound.Clear();
        for (Direct3DTexture8* texture : m_textures) texture->Orphan();
        for (DeviceBuffer* buffer : m_buffers) buffer->Orphan();
        m_shaders.Destroy();
        m_fragments.Destroy();
        m_vertices.Destroy();
        m_indices.Destroy();
        if (m_sampler) glDeleteSamplers(1, &m_sampler);
        if (m_readFramebuffer) glDeleteFramebuffers(1, &m_readFramebuffer);
        if (m_vertexArray) glDeleteVertexArrays(1, &m_vertexArray);
        m_target.Destroy();
        SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
}

HRESULT Direct3DDevice8::Create(SDL_Window* window, const D3DPRESENT_PARAMETERS* params,
                                IDirect3DDevice8** device) {
    if (!window || !params || !device) return D3DERR_INVALIDCALL;
    *device = nullptr;
    // A zero side falls back on its own, so 800 by 0 becomes 800 by 480. Reset uses the same rule.
    UINT width = params->BackBufferWidth ? params->BackBufferWidth : 640;
    UINT height = params->BackBufferHeight ? params->BackBufferHeight : 480;
    Direct3DDevice8* created = new Direct3DDevice8(window);
    if (!created->InitGL(width, height)) {
        // Release runs the destructor, which copes with a device that InitGL left partly built.
        created->Release();
        return D3DERR_NOTAVAILABLE;
    }
    *device = created;
    return D3D_OK;
}

bool Direct3DDevice8::InitGL(UINT width, UINT height) {
#if PLATFORM_GLES
    // OpenGL ES 3.0: WebGL2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) return false;
    MakeCurrent();
#if !PLATFORM_GLES
    if (epoxy_gl_version() < 33) return false;
#endif
    if (!m_target.Create(width, height)) return false;
    const PlatformConfig& config = GetPlatformConfig();
    m_target.ChooseSwapInterval(m_window, config.headless ? VsyncMode::Off : config.vsync);
    if (!config.headless) m_target.ShowBlack(m_window, config.scaling);

    glGenVertexArrays(1, &m_vertexArray);
    glBindVertexArray(m_vertexArray);
    m_vertices.Create(GL_ARRAY_BUFFER, VERTEX_STREAM_BYTES);
    m_indices.Create(GL_ELEMENT_ARRAY_BUFFER, INDEX_STREAM_BYTES);
    m_arrayBuffer = m_vertices.Name();
    m_elementBuffer = m_indices.Name();
    glGenSamplers(1, &m_sampler);
    glBindSampler(0, m_sampler);
    glActiveTexture(GL_TEXTURE0);
    m_fragments.Create();
    ResetStates();
    // A context whose shaders do not compile cannot draw the states after creation.
    return UseShader();
}

// False once the video system is gone (a model freed at the program's exit).
bool Direct3DDevice8::MakeCurrent() {
    return SDL_GL_GetCurrentContext() == m_context || SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

// Every state back to its value after creation, as a Reset does.
void Direct3DDevice8::ResetStates() {
    m_state.Reset();
    m_layout = VertexLayout{};
    m_bound.Clear();
    m_fragments.EndScene();
    m_inScene = false;
    m_scissored = false;
}

ULONG Direct3DDevice8::AddRef() { return ++m_refs; }

ULONG Direct3DDevice8::Release() {
    ULONG refs = --m_refs;
    if (refs == 0) delete this;
    return refs;
}

// ---- lost device --------------------------------------------------------------

int Direct3DDevice8::WatchEvents(void* userdata, SDL_Event* event) {
    // Runs as SDL adds an event, before the game polls it. It only records whether the window is
    // minimized; the lost state itself changes in TestCooperativeLevel, Present and Reset, and no
    // GL call is made from here.
    Direct3DDevice8* device = static_cast<Direct3DDevice8*>(userdata);
    if (event->type != SDL_WINDOWEVENT || event->window.windowID != device->m_windowId) return 0;
    if (event->window.event == SDL_WINDOWEVENT_MINIMIZED) device->m_minimized = true;
    // A minimized window can come back straight to maximized, so both events clear the flag.
    if (event->window.event == SDL_WINDOWEVENT_RESTORED || event->window.event == SDL_WINDOWEVENT_MAXIMIZED)
        device->m_minimized = false;
    return 0;
}

HRESULT Direct3DDevice8::TestCooperativeLevel() {
    if (m_minimized) {
        FlushScreenDraws();
        m_lostState = DEVICE_LOST;
        m_fragments.EndScene();
        m_inScene = false;
        return D3DERR_DEVICELOST;
    }
    if (m_lostState == DEVICE_LOST) m_lostState = DEVICE_NOTRESET;
    return m_lostState == DEVICE_NOTRESET ? D3DERR_DEVICENOTRESET : D3D_OK;
}

HRESULT Direct3DDevice8::Reset(D3DPRESENT_PARAMETERS* params) {
    if (!params) return D3DERR_INVALIDCALL;
    FlushScreenDraws();
    if (m_minimized) {
        m_lostState = DEVICE_LOST;
        return D3DERR_DEVICELOST;
    }
    MakeCurrent();
    UINT width = params->BackBufferWidth ? params->BackBufferWidth : 640;
    UINT height = params->BackBufferHeight ? params->BackBufferHeight : 480;
    if (width != m_target.Width() || height != m_target.Height()) {
        m_target.Destroy();
        if (!m_target.Create(width, height)) return D3DERR_NOTAVAILABLE;
    }
    ResetStates();
    m_lostState = DEVICE_OK;
    return D3D_OK;
}

// ---- frames ---------------------------------------------------------------------

HRESULT Direct3DDevice8::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                               DWORD stencil) {
    if (!Drawable()) return D3D_OK;
    if (flags & ~(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER)) return D3DERR_INVALIDCALL;
    FlushScreenDraws();
    MakeCurrent();
    const bool whole = count == 0 || !rects;
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) {
        m_target.BeforeChange(whole);
        D3DXCOLOR c(color);
        glClearColor(c.r, c.g, c.b, c.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & D3DCLEAR_ZBUFFER) {
        glClearDepthf(std::min(std::max(z, 0.0f), 1.0f));
        glDepthMask(GL_TRUE);
        m_state.MarkChanged(DIRTY_FIXED_FUNCTION);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (whole) {
        glClear(mask);
        return D3D_OK;
    }
    glEnable(GL_SCISSOR_TEST);
    for (DWORD i = 0; i < count; ++i) {
        const D3DRECT& r = rects[i];
        if (r.x2 <= r.x1 || r.y2 <= r.y1) continue;
        ScissorTo(r.x1, r.y1, r.x2, r.y2);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    return D3D_OK;
}

HRESULT Direct3DDevice8::BeginScene() {
    if (!Drawable()) return D3D_OK;
    if (m_inScene) return D3DERR_INVALIDCALL;
    m_inScene = true;
    MakeCurrent();
    m_fragments.BeginScene();
    return D3D_OK;
}

HRESULT Direct3DDevice8::EndScene() {
    if (!Drawable()) return D3D_OK;
    if (!m_inScene) return D3DERR_INVALIDCALL;
    FlushScreenDraws();
    m_fragments.EndScene();
    m_inScene = false;
    return D3D_OK;
}

bool Direct3DDevice8::TakeShadedFragments(uint64_t* fragments) {
    MakeCurrent();
    return m_fragments.Take(fragments);
}

HRESULT Direct3DDevice8::Present(const RECT* source, const RECT* dest, HWND overrideWindow,
                                 const RGNDATA* dirtyRegion) {
    FlushScreenDraws();
    if (m_minimized) m_lostState = DEVICE_LOST;
    if (!Drawable()) return D3DERR_DEVICELOST;
    MakeCurrent();
    const PlatformConfig& config = GetPlatformConfig();
    m_target.Present(config.headless ? nullptr : m_window, config.scaling);  // nobody sees a headless window
    return D3D_OK;
}

HRESULT Direct3DDevice8::SavePresentedPicture(const char* path) {
    if (!path || !m_target.HasPresented()) return D3DERR_INVALIDCALL;
    MakeCurrent();
    return m_target.SavePicture(path) ? D3D_OK : E_FAIL;
}

// ---- states ------------------------------------------------------------------------

HRESULT Direct3DDevice8::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    return m_state.SetRenderState(state, value);
}

HRESULT Direct3DDevice8::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    return m_state.GetRenderState(state, value);
}

HRESULT Direct3DDevice8::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) {
    return m_state.SetTextureStageState(stage, type, value);
}

HRESULT Direct3DDevice8::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) {
    return m_state.GetTextureStageState(stage, type, value);
}

HRESULT Direct3DDevice8::SetTexture(DWORD stage, IDirect3DTexture8* texture) {
    return m_state.SetTexture(stage, texture);
}

HRESULT Direct3DDevice8::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) {
    return m_state.SetTransform(state, matrix);
}

HRESULT Direct3DDevice8::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) {
    return m_state.GetTransform(state, matrix);
}

HRESULT Direct3DDevice8::SetMaterial(const D3DMATERIAL8* material) { return m_state.SetMaterial(material); }

HRESULT Direct3DDevice8::SetLight(DWORD index, const D3DLIGHT8* light) {
    return m_state.SetLight(index, light);
}

HRESULT Direct3DDevice8::LightEnable(DWORD index, BOOL enable) { return m_state.LightEnable(index, enable); }

HRESULT Direct3DDevice8::SetVertexShader(DWORD fvf) {
    HRESULT result = m_state.SetVertexShader(fvf);
    if (FAILED(result)) return result;
    VertexLayout layout;
    layout.valid = true;
    layout.pretransformed = (fvf & D3DFVF_XYZRHW) != 0;
    layout.size = layout.pretransformed ? 16 : 12;
    if (fvf & D3DFVF_NORMAL) layout.normal = static_cast<int>(layout.size), layout.size += 12;
    if (fvf & D3DFVF_DIFFUSE) layout.diffuse = static_cast<int>(layout.size), layout.size += 4;
    if (fvf & D3DFVF_SPECULAR) layout.size += 4;  // carried, not drawn
    if (fvf & D3DFVF_TEX1) layout.texcoord = static_cast<int>(layout.size), layout.size += 8;
    m_layout = layout;
    return D3D_OK;
}

// ---- resources ------------------------------------------------------------------------

HRESULT Direct3DDevice8::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                                       D3DPOOL pool, IDirect3DTexture8** texture) {
    if (!texture) return D3DERR_INVALIDCALL;
    *texture = nullptr;
    // The size limit is asked of GL, which needs the context current.
    MakeCurrent();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    bool sizeOk = width > 0 && height > 0 && width <= static_cast<UINT>(maxSize) &&
                  height <= static_cast<UINT>(maxSize);
    // Levels of 0 and 1 both give a texture with a single level. Usage and pool are accepted
    // without being looked at.
    if (!sizeOk || levels > 1 || format != D3DFMT_A8R8G8B8) return D3DERR_INVALIDCALL;
    Direct3DTexture8* created = new (std::nothrow) Direct3DTexture8(this, width, height);
    if (!created) return D3DERR_OUTOFVIDEOMEMORY;
    *texture = created;
    return D3D_OK;
}

HRESULT Direct3DDevice8::CreateVertexBuffer(UINT length, DWORD, DWORD fvf, D3DPOOL,
                                            IDirect3DVertexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = new (std::nothrow) Direct3DVertexBuffer8(this, length, fvf);
    return *buffer ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

HRESULT Direct3DDevice8::CreateIndexBuffer(UINT length, DWORD, D3DFORMAT format, D3DPOOL,
                                           IDirect3DIndexBuffer8** buffer) {
    if (!buffer) return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32) return D3DERR_INVALIDCALL;
    *buffer = new (std::nothrow) Direct3DIndexBuffer8(this, length, format);
    return *buffer ? D3D_OK : D3DERR_OUTOFVIDEOMEMORY;
}

// A buffer is made and filled on the target it is drawn from: WebGL keeps a
// buffer first bound elsewhere from ever serving as an index buffer.
GLuint Direct3DDevice8::CreateGLBuffer(DeviceBuffer* buffer, GLenum target, const void* bytes, size_t size) {
    MakeCurrent();
    GLuint name = 0;
    glGenBuffers(1, &name);
    BindGLBuffer(target, name);
    glBufferData(target, static_cast<GLsizeiptr>(size), bytes, GL_STATIC_DRAW);
    m_streamedBytes += size;
    m_buffers.push_back(buffer);
    return name;
}

void Direct3DDevice8::UploadGLBuffer(GLenum target, GLuint name, size_t offset, const void* bytes,
                                     size_t size) {
    MakeCurrent();
    BindGLBuffer(target, name);
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(size), bytes);
    m_streamedBytes += size;
}

void Direct3DDevice8::DestroyGLBuffer(DeviceBuffer* buffer, GLuint name) {
    // GL unbinds the buffer from wherever it was bound; without a context it
    // has gone with the context.
    if (MakeCurrent()) glDeleteBuffers(1, &name);
    if (m_arrayBuffer == name) m_arrayBuffer = 0;
    if (m_elementBuffer == name) m_elementBuffer = 0;
    if (m_layoutBuffer == name) m_layoutBuffer = 0;
    m_buffers.erase(std::find(m_buffers.begin(), m_buffers.end(), buffer));
}

// Looks up a texture by path and accepts it only if the stamp matches as well. The returned
// pointer carries no new reference, so a caller that keeps it must add its own. Dropping a stale
// entry gives up only the cache's reference; other holders keep the old picture.
IDirect3DTexture8* Direct3DDevice8::FindFileTexture(const std::string& path, const std::string& stamp) {
    auto found = m_fileTextures.find(path);
    if (found == m_fileTextures.end()) return nullptr;
    if (found->second.stamp == stamp) return found->second.texture;
    found->second.texture->Release();  // the file changed: its old picture goes
    m_fileTextures.erase(found);
    return nullptr;
}

void Direct3DDevice8::KeepFileTexture(const std::string& path, const std::string& stamp,
                                      IDirect3DTexture8* texture) {
    // The cache's own reference, given back by FindFileTexture when the stamp changes or by the
    // destructor. Call this after FindFileTexture has returned null for the path: the assignment
    // below does not release a texture already in the entry.
    texture->AddRef();
    m_fileTextures[path] = FileTexture{stamp, texture};
}

GLuint Direct3DDevice8::CreateGLTexture(Direct3DTexture8* texture, UINT width, UINT height,
                                        const uint32_t* texels) {
    MakeCurrent();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    m_boundTexture = name;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(width), static_cast<GLsizei>(height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, RgbaBytes(texels, static_cast<size_t>(width) * height).data());
    m_textures.push_back(texture);
    return name;
}

void Direct3DDevice8::UploadGLTexture(GLuint name, UINT width, UINT height, const uint32_t* texels) {
    FlushScreenDraws();
    MakeCurrent();
    glBindTexture(GL_TEXTURE_2D, name);
    m_boundTexture = name;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                    GL_RGBA, GL_UNSIGNED_BYTE, RgbaBytes(texels, static_cast<size_t>(width) * height).data());
}

// Read through a framebuffer, as OpenGL ES has no way to read a texture itself.
void Direct3DDevice8::ReadGLTexture(GLuint name, UINT width, UINT height, uint32_t* texels) {
    FlushScreenDraws();
    MakeCurrent();
    if (!m_readFramebuffer) glGenFramebuffers(1, &m_readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA, GL_UNSIGNED_BYTE,
                 bytes.data());
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    m_target.Bind();
    FromRgbaBytes(bytes, texels);
}

void Direct3DDevice8::DestroyGLTexture(Direct3DTexture8* texture, GLuint name) {
    FlushScreenDraws();
    MakeCurrent();
    glDeleteTextures(1, &name);
    if (m_boundTexture == name) m_boundTexture = 0;
    m_state.ForgetTexture(texture);
    m_textures.erase(std::find(m_textures.begin(), m_textures.end(), texture));
}

// ---- drawing ------------------------------------------------------------------------------

HRESULT Direct3DDevice8::CheckDraw(const void* vertices, UINT stride) const {
    // The stride may be larger than the layout; the extra bytes of each vertex are copied but
    // never read. A smaller stride would make the parts of one vertex run into the next.
    if (!m_inScene || !m_layout.valid || !vertices || stride < m_layout.size) return D3DERR_INVALIDCALL;
    return D3D_OK;
}

HRESULT Direct3DDevice8::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                                         UINT stride) {
    if (!Drawable()) return D3D_OK;
    GLenum mode;
    UINT vertexCount;
    if (!PrimitiveMode(type, primitiveCount, &mode, &vertexCount)) return D3DERR_INVALIDCALL;
    HRESULT check = CheckDraw(vertices, stride);
    if (FAILED(check) || primitiveCount == 0) return check;
    if (m_layout.pretransformed && ScreenQuadBatch::Gathers(type, vertexCount)) {
        if (!m_screenDraws.Fits(vertexCount, stride)) FlushScreenDraws();
        m_screenDraws.Add(type, primitiveCount, vertices, stride);
        return D3D_OK;
    }
    FlushScreenDraws();
    if (!ReadyToDraw()) return D3DERR_NOTAVAILABLE;
    UseGLBuffers(m_vertices.Name(), m_indices.Name());
    const size_t bytes = static_cast<size_t>(vertexCount) * stride;
    size_t offset = m_vertices.Write(vertices, bytes, stride);
    ++m_draws;
    m_streamedBytes += bytes;
    BindLayout(stride, 0);
    glDrawArrays(mode, static_cast<GLint>(offset / stride), static_cast<GLsizei>(vertexCount));
    DrawDone();
    return D3D_OK;
}

HRESULT Direct3DDevice8::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                                UINT primitiveCount, const void* indices,
                                                D3DFORMAT indexFormat, const void* vertices, UINT stride) {
    if (!Drawable()) return D3D_OK;
    GLenum mode;
    UINT indexCount;
    if (!PrimitiveMode(type, primitiveCount, &mode, &indexCount)) return D3DERR_INVALIDCALL;
    if (!indices || (indexFormat != D3DFMT_INDEX16 && indexFormat != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    HRESULT check = CheckDraw(vertices, stride);
    if (FAILED(check) || primitiveCount == 0 || numVertices == 0) return check;
    FlushScreenDraws();
    if (!ReadyToDraw()) return D3DERR_NOTAVAILABLE;
    const BYTE* first = static_cast<const BYTE*>(vertices) + static_cast<size_t>(minIndex) * stride;
    DrawIndexedStreamed(first, numVertices, stride, minIndex, mode, indices, indexCount,
                        indexFormat == D3DFMT_INDEX16 ? 2 : 4);
    return D3D_OK;
}

// The context current, the target told of the drawing, and the states applied;
// false where the states' shader variant does not compile.
// The scissor test is on only from here to the end of the draw call, so that
// clears, presents and copies between targets are never limited by it.
bool Direct3DDevice8::ReadyToDraw() {
    MakeCurrent();
    m_target.BeforeChange(false);
    if (!ApplyState()) return false;
    if (m_scissored) {
        glEnable(GL_SCISSOR_TEST);
        ScissorTo(m_scissor.left, m_scissor.top, m_scissor.right, m_scissor.bottom);
    }
    return true;
}

// The rectangle in target pixels, rows from the top; the target's rows run bottom-up in GL.
void Direct3DDevice8::ScissorTo(LONG left, LONG top, LONG right, LONG bottom) {
    glScissor(left, static_cast<GLint>(m_target.Height()) - bottom, right - left, bottom - top);
}

void Direct3DDevice8::DrawDone() {
    if (m_scissored) glDisable(GL_SCISSOR_TEST);
}

void Direct3DDevice8::SetScissorRect(const RECT* rect) {
    FlushScreenDraws();  // the quads gathered so far keep the rectangle they were drawn under
    m_scissored = rect != nullptr;
    if (rect) m_scissor = *rect;
}

void Direct3DDevice8::FlushScreenDraws() {
    if (m_screenDraws.Empty()) return;
    const std::vector<uint16_t>& indices = m_screenDraws.Indices();
    // Without a shader for their states the draws are dropped, as they would have failed one by one.
    if (ReadyToDraw())
        DrawIndexedStreamed(m_screenDraws.Vertices(), m_screenDraws.VertexCount(), m_screenDraws.Stride(), 0,
                            GL_TRIANGLES, indices.data(), static_cast<UINT>(indices.size()),
                            sizeof(uint16_t));
    m_screenDraws.Clear();
}

// Streams the vertices used (the caller's from minIndex on) and the indices,
// and draws them with the current state.
void Direct3DDevice8::DrawIndexedStreamed(const void* vertices, UINT numVertices, UINT stride, UINT minIndex,
                                          GLenum mode, const void* indices, UINT indexCount,
                                          size_t indexSize) {
    // Indices count from the start of the caller's vertices; only those from
    // minIndex on are copied, so the indices are made to count from there.
    std::vector<BYTE> rebased;
    if (minIndex != 0) {
        rebased = RebasedIndices(indices, indexCount, indexSize, minIndex);
        indices = rebased.data();
    }
    UseGLBuffers(m_vertices.Name(), m_indices.Name());
    size_t vertexOffset = m_vertices.Write(vertices, static_cast<size_t>(numVertices) * stride, stride);
    size_t indexOffset = m_indices.Write(indices, indexCount * indexSize, indexSize);
    ++m_draws;
    m_streamedBytes += static_cast<size_t>(numVertices) * stride + indexCount * indexSize;
    BindLayout(stride, vertexOffset);
    glDrawElements(mode, static_cast<GLsizei>(indexCount), IndexType(indexSize),
                   reinterpret_cast<const void*>(indexOffset));
    DrawDone();
}

HRESULT Direct3DDevice8::SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) {
    return m_bound.SetStream(stream, buffer, stride, this);
}

HRESULT Direct3DDevice8::SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertex) {
    return m_bound.SetIndices(buffer, baseVertex, this);
}

HRESULT Direct3DDevice8::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                              UINT startIndex, UINT primitiveCount) {
    if (!Drawable()) return D3D_OK;
    GLenum mode;
    UINT indexCount;
    if (!PrimitiveMode(type, primitiveCount, &mode, &indexCount)) return D3DERR_INVALIDCALL;
    HRESULT check = CheckDraw(m_bound.Vertices(), m_bound.Stride());
    if (SUCCEEDED(check)) check = m_bound.CheckDraw(minIndex, numVertices, startIndex, indexCount);
    if (FAILED(check) || primitiveCount == 0 || numVertices == 0) return check;
    FlushScreenDraws();
    if (!ReadyToDraw()) return D3DERR_NOTAVAILABLE;
    const UINT indexSize = m_bound.Indices()->IndexSize();
    UseGLBuffers(m_bound.Vertices()->Buffer().Name(), m_bound.Indices()->Buffer().Name());
    ++m_draws;
    // The base vertex moves where the attributes start.
    BindLayout(m_bound.Stride(), static_cast<size_t>(m_bound.BaseVertex()) * m_bound.Stride());
    glDrawRangeElements(mode, minIndex, minIndex + numVertices - 1, static_cast<GLsizei>(indexCount),
                        IndexType(indexSize),
                        reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * indexSize));
    DrawDone();
    return D3D_OK;
}

// The buffers the next draw reads; the element buffer binding belongs to the
// vertex array.
void Direct3DDevice8::UseGLBuffers(GLuint vertices, GLuint indices) {
    BindGLBuffer(GL_ARRAY_BUFFER, vertices);
    BindGLBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
}

void Direct3DDevice8::BindGLBuffer(GLenum target, GLuint name) {
    GLuint& bound = target == GL_ELEMENT_ARRAY_BUFFER ? m_elementBuffer : m_arrayBuffer;
    if (name != bound) glBindBuffer(target, name);
    bound = name;
}

// Attribute pointers start `first` bytes into the buffer the vertices come
// from; the pointers change only with the format, the buffer and that start.
void Direct3DDevice8::BindLayout(UINT stride, size_t first) {
    if (m_boundFvf == m_state.Fvf() && m_boundStride == stride && m_layoutBuffer == m_arrayBuffer &&
        m_layoutFirst == first)
        return;
    m_boundFvf = m_state.Fvf();
    m_boundStride = stride;
    m_layoutBuffer = m_arrayBuffer;
    m_layoutFirst = first;
    GLsizei s = static_cast<GLsizei>(stride);
    auto offset = [first](int bytes) { return reinterpret_cast<const void*>(first + bytes); };
    glEnableVertexAttribArray(ATTRIB_POSITION);
    glVertexAttribPointer(ATTRIB_POSITION, m_layout.pretransformed ? 4 : 3, GL_FLOAT, GL_FALSE, s, offset(0));
    if (m_layout.normal >= 0) {
        glEnableVertexAttribArray(ATTRIB_NORMAL);
        glVertexAttribPointer(ATTRIB_NORMAL, 3, GL_FLOAT, GL_FALSE, s, offset(m_layout.normal));
    } else {
        glDisableVertexAttribArray(ATTRIB_NORMAL);
        glVertexAttrib3f(ATTRIB_NORMAL, 0.0f, 0.0f, 0.0f);
    }
    if (m_layout.diffuse >= 0) {
        glEnableVertexAttribArray(ATTRIB_DIFFUSE);
        glVertexAttribPointer(ATTRIB_DIFFUSE, 4, GL_UNSIGNED_BYTE, GL_TRUE, s, offset(m_layout.diffuse));
    } else {
        glDisableVertexAttribArray(ATTRIB_DIFFUSE);
        glVertexAttrib4f(ATTRIB_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f);  // no colour: opaque white
    }
    if (m_layout.texcoord >= 0) {
        glEnableVertexAttribArray(ATTRIB_TEXCOORD);
        glVertexAttribPointer(ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, s, offset(m_layout.texcoord));
    } else {
        glDisableVertexAttribArray(ATTRIB_TEXCOORD);
        glVertexAttrib2f(ATTRIB_TEXCOORD, 0.0f, 0.0f);
    }
}

// GL state first, then the shader variant of the states that are set and
// the uniforms it has not been given yet. False where the variant does not
// compile.
bool Direct3DDevice8::ApplyState() {
    const unsigned changed = m_state.TakeChanges();
    m_shaders.MarkStale(changed);
    if (changed & DIRTY_FIXED_FUNCTION) ApplyFixedFunction();
    if (changed & DIRTY_SAMPLER) ApplySampler();
    if (!UseShader()) return false;
    ApplyUniforms();
    GLuint texture = m_state.Texture() ? m_state.Texture()->Name() : 0;
    if (texture && texture != m_boundTexture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        m_boundTexture = texture;
    }
    return true;
}

void Direct3DDevice8::ApplyFixedFunction() {
    const std::array<DWORD, 256>& rs = m_state.RenderStates();
    if (rs[D3DRS_ALPHABLENDENABLE])
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
    glBlendFunc(BlendFactor(rs[D3DRS_SRCBLEND]), BlendFactor(rs[D3DRS_DESTBLEND]));
    if (rs[D3DRS_ZENABLE])
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDepthFunc(CompareFunc(rs[D3DRS_ZFUNC]));
    glDepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    // Culling is by the winding seen on the screen; D3DCULL_CCW removes
    // counter-clockwise triangles.
    if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(rs[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_CW : GL_CCW);
    }
#if !PLATFORM_GLES  // OpenGL ES fills every triangle; other fill modes are refused there
    GLenum fill = rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                  : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                            : GL_FILL;
    glPolygonMode(GL_FRONT_AND_BACK, fill);
#endif
}

void Direct3DDevice8::ApplyTransforms() {
    D3DXMATRIX world(m_state.World()), view(m_state.View()), projection(m_state.Projection());
    D3DXMATRIX all = world * view * projection;
    glUniformMatrix4fv(m_shader->worldViewProj, 1, GL_FALSE, &all._11);
    if (!(m_shader->uses & DIRTY_LIGHTS)) return;  // no lights: nothing is done in world space
    glUniformMatrix4fv(m_shader->world, 1, GL_FALSE, &world._11);
    // Normals go through the inverse transpose of the world matrix and are
    // not renormalised, so a scaled model is lit as the scale says.
    D3DXMATRIX inverse, normal;
    if (!D3DXMatrixInverse(&inverse, nullptr, &world)) D3DXMatrixIdentity(&inverse);
    D3DXMatrixTranspose(&normal, &inverse);
    float normal3[9] = {normal._11, normal._12, normal._13, normal._21, normal._22,
                        normal._23, normal._31, normal._32, normal._33};
    glUniformMatrix3fv(m_shader->normalMatrix, 1, GL_FALSE, normal3);
    D3DXMATRIX viewInverse;
    if (!D3DXMatrixInverse(&viewInverse, nullptr, &view)) D3DXMatrixIdentity(&viewInverse);
    glUniform3f(m_shader->eye, viewInverse._41, viewInverse._42, viewInverse._43);
}

void Direct3DDevice8::ApplyMaterial() {
    const D3DMATERIAL8& material = m_state.Material();
    ColorUniform(m_shader->matDiffuse, material.Diffuse);
    ColorUniform(m_shader->matAmbient, material.Ambient);
    ColorUniform(m_shader->matSpecular, material.Specular);
    ColorUniform(m_shader->matEmissive, material.Emissive);
    glUniform1f(m_shader->matPower, material.Power);
    D3DXCOLOR ambient(m_state.RenderStates()[D3DRS_AMBIENT]);
    glUniform4f(m_shader->globalAmbient, ambient.r, ambient.g, ambient.b, ambient.a);
}

void Direct3DDevice8::ApplyLights() {
    float diffuse[DEVICE_MAX_LIGHTS][4], ambient[DEVICE_MAX_LIGHTS][4], specular[DEVICE_MAX_LIGHTS][4];
    float position[DEVICE_MAX_LIGHTS][3], direction[DEVICE_MAX_LIGHTS][3];
    float attenuation[DEVICE_MAX_LIGHTS][4], spot[DEVICE_MAX_LIGHTS][3];
    int count = 0;
    for (int i = 0; i < DEVICE_MAX_LIGHTS; ++i) {
        if (!m_state.LightEnabled(i)) continue;
        const D3DLIGHT8& l = m_state.Light(i);
        const D3DCOLORVALUE* colors[3] = {&l.Diffuse, &l.Ambient, &l.Specular};
        float(*targets[3])[4] = {diffuse, ambient, specular};
        for (int c = 0; c < 3; ++c) {
            targets[c][count][0] = colors[c]->r;
            targets[c][count][1] = colors[c]->g;
            targets[c][count][2] = colors[c]->b;
            targets[c][count][3] = colors[c]->a;
        }
        D3DXVECTOR3 dir;
        D3DXVECTOR3 rawDir(l.Direction);
        D3DXVec3Normalize(&dir, &rawDir);
        position[count][0] = l.Position.x, position[count][1] = l.Position.y,
        position[count][2] = l.Position.z;
        direction[count][0] = dir.x, direction[count][1] = dir.y, direction[count][2] = dir.z;
        attenuation[count][0] = l.Attenuation0, attenuation[count][1] = l.Attenuation1;
        attenuation[count][2] = l.Attenuation2, attenuation[count][3] = l.Range;
        spot[count][0] = std::cos(l.Theta * 0.5f), spot[count][1] = std::cos(l.Phi * 0.5f);
        spot[count][2] = l.Falloff;
        ++count;
    }
    glUniform4fv(m_shader->lightDiffuse, count, &diffuse[0][0]);
    glUniform4fv(m_shader->lightAmbient, count, &ambient[0][0]);
    glUniform4fv(m_shader->lightSpecular, count, &specular[0][0]);
    glUniform3fv(m_shader->lightPosition, count, &position[0][0]);
    glUniform3fv(m_shader->lightDirection, count, &direction[0][0]);
    glUniform4fv(m_shader->lightAttenuation, count, &attenuation[0][0]);
    glUniform3fv(m_shader->lightSpot, count, &spot[0][0]);
}

void Direct3DDevice8::ApplySampler() {
    const std::array<DWORD, 32>& s = m_state.StageStates();
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, AddressMode(s[D3DTSS_ADDRESSU]));
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, AddressMode(s[D3DTSS_ADDRESSV]));
    // The player may ask for smooth magnification whatever filter the game set.
    const GLint magnify = GetPlatformConfig().linearTextures ? GL_LINEAR : FilterMode(s[D3DTSS_MAGFILTER]);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, magnify);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, FilterMode(s[D3DTSS_MINFILTER]));
}

DeviceShaderKey Direct3DDevice8::ShaderKey() const {
    const std::array<DWORD, 256>& rs = m_state.RenderStates();
    DeviceShaderKey key;
    key.SetVertexPath(m_layout.pretransformed, rs[D3DRS_LIGHTING] != FALSE, m_layout.diffuse >= 0,
                      rs[D3DRS_SPECULARENABLE] != FALSE);
    for (int i = 0; i < DEVICE_MAX_LIGHTS; ++i)
        if (m_state.LightEnabled(i)) key.AddLight(m_state.Light(i).Type);
    key.SetStage(m_state.Texture() != nullptr, m_state.StageStates());
    key.SetAlphaTest(rs[D3DRS_ALPHATESTENABLE] != FALSE, rs[D3DRS_ALPHAFUNC]);
    return key;
}

bool Direct3DDevice8::UseShader() {
    DeviceShader* shader = m_shaders.Find(ShaderKey());
    if (!shader) return false;
    if (shader != m_shader) glUseProgram(shader->program);
    m_shader = shader;
    return true;
}

void Direct3DDevice8::ApplyUniforms() {
    const unsigned stale = m_shader->stale & m_shader->uses;
    m_shader->stale = 0;
    if (stale & DIRTY_TRANSFORMS) ApplyTransforms();
    if (stale & DIRTY_MATERIAL) ApplyMaterial();
    if (stale & DIRTY_LIGHTS) ApplyLights();
    if (stale & DIRTY_STAGE)
        glUniform1f(m_shader->alphaRef, static_cast<float>(m_state.RenderStates()[D3DRS_ALPHAREF] & 0xff));
    if (stale & DIRTY_TARGET)
        glUniform2f(m_shader->targetSize, static_cast<float>(m_target.Width()),
                    static_cast<float>(m_target.Height()));
}
