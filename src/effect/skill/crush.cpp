#include "effect/skill/crush.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/model/mesh_container.h"
#include "device/model/object.h"
#include "effect/special/impact_bursts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace efEffect {

namespace {

constexpr D3DCOLOR rock_glow = 0xC86432;

/// The model's whole lifetime after its rise: it stands, breaks at 0.8, fades from 1.8 for half a
/// second and is gone at 2.3.
constexpr double breaks_at = 0.8;
constexpr double fades_at = 1.8;
constexpr double gone_at = 2.3;

void set_alpha(D3DObject& model, int alpha)
{
    model.ForEachMeshContainer([alpha](D3DObjectFrame&, D3DMeshContainer& container) {
        container.SetAlpha(alpha);
        return true;
    });
}

} // namespace

CCrush::CCrush(const Vec3& position, const Vec3& size)
    : Timeline({.layer = layer::cut_out}), position_(position), size_(size),
      yaw_(two_pi * uniform()), startDepth_(-2 * size.y)
{
    const float a = size_.x;
    const Vec3 base = position_ + up(1);
    fx_primitive_grow_fast({.texture = u"circle_18",
                            .position = base,
                            .life = 1.5,
                            .size = 5 * a,
                            .color = 0xF0C86432});
    for (int i = 0; i < 3; ++i) {
        const float h = static_cast<float>(5 - i) / 5 * 9 * a;
        const float turn = two_pi * uniform();
        cylinder(u"effect09",
                 {.segments = 12, .top = 1.3f + static_cast<float>(i) / 15, .bottom = 1.0f},
                 layer::added)
            .at(base)
            .life(1.5)
            .scale({0, h, 0})
            .rotation(turn)
            .colors(0x64C85032, 0x64C85032)
            .alphas(0, 0x64)
            .uv(0, 0, 4, 1)
            .scaleTo({3 * a, h / 2, 3 * a}, ease_root4)
            .turnTo(turn + pi / 20)
            .fade(0.2f, 0.6f, ease_square);
    }
}

CCrush::~CCrush() = default;

void CCrush::attach_model()
{
    model_ = LoadEffectMesh(u"crush_break", u"crush_break");
}

void CCrush::debris(int count, bool atLanding) const
{
    const float a = size_.x;
    const Vec3 base = position_ + up(1);
    for (int n = 0; n < count; ++n) {
        const float t1 = random_angle();
        const Vec3 start = base + on_circle(t1, uniform() * a);
        const float half = (0.15f + 0.35f * uniform()) * a;
        const int alpha = 140 + random_below(115);
        const double life = 0.8 + 0.4 * random_unit();
        Vec3 spawnAt = start;
        if (atLanding)
            spawnAt = start + on_circle(random_angle(), 1.6f * a);
        const float first = random_angle();
        const float second = random_angle();
        const Vec3 d = direction_from_angles(first, second);
        const float m = 1.8f - 1.4f * uniform();
        const float q = 1 + uniform();
        const float lift = atLanding ? 6 + 6 * uniform() : 8 + 8 * uniform();
        const Vec3 velocity{a * m * d.x * q, a * (lift + m * d.y), a * m * d.z * q};
        billboard(u"ball_02")
            .at(spawnAt)
            .life(life)
            .size(half)
            .color(with_alpha(rock_glow, alpha))
            .ballistic(velocity, {0, -30, 0})
            .fade(0, 0.7f);
    }
}

bool CCrush::Update(double dt)
{
    if (crossed(dt, 0.01) && sounds != 0)
        efEffect::sounds({u"ef073", u"ef060"});
    if (model_ && broken_)
        breakClock_ += dt;
    return model_ != nullptr;
}

bool CCrush::Draw()
{
    const double r = riseTime_;
    const double t = time;
    if (!model_)
        return false;
    if (t >= r + gone_at) {
        model_.reset();
        return false;
    }
    const float k = static_cast<float>(std::min(1.0, t / r));
    model_->SetTranslation({position_.x, position_.y + (1 - k * k) * startDepth_ - 0.6f * size_.y,
                            position_.z});
    model_->SetScale(size_ * 1.2f);
    model_->SetRotation({0, yaw_, 0});
    if (t >= r && !landed_) {
        landed_ = true;
        debris(24, true);
    }
    if (t >= r + breaks_at && !broken_) {
        broken_ = true;
        fx_primitive_grow_fast({.texture = u"circle_11",
                                .position = position_ + up(1),
                                .life = 0.7,
                                .size = 8 * size_.x,
                                .color = 0xC8C86432});
        debris(12, false);
        if (sounds != 0)
            efEffect::sounds({u"ef060", u"ef061"});
    }
    // The model has one animation, the break; it stands still until the break.
    if (model_->controller())
        model_->SetAnimation(0.0, 0);
    model_->Update(broken_ ? breakClock_ : 0);
    if (t >= r + fades_at) {
        const double f = std::clamp(1 - 2 * (t - (r + fades_at)), 0.0, 1.0);
        set_alpha(*model_, static_cast<int>(f * 255));
        using pellmar::graphic::device_render_state_guard;
        const device_render_state_guard blend(D3DRS_ALPHABLENDENABLE, 1);
        const device_render_state_guard test(D3DRS_ALPHATESTENABLE, 0);
        const device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        const device_render_state_guard destination(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        const device_render_state_guard depthWrite(D3DRS_ZWRITEENABLE, 0);
        model_->Render();
    } else {
        set_alpha(*model_, 255);
        model_->Render();
    }
    return true;
}

CCrush& raise_crush(const Vec3& point, float k)
{
    auto* rock = new CCrush(point - up(k), {2 * k, 4 * k, 2 * k});
    rock->attach_model();
    return *rock;
}

namespace {

/// The cells of a diamond of radius `r`, row by row along z, each with its distance from the centre.
template <class Visit>
void diamond_cells(int r, Visit visit)
{
    for (int i = -r; i <= r; ++i)
        for (int j = -r; j <= r; ++j)
            if (std::abs(i) + std::abs(j) <= r)
                visit(i, j, std::abs(i) + std::abs(j));
}

void quake_cues()
{
    sounds({u"ef073", u"ef810", u"ef803", u"ef806"});
}

} // namespace

void fx_crush_cross(const Vec3& point, float size, double delay)
{
    const float g = size / 10;
    diamond_cells(1, [&](int i, int j, int e) {
        const Vec3 cell = point + Vec3{5 * j * g, 0, 5 * i * g};
        fx_impact_burst({.position = cell,
                         .depthTest = true,
                         .height = 0.8f * size,
                         .width = 0.4f * size,
                         .startTime = -0.02 * i - delay});
        raise_crush(cell, (1.5f - 0.5f * e) * size / 12).startAt(-delay);
    });
}

void fx_crush_diamond(const Vec3& point, float size)
{
    const float g = size / 10;
    diamond_cells(2, [&](int i, int j, int e) {
        raise_crush(point + Vec3{5 * j * g, 0, 5 * i * g}, (1.5f - 0.5f * e) * size / 10);
    });
    quake_cues();
}

void fx_crush_diamond_large(const Vec3& point, float size)
{
    const float g = size / 12;
    diamond_cells(3, [&](int i, int j, int e) {
        raise_crush(point + Vec3{5 * j * g, 0, 5 * i * g}, (2 - 0.5f * e) * size / 12);
    });
    sound({u"ef077", 90});
    quake_cues();
}

} // namespace efEffect
