#include "effect/special/world_end.h"

#include "effect/spell/explosions.h"
#include "effect/spell/screen_fades.h"

namespace efEffect {

const WorldEndLook world_end_pale{.colour = 0xA0D2F0,
                                  .flashColour = 0xFFFFFF,
                                  .shockRings = {3.8, 4.0, 4.2},
                                  .flashLife = 1.0,
                                  .flashDelay = 1.0,
                                  .burst = true,
                                  .smokeCloud = false,
                                  .blastCues = {u"ef933", u"", u""},
                                  .cueDelay = 0.1};

const WorldEndLook world_end_dark = [] {
    WorldEndLook look = world_end_pale;
    look.colour = 0x141450;
    look.flashColour = 0x000000;
    return look;
}();

const WorldEndLook last_curse{.colour = 0x141450,
                              .flashColour = 0x000000,
                              .shockRings = {3.8, 3.9, 4.0},
                              .flashLife = 2.0,
                              .flashDelay = 0,
                              .burst = false,
                              .smokeCloud = true,
                              .blastCues = {u"ef929", u"ef078", u"ef079"},
                              .cueDelay = 0};

CWorldEnd::CWorldEnd(const Vec3& position, const WorldEndLook& look, float size)
    : Timeline({}), look_(&look), position_(position), size_(size)
{
    sounds({u"ef075", u"ef104"});
}

void CWorldEnd::gather(double span)
{
    const float s = size_;
    const D3DCOLOR soft = with_alpha(look_->colour, 0xC8);
    for ([[maybe_unused]] const Tick tick : ticks(span, 0.03)) {
        const double life = 0.8 + 0.2 * random_unit();
        const float half = uniform(1.8f, 3.6f) * s;
        const float distance = uniform(10, 15) * s;
        const float elevation = random_angle();
        const float azimuth = random_angle();
        const Vec3 d = direction_from_angles(elevation, azimuth);
        billboard(u"ball_02", layer::blended)
            .at(position_ + d * distance)
            .life(life)
            .size(half)
            .color(soft)
            .moveTo(position_, ease_square)
            .fade(0.2f, 0.9f)
            .onTop();
    }
    if (phase_ == 0 && crossed(span, 0.5)) {
        for (const float reach : {5 * s, 10 * s})
            billboard(u"ball_03", layer::blended)
                .at(position_)
                .life(4.2)
                .size(0)
                .color(with_alpha(look_->colour, 0xFF))
                .growTo(reach, ease_sqrt)
                .fade(0.4f, 0.9f)
                .onTop();
    }
    if (crossed(span, 1.0))
        phase_ = 1;
    if (phase_ == 1) {
        const float reach = (static_cast<float>(time - 1.0) / 6 + s) * 2.5f;
        const int n = ticks(span, 0.3).count();
        for (int j = 0; j < 2 * n; ++j) {
            const double life = 1.0 + 0.3 * random_unit();
            const float h = uniform(0.9f, 1.1f) * reach;
            billboard(u"ball_02", layer::blended)
                .at(position_ - up(2 * s))
                .life(life)
                .size(h / 2, 0)
                .pivot(0, -1)
                .color(soft)
                .stretchTo(1.25f * h, 5 * h)
                .turnTo(j % 2 == 0 ? -pi : pi, ease_sqrt)
                .fade(0.4f, 0.9f)
                .onTop();
        }
    }
    if (crossed(span, 1.0) || crossed(span, 2.0))
        sound(u"ef104");
}

void CWorldEnd::shock_ring() const
{
    const float s = size_;
    const D3DCOLOR inner = with_alpha(look_->colour, 0xFF);
    const D3DCOLOR outer = with_alpha(look_->colour, 0);
    cylinder(u"effect06", {.segments = 32, .top = 0.3f, .bottom = 1.0f}, layer::blended,
             Unbuilt::dropped)
        .at(position_)
        .life(0.5)
        .scale({40 * s, 0, 40 * s})
        .colors(inner, outer)
        .uv(0, 0, 8, 1)
        .scaleTo(Vec3{0, 0, 0}, ease_square)
        .fade(0.3f, 1.0f)
        .ringColors(inner, outer)
        .facingCamera()
        .onTop();
    sound(u"ef082");
}

void CWorldEnd::flash() const
{
    const float s = size_;
    const D3DCOLOR full = with_alpha(look_->colour, 0xFF);
    const double life = look_->flashLife;
    const double delay = look_->flashDelay;
    for (const float height : {s, 4 * s})
        billboard(u"ball_02", layer::blended)
            .at(position_)
            .life(life)
            .size(120 * s, height)
            .color(full)
            .stretchTo(120 * s, 0)
            .onTop()
            .delayed(delay);
    billboard(u"ball_03", layer::blended)
        .at(position_)
        .life(life)
        .size(15 * s)
        .color(full)
        .fade(0, 0.2f)
        .onTop()
        .delayed(delay);
    billboard(u"ball_03", layer::blended)
        .at(position_)
        .life(life)
        .size(30 * s)
        .color(full)
        .stretchTo(36 * s, 0)
        .onTop()
        .delayed(delay);
    if (look_->burst)
        billboard(u"ball_03", layer::blended)
            .at(position_)
            .life(1.0)
            .size(0)
            .color(full)
            .growTo(30 * s)
            .onTop()
            .delayed(0.1);
    fx_billboard_grow_fast({.texture = u"circle_17",
                            .position = position_,
                            .life = 0.6,
                            .size = 60 * s,
                            .color = with_alpha(look_->colour, 0xC8),
                            .layer = layer::blended})
        .onTop();
    fx_billboard_grow_fast({.texture = u"ring00",
                            .position = position_,
                            .life = 2.0,
                            .size = 50 * s,
                            .color = with_alpha(look_->flashColour, 0x64),
                            .layer = layer::blended})
        .onTop();
    if (look_->smokeCloud)
        spawn<CExplode>({.centre = position_ + up(5 * s),
                         .endRadius = 40 * s,
                         .color = full,
                         .classes = effect_class::ordinary,
                         .depthTest = true,
                         .duration = 3.0,
                         .size = 10 * s});
    for (const Cue& cue : look_->blastCues)
        if (*cue.name)
            sound(cue, look_->cueDelay);
}

bool CWorldEnd::Update(double dt)
{
    // Its own clock runs at twice the real time.
    time += dt;
    const double span = 2 * dt;
    if (time - span < gatherTime) {
        gather(span);
        return true;
    }
    for (const double moment : look_->shockRings)
        if (crossed(span, moment)) {
            shock_ring();
            return true;
        }
    if (crossed(span, 4.5)) {
        flash();
        return true;
    }
    if (crossed(span, 5.5)) {
        spawn<CScreenFade>({.color = with_alpha(look_->flashColour, 0xFF),
                            .duration = 1.5,
                            .fadeInUntil = 0.333f,
                            .fadeOutFrom = 0.666f});
        return true;
    }
    return time < 6.5;
}

} // namespace efEffect
