#include "effect/shapes/ribbon.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "effect/particles/vertices.h"
#include "effect/view_snapshot.h"

#include <optional>
#include <vector>

namespace {

void draw_strip(const ScreenVertex* first, const ScreenVertex* end)
{
    const auto count = static_cast<std::uint32_t>(end - first);
    if (count >= 4)
        D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, count - 2, first,
                                         sizeof(ScreenVertex));
}

} // namespace

void draw_ribbon(std::span<const RibbonPoint> points)
{
    if (points.size() < 2 || !D3DApp::GetDevice())
        return;
    // Bolts and beams draw many ribbons a frame: the lists keep their room from one to the next,
    // and are written in place. Drawing is done on one thread only.
    static std::vector<std::optional<ScreenPoint>> projected;
    static std::vector<ScreenVertex> strip;
    const std::size_t count = points.size();
    projected.resize(count);
    strip.resize(2 * count);
    for (std::size_t i = 0; i < count; ++i)
        projected[i] = EffectView.Project(points[i].position);

    const pellmar::graphic::fvf_guard fvf(screen_vertex_fvf);
    const std::size_t last = count - 1;
    ScreenVertex* run = strip.data();
    ScreenVertex* out = run;
    for (std::size_t i = 0; i < count; ++i) {
        if (!projected[i]) {
            draw_strip(run, out);
            run = out;
            continue;
        }
        const ScreenPoint& at = *projected[i];
        const std::optional<ScreenPoint>& next = projected[std::min(last, i + 1)];
        const std::optional<ScreenPoint>& previous = projected[i == 0 ? 0 : i - 1];
        const ScreenPoint& ahead = next ? *next : at;
        const ScreenPoint& behind = previous ? *previous : at;
        const D3DXVECTOR2 d = D3DXVec2Normalize({ahead.x - behind.x, ahead.y - behind.y});
        const RibbonPoint& point = points[i];
        const float h = point.tip ? 0 : point.halfWidth * at.rhw * EffectView.unitScale;
        const D3DCOLOR specular = EffectView.FogSpecular(at);
        const float uMiddle = (point.uLeft + point.uRight) / 2;
        *out++ = {at.x - d.y * h, at.y + d.x * h, at.z, at.rhw, point.color, specular,
                  point.tip ? uMiddle : point.uLeft, point.v};
        *out++ = {at.x + d.y * h, at.y - d.x * h, at.z, at.rhw, point.color, specular,
                  point.tip ? uMiddle : point.uRight, point.v};
    }
    draw_strip(run, out);
}
