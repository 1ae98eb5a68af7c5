#include "effect/special/iceberg.h"

#include "corex/files/file_names.h"
#include "corex/geometry.h"
#include "corex/random.h"
#include "device/model/object.h"
#include "effect/kit/ring_spawners.h"
#include "effect/spell/screen_fades.h"
#include "effect/spell/smoke_emitters.h"
#include "field/field_map.h"
#include "field/model.h"

#include <algorithm>
#include <cmath>

namespace efEffect {

namespace {

constexpr D3DCOLOR frost = 0x6464C8;
constexpr double climb_time = 1.27;
constexpr double burst_time = 4.9;
constexpr double frost_rise_time = 0.6;

/// A particle's alpha byte: 160 and a random part of 80.
int bright_alpha()
{
    return 160 + random_below(80);
}

/// Falls faster and faster from where it starts.
Particle dropping(Particle particle, float halfSize, float k)
{
    return particle.velocity({0, -(4 + 2 * k) * halfSize, 0}, ease_square);
}

} // namespace

float iceberg_frost_spread(double time)
{
    return std::max(0.0f, static_cast<float>((time - burst_time) / frost_rise_time));
}

CIceberg::CIceberg(const Vec3& position, const Vec3& scale, float size)
    : Timeline({.layer = layer::none}), position_(position), size_(size), spread_(scale.x * 70),
      height_(scale.y * 60)
{
    load_effect_model(model_, u"ice04", static_cast<int>(file_row::effect_mesh));
    cameraHold_.take();
    if (CModel* berg = model_.model()) {
        berg->SetWorldMatrix(D3DXMatrixScaling(scale.x, scale.y, scale.z) *
                             D3DXMatrixTranslation(position));
        if (berg->object())
            berg->object()->SetAnimation(0.0, 0);
        // Brings it, with every other newly placed model of the scene, to its first pose.
        CFieldMap::AdvanceAll(0);
    }
    sound(u"ef077b");
}

CIceberg::~CIceberg()
{
    // The hold goes first, then the fade starts; the model is let go of last.
    cameraHold_.release();
    NewFieldFade({.duration = 1.0, .target = 1.0f});
}

bool CIceberg::Update(double dt)
{
    if (!model_ || time >= lasts)
        return false;
    if (passes(dt, 0.5))
        break_out();
    if (time >= 0 && time - dt < climb_time)
        climb(dt);
    if (passes(dt, 2.0))
        charge();
    if (passes(dt, 2.7))
        fx_billboard_grow_fast({.texture = u"circle_11",
                                .position = position_ + up(height_),
                                .life = 0.7,
                                .size = 45 * size_,
                                .color = 0xFF6464C8});
    if (time >= 2.7 && time < 3.5)
        frost_flashes(dt);
    if (passes(dt, 2.9))
        sound(u"ef806");
    if (time >= 2.9 && time < 3.7)
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05))
            sound(u"ef005");
    if (passes(dt, burst_time))
        shatter();
    if (time >= burst_time && time - dt < burst_time + frost_rise_time)
        rising_frost(dt);
    if (time >= 6.2)
        if (CModel* berg = model_.model())
            berg->drawn = berg->advanced = false;
    return true;
}

void CIceberg::break_out() const
{
    const float u = 30 * size_;
    fx_billboard_grow_fast({.texture = u"circle_11",
                            .position = position_,
                            .life = 1.0,
                            .size = 0.8f * u,
                            .color = 0xFF6464C8});
    const RingModelArgs ring{.position = position_,
                             .innerColor = 0xA0643296,
                             .size = 0.7f * u,
                             .outerColor = 0xFF6464C8,
                             .vExtent = 1.0f,
                             .life = 1.2};
    fx_ring_model(ring);
    fx_ring_model_tinted({.position = position_,
                          .innerColor = 0xA0643296,
                          .size = 1.6f * u,
                          .outerColor = 0xFF6464C8,
                          .vExtent = 1.0f,
                          .life = 1.2});
    for (const bool tall : {true, false}) {
        const Particle flare = billboard(u"cross_01")
                                   .at(position_)
                                   .life(1.0)
                                   .rotation(0.7853982f)
                                   .color(0xFF6464C8)
                                   .onTop()
                                   .fade(0.1f, 0.8f);
        if (tall)
            flare.size(0.4f * u, 0).stretchTo(0.4f * u, 1.6f * u, ease_sqrt);
        else
            flare.size(0, 0.4f * u).stretchTo(1.6f * u, 0.4f * u, ease_sqrt);
    }
    sounds({u"ef933", u"ef075", u"ef805"});
}

void CIceberg::climb(double dt) const
{
    for (const Tick tick : ticks(dt, 0.01)) {
        const double f = ((time - dt) + 0.01 * tick.index) / climb_time;
        const auto g = static_cast<float>(f * f * f);
        const float y0 = position_.y - 10 * size_ + (height_ + 10 * size_) * g;
        const float s = g * size_ + 1;
        const Vec3 column{position_.x, y0, position_.z};

        const double life = 1 + 0.2 * random_unit();
        const float half = uniform(0.5f, 1.0f) * s;
        const float turn = two_pi * uniform();
        const int alpha = bright_alpha();
        const Vec3 d = random_direction();
        const float k = uniform();
        const Particle sparkle = billboard(u"cross_00")
                                     .at(column + d * (k * 10 * s))
                                     .life(life)
                                     .size(half)
                                     .rotation(turn)
                                     .color(with_alpha(frost, alpha))
                                     .fade(0, 1.0f, ease_random_flicker);
        dropping(sparkle, half, uniform());

        for (int j = 0; j < 2; ++j) {
            const double moteLife = 1 + 0.2 * random_unit();
            const float moteHalf = uniform(0.5f, 1.5f) * s * static_cast<float>(j + 1);
            const int moteAlpha = bright_alpha();
            const Vec3 md = random_direction();
            const float r = uniform() * 6 * s;
            const Particle mote = billboard(u"ball_02")
                                      .at(column + md * r)
                                      .life(moteLife)
                                      .size(moteHalf)
                                      .color(with_alpha(j == 0 ? 0x643296 : frost, moteAlpha));
            dropping(mote, moteHalf, uniform());
        }
    }
}

void CIceberg::charge() const
{
    const float u = 30 * size_;
    const Vec3 peak = position_ + up(height_);
    fx_ring_model({.position = peak,
                   .innerColor = 0xA0643296,
                   .size = 3.6f * u,
                   .outerColor = 0xFF6464C8,
                   .vExtent = 1.0f,
                   .life = 0.5});
    fx_billboard_grow_fast({.texture = u"circle_11",
                            .position = peak,
                            .life = 0.7,
                            .size = 2 * u,
                            .color = 0xFF6464C8});
    spawn<CConcentrate>({.centre = peak,
                         .color = 0x786464C8,
                         .duration = 0.15,
                         .interval = 0.005,
                         .lengthScale = 40 * size_,
                         .widthScale = 0.3f});
    sounds({u"ef051", u"ef093", u"ef095"});
}

void CIceberg::frost_flashes(double dt) const
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05)) {
        const float theta = random_angle();
        const float r = uniform() * spread_;
        const float size = uniform(0.9f, 1.5f) * 30 * size_;
        fx_billboard_grow_fast(
            {.texture = u"circle_11",
             .position = position_ + Vec3{r * std::cos(theta), height_, r * std::sin(theta)},
             .life = 0.7,
             .size = size,
             .color = 0xFF6464C8});
        sound(u"ef933");
    }
}

void CIceberg::shatter() const
{
    const Vec3 low = position_ + up(3 * size_);
    for (int i = 0; i < 3; ++i)
        fx_ring_model({.position = low,
                       .innerColor = 0xC8643296,
                       .size = 64 * size_,
                       .outerColor = 0xC86464C8,
                       .vExtent = 0.3f,
                       .life = 0.5})
            .startAt(-0.05 * i);
    for (const D3DCOLOR color : {0x78FFFFFFu, 0x786464C8u})
        spawn<CConcentrate>({.centre = low,
                             .color = color,
                             .duration = 0.15,
                             .interval = 0.005,
                             .lengthScale = 48 * size_,
                             .widthScale = 0.2f});
    // The dome opens towards the viewer.
    const D3DXMATRIX toViewer = rotation_between({0, 1, 0}, -EffectView.viewDirection).matrix();
    const auto dome_point = [&](float distance) {
        const Vec3 d = random_direction();
        return D3DXVec3TransformNormal({d.x * distance, std::abs(d.y * distance), d.z * distance},
                                       toViewer);
    };
    for (int i = 0; i < 64; ++i) {
        const double life = 0.7 + 0.4 * random_unit();
        const float half = uniform(2, 4) * size_;
        const float distance = (0.7f + 0.6f * uniform()) * 50 * size_;
        const Particle spark = trail(u"cross_00")
                                   .at(position_)
                                   .life(life)
                                   .size(half)
                                   .color(0x006464C8)
                                   .afterImages(0.1, life / 3);
        spark.moveTo(position_ + dome_point(distance), ease_sqrt);
        spark.alphaTo(0.7f + 0.2f * uniform(), ease_random_flicker);
    }
    for (int i = 0; i < 64; ++i) {
        const bool whole = (random_int_in_range(0, 2147483647) & 1) == 0;
        const double life = 0.9 + 0.5 * random_unit();
        const float half = uniform(4, 8) * size_;
        const float distance = (0.7f + 0.6f * uniform()) * 65 * size_;
        const float turn = two_pi * uniform();
        const int alpha = bright_alpha();
        const Particle shard = billboard(whole ? u"ice_04" : u"ice_05")
                                   .at(position_)
                                   .life(life)
                                   .size(half)
                                   .rotation(turn)
                                   .color(with_alpha(frost, alpha));
        if (whole) {
            shard.uv(0.5f, 0.5f, 1, 1);
        } else {
            int m = random_below(3);
            m = m == 2 ? 3 : m;
            const float u0 = 0.5f * static_cast<float>(m % 2);
            const float v0 = 0.5f * static_cast<float>(m / 2);
            shard.uv(u0, v0, u0 + 0.5f, v0 + 0.5f);
        }
        shard.moveTo(position_ + dome_point(distance), ease_sqrt);
        shard.spin(two_pi * uniform() - pi);
        shard.fade(0.1f, 0.8f);
    }
    sounds({u"ef093", u"ef095", u"ef376", {u"ef382", 95}, u"ef806"});
}

void CIceberg::rising_frost(double dt) const
{
    for (const Tick tick : ticks(dt, 0.01)) {
        const float reach =
            std::sqrt(iceberg_frost_spread(time - dt + 0.01 * tick.index)) * spread_;
        for (int j = 0; j < 2; ++j) {
            const double life = 0.7 + 0.1 * random_unit();
            const float h = uniform(2, 4) * static_cast<float>(j + 1);
            const int alpha = bright_alpha();
            const Vec3 d = random_direction();
            const float r = uniform() * reach;
            const Particle streak = billboard(u"ball_02")
                                        .at(position_ + d * r)
                                        .life(life)
                                        .size(0.4f * h, h)
                                        .color(with_alpha(frost, alpha));
            streak.velocity(up(uniform(2, 4) * h));
            streak.stretchTo(0.1f * h, 5 * h).fade(0.1f, 0.7f);
        }
    }
}

} // namespace efEffect
