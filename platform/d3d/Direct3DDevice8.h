// The device: Direct3D-8-style state and drawing over an OpenGL 3.3 core
// context in an SDL window. Everything is drawn into an off-screen target of
// the back-buffer size (depth 24 bits); Present scales it into the window.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "d3d/BoundBuffers.h"
#include "d3d/DeviceShaderCache.h"
#include "d3d/DeviceStateBlock.h"
#include "d3d/FragmentCounter.h"
#include "d3d/GLApi.h"
#include "d3d/GLStreamBuffer.h"
#include "d3d/PresentTarget.h"
#include "d3d/ScreenQuadBatch.h"
#include "d3d/d3d8.h"

struct SDL_Window;
union SDL_Event;
class Direct3DTexture8;

class Direct3DDevice8 : public IDirect3DDevice8 {
  public:
    // D3DERR_NOTAVAILABLE when the window has no OpenGL 3.3 core context.
    static HRESULT Create(SDL_Window* window, const D3DPRESENT_PARAMETERS* params, IDirect3DDevice8** device);

    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT TestCooperativeLevel() override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* params) override;
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color, float z,
                  DWORD stencil) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT* source, const RECT* dest, HWND overrideWindow,
                    const RGNDATA* dirtyRegion) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) override;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value) override;
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value) override;
    HRESULT SetTexture(DWORD stage, IDirect3DTexture8* texture) override;
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override;
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override;
    HRESULT SetMaterial(const D3DMATERIAL8* material) override;
    HRESULT SetLight(DWORD index, const D3DLIGHT8* light) override;
    HRESULT LightEnable(DWORD index, BOOL enable) override;
    HRESULT SetVertexShader(DWORD fvf) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertices,
                            UINT stride) override;
    HRESULT DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices,
                                   UINT primitiveCount, const void* indices, D3DFORMAT indexFormat,
                                   const void* vertices, UINT stride) override;
    HRESULT CreateVertexBuffer(UINT length, DWORD usage, DWORD fvf, D3DPOOL pool,
                               IDirect3DVertexBuffer8** buffer) override;
    HRESULT CreateIndexBuffer(UINT length, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                              IDirect3DIndexBuffer8** buffer) override;
    HRESULT SetStreamSource(UINT stream, IDirect3DVertexBuffer8* buffer, UINT stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer8* buffer, UINT baseVertex) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, UINT minIndex, UINT numVertices, UINT startIndex,
                                 UINT primitiveCount) override;
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format, D3DPOOL pool,
                          IDirect3DTexture8** texture) override;

    // Writes the picture last presented as a PNG file (opaque).
    HRESULT SavePresentedPicture(const char* path);
    // Whether presenting waits for the display, and how long it waited
    // since the last call, in microseconds.
    bool PresentationPaces() const { return m_target.PresentationPaces(); }
    int64_t TakePresentWait() { return m_target.TakePresentWait(); }
    // Draws the screen-space draws gathered so far (see ScreenQuadBatch);
    // everything that could tell them apart from separate draws does it first.
    void FlushScreenDraws();
    // GL draw calls made since creation, and the bytes of vertices and
    // indices uploaded: streamed for draws and copied into buffers.
    void GetDrawCounters(uint64_t* draws, uint64_t* streamedBytes) const {
        *draws = m_draws;
        *streamedBytes = m_streamedBytes;
    }
    // The fragments shaded by the scenes ended since the last call, waiting
    // for their drawing; the first call starts the counting and gives 0.
    // False where the GL cannot count them.
    bool TakeShadedFragments(uint64_t* fragments);
    // The pixels the draws that follow may reach (null: the whole target).
    void SetScissorRect(const RECT* rect);

    // Textures loaded from files, shared by every load of the same file
    // while it is unchanged: the device keeps a reference to each, so a file
    // is decoded once however often it is loaded and released. `stamp`
    // tells the file's versions apart (its size and modification time).
    IDirect3DTexture8* FindFileTexture(const std::string& path, const std::string& stamp);
    void KeepFileTexture(const std::string& path, const std::string& stamp, IDirect3DTexture8* texture);

    // Texture storage, for Direct3DTexture8. A texture that outlives its
    // device is orphaned and keeps only its memory.
    GLuint CreateGLTexture(Direct3DTexture8* texture, UINT width, UINT height, const uint32_t* texels);
    void UploadGLTexture(GLuint name, UINT width, UINT height, const uint32_t* texels);
    void ReadGLTexture(GLuint name, UINT width, UINT height, uint32_t* texels);
    void DestroyGLTexture(Direct3DTexture8* texture, GLuint name);

    // Vertex and index buffer storage, for DeviceBuffer, orphaned like
    // texture storage. Uploads count as uploaded bytes.
    // `target` is GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
    GLuint CreateGLBuffer(DeviceBuffer* buffer, GLenum target, const void* bytes, size_t size);
    void UploadGLBuffer(GLenum target, GLuint name, size_t offset, const void* bytes, size_t size);
    void DestroyGLBuffer(DeviceBuffer* buffer, GLuint name);

  private:
    enum LostState { DEVICE_OK, DEVICE_LOST, DEVICE_NOTRESET };

    // Where each field sits in a vertex of the current format.
    struct VertexLayout {
        bool valid = false;
        bool pretransformed = false;
        UINT size = 0;
        int normal = -1;
        int diffuse = -1;
        int texcoord = -1;
    };

    explicit Direct3DDevice8(SDL_Window* window);
    ~Direct3DDevice8() override;

    bool InitGL(UINT width, UINT height);
    bool MakeCurrent();
    void ResetStates();
    bool Drawable() const { return m_lostState == DEVICE_OK; }
    HRESULT CheckDraw(const void* vertices, UINT stride) const;
    void DrawIndexedStreamed(const void* vertices, UINT numVertices, UINT stride, UINT minIndex, GLenum mode,
                             const void* indices, UINT indexCount, size_t indexSize);
    bool ReadyToDraw();
    void DrawDone();
    void ScissorTo(LONG left, LONG top, LONG right, LONG bottom);
    bool ApplyState();
    void ApplyFixedFunction();
    void ApplySampler();
    DeviceShaderKey ShaderKey() const;
    bool UseShader();
    void ApplyUniforms();
    void ApplyTransforms();
    void ApplyMaterial();
    void ApplyLights();
    void UseGLBuffers(GLuint vertices, GLuint indices);
    void BindGLBuffer(GLenum target, GLuint name);
    void BindLayout(UINT stride, size_t first);
    static int WatchEvents(void* device, SDL_Event* event);

    ULONG m_refs = 1;
    SDL_Window* m_window;
    UINT m_windowId = 0;
    void* m_context = nullptr;
    bool m_minimized = false;
    LostState m_lostState = DEVICE_OK;
    bool m_inScene = false;

    PresentTarget m_target;
    GLuint m_vertexArray = 0;
    GLuint m_sampler = 0;
    GLuint m_readFramebuffer = 0;  // made on the first read of a texture
    DeviceShaderCache m_shaders;
    DeviceShader* m_shader = nullptr;  // the program in use
    GLStreamBuffer m_vertices;
    GLStreamBuffer m_indices;
    ScreenQuadBatch m_screenDraws;
    bool m_scissored = false;
    RECT m_scissor = {};
    FragmentCounter m_fragments;
    std::vector<Direct3DTexture8*> m_textures;
    std::vector<DeviceBuffer*> m_buffers;
    struct FileTexture {
        std::string stamp;
        IDirect3DTexture8* texture;
    };
    std::map<std::string, FileTexture> m_fileTextures;

    // Direct3D state; a change draws the gathered screen draws first.
    DeviceStateBlock m_state{[this] { FlushScreenDraws(); }};
    VertexLayout m_layout;
    BoundBuffers m_bound;

    // What GL was last given, to skip redundant calls.
    GLuint m_boundTexture = 0;
    GLuint m_arrayBuffer = 0;
    GLuint m_elementBuffer = 0;
    GLuint m_layoutBuffer = 0;  // the buffer the attribute pointers read
    size_t m_layoutFirst = 0;   // where in it they start
    DWORD m_boundFvf = ~0u;
    UINT m_boundStride = 0;

    uint64_t m_draws = 0;
    uint64_t m_streamedBytes = 0;
};
