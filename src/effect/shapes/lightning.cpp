#include "effect/shapes/lightning.h"

#include "corex/numbers.h"
#include "corex/random.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/random_fraction.h"
#include "effect/resources.h"
#include "effect/shapes/ribbon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace pellmar::graphic;

/// Whether the time passed a multiple of the interval in this update.
bool crossed_beat(double time, double dt, double interval)
{
    return interval != 0 && std::floor(time / interval) != std::floor((time - dt) / interval);
}

int truncated(double value)
{
    return real_to_int(value);
}

/// The shape of a bolt's curve: from its start through its middle to its end.
D3DXVECTOR3 curve_point(const D3DXVECTOR3& a, const D3DXVECTOR3& b, const D3DXVECTOR3& c, float f)
{
    const D3DXVECTOR3 quarter = (c - a) * 0.25f;
    if (f < 0.5f)
        return bezier_point(a, b - quarter, b, 2 * f);
    return bezier_point(b, b + quarter, c, 2 * f - 1);
}

void size_bolt(CEffectThunder& bolt, const BoltArgs& args)
{
    const float length =
        D3DXVec3Length(bolt.start - bolt.control) + D3DXVec3Length(bolt.end - bolt.control);
    bolt.jitter = args.jitter != 0 ? args.jitter : length * args.width / 10;
    bolt.segments = args.segments != 0 ? args.segments : truncated(length / args.width / 5);
    bolt.lastIndex = bolt.segments;
    bolt.taperEnds = args.taper;
    bolt.zEnable = args.depthTest;
    if (!args.texture.empty())
        bolt.texture = LoadEffectTexture(args.texture);
    bolt.Rebuild();
}

D3DXVECTOR3 middle_of(const BoltArgs& bolt)
{
    return bolt.via.value_or((bolt.from + bolt.to) * 0.5f);
}

} // namespace

CEffectThunder::CEffectThunder(const D3DXVECTOR3& start, const D3DXVECTOR3& control,
                               const D3DXVECTOR3& end, float width, float jitter, double interval)
    : CEffect(effect_layer::added, effect_class::ordinary, effect_class::ordinary, 0,
              RegisterMode::reuse),
      start(start), control(control), end(end), width(width), jitter(jitter), interval(interval)
{
}

void CEffectThunder::Rebuild()
{
    const int n = std::clamp(segments, 1, max_segments);
    segments = n;
    if (n != builtSegments_) {
        for (int i = 0; i <= n; ++i)
            basePoints_[i] = curve_point(start, control, end, static_cast<float>(i) / n);
        builtSegments_ = n;
    }
    points_[0] = start;
    points_[n] = end;
    for (int i = 1; i < n; ++i) {
        const D3DXVECTOR3 direction = random_direction();
        points_[i] = basePoints_[i] + direction * (random_fraction() * jitter);
    }
    const float slide = random_fraction();
    vFirst += slide;
    vSecond += slide;
}

bool CEffectThunder::Update(double dt)
{
    if (crossed_beat(time, dt, interval))
        Rebuild();
    return true;
}

void CEffectThunder::Ribbon(std::vector<RibbonPoint>& ribbon)
{
    ribbon.clear();
    if (segments != builtSegments_ || segments < 1)
        return;
    lastIndex = std::min(lastIndex, segments);
    firstIndex = std::clamp(firstIndex, 0, std::max(lastIndex, 0));
    if (lastIndex <= firstIndex)
        return;

    ribbon.resize(static_cast<std::size_t>(lastIndex - firstIndex + 1));
    const float step = vSecond - vFirst;
    // Written field by field: a whole point built aside and copied over is read back before its
    // pieces have landed, which stalls the loop on every point of every bolt.
    for (int i = firstIndex; i <= lastIndex; ++i) {
        const bool tip = taperEnds && (i == firstIndex || i == lastIndex);
        RibbonPoint& point = ribbon[static_cast<std::size_t>(i - firstIndex)];
        point.position = points_[i];
        point.halfWidth = width;
        point.color = tip ? endColor : coreColor;
        point.uLeft = uLeft;
        point.uRight = uRight;
        // The picture runs from the first point drawn, wherever the window of a running bolt is.
        point.v = vFirst + step * (i - firstIndex);
        point.tip = tip;
    }
}

bool CEffectThunder::Draw()
{
    if (!D3DApp::GetDevice())
        return true;
    static std::vector<RibbonPoint> ribbon; // keeps its room from one bolt to the next
    Ribbon(ribbon);
    if (ribbon.empty())
        return true;
    const texture_stage_guard unbind;
    D3D_SetTexture(0, texture.get());
    const device_render_state_guard depth(D3DRS_ZENABLE, zEnable ? 1 : 0);
    draw_ribbon(ribbon);
    return true;
}

CLightningVolt::CLightningVolt(const BoltArgs& bolt)
    : CEffectThunder(bolt.from, middle_of(bolt), bolt.to, bolt.width, bolt.jitter, 0.03),
      life(bolt.life)
{
    size_bolt(*this, bolt);
}

bool CLightningVolt::Update(double dt)
{
    CEffectThunder::Update(dt);
    if (time > life)
        return false;
    if (!texture) {
        // A bolt among the shadows is drawn with the darker picture.
        texture = LoadEffectTexture(group == effect_layer::subtracted ? u"thunder_10"
                                                                      : u"thunder_00");
    }
    const double k = time / life;
    const auto alpha = static_cast<std::uint32_t>(std::clamp(truncated((1 - k) * 255), 0, 255));
    coreColor = with_alpha(coreColor, alpha);
    endColor = with_alpha(endColor, alpha);
    if (k > 0.8)
        interval = 0;
    return true;
}

CLightningRun::CLightningRun(const BoltArgs& bolt)
    : CEffectThunder(bolt.from, middle_of(bolt), bolt.to, bolt.width, bolt.jitter, 0.03),
      life(bolt.life), tail(bolt.tail)
{
    BoltArgs tapered = bolt;
    tapered.taper = true;
    size_bolt(*this, tapered);
    firstIndex = lastIndex = 0;
}

bool CLightningRun::Update(double dt)
{
    if (time > life)
        return false;
    const double head = (tail + 1) * time / life;
    firstIndex = std::clamp(truncated((head - tail) * segments), 0, segments);
    lastIndex = std::clamp(truncated(head * segments), 0, segments);
    CEffectThunder::Update(dt);
    return true;
}

CLightningVolt& NewLightningVolt(const BoltArgs& bolt)
{
    return *new CLightningVolt(bolt);
}

CLightningRun& NewLightningRun(const BoltArgs& bolt)
{
    return *new CLightningRun(bolt);
}
