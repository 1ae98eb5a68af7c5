#include "effect/skill/thrust_hit.h"

#include "effect/skill/elemental_hits.h"
#include "effect/skill/rotate_attack.h"
#include "effect/skill/shear_hit.h"
#include "effect/spell/thunder.h"

#include <algorithm>
#include <cmath>

namespace efEffect {

namespace {

inline constexpr double cones_open_at = 0.005;
inline constexpr double cone_interval = 0.045;
inline constexpr double ring_interval = 0.035;
inline constexpr int most_rings = 4;

// The two forms, side by side: the later one is silent, and its travelling cones end in the
// colour of its set rather than always in blue; its glows live 0.4 seconds in double precision.
constexpr ThrustForm second_form{
    .sounded = true,
    .orangeRed = {0xFFFF6446, 0xC83232, 0xC86432, 0x1E91FF, 0xC85032, 0x64C89664},
    .skyBlue = {0xFF87CDEB, 0x3232C8, 0x6464C8, 0x1E91FF, 0x87CDEB, 0x646464C8},
    .glowLife = static_cast<double>(0.4f)};
constexpr ThrustForm third_form{
    .sounded = false,
    .orangeRed = {0xFFFF6446, 0xC83232, 0xC86432, 0xFF6446, 0xC85032, 0x64C89664},
    .skyBlue = {0xFF87CDEB, 0x3232C8, 0x6464C8, 0x1E91FF, 0x87CDEB, 0x646464C8},
    .glowLife = 0.4};

} // namespace

CHitThrust2::CHitThrust2(const Args& args) : CHitThrust2(args, second_form) {}

CHitThrust2::CHitThrust2(const Args& args, const ThrustForm& form) : Recipe(args), form_(&form)
{
    preload({u"ball_02", u"explo_00", u"circle_11", u"effect06", u"effect09"});
    if (form.sounded)
        sounds({u"ef704", u"ef933"});
}

CHitThrust3::CHitThrust3(const Args& args) : CHitThrust2(args, third_form) {}

const ThrustColors& CHitThrust2::colors() const
{
    return blue ? form_->skyBlue : form_->orangeRed;
}

bool CHitThrust2::Update(double dt)
{
    // A cone or ring whose mesh cannot be made ends the blow at once.
    if (crossed(dt, cones_open_at) && !OpeningCones())
        return false;
    for ([[maybe_unused]] const Tick tick : ticks(dt, cone_interval))
        if (!TravellingCone())
            return false;
    // Every ring due in this update is made, even past the fourth.
    if (ringsEmitted < most_rings) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, ring_interval))
            if (!Ring())
                return false;
    }
    return time < lasting;
}

bool CHitThrust2::OpeningCones()
{
    for (const float sense : {1.0f, -1.0f}) {
        const Shape cone = cylinder(u"effect06", {.segments = 16, .top = 0.1f, .bottom = 1.4f},
                                    layer::added, Unbuilt::dropped);
        // Without its mesh the cone is gone at once, before the draw of its turn.
        if (!cone.built())
            return false;
        cone.at(position - 2.25f * direction)
            .life(0.3)
            .scale({0, 3, 0})
            .color(colors().cone)
            .uv(0, 0.01f, 2, 1)
            .scaleTo({2 * size, 3, 2 * size}, ease_sqrt);
        const float turn = sense * (pi / 4) * uniform();
        cone.turnTo(turn)
            .fade(0.3f, 0.4f)
            .ringColors(0x00FFFFFF, rgb_of(colors().coneFar))
            .alphas(100, 100)
            .along(direction);
    }
    return true;
}

bool CHitThrust2::TravellingCone()
{
    // Later cones start further out and thinner.
    const float f = fraction(time, lasting);
    const float width = 2 * size * std::sqrt(1 - f);
    const float turn = two_pi * uniform();
    return cylinder(u"effect06", {.segments = 20, .top = 0.4f, .bottom = 1.0f}, layer::added,
                    Unbuilt::dropped)
        .at(position + 3 * f * size * direction)
        .life(0.225)
        .scale({0, 2, 0})
        .rotation(turn)
        .color(opaque(colors().travelling))
        .uv(0, 0.01f, 6, 1)
        .scaleTo({width, 2, width}, ease_sqrt)
        .fade(0.35f, 0.4f)
        .ringColors(0x00FFFFFF, rgb_of(colors().travellingFar))
        .alphas(150, 100)
        .along(direction)
        .built();
}

bool CHitThrust2::Ring()
{
    const float turn = two_pi * uniform();
    const Shape ring = cylinder(u"effect01", {.segments = 16, .top = 1, .bottom = 1}, layer::added,
                                Unbuilt::dropped)
        .at(position)
        .life(0.2)
        .scale({size, 0, size})
        .rotation(turn)
        .color(colors().cone)
        .uv(0, 0.01f, 3, 0.8f)
        .scaleTo({0, 6 * size, 0}, ease_sqrt)
        .uvTo({0, 0, 1, 1}, ease_sqrt)
        .fade(0.3f, 0.6f)
        .ringColors(rgb_of(colors().ring), rgb_of(colors().ring))
        .alphas(50, 100)
        .along(direction);
    if (!ring.built())
        return false;
    primitive(u"circle_11")
        .at(position)
        .life(form_->glowLife)
        .color(colors().glow)
        .normal(direction)
        .growTo(1.3f * size, ease_sqrt)
        .fade(0.2f, 0.3f);
    ++ringsEmitted;
    return true;
}

CFlareBurst::CFlareBurst(const Args& args)
    : Recipe(args, {.startTime = args.startTime, .registered = false})
{
    reach.billboard()
        .at(position)
        .life(life)
        .size(1.4f * scale, 1.2f * scale)
        .pivot(-0.6f * side, 0)
        .color(0xFFFFFFFF);
}

bool CFlareBurst::Update(double dt)
{
    return reach.advance((updateMask & EffectSystem.updateMask) ? dt : 0);
}

void CFlareBurst::CollectRects(std::vector<RECTF>& rects) const
{
    reach.collect(rects);
}

void fx_white_streak_burst(const EffectRequest& request)
{
    fx_spark_burst(request.position, 0, request.scale);
    sounds({u"ef061", u"sb006"});
}

CHitThrust2& fx_ice_thrust_hit(const EffectRequest& request)
{
    const float s = request.scale;
    const Vec3& at = request.position;
    fx_ice_shards({.position = at, .size = s, .smallest = 0.1f, .reach = 0.8f, .reachSpan = 0.40000004f});
    sounds({u"ef703", u"ef095"});
    fx_white_streak_burst(request);
    return spawn<CHitThrust2>(
        {.position = at, .direction = {request.angle(), 0, 0}, .blue = true, .size = 0.5f * s});
}

void fx_thrust_hit3(const Vec3& position, float size, double delay, const Vec3& direction)
{
    spawn<CHitThrust3>(
        {.position = position, .direction = direction, .blue = false, .size = 0.5f * size})
        .time = -delay;
    sounds({u"ef704", u"ef044"}, delay);
}

void fx_thrust_hit3_at_angle(const Vec3& position, float size, float angle)
{
    fx_thrust_hit3(position, size, 0, facing(angle));
}

void fx_thrust_hit3_blue(const Vec3& position, float size, const Vec3& direction)
{
    fx_whirl_rings(position, 2 * size, 0x646464C8, direction);
    fx_spark_burst(position, 0, size);
    spawn<CHitThrust3>(
        {.position = position, .direction = direction, .blue = true, .size = 0.5f * size});
    sounds({u"ef704", u"ef933", u"ef061", u"ef806"});
}

void fx_thrust_hit3_blue_at_angle(const Vec3& position, float size, float angle)
{
    fx_thrust_hit3_blue(position, size, facing(angle));
}

void fx_thunder_thrust(const Vec3& position, float size, float angle)
{
    const EffectRequest fan{.position = position,
                            .rotation = {angle, 0, 0},
                            .scale = 0.3f * size,
                            .param1 = 2 * size};
    fx_lightning_fan(fan, true);
    fx_thrust_hit3_blue(position, size, facing(angle));
}

} // namespace efEffect
