#include "effect/shapes/ribbon.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "effect/particles/vertices.h"
#include "effect/view_snapshot.h"

#include <optional>
#include <vector>

namespace {

void draw_strip(const std::vector<ScreenVertex>& strip)
{
    if (strip.size() >= 4)
        D3DApp::Device().DrawPrimitiveUP(D3DPT_TRIANGLESTRIP,
                                         static_cast<std::uint32_t>(strip.size() - 2), strip.data(),
                                         sizeof(ScreenVertex));
}

} // namespace

void draw_ribbon(std::span<const RibbonPoint> points)
{
    if (points.size() < 2 || !D3DApp::GetDevice())
        return;
    // Bolts and beams draw many ribbons a frame: the lists keep their room from one to the next.
    // Drawing is done on one thread only.
    static std::vector<std::optional<ScreenPoint>> projected;
    static std::vector<ScreenVertex> strip;
    projected.clear();
    strip.clear();
    projected.reserve(points.size());
    strip.reserve(2 * points.size());
    for (const RibbonPoint& point : points)
        projected.push_back(EffectView.Project(point.position));

    const pellmar::graphic::fvf_guard fvf(screen_vertex_fvf);
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!projected[i]) {
            draw_strip(strip);
            strip.clear();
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
        strip.push_back({at.x - d.y * h, at.y + d.x * h, at.z, at.rhw, point.color, specular,
                         point.tip ? uMiddle : point.uLeft, point.v});
        strip.push_back({at.x + d.y * h, at.y - d.x * h, at.z, at.rhw, point.color, specular,
                         point.tip ? uMiddle : point.uRight, point.v});
    }
    draw_strip(strip);
}
