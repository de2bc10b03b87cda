#include "gameplay/CMissileTrails.h"

#include "framework/DrawPriority.h"
#include "framework/GameSwitches.h"
#include "gameplay/CPlayer.h"
#include "graphics/CCommonTexture.h"

CMissileTrails::CMissileTrails(CPlayer* player) : m_player(player) {
    // Lives until the next drawn frame, so it is drawn exactly once.
    SetLife(g_Fps60 ? 2 : 3);
    SetPriority(PRIORITY_BULLETS);
}

int CMissileTrails::Render() {
    for (PlayerMissile& m : m_player->m_missiles) {
        if (!m.active) continue;
        ShiftTrail(m.trail);
        for (int i = 0; i < TRAIL_VERTICES / 2; i++) {
            DWORD red = static_cast<DWORD>(200 - 16 * i) << 16;
            m.trail[2 * i].color = m.trail[2 * i + 1].color = 0xFF000000 | red;
        }
        D3DXVECTOR3 s = ProjectToScreen(m.x, m.y, m.z);
        m.trail[0].x = s.x - 5;
        m.trail[0].y = s.y;
        m.trail[1].x = s.x + 5;
        m.trail[1].y = s.y;
        DrawGlowStrip(m.trail, TRAIL_VERTICES, nullptr);

        TrailVertex head[4] = {m.trail[0], m.trail[0], m.trail[0], m.trail[0]};
        const float corners[4][4] = {{-20, -20, 0, 0.1265625f},
                                     {-20, 20, 0, 0.375f},
                                     {20, -20, 0.25f, 0.1265625f},
                                     {20, 20, 0.25f, 0.375f}};
        for (int k = 0; k < 4; k++) {
            head[k].x = s.x + corners[k][0];
            head[k].y = s.y + corners[k][1];
            head[k].u = corners[k][2];
            head[k].v = corners[k][3];
            head[k].color = 0xFFFFFFFF;
        }
        DrawGlowStrip(head, 4, CCommonTexture::GetCommonTexture());
    }
    return 1;
}
