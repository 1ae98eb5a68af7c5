#include "effect/spell/arrows.h"

#include "corex/files/file_names.h"
#include "device/graphics/guards.h"
#include "effect/particles/variants.h"
#include "effect/skill/rotate_hit.h"
#include "effect/spell/explosions.h"
#include "effect/spell/screen_fades.h"
#include "effect/special/leaf_strikes.h"
#include "field/model.h"

namespace efEffect {

namespace {

inline constexpr double point_interval = 0.03;
inline constexpr double sparkle_interval = 0.02;
inline constexpr double linger = 0.2; ///< After it lands.

D3DXMATRIX turned_onto(const Vec3& direction, float spin)
{
    return D3DXMatrixRotationQuaternion(axis_rotation(direction, true, spin));
}

} // namespace

CArrow::CArrow(const Args& args)
    : Recipe(args, {.layer = args.beamWidth > 0 || args.launch >= 1 ? layer::added : layer::cut_out})
{
    const Vec3& start = path.start;
    if (!light) {
        if (!load_effect_model(model, u"arrow01", static_cast<int>(file_row::object_mesh)))
            load_effect_model(model, u"arrow01", static_cast<int>(file_row::enemy_mesh));
        if (model.model())
            model.model()->drawn = false; // the arrow draws it itself, unlit
        if (launch >= 1) {
            tipGlow.billboard(u"ball_02")
                .at(start)
                .size(1.5f * size)
                .color(0xFF6464C8)
                .life(flightTime)
                .onTop();
        }
    }
    if (beamWidth > 0) {
        trail = capped_trail({.texture = light ? u"beam_00" : u"beam_02",
                              .uLeft = light ? 0.0f : 0.75f,
                              .uRight = light ? 0.25f : 1.0f,
                              .width = beamWidth,
                              .pointLife = 0.2,
                              .head = start,
                              .capSize = 4 * beamWidth,
                              .capColor = light ? 0xFF6464C8 : 0xFF969632,
                              .capLife = 1.5 * flightTime});
    }
    Place();
}

CArrow::~CArrow() = default;

Vec3 CArrow::Tip() const
{
    return D3DXVec3TransformCoord({0, 0, 0}, world_);
}

void CArrow::LaunchSounds() const
{
    switch (launch) {
    case 0:
        if (impact != 0)
            sound(u"ef044");
        sound(u"ef037");
        break;
    case 1:
        sounds({u"ef933", u"ef037"});
        break;
    case 2:
        sounds({u"ef933", u"ef037", u"ef044", u"ef048"});
        break;
    default:
        sounds({u"ef933", u"ef037", u"ef044", u"ef048", u"ef082", u"ef703", u"ef931"});
        break;
    }
}

void CArrow::Arrive() const
{
    const Vec3& end = path.end;
    spawn_hit_burst({.position = end, .color = light ? 0xDC3232C8 : 0xDCC85032, .size = 4 * size});
    fx_ball_streaks({.position = end,
                     .color = light ? 0x8C6464C8 : 0x8CC86432,
                     .width = 0.15f,
                     .length = 4.4f * size,
                     .count = 8,
                     .lifeFactor = 0.6});
    fx_hit2_ring({.position = end,
                  .color = light ? 0xF03232C8 : 0xF0C85032,
                  .size = 4.8f * size,
                  .count = 12,
                  .widthFactor = 0.5f,
                  .lifeFactor = 0.8});
    fx_ring_pair({.position = end, .color = 0x506464C8, .size = 4 * size});
    sound(u"sb023");
    if (impact >= 2) {
        fx_landing_flash(end, light ? 0xC86464C8 : 0xC8C86432, light ? 0xDC3232C8 : 0xC8C85032,
                         size);
        sound(u"ef060");
    }
    if (impact >= 3) {
        spawn<CRotateHit>({.position = end,
                           .size = 7 * size,
                           .color = light ? 0xC887CDEBu : 0xC8FF6446u,
                           .duration = 0.3});
        sound(u"ef803");
    }
    if (leaves)
        fx_maple_hit(end, 5 * size);
}

void CArrow::PathPoints(double dt)
{
    const D3DCOLOR windColor = light ? 0x3232C8 : 0xC85032;
    for (const Tick tick : ticks(dt, point_interval)) {
        const float f = flight_fraction(tick.at, flightTime);
        const Vec3 point = path.point(f);
        trail->AddPoint(point);
        if (wind > 0 && tick.at + point_interval < flightTime) {
            const Vec3 heading = path.direction(f);
            for (int i = 0; i < 3; ++i)
                fx_arrow_wind_streak(point, heading, windColor, 2 * beamWidth, wind);
            if (launch >= 3)
                fx_arrow_wind_cone(point, heading, wind);
        }
    }
}

void CArrow::Place()
{
    const float f = flight_fraction(time, flightTime);
    const Vec3 point = path.point(f);
    if (trail)
        trail->MoveHead(point);
    const float spin = std::floor(64 * static_cast<float>(flightTime)) * pi * f;
    world_ = flight_placement(path, f, size, 3, spin);
}

void CArrow::TipSparkles() const
{
    fx_flight_sparkles(Tip(), path.direction(flight_fraction(time, flightTime)), size);
}

bool CArrow::Update(double dt)
{
    if (crossed(dt, 0.01))
        LaunchSounds();
    if (!arrived && time >= flightTime) {
        arrived = true;
        if (launch == 0 && impact >= 1)
            Arrive();
    }
    if (trail) {
        if (trail_showing(*trail))
            trail->Advance(dt);
        if (!trail_showing(*trail))
            return false;
    }
    if (time >= flightTime + linger)
        return false;
    if (trail)
        PathPoints(dt);
    Place();
    if (launch >= 1 && ticks(dt, sparkle_interval).any())
        TipSparkles();
    return true;
}

bool CArrow::Draw()
{
    if (trail && trail_showing(*trail))
        trail->Draw();
    model.DrawUnlit(world_);
    if (tipGlow) {
        tipGlow->now.position = Tip();
        tipGlow.draw();
    }
    return true;
}

void fx_arrow_wind_streak(const Vec3& point, const Vec3& direction, D3DCOLOR rgb, float widthFactor,
                          float wind)
{
    const double life = uniform(0.4f, 0.6f) * 0.35;
    const float thin = uniform(0.02f, 0.06f) * wind;
    const float longSide = uniform(0.8f, 1.6f) * wind;
    const float k = uniform(0.7f, 0.9f) * widthFactor;
    const float a = two_pi * uniform();
    const Vec3 aside = D3DXVec3TransformCoord(on_circle(a), turned_onto(direction, 0));
    const Vec3 start = point + aside * k;
    const int alpha = static_cast<int>(uniform(0.6f, 1.0f) * 255);
    const float back = uniform(2, 3);
    const Vec3 end = point + aside * (1.25f * k) - direction * (back * wind);
    primitive(u"effect06")
        .at(start)
        .life(life)
        .size(thin, longSide)
        .color(with_alpha(rgb, alpha))
        .moveTo(end)
        .fade(0.2f, 0.8f)
        .along(normalized(end - start));
}

void fx_arrow_wind_cone(const Vec3& point, const Vec3& direction, float wind)
{
    const float spin = two_pi * uniform();
    cylinder(u"effect09", {.segments = 20}, layer::added, Unbuilt::dropped)
        .at(point)
        .scale({0, wind, 0})
        .rotation(spin)
        .uv(0, 0.98f, 3.0f, 0)
        .life(0.225)
        .color(0xFFFFFFFF)
        .alphas(150, 100)
        .ringColors(0x00FFFFFF, 0x001E91FF)
        .scaleTo({0.5f * wind, 3 * wind, 0.5f * wind}, ease_sqrt)
        .fade(0.35f, 0.4f)
        .along(direction);
}

void fx_flight_sparkles(const Vec3& tip, const Vec3& heading, float size, bool lifeFirst)
{
    billboard(u"ball_02")
        .at(tip)
        .life(0.7)
        .size(1.2f * size)
        .color(0xC86464C8)
        .growTo(0)
        .onTop();
    for (int i = 0; i < 2; ++i) {
        // An arrow draws the size of a cross first, a thrown missile its life; one word each.
        float half = 0;
        double life = 0;
        if (lifeFirst) {
            life = 0.8 + 0.2 * uniform();
            half = uniform(0.3f, 0.6f) * size;
        } else {
            half = uniform(0.3f, 0.6f) * size;
            life = 0.8 + 0.2 * uniform();
        }
        const float a = two_pi * uniform();
        const float out = 8 - 4 * uniform();
        const float rise = 8 * uniform() - 4;
        const Vec3 velocity =
            heading * (6 * size) + Vec3{out * std::cos(a) * size, rise * size, out * std::sin(a) * size};
        billboard(u"cross_00")
            .at(tip)
            .life(life)
            .size(half)
            .color(0xC86464C8)
            .ballistic(velocity, {0, -30, 0})
            .alphaTo(0, ease_random_flicker)
            .onTop();
    }
}

void fx_landing_flash(const Vec3& end, D3DCOLOR sparkles, D3DCOLOR flash, float size)
{
    fx_sparkle_fountain(end, sparkles, 4 * size);
    spawn<CExplode>({.centre = end + up(size),
                     .endRadius = 0,
                     .sphere = false,
                     .color = flash,
                     .classes = effect_class::ordinary,
                     .depthTest = true,
                     .duration = 0.1,
                     .size = 2.5f * size,
                     .startRadius = 0});
    fx_primitive_grow_fast({.texture = u"circle_04",
                            .position = end,
                            .life = 0.6,
                            .size = 15 * size,
                            .color = 0xC86464C8});
}

void fx_sparkle_fountain(const Vec3& position, D3DCOLOR color, float size)
{
    for (int i = 0; i < 24; ++i) {
        const float half = uniform(0.3f, 0.7f) * 0.7f;
        const D3DCOLOR tint = random_alpha(color, 128, 127);
        const double life = uniform(0.3f, 0.5f);
        const float k = uniform(0.6f, 1.2f) * size;
        const Vec3 d = plain_random_direction();
        billboard(u"ball_03")
            .at(position)
            .life(life)
            .size(half)
            .color(tint)
            .hidden()
            .moveTo(position + Vec3{0.6f * k * d.x, std::abs(3 * k * d.y), 0.6f * k * d.z}, ease_sqrt)
            .fade(0.2f, 0.8f)
            .onTop();
    }
    const D3DXVECTOR4 rgba = unpack_color(color);
    NewAutoLight({.position = position,
                  .color = {rgba.x, rgba.y, rgba.z, rgba.w},
                  .intensity = 3 * size,
                  .rise = 0.05,
                  .hold = 0.3,
                  .fall = 0.2});
}

namespace {

/// How the straight shots differ.
struct ShotLevel {
    int launch;
    float beam;  ///< Of the size.
    float wind;  ///< Of the size.
    float muzzle;
    float ring;
    float wideRing;
};

CArrow& straight_shot(const ArrowShotArgs& args, const ShotLevel& level)
{
    CArrow& arrow = spawn<CArrow>({.path = {args.start, midpoint(args.start, args.end), args.end},
                                   .size = args.size,
                                   .beamWidth = level.beam * args.size,
                                   .wind = level.wind * args.size,
                                   .launch = level.launch,
                                   .impact = 0,
                                   .light = args.light,
                                   .flightTime = args.flightTime});
    const D3DCOLOR color = args.light ? 0x646464C8 : 0x64C86432;
    for (int i = 0; i < 4; ++i) {
        const float turn = two_pi * uniform();
        billboard(u"hit1")
            .at(args.start)
            .life(0.2)
            .rotation(turn)
            .color(color)
            .growTo(level.muzzle, ease_sqrt)
            .fade(0, 0.7f)
            .onTop();
    }
    const Vec3 heading = normalized(args.end - args.start);
    fx_primitive_grow({.texture = u"circle_11",
                       .position = args.start,
                       .life = 0.4,
                       .size = level.ring,
                       .color = color,
                       .normal = heading,
                       .count = 2,
                       .step = 0.08});
    fx_primitive_grow({.texture = u"circle_04",
                       .position = args.start,
                       .life = 0.4,
                       .size = level.wideRing,
                       .color = 0x64FFFFFF,
                       .normal = heading});
    return arrow;
}

CArrow& arched_shot(const ArrowArcArgs& args, int impact, float beam, float wind)
{
    return spawn<CArrow>(
        {.path = {args.start, midpoint(args.start, args.end) + up(args.height), args.end},
         .size = args.size,
         .beamWidth = beam * args.size,
         .wind = wind * args.size,
         .launch = 0,
         .impact = impact,
         .light = args.light,
         .flightTime = args.flightTime,
         .leaves = args.leaves});
}

} // namespace

CArrow& fx_arrow_shot1(const ArrowShotArgs& args)
{
    return straight_shot(args, {1, 0.7f, 0, 4, 10, 20});
}

CArrow& fx_arrow_shot2(const ArrowShotArgs& args)
{
    return straight_shot(args, {2, 0.7f, 4, 6, 15, 30});
}

CArrow& fx_arrow_shot3(const ArrowShotArgs& args)
{
    return straight_shot(args, {3, 2.1f, 6, 8, 20, 40});
}

CArrow& fx_arrow_arc1(const ArrowArcArgs& args)
{
    return arched_shot(args, 1, 0.2f, 0);
}

CArrow& fx_arrow_arc2(const ArrowArcArgs& args)
{
    return arched_shot(args, 2, 0.3f, 0);
}

CArrow& fx_arrow_arc3(const ArrowArcArgs& args)
{
    return arched_shot(args, 3, 0.4f, 3);
}

CArrow& fx_arrow_arc_light(ArrowArcArgs args)
{
    args.light = true;
    return arched_shot(args, 1, 0.2f, 0);
}

} // namespace efEffect
