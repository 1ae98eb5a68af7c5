#include "effect/shapes/beam.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "effect/resources.h"
#include "effect/shapes/ribbon.h"

#include <algorithm>

namespace {

using namespace pellmar::graphic;

/// The head's lights are drawn once more, smaller and brighter.
constexpr float glow_size = 0.75f;

} // namespace

CEffectBeam::CEffectBeam(const BeamArgs& beam)
    : CEffect(effect_layer::added, effect_class::ordinary, effect_class::ordinary, 0,
              beam.registered ? RegisterMode::reuse : RegisterMode::none),
      color(beam.color), texture(LoadEffectTexture(beam.texture)), uLeft(beam.uLeft),
      uRight(beam.uRight), halfWidth(beam.halfWidth), fadeTime(beam.fadeTime),
      vScroll(beam.vScroll), fades(beam.fades), zEnable(beam.depthTest)
{
}

void CEffectBeam::AddPoint(const D3DXVECTOR3& point)
{
    if (trail_.size() == max_points)
        trail_.erase(trail_.begin());
    trail_.push_back({point, 0, 0});
    MeasureHead();
}

void CEffectBeam::MoveHead(const D3DXVECTOR3& point)
{
    if (trail_.empty())
        return;
    trail_.back().position = point;
    MeasureHead();
}

void CEffectBeam::MeasureHead()
{
    TrailPoint& head = trail_.back();
    if (trail_.size() == 1) {
        head.v = 0;
        return;
    }
    const TrailPoint& before = trail_[trail_.size() - 2];
    const float distance = D3DXVec3Length(head.position - before.position);
    head.v = before.v + distance * (uRight - uLeft) / (2 * halfWidth);
}

CBillboard& CEffectBeam::AddParticle()
{
    headParticles_.push_back(std::make_unique<CBillboard>());
    return *headParticles_.back();
}

bool CEffectBeam::Update(double dt)
{
    allExpired_ = true;
    for (TrailPoint& point : trail_) {
        if (point.age < fadeTime) {
            point.age += dt;
            point.v += vScroll * static_cast<float>(dt);
        }
        allExpired_ = allExpired_ && !(point.age < fadeTime);
    }
    for (std::unique_ptr<CBillboard>& particle : headParticles_) {
        if (!particle)
            continue;
        particle->time = time;
        if (!particle->Update(dt))
            particle.reset();
    }
    if (std::all_of(headParticles_.begin(), headParticles_.end(),
                    [](const auto& particle) { return !particle; }))
        headParticles_.clear();
    return !IsFinished();
}

bool CEffectBeam::Advance(double dt)
{
    time += dt;
    return Update(dt);
}

float CEffectBeam::Opacity(const TrailPoint& point) const
{
    double share = 0;
    if (time < fadeTime)
        share = (time - point.age) / fadeTime;
    else if (point.age < fadeTime)
        share = 1 - point.age / fadeTime;
    return static_cast<float>(std::clamp(2 * share, 0.0, 1.0));
}

void CEffectBeam::DrawTrail() const
{
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(trail_.size());
    for (const TrailPoint& point : trail_) {
        RibbonPoint ribbonPoint{point.position, halfWidth, color, uLeft, uRight, point.v};
        if (fades) {
            const float alpha = alpha_of(color) * Opacity(point);
            ribbonPoint.color = with_alpha(color, static_cast<std::uint32_t>(alpha));
        } else {
            const double left = fadeTime > 0 ? 1 - point.age / fadeTime : 0;
            ribbonPoint.halfWidth = halfWidth * static_cast<float>(std::max(0.0, left));
        }
        ribbon.push_back(ribbonPoint);
    }
    const texture_stage_guard unbind;
    D3D_SetTexture(0, texture.get());
    draw_ribbon(ribbon);
}

void CEffectBeam::DrawHead() const
{
    if (trail_.empty())
        return;
    const fvf_guard fvf;
    const texture_stage_guard unbind;
    for (const std::unique_ptr<CBillboard>& particle : headParticles_) {
        if (!particle)
            continue;
        particle->now.position = trail_.back().position;
        particle->Draw();
        const D3DXVECTOR2 size = particle->now.size;
        particle->now.size = size * glow_size;
        {
            const device_stage_state_guard brighter(0, D3DTSS_COLOROP, D3DTOP_MODULATE4X);
            particle->Draw();
        }
        particle->now.size = size;
    }
}

bool CEffectBeam::Draw()
{
    if (!D3DApp::GetDevice())
        return true;
    const device_render_state_guard depth(D3DRS_ZENABLE, zEnable ? 1 : 0);
    DrawTrail();
    DrawHead();
    return true;
}
