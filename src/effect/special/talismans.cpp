#include "effect/special/talismans.h"

#include "corex/numbers.h"
#include "corex/random.h"
#include "device/graphics/guards.h"
#include "effect/skill/fire.h"
#include "effect/special/battle_status.h"
#include "effect/special/hit_combos.h"
#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {

namespace {

/// Three whole turns.
constexpr float three_turns = 18.849556f;
/// The card picture is 55 by 164, the weapons' cells 14 by 97.
constexpr float card_aspect = 0.33536586f;
constexpr float weapon_aspect = 0.14432989f;

/// How many beats of `interval` the previous frame crossed: these bursts run a frame late. The
/// window reaches below 0 in the second update, and counts as a signed number there.
int late_beats(double time, double dt, double interval)
{
    const double p = time - dt;
    return real_to_int(std::floor(p / interval) - std::floor((p - dt) / interval));
}

struct Shade {
    Texture texture;
    int layer;
    D3DCOLOR color;
    float size;
};

/// A shade with a glow over it, both growing from nothing for the whole life, fading from
/// `fadeFrom` of it and drawn over all.
void held_glow(const Vec3& at, double life, float fadeFrom, const Shade& shade, D3DCOLOR glow,
               float glowSize)
{
    for (const Shade& s : {shade, Shade{u"ball_05", layer::added, glow, glowSize}})
        billboard(s.texture, s.layer)
            .at(at)
            .life(life)
            .color(s.color)
            .growTo(s.size)
            .fade(fadeFrom, 0.9f)
            .onTop();
}

/// A thin bolt that jumps off a card.
void card_bolt(const Vec3& from, float scale, bool thick)
{
    const Vec3 to = from + 2 * scale * random_direction();
    const float width = thick ? scale : 0.5f * scale;
    const float jitter = scale * uniform(1.8f, 2.2f);
    const int segments = 4 + random_int_in_range(0, 2147483647) % 4;
    NewLightningVolt({.from = from,
                      .via = midpoint(from, to),
                      .to = to,
                      .width = width,
                      .jitter = jitter,
                      .segments = segments,
                      .life = 0.4,
                      .taper = true});
}

/// A card that flies to `target` in `flightTime` and hangs there for `holdTime`.
FlyingCardArgs held_flight(CardFlight flight, const Vec3& start, const Vec3& target,
                           float rotation, double flightTime, double holdTime, float size)
{
    return {.flight = flight,
            .start = start,
            .target = target,
            .size = size,
            .rotation = rotation,
            .riseTime = flightTime,
            .poiseTime = holdTime};
}

} // namespace

CFlyingCard::CFlyingCard(const Args& args)
    : Recipe(args, {.layer = layer::blended, .startTime = -args.startDelay}),
      totalTime_(args.riseTime + args.poiseTime + args.thrustTime)
{
    if (flight != CardFlight::spear)
        apex = target;
    riseShare_ = static_cast<float>(totalTime_ > 0 ? riseTime / totalTime_ : 1.0);
    thrustShare_ = static_cast<float>(totalTime_ > 0 ? (riseTime + poiseTime) / totalTime_ : 1.0);
    axis_ = normalized(target - apex);
    build_card();
}

CQelricAttack::CQelricAttack(const Vec3& start, const Vec3& target, float rotation, double duration,
                             float size)
    : CFlyingCard({.start = start,
                   .target = target,
                   .size = size,
                   .rotation = rotation,
                   .riseTime = duration})
{
}

CQelricHold::CQelricHold(const Vec3& start, const Vec3& target, float rotation, double flightTime,
                         double holdTime, float size)
    : CFlyingCard(held_flight(CardFlight::hold, start, target, rotation, flightTime, holdTime, size))
{
}

CQelricSexy::CQelricSexy(const Vec3& start, const Vec3& target, double delay)
    : CFlyingCard({.flight = CardFlight::charm,
                   .start = start,
                   .target = target,
                   .size = 1.0f,
                   .riseTime = 0.3,
                   .startDelay = delay})
{
}

CQelricGourai::CQelricGourai(const Vec3& start, const Vec3& target, float rotation,
                             double flightTime, double holdTime, float size)
    : CFlyingCard(
          held_flight(CardFlight::thunder, start, target, rotation, flightTime, holdTime, size))
{
}

CFireSpear::CFireSpear(std::u16string_view texture, const Vec3& start, const Vec3& apex,
                       const Vec3& target, float size, float impactSize, int burstCount,
                       double riseTime, double poiseTime, double thrustTime, double fireStart)
    : CFlyingCard({.flight = CardFlight::spear,
                   .texture = std::u16string(texture),
                   .start = start,
                   .apex = apex,
                   .target = target,
                   .size = size,
                   .riseTime = riseTime,
                   .poiseTime = poiseTime,
                   .thrustTime = thrustTime,
                   .fireStart = fireStart,
                   .impactSize = impactSize,
                   .burstCount = burstCount})
{
}

void CFlyingCard::build_card()
{
    const float halfWidth = (flight == CardFlight::spear ? weapon_aspect : card_aspect) * size;
    Particle card = [&] {
        switch (flight) {
        case CardFlight::hold:
        case CardFlight::charm: return card_.billboard(u"fuda", layer::blended);
        case CardFlight::spear:
            return card_.primitive_sprite(texture,
                                          {.columns = 8,
                                           .frameU = 1.0f / 8,
                                           .frameV = 1.0f,
                                           .frameCount = 8,
                                           .period = 0.7,
                                           .mode = SpriteSheetAnim::Mode::loop},
                                          layer::blended);
        default:
            return card_.primitive(u"fuda", layer::blended);
        }
    }();
    card.at(start)
        .life(totalTime_)
        .size(halfWidth, size)
        .rotation(rotation)
        .color(flight == CardFlight::charm ? 0xFFFFA0F0 : 0xFFFFFFFF);
    if (flight == CardFlight::spear) {
        // A tall quad along the thrust, turned about it towards the eye.
        card.turnsAbout(axis_).fade(riseShare_, 0.99f);
        static_cast<CPrimitive&>(*card).facesCamera = true;
    } else {
        card.fade(0, 0.95f);
    }
}

Vec3 CFlyingCard::pointAt(double t) const
{
    const float f = std::max(0.0f, fraction(t, totalTime_));
    if (f < riseShare_)
        return mix(start, apex, f / riseShare_);
    if (f < thrustShare_ || thrustShare_ >= 1)
        return apex;
    return mix(apex, target, (f - thrustShare_) / (1 - thrustShare_));
}

void CFlyingCard::turn_card(float f)
{
    switch (flight) {
    case CardFlight::hold:
    case CardFlight::charm:
        card_->now.rotation =
            time < riseTime ? rotation + three_turns * (f / riseShare_) : rotation;
        break;
    case CardFlight::thunder:
        if (f < riseShare_) {
            card_->now.rotation = rotation;
        } else {
            const float u = (f - riseShare_) / (1 - riseShare_);
            card_->now.rotation = rotation + three_turns * u * u * u;
        }
        break;
    default:
        break;
    }
}

bool CFlyingCard::Update(double dt)
{
    const float f = fraction(time, totalTime_);
    if (card_) {
        card_.advance(dt);
        card_->now.position = pointAt(time);
        turn_card(f);
    }
    switch (flight) {
    case CardFlight::hold:
        if (crossed(dt, riseTime))
            arrival_burst();
        break;
    case CardFlight::thunder:
        crackle(dt, f);
        if (crossed(dt, riseShare_ * totalTime_))
            thunder_strike();
        break;
    case CardFlight::spear:
        spear_events(dt, f);
        break;
    default:
        break;
    }
    return time < totalTime_;
}

bool CFlyingCard::Draw()
{
    const pellmar::graphic::world_transform_guard identity;
    card_.draw();
    return true;
}

void CFlyingCard::arrival_burst() const
{
    const float S2 = 2 * size;
    const double hold = poiseTime;
    const double D = 0.8 * hold;
    held_glow(target, hold, 0.5f, {u"circle_02", layer::subtracted, 0x64FFFFFF, 2.4f * S2},
              0xF0C86432, 2 * S2);
    for (int k = 0; k < 3; ++k)
        billboard(u"circle_11", layer::added)
            .at(target)
            .life(0.6)
            .size(S2)
            .color(0x28C86432)
            .growTo(1.6f * S2)
            .fade(0, 0.7f)
            .onTop()
            .delayed(D + 0.15 * k);
    for (int k = 0; k < 60; ++k) {
        const float puff = S2 * uniform(0.8f, 1.2f);
        fx_flame_puff({.position = target,
                       .color = k % 2 == 1 ? 0xA0C86432 : 0xA0969632,
                       .size = puff,
                       .life = 0.6,
                       .depthTest = false,
                       .startTime = 0,
                       .spread = 5.0f,
                       .layer = layer::blended})
            .delayed(D + 0.01 * k);
    }
    spawn<CSmoke>({.centre = target,
                   .endRadius = 2 * S2,
                   .color = 0xC8969632,
                   .interval = 0.015,
                   .scale = 1.0f,
                   .startRadius = 0})
        .delayed(D);
    spawn<CBatFailItem>({.position = target,
                         .color = 0xA0C86432,
                         .secondColor = 0x78C86432,
                         .size = S2 / 3,
                         .heightScale = 0.8f})
        .delayed(D + 0.2);
    sound(u"ef075");
    sounds({u"ef064", u"ef098"}, D);
}

void CFlyingCard::crackle(double dt, float f) const
{
    const bool flying = f < riseShare_;
    const double interval = flying ? 0.02 : 0.15;
    const float scale = size / 3 * (flying ? 1.0f : 1 + 2 * (f - riseShare_));
    const double p = time - dt;
    const int beats = late_beats(time, dt, interval);
    for (int k = 0; k < beats; ++k) {
        const Vec3 from = pointAt(p + k * interval);
        for (int j = 0; j < 3; ++j)
            card_bolt(from, scale, j == 0);
    }
}

void CFlyingCard::thunder_strike() const
{
    const double H = (1 - riseShare_) * totalTime_;
    const float S = 3 * size;
    const double D = 0.9 * H;
    const Vec3 ground = at_height(target, 0.1f);
    const Vec3 top = target + up(0.1f);
    held_glow(target, H, 0.8f, {u"ball_02", layer::blended, 0x64000000, 1.2f * S}, 0xF06464C8, S);
    primitive(u"ball_05", layer::added)
        .at(ground)
        .life(1.2f * H)
        .color(0xF06464C8)
        .growTo(2 * S)
        .fade(0.8f, 0.9f);
    for (int j = 0; j < 3; ++j)
        NewLightningVolt({.from = top,
                          .via = midpoint(top, ground),
                          .to = ground,
                          .width = (j == 0 ? 1.2f : 0.6f) * size,
                          .life = 1.0,
                          .taper = true})
            .delayed(D);
    fx_billboard_grow({.texture = u"circle_11",
                       .position = ground,
                       .life = 0.7,
                       .size = 20.8f * size,
                       .color = 0x646464C8,
                       .layer = layer::added})
        .delayed(D);
    NewThunderBall(
        {.centre = ground, .blue = true, .life = 1.1, .scale = 1.2f, .radius = 9.6f * size})
        .delayed(D);
    sound(u"ef104");
    sound(u"ef153", 0.1 * D);
    sounds({u"ef146b", u"ef931", u"ef930b"}, D);
}

void CFlyingCard::spear_events(double dt, float f) const
{
    const bool burning = fireStart >= 0;
    const bool thrusts = crossed(dt, thrustShare_ * totalTime_);
    if (burning) {
        if (crossed(dt, fireStart))
            sounds({u"ef063", u"ef064"});
        if (time >= fireStart) {
            const double interval = f < thrustShare_ ? 0.15 : 0.025;
            const double p = time - dt;
            const int beats = late_beats(time, dt, interval);
            for (int k = 0; k < beats; ++k) {
                const double at = p + k * interval;
                const Vec3 from = pointAt(at);
                for (int j = 0; j < 8; ++j)
                    fx_flame_puff({.position = from + axis_ * (0.125f * size * j),
                                   .color = 0xC8C85032,
                                   .size = 0.2f * size,
                                   .life = 0.4,
                                   .depthTest = true,
                                   .startTime = time - at,
                                   .spread = 5.0f,
                                   .layer = layer::added});
            }
        }
    }
    if (thrusts) {
        if (burstCount > 0) {
            for (int i = 0; i < burstCount; ++i)
                fire_spear_thrust_burst(*this, 0.1 * i, burning ? 0x78C85032 : 0x786464C8);
            sound(u"ef044");
        }
        sound(u"ef037");
    }
    if (impactSize <= 0 || f < 1)
        return;
    if (burning) {
        spawn<CFire>({.position = target,
                      .flameSize = impactSize / 2,
                      .ringSize = impactSize / 2,
                      .sparkSize = 0.075f * impactSize,
                      .sparkSpeed = 1.5f * impactSize,
                      .sparkCount = 13,
                      .flameColor = 0xA0C85032,
                      .sparkColor = 0xC8F0321F,
                      .lowLayer = true,
                      .sparkInterval = 0.035,
                      .sparkLife = 1.4});
        fx_billboard_grow_fast({.texture = u"circle_11",
                                .position = target + up(0.5f * impactSize),
                                .life = 0.7,
                                .size = 2.5f * impactSize,
                                .color = 0x64C85032,
                                .layer = layer::added});
        sounds({u"ef063", u"ef064", u"ef704", u"ef703"});
    } else {
        fx_red_streak_hit(target, impactSize);
        sound(u"sb020");
    }
}

void fire_spear_thrust_burst(const CFlyingCard& spear, double delay, D3DCOLOR colour)
{
    const FlyingCardArgs& args = spear.arguments();
    const Vec3& axis = spear.thrustAxis();
    fx_primitive_grow({.texture = u"circle_04",
                       .position = args.apex,
                       .life = 0.6,
                       .size = 4.5f * args.size,
                       .color = 0x646464C8,
                       .normal = axis})
        .onTop()
        .delayed(delay);
    for (int k = 0; k < 5; ++k) {
        const float q = static_cast<float>(k) / 5;
        // The weapons' angles are a whole turn times a plain fraction.
        const float turn = two_pi * uniform();
        primitive(u"wind_00", layer::added)
            .at(args.apex + axis * (0.5f * args.size * q))
            .life(0.6)
            .rotation(turn)
            .color(colour)
            .growTo((1 - 0.1f * q) * 1.5f * args.size, ease_sqrt)
            .fade(0, 0.7f)
            .normal(axis)
            .onTop()
            .delayed(delay + 0.05 * q);
    }
}

float card_facing(const Vec3& from, const Vec3& to)
{
    const float dx = to.x - from.x;
    const float dz = to.z - from.z;
    if (std::abs(dx) >= std::abs(dz))
        return dx < 0 ? -pi / 2 : pi / 2;
    return dz < 0 ? pi : 0;
}

void fx_talisman_charm(const Vec3& position, float radius)
{
    for (int i = 0; i < 80; ++i) {
        const float around = pi + static_cast<float>(i) * 0.15707964f;
        const Vec3 point = position + on_circle(around, radius);
        const double delay = 0.3 + 0.02 * i;
        if (i == 0) {
            for (int j = 0; j < 3; ++j)
                new CQelricSexy(position, point, 0.05 * j);
        }
        for (int heart = 0; heart < 6; ++heart) {
            const float h = uniform(0.4f, 0.6f);
            const float turn = uniform(-0.2f, 0.2f);
            const Vec3 away = 6 * random_direction();
            billboard(u"heart_01", layer::added)
                .at(point)
                .life(0.4)
                .size(h)
                .rotation(turn)
                .color(0xC8C86496)
                .moveTo(point + away, ease_sqrt)
                .growTo(3 * h)
                .fade(0.1f, 0.8f)
                .onTop()
                .delayed(delay);
        }
        fx_shine_flash({.position = point,
                        .color = 0x00C86496,
                        .size = 3.5f,
                        .endColor = 0x00C86496,
                        .life = 0.5,
                        .delay = delay});
    }
    sounds({u"ef037", u"ef044"});
    sounds({u"ef071", u"ef075", u"ef108", u"ef112", u"ef70z2"}, 0.3);
}

Vec3 spear_poise_point(const Vec3& caster, const Vec3& target)
{
    const Vec3 d = normalized(at_height(target - caster, 0));
    const float h = 5 * (0.9f + 0.4f * uniform());
    const Vec3 behind = caster - 3.25f * d;
    return behind - 2.5f * d + up(h);
}

void fx_spear_throw(std::u16string_view texture, const Vec3& caster, const Vec3& target)
{
    new CFireSpear(texture, caster, spear_poise_point(caster, target), target, 3.0f, 0, 0, 0.3,
                   0.05, 0.25, -1.0);
}

void fx_spear_fan(const Vec3& caster, const Vec3& target, float size)
{
    static constexpr double delays[] = {0.4, 0.1, 0.3, 0.2, 0.0, 0.35, 0.05, 0.25, 0.15};
    const Vec3 d = normalized(at_height(target - caster, 0));
    for (int i = 0; i < 9; ++i) {
        const Vec3 di = turned_about_vertical(d, static_cast<float>(i) * pi / 8 - pi / 2);
        const Vec3 behind = caster - 6.5f * di;
        const float h = 5 * (0.9f + 0.4f * uniform());
        const double delay = 2 * delays[i];
        auto* spear = new CFireSpear(u"spear_f", caster, behind - 5 * d + up(h), target, 5.0f, size,
                                     1, 0.5, 1.5, 0.25, 1.6 - delay);
        spear->time = -delay;
    }
    sounds({u"ef075", u"ef109b"});
}

void fx_spear_rain(const Vec3& position, float size)
{
    for (int i = 0; i < 30; ++i) {
        const bool even = i % 2 == 0;
        const float around = two_pi * uniform();
        const float r = 13 * std::sqrt(uniform());
        auto* spear = new CFireSpear(even ? u"spear_n" : u"sword_n", position + up(13),
                                     position + on_circle(around, r + 8) + up(13),
                                     position + on_circle(around, r + 1), 5.0f, even ? size : 0,
                                     even ? 1 : 0, 0.5, 1.0, 0.2, -1.0);
        spear->time = -0.01 * i;
    }
    sounds({u"ef075", u"ef109b"});
    sounds({u"ef060", u"ef061", u"ef803"}, 1.5);
}

void fx_spear_barrage(const Vec3& caster, const Vec3& target, float size)
{
    const Vec3 behind = caster + 7 * normalized(caster - target);
    for (int i = 0; i < 60; ++i) {
        const bool even = i % 2 == 0;
        const float around = two_pi * uniform();
        const float r = 14 * std::sqrt(uniform());
        const float w = uniform();
        const Vec3 offset = on_circle(around, r);
        auto* spear = new CFireSpear(even ? u"spear_n" : u"sword_n", caster,
                                     behind + offset + up(6.5f + 6.5f * w), target + offset, 5.0f,
                                     even ? size : 0, even ? 1 : 0, 0.5, 1.25, 0.25, -1.0);
        spear->time = -0.01 * i;
    }
    sounds({u"ef075", u"ef109b"});
    for (const double delay : {1.75, 2.25})
        sounds({u"ef060", u"ef061", u"ef803", u"sb022"}, delay);
}

} // namespace efEffect
