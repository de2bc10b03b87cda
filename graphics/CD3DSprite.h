// A rectangle cut from a texture, drawn in screen pixels (640 x 480, y
// downwards), scaled and rotated about a point of its own.
#pragma once

#include "d3d/d3d8.h"

class CD3DSprite {
  public:
    CD3DSprite() = default;
    virtual ~CD3DSprite();
    CD3DSprite(const CD3DSprite&) = delete;
    CD3DSprite& operator=(const CD3DSprite&) = delete;

    // Loads and owns the texture; throws
    // "FAILED CD3DSprite::Create D3DXCreateTextureFromFile[path]" when it cannot.
    int Create(const char* path);
    // Create for a picture its scene can go on without: a failure is shown
    // at once instead of thrown (only the first for the file), and the
    // sprite draws nothing. 0 then.
    int TryCreate(const char* path);
    // Draws from a texture that belongs to someone else; never released here.
    int SetTexture(IDirect3DTexture8* texture);
    int SetRect(int left, int top, int right, int bottom);
    int SetPosition(float x, float y);
    int SetScale(float sx, float sy);
    // Rotation centre in unscaled sprite pixels from the top-left corner;
    // a positive angle turns clockwise on the screen.
    int SetRotation(float cx, float cy, float angle);
    int SetBlend(DWORD src, DWORD dest);
    // Draws now; nothing without a texture.
    int Draw();
    int Release();

  private:
    int ReadDescription();

    IDirect3DTexture8* m_texture = nullptr;
    D3DSURFACE_DESC m_desc = {};
    float m_x = 0.0f;
    float m_y = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_centerX = 0.0f;
    float m_centerY = 0.0f;
    float m_angle = 0.0f;
    RECT m_rect = {0, 0, 0, 0};
    DWORD m_srcBlend = D3DBLEND_SRCALPHA;
    DWORD m_destBlend = D3DBLEND_INVSRCALPHA;
    int m_shared = 0;
};
