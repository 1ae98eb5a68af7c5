#include "adv/curtain.h"

#include "adv/layers.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"

namespace {

/// Past every edge of any screen: a band runs from the picture to the screen's edge.
constexpr float beyond = 100000;
constexpr D3DCOLOR band_colour = 0xFF000000;

} // namespace

std::vector<RECTF> CurtainBands(const RECTF& view, const D3DXVECTOR2& offset, float shown)
{
    std::vector<RECTF> bands;
    if (!(shown > 0))
        return bands;
    if (offset.y > 0) {
        const float depth = (view.bottom - view.top) * curtain_depth * shown;
        bands.push_back({0, 0, beyond, view.top + depth});
        bands.push_back({0, view.bottom - depth, beyond, beyond});
    }
    if (offset.x > 0) {
        const float depth = (view.right - view.left) * curtain_depth * shown;
        bands.push_back({0, 0, view.left + depth, beyond});
        bands.push_back({view.right - depth, 0, beyond, beyond});
    }
    return bands;
}

void DrawCurtain(float shown)
{
    const RECTF view = DesignToScreen(RECTF{0, 0, 1280, 720});
    const std::vector<RECTF> bands = CurtainBands(view, ScreenOffset(), shown);
    if (bands.empty())
        return;
    const pellmar::graphic::state_guard_t state;
    for (const RECTF& band : bands)
        D3D_ColorFill(&band, band_colour);
}
