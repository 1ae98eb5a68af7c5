#include "effect/skill/light_pillar.h"

#include "corex/geometry.h"
#include "effect/skill/fire_storm.h"
#include "effect/special/named_strike.h"
#include "effect/spell/sparkles.h"

#include <climits>
#include <cmath>

namespace efEffect {

namespace {

constexpr float beam_height = 40;
constexpr float ring_turn = 0.31415927f; ///< A twentieth of a full turn, over a ring's life.

// The pillars, by column: duration; beam texture, half width, repeat; disc colour and step; side
// bolts' offset and texture; the ring train's colour, interval and span.
constexpr PillarLook skill7_orange{1.3,   u"beam_02",    0.25f,      20,  0xA0C86432, 1.2f,
                                   0.25f, u"thunder_04", 0x78C86432, 0.1, 1};
constexpr PillarLook skill7_blue{1.3,   u"beam_00", 0.25f,      20,  0xA06464C8, 1.2f,
                                 0.25f, {},         0x786464C8, 0.1, 1};
constexpr PillarLook beam_slash{1.0,  u"beam_00", 0.5f,       10,   0xA06464C8, 1.4f,
                                0.4f, {},         0x786464C8, 0.08, 1.5f};
constexpr PillarLook sword_skill04{1.0, u"beam_02", 0.25f,      20,  0xA0C85032, 1.2f,
                                   0,   {},         0x78C85032, 0.1, 1};

} // namespace

CLightPillar::CLightPillar(const Args& args, const PillarLook& look) : Recipe(args), look_(&look)
{
    beam();
    discs();
    if (look.boltOffset > 0)
        sideBolts();
}

void CLightPillar::beam() const
{
    const float width = look_->beamWidth * size;
    primitive(look_->beam)
        .at(position)
        .life(look_->duration)
        .size(0, beam_height)
        .pivot(0, 1)
        .color(0xA0FFFFFF)
        .uv(0.25f, 0, 0.5f, look_->beamRepeat / size)
        .stretchTo(width, beam_height, ease_flash_hold_fade)
        .scroll(0, -5)
        .along(up(1))
        .delayed(delay)
        .depthTest(depthTest);
}

void CLightPillar::discs() const
{
    float radius = size;
    for (int k = 0; k < 3; ++k, radius *= look_->discStep) {
        primitive(u"ball_02")
            .at(position)
            .life(look_->duration)
            .color(look_->disc)
            .stretchTo(radius, radius, ease_flash_hold_fade)
            .delayed(delay)
            .depthTest(depthTest);
    }
}

void CLightPillar::sideBolts() const
{
    const float offset = look_->boltOffset * size;
    // 0.35 of the beam's half width, wherever they stand.
    const float width = 0.35f * look_->beamWidth * size;
    for (const Vec3 side :
         {Vec3{offset, 0, 0}, Vec3{-offset, 0, 0}, Vec3{0, 0, offset}, Vec3{0, 0, -offset}}) {
        CLightningVolt& bolt = NewLightningVolt({.texture = look_->boltTexture,
                                                 .from = position + side + up(beam_height),
                                                 .to = position + side,
                                                 .width = width,
                                                 .life = look_->duration,
                                                 .taper = true,
                                                 .depthTest = depthTest});
        bolt.time = -delay;
    }
}

bool CLightPillar::rings(double dt, int last)
{
    const float span = look_->ringSpan * size;
    for ([[maybe_unused]] const Tick tick : ticks(dt, look_->ringInterval)) {
        const float spin = two_pi * uniform();
        cylinder(u"effect09", {.segments = 12, .top = 1.5f, .bottom = 1.0f})
            .at(position)
            .life(0.4)
            .scale({0.3f * span, 1.2f * span, 0.3f * span})
            .rotation(spin)
            .color(look_->ring)
            .alphas(0, alpha_of(look_->ring))
            .uv(0, 0, 2, 1)
            .scaleTo({span, 0.3f * span, span})
            .turnTo(spin + ring_turn)
            .fade(0.2f, 0.8f)
            .depthTest(depthTest);
        ringAdded();
        if (++emitted_ >= last)
            return false;
    }
    return true;
}

// The seventh skill's pillar.

CTashunSkill7::CTashunSkill7(const Vec3& position, bool blue, double delay, float size)
    : CLightPillar({.position = position, .size = size, .delay = delay, .depthTest = false},
                   blue ? skill7_blue : skill7_orange),
      blue_(blue)
{
    if (delay > 0) {
        // Brightens while the pillar waits, holds for half a second and fades.
        const double life = delay + 1.0;
        primitive(u"ball_02")
            .at(position)
            .life(life)
            .size(size)
            .color(blue ? 0xFF6464C8 : 0xFFC86432)
            .fade(static_cast<float>(delay / life), static_cast<float>((delay + 0.5) / life))
            .onTop();
    }
    sounds({u"ef909", u"ef153", u"ef933", u"ef931", u"ef930b", u"ef803"}, delay);
}

bool CTashunSkill7::Update(double dt)
{
    // The first time it gets there: a delayed pillar's frames may add up a rounding short.
    if (time >= ground_rings_at && !ringsOpened_) {
        ringsOpened_ = true;
        fx_opening_rings({.position = position,
                          .size = 2 * size,
                          .color = blue_ ? 0x646464C8u : 0x64C86432u,
                          .flashSize = 4 * size});
    }
    return rings(dt, ring_count);
}

// The beam slash.

CHoumeizan::CHoumeizan(const Vec3& position, float size)
    : CLightPillar({.position = position, .size = size}, beam_slash)
{
    // These keep their sizes whatever the pillar's.
    fx_opening_rings(
        {.position = position, .size = 30, .color = 0x646464C8, .step = 0.05, .flashSize = 60});
    sounds({u"ef077", u"ef078b", u"ef153", u"ef933", u"ef931", u"ef930", u"ef803"});
}

void CHoumeizan::ringAdded()
{
    const float span = look().ringSpan * size;
    primitive(u"circle_19")
        .at(position)
        .life(0.4)
        .size(1.37f * 0.3f * span)
        .color(0x646464C8)
        .growTo(1.37f * span);
}

bool CHoumeizan::Update(double dt)
{
    rings(dt, INT_MAX);
    const Ticks steps = ticks(dt, crackle_interval);
    if (!steps.any())
        return true;
    // Turns the level ring of the crackle to face the viewer.
    const D3DXMATRIX facing = rotation_between(up(1), EffectView.viewDirection).matrix();
    for ([[maybe_unused]] const Tick tick : steps) {
        crackle(facing);
        if (++crackles_ >= crackle_count)
            return false;
    }
    return true;
}

void CHoumeizan::crackle(const D3DXMATRIX& facing)
{
    const float reach = 40 + 20 * uniform();
    const float angle = random_angle();
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const Vec3 out = D3DXVec3TransformNormal({reach * c, 0, reach * s}, facing);
    for (int i = 0; i < 2; ++i) {
        const float width = (0.1f + 0.05f * uniform()) * size * (i == 0 ? 1 : 3);
        NewLightningVolt({.from = position,
                          .via = position + out / 2,
                          .to = position + out,
                          .width = width,
                          .life = 0.7,
                          .taper = true,
                          .depthTest = false});
    }
    for (int j = 0; j < 6; ++j) {
        const float k = j % 2 == 0 ? 0.5f : 1.0f;
        const float half = (0.8f + 0.8f * uniform()) * size * k;
        const float far = (0.6f + 0.3f * uniform()) * reach;
        // Along the ground at the bolts' angle, not turned to the viewer.
        fx_ball_blink_line({.end = position + far * Vec3{c, 0, s},
                            .start = position,
                            .color = j < 2 ? 0xFF643296u : 0xFF6464C8u,
                            .life = 0.7,
                            .size = half})
            .onTop();
    }
}

// The fourth sword skill.

CSwordSkill04::CSwordSkill04(const Vec3& position, float size)
    : CLightPillar({.position = position, .size = size}, sword_skill04)
{
    sounds({u"ef909", u"ef077", u"ef933", u"ef931", u"ef803", u"ef063", u"ef064", u"ef072"});
}

bool CSwordSkill04::Update(double dt)
{
    if (!rings(dt, ring_count))
        return false;
    for ([[maybe_unused]] const Tick tick : ticks(dt, flame_interval))
        fx_fire_tongue_around(position, 0.8f * size, 0x64C83232, 4 * size, 10.0f);
    return true;
}

// The catalogue's arrangements.

void fx_pillar_circle(const Vec3& centre, float size)
{
    constexpr float step = 0.8975979f; // a seventh of a turn
    for (int j = 0; j < 7; ++j) {
        const float angle = step * static_cast<float>(j);
        (new CTashunSkill7(centre + on_circle(angle, 15), true, 1.0, size))->time = -1.0;
    }
    (new CTashunSkill7(centre, true, 1.0, size))->time = -1.0;
    sound(u"ef077");
    sounds({u"ef146b", u"ef930b"}, 1.0);
}

void fx_fire_pillar(const Vec3& position, float size)
{
    fx_opening_rings(
        {.position = position, .size = 3 * size, .color = 0x64C86432, .flashSize = 6 * size});
    new CTashunSkill7(position, false, 0, 1.5f * size);
    fx_fire_vortex(position, size);
}

void fx_pillar_star(const Vec3& position, float size)
{
    constexpr float step = 1.2566371f; // a fifth of a turn
    fx_opening_rings(
        {.position = position, .size = 3 * size, .color = 0x64C86432, .flashSize = 6 * size});
    for (int j = 0; j < 5; ++j)
        new CTashunSkill7(position + on_circle(step * static_cast<float>(j), size), false, 0.2,
                          size);
    new CTashunSkill7(position, false, 0, 1.5f * size);
}

} // namespace efEffect
