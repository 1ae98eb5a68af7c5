#include "effect/spell/thunder_beam.h"

#include "device/graphics/application.h"
#include "effect/spell/explosions.h"
#include "effect/spell/sparkles.h"

#include <cmath>

namespace efEffect {

namespace {

inline constexpr double point_interval = 0.03;
inline constexpr double bolt_interval = 0.06;

D3DCOLOR glow_colour(bool light)
{
    return light ? 0xFF6464C8 : 0xFF969632;
}

} // namespace

CThunderBeam::CThunderBeam(const Args& args) : Recipe(args, {.layer = layer::added})
{
    for (auto& trail : trails) {
        trail = capped_trail({.texture = light ? u"beam_00" : u"beam_02",
                              .uLeft = light ? 0.5f : 0.75f,
                              .uRight = light ? 0.75f : 1.0f,
                              .width = width,
                              .pointLife = 0.7,
                              .head = centre,
                              .capSize = 8 * width,
                              .capColor = glow_colour(light),
                              .capLife = 1.5 * life});
    }
}

Vec3 CThunderBeam::Arm(float g) const
{
    const float angle = pi / 2 - 3 * pi * g + startAngle;
    return centre + on_circle(angle, radius * g);
}

bool CThunderBeam::BoltsAndSparks(double at)
{
    const float g0 = fraction(at, life);
    const float g1 = fraction(at - bolt_interval, life);
    const float g2 = fraction(at - 2 * bolt_interval, life);
    const Vec3 jolt = plain_random_direction() * (6 * width);
    const float boltWidth = width / 0.4f * uniform(0.3f, 1.2f);
    const float jitter = uniform(2, 4);
    const auto segments = static_cast<int>(uniform(4, 8));
    const Texture texture = keepTexture ? Texture{} : Texture{u"thunder_04"};
    for (const bool first : {true, false}) {
        const auto arm = [&](float g) { return first ? Arm(g) : OtherArm(g); };
        for (int i = 0; i < 2; ++i) {
            NewLightningVolt({.texture = texture,
                              .from = arm(g0),
                              .via = arm(g1) + jolt,
                              .to = arm(g2),
                              .width = boltWidth,
                              .jitter = jitter,
                              .segments = segments,
                              .life = 0.7,
                              .taper = true,
                              .depthTest = false});
        }
    }
    float g = 0;
    for (int pair = 0; pair < 5; ++pair) {
        // The test against the end takes one draw, and the share itself another.
        const double tested = (at - 0.6 * uniform()) / life;
        g = tested > 1 ? 1 : static_cast<float>((at - 0.6 * uniform()) / life);
        const float reach = uniform(0.9f, 1.1f) * radius * g;
        const float angle = pi / 2 - 3 * pi * g + startAngle;
        const double sparkLife = uniform(0.2f, 0.3f);
        const float half = uniform(1.2f, 3.6f) * width;
        for (const float side : {1.0f, -1.0f}) {
            billboard(u"ball_02")
                .at(centre + on_circle(angle, side * reach))
                .life(sparkLife)
                .size(half)
                .color(glow_colour(light))
                .fade(0, 1.0f, ease_random_flicker)
                .onTop();
        }
    }
    return g >= 1;
}

bool CThunderBeam::Update(double dt)
{
    for (auto& trail : trails) {
        if (trail && trail_showing(*trail))
            trail->Advance(dt);
    }
    if (!trails[0] || !trails[1] || (!trail_showing(*trails[0]) && !trail_showing(*trails[1])))
        return false;
    if (done)
        return true;
    for (const Tick tick : ticks(dt, point_interval)) {
        const float g = fraction(tick.at, life);
        trails[0]->AddPoint(Arm(g));
        trails[1]->AddPoint(OtherArm(g));
        if (g >= 1)
            break;
    }
    const float g = fraction(time, life);
    trails[0]->MoveHead(Arm(g));
    trails[1]->MoveHead(OtherArm(g));
    for (const Tick tick : ticks(dt, bolt_interval)) {
        if (BoltsAndSparks(tick.at)) {
            done = true;
            return true;
        }
    }
    return true;
}

bool CThunderBeam::Draw()
{
    for (auto& trail : trails) {
        if (trail && trail_showing(*trail))
            trail->Draw();
    }
    return true;
}

CThunderBomb::CThunderBomb(const Args& args) : Recipe(args)
{
    fx_ring_model({.position = centre,
                   .innerColor = 0x969632,
                   .size = 20 * size,
                   .outerColor = 0xFFC85032,
                   .vExtent = 1,
                   .life = 0.8});
}

void CThunderBomb::Arc(double at) const
{
    const float growth = std::min(1.0f, 0.4f + 0.6f * static_cast<float>(at / duration));
    const double life = uniform(0.2f, 0.35f);
    const float window = uniform(0.4f, 0.8f);
    const float width = 2 * size * uniform(0.1f, 0.2f) * growth;
    const float reach = 5 * size * uniform(0.9f, 1.1f) * growth;
    const float b = two_pi * uniform();
    const float c = two_pi * uniform();
    const float db = pi / 2 * uniform(1, 2);
    const float dc = pi / 2 * uniform(1, 2);
    const float sb = random_sign();
    const float sc = random_sign();
    const auto on_sphere = [&](float azimuth, float elevation) {
        return centre + Vec3{std::cos(elevation) * std::cos(azimuth), std::sin(elevation),
                             std::cos(elevation) * std::sin(azimuth)} *
                            reach;
    };
    NewLightningRun({.texture = u"thunder_04",
                     .from = on_sphere(b, c),
                     .via = on_sphere(b + sb * db / 2, c + sc * dc / 2),
                     .to = on_sphere(b + sb * db, c + sc * dc),
                     .width = width,
                     .jitter = size,
                     .segments = 15,
                     .life = life,
                     .tail = window,
                     .depthTest = false});
}

void CThunderBomb::OutwardBolt() const
{
    const float strength = uniform(0.8f, 1.2f);
    const double life = uniform(0.2f, 0.35f);
    const float width = 3 * size * uniform(0.1f, 0.2f) * strength;
    const float reach = 5 * size * uniform(0.9f, 1.1f) * strength;
    const Vec3 out = centre + plain_random_direction() * (5 * reach);
    const Vec3 bend = midpoint(centre, out) + plain_random_direction() * reach;
    CLightningRun& bolt = NewLightningRun({.texture = u"thunder_04",
                                           .from = centre,
                                           .via = bend,
                                           .to = out,
                                           .width = width,
                                           .jitter = size,
                                           .segments = 20,
                                           .life = life,
                                           .tail = 0.4f,
                                           .taper = true,
                                           .depthTest = false});
    bolt.interval = 0.03;
}

void CThunderBomb::Glint(int index) const
{
    const double life = uniform(0.5f, 0.8f);
    float half = uniform(1, 2) * size;
    if (index % 2 == 0)
        half /= 2;
    const float distance = uniform(4, 7) * size;
    const Vec3 heading = plain_random_direction();
    fx_ball_blink_line({.end = centre + heading * distance,
                        .start = centre,
                        .color = index < 2 ? 0xFFC85032 : 0xFF969632,
                        .life = life,
                        .size = half})
        .onTop();
}

bool CThunderBomb::Update(double dt)
{
    for (const Tick tick : ticks(dt, 0.02))
        Arc(tick.at);
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.01)) {
        if (random_bit())
            OutwardBolt();
    }
    for (const Tick tick : ticks(dt, 0.005))
        Glint(tick.index);
    return duration > time;
}

CPlanetThunderSpark::CPlanetThunderSpark(const Args& args)
    : Recipe(args, {.layer = layer::added, .startTime = args.startTime, .registered = false})
{
    carrier.billboard().at(centre).size(100).color(0xFFFFFFFF).life(1.0);
    Beam();
    sounds({u"ef075", u"ef077b", u"ef940"});
}

void CPlanetThunderSpark::Beam()
{
    spawn<CThunderBeam>({.centre = centre,
                         .startAngle = static_cast<float>(beams) * pi / 18,
                         .life = 1.2,
                         .width = 0.4f,
                         .radius = 20});
    ++beams;
}

bool CPlanetThunderSpark::Update(double dt)
{
    if (!carrier)
        return false;
    carrier.advance(dt);
    if (beams < most_beams && ticks(dt, 0.2).any())
        Beam();
    if (crossed(dt, 1.4)) {
        for (int i = 0; i < 2; ++i)
            spawn<CThunderBomb>({.centre = centre, .size = 2.0f});
        for (const auto& [flame, inner] : {std::pair{6.0f, 3.0f}, std::pair{4.0f, 2.0f}}) {
            spawn<CExplode>({.centre = centre,
                             .endRadius = 24,
                             .sphere = true,
                             .color = 0xC85032,
                             .classes = effect_class::ordinary,
                             .depthTest = false,
                             .duration = 0.8,
                             .size = flame,
                             .startRadius = inner});
        }
        sounds({u"ef146b", u"ef153", u"ef931", u"ef803"});
    }
    return time < 3.2;
}

void CPlanetThunderSpark::CollectRects(std::vector<RECTF>& rects) const
{
    carrier.collect(rects);
}

Vec3 planet_spark_centre(const Vec3& requested)
{
    const D3DApplication* application = D3DApplication::Get();
    const Vec3 gaze = application ? application->lookAt : Vec3{};
    return {gaze.x, gaze.y, requested.z - 1.0f};
}

} // namespace efEffect
