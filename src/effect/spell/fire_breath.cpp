#include "effect/spell/fire_breath.h"

#include "effect/skill/rising_aura.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace efEffect {

namespace {

constexpr double smoke_interval = 0.025;
constexpr float rect_inset = 0.5f * 0.39999998f;

/// A puff of breath: fire smoke that shoots out less far, on the given layer.
Particle fx_breath_smoke(int layer, double life, const Vec3& position, D3DCOLOR color, float size)
{
    return fx_fire_smoke({.position = position,
                          .color = color,
                          .size = size,
                          .life = life,
                          .spread = 2,
                          .layer = layer});
}

/// A tongue of a ground flame: thrown out in a random direction, lifted by `spread` and rising.
Particle fx_ground_flame_puff(const Vec3& position, D3DCOLOR color, float size, float spread,
                              double life)
{
    const float half = uniform(0.4f, 0.6f) * size;
    const Particle puff =
        billboard(u"smoke_00").at(position).life(life).size(half).color(color);
    const float angle = two_pi * uniform();
    const float reach = 5 * uniform();
    const Vec3 out = on_circle(angle, reach * size);
    const float drag = uniform(-1.3f, -1.6f);
    const float elevation = two_pi * uniform();
    const float bearing = two_pi * uniform();
    const Vec3 toss = direction_from_angles(elevation, bearing);
    const float rise = uniform(2.0f, 2.5f) * size;
    const auto l = static_cast<float>(life);
    return puff
        .ballistic(Vec3{toss.x * size + out.x, 0.8f * spread, toss.z * size + out.z} / l,
                   Vec3{drag * out.x, rise, drag * out.z} / (l * l))
        .growTo(2.4f * half)
        .fade(0.2f, 0.6f);
}

int stream_count(double duration)
{
    return static_cast<int>(std::max(duration / 0.2, 1.0));
}

} // namespace

CFireBreath::CFireBreath(const Args& args, double startTime)
    : Recipe(args, {.startTime = startTime})
{
}

bool CFireBreath::Update(double dt)
{
    const int puffLayer = blendedLayer ? layer::blended_and_added : layer::added;
    for (const Tick tick : ticks(dt, 0.01)) {
        // A stream of no length has nowhere to go but its end.
        const double f = life > 0 ? (time - dt + 0.01 * tick.index) / life : 1.0;
        const Vec3 point = start + (end - start) * static_cast<float>(f);
        const float grown = (0.8f * static_cast<float>(f) + 0.2f) * uniform(0.7f, 0.8f) * size;
        fx_breath_smoke(puffLayer, 0.4, point, color, grown);
    }
    return life > time;
}

D3DCOLOR fire_breath_color(int index)
{
    static constexpr std::array<D3DCOLOR, 6> colors = {0xC8C85032, 0xC86464C8, 0xA064FA14,
                                                       0xC8969632, 0xC8643296, 0xC8C86432};
    return index >= 1 && index <= 6 ? colors[static_cast<std::size_t>(index - 1)] : colors[0];
}

void spawn_fire_breath_streams(const Vec3& start, const Vec3& end, float size, D3DCOLOR color,
                               double duration)
{
    const double life = distance_between(start, end) / 100.0;
    for (int i = 0; i < stream_count(duration); ++i)
        new CFireBreath({.life = life, .start = start, .end = end, .size = size, .color = color},
                        -0.2 * i);
}

void spawn_fire_breath_fan(const Vec3& start, const Vec3& target, float size, int colorIndex,
                           double duration)
{
    const Vec3 line = target - start;
    for (int n = 0; n < 5; ++n) {
        const Vec3 way = turned_about_vertical(line, static_cast<float>(n - 2) * 0.31415927f);
        spawn_fire_breath_streams(start, start + way, size, fire_breath_color(colorIndex),
                                  duration);
    }
    sounds({u"ef064", u"ef063"});
}

void fx_fire_streak(Carrier& carrier, const FireStreakArgs& args)
{
    const Vec3 end = args.position + Vec3{std::cos(args.angle), std::sin(args.angle), 0} *
                                         args.distance;
    carrier.billboard()
        .at(args.position)
        .life(args.life)
        .size(args.size)
        .color(args.color)
        .moveTo(end);
    fx_fire_trail(
        {.position = args.position, .color = args.color, .size = args.size, .life = args.life})
        .moveTo(end);
}

CFireBurst::CFireBurst(const EffectRequest& request, D3DCOLOR color)
    : Timeline({.layer = layer::added, .startTime = request.startTime, .registered = false}),
      size_(request.scale), color_(color)
{
    // Cleared afterwards, whatever it was before.
    std::optional<SpawnClass2Scope> second;
    if (request.param2.bits() != 0)
        second.emplace(true, SpawnClass2Scope::Afterwards::clear);
    updateMask = spawn_update_mask(effect_class::ordinary);

    const Vec3 start = request.position - Vec3{0, 0, 1};
    float angle = -request.param1 * pi;
    if (request.angle() < 0)
        angle = pi - angle;
    const float y = request.position.y;
    const float across = y * std::abs(std::cos(angle) / std::sin(angle));
    const float down = y * std::sin(angle);
    fx_fire_streak(carrier_, {.position = start,
                              .color = color,
                              .angle = angle,
                              .distance = std::sqrt(across * across + down * down),
                              .life = std::abs(y / 18),
                              .size = size_});
    sounds({u"ef064", u"ef063"});
}

void CFireBurst::land()
{
    const Vec3 at = carrier_.position();
    fx_ring_model({.position = at,
                   .innerColor = 0x8CFFFFFF,
                   .size = 6 * size_,
                   .outerColor = color_,
                   .vExtent = 1,
                   .life = 0.7});
    const float offset = random_int_in_range() % 2 == 0 ? pi / 8 : 0;
    for (int i = 0; i < 8; ++i)
        fx_fire_streak(streaks_.add(), {.position = at,
                                        .color = color_,
                                        .angle = offset + static_cast<float>(i) * 0.7853982f,
                                        .distance = 30,
                                        .life = 1.5,
                                        .size = 0.3f * size_});
    sounds({u"ef060", u"ef061", u"ef064", u"ef063"});
    carrier_ = Carrier{};
}

bool CFireBurst::Update(double dt)
{
    std::optional<SpawnClass2Scope> second;
    if (updateMask & effect_class::second)
        second.emplace(true, SpawnClass2Scope::Afterwards::clear);

    // The streaks start in the frame after the landing, and fly their whole life and a half.
    if (carrier_) {
        if (!carrier_.advance(dt))
            land();
    } else if (!streaks_.advance(dt)) {
        return false;
    }

    for ([[maybe_unused]] const Tick tick : ticks(dt, smoke_interval)) {
        const auto puff = [&](const Vec3& at) {
            const float size = uniform(0.7f, 0.8f) * size_;
            fx_fire_smoke({.position = at, .color = color_, .size = size}).onTop();
        };
        if (carrier_) {
            puff(carrier_.position());
        } else {
            for (const Carrier& streak : streaks_)
                puff(streak.position());
        }
    }
    return true;
}

void CFireBurst::CollectRects(std::vector<RECTF>& rects) const
{
    carrier_.collect(rects, rect_inset);
    streaks_.collect(rects, rect_inset);
}

CGroundFlame::CGroundFlame(const EffectRequest& request, D3DCOLOR color, bool big)
    : Timeline({.layer = layer::added, .startTime = request.startTime, .registered = false}),
      position_(request.position), direction_(request.angle()), size_(request.scale),
      color_(color), big_(big)
{
    const int n = request.param1.truncated();
    count_ = static_cast<unsigned>(std::abs(n));
    if (n < 0)
        direction_ = -direction_;
}

void CGroundFlame::flame()
{
    const auto d = static_cast<float>(made_);
    const Vec3 at{position_.x + direction_ * size_ * 1.5f * d, position_.y + 0.3f, position_.z};
    const float grown = big_ ? 1.2f : 1.0f;
    regions_.emplace_back()
        .billboard()
        .at(at)
        .life(region_life)
        .size(size_, 0)
        .pivot(0, 1)
        .startAt(time - interval * d)
        .stretchTo(grown * size_, grown * 1.5f * size_, ease_grow_quarter);
    new CFlame({.position = at, .puffSize = 1.5f * size_, .spread = 3 * size_, .color = color_});
    sound(u"ef064");
    for (int i = 0; i < 2; ++i) {
        const float z = 2.8f * size_ * uniform(0.8f, 1.2f);
        fx_dust_cloud({.position = at, .life = 0.8, .startSize = 0.4f * z, .endSize = z,
                       .color = color_});
        fx_dust_cloud({.position = at, .life = 0.8, .startSize = 0.2f * z, .endSize = 0.7f * z,
                       .color = color_});
    }
    if (big_)
        new CUpper({.position = at,
                    .color = 0xC8C85032,
                    .heightScale = 1,
                    .sounds = false,
                    .particleLayer = layer::added,
                    .size = 1.2f * size_});
    ++made_;
    if (made_ == count_ && big_)
        sound(u"ef063");
}

bool CGroundFlame::Update(double dt)
{
    for (Carrier& region : regions_)
        if (region && !region.advance(dt))
            region = Carrier{};
    for ([[maybe_unused]] const Tick tick : ticks(dt, interval))
        if (made_ < count_)
            flame();
    // Counted with a sign, so that a row of no flames ends by the rule of every row, at 0.7 s,
    // rather than never.
    return time < (static_cast<int>(count_) - 1) * interval + region_life;
}

void CGroundFlame::CollectRects(std::vector<RECTF>& rects) const
{
    for (const Carrier& region : regions_)
        region.collect(rects);
}

CFlame::CFlame(const Args& args) : Recipe(args) {}

bool CFlame::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.03))
        fx_ground_flame_puff(position, color, puffSize, spread, 0.4);
    return 0.4 > time;
}

} // namespace efEffect
