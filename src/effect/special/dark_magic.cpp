#include "effect/special/dark_magic.h"

#include "corex/geometry.h"
#include "effect/spell/black_hole.h"

#include <cmath>

namespace efEffect {
namespace {

constexpr D3DCOLOR core_violet = 0xB4643296;
constexpr D3DCOLOR mote_violet = 0xC8643296;
constexpr D3DCOLOR pale = 0xF0F0F0F0;

} // namespace

CDarkMagic::CDarkMagic(const Args& args) : Recipe(args)
{
    Gather();
    sound({u"ef075", 90});
    sound(u"ef109");
    if (outerRing)
        sound(u"ef104");
}

/// A core that glows up at three tenths, and sixty motes that fall into it one after another.
void CDarkMagic::Gather() const
{
    const float s = size;
    for (int k = 0; k < 4; ++k) {
        const bool light = k % 2 == 0;
        billboard(light ? u"ball_05" : u"ball_03", light ? layer::added : layer::subtracted)
            .at(position)
            .life(duration)
            .color(light ? core_violet : pale)
            .growTo((light ? 0.4f : 0.5f) * s, ease_sqrt)
            .fade(0.1f, 0.9f)
            .onTop()
            .delayed(0.3 * duration);
    }
    for (int i = 0; i < 60; ++i) {
        const bool light = i % 2 == 0;
        const float half = (0.1f - 0.05f * uniform()) * s;
        const float a1 = random_angle();
        const float a2 = random_angle();
        const Vec3 out = direction_from_angles(a1, a2);
        const float reach = 0.5f + 0.5f * uniform();
        billboard(light ? u"ball_05" : u"ball_03", light ? layer::added : layer::subtracted)
            .at(position + out * (reach * s))
            .life(0.3 * duration)
            .size(half)
            .color(light ? mote_violet : pale)
            .moveTo(position)
            .fade(0.2f, 0.9f)
            .onTop()
            .delayed(i * 0.7 * duration / 60);
    }
}

bool CDarkMagic::Update(double)
{
    if (time < duration)
        return true;
    End();
    return false;
}

void CDarkMagic::End() const
{
    const float s = size;
    billboard(u"circle_11")
        .at(position)
        .life(0.7)
        .color(0xA0643296)
        .growTo(1.5f * s, ease_root4)
        .fade(0, 0.7f)
        .onTop();
    for (int i = 0; i < holeCount; ++i) {
        const float hole = (0.3f + 0.099999994f * uniform()) * s;
        // On a disc that faces the screen.
        const D3DXMATRIX facing = rotation_between(up(1), EffectView.viewDirection).matrix();
        const float angle = random_angle();
        const Vec3 across = D3DXVec3TransformNormal(on_circle(angle), facing);
        const float reach = std::sqrt(uniform()) * s;
        spawn<CBlackHole>({.position = position + across * reach,
                           .size = hole,
                           .duration = 1.0,
                           .startTime = -0.05 * i});
    }
    if (outerRing) {
        fx_billboard_grow({.texture = u"circle_04",
                           .position = position,
                           .life = 0.4,
                           .size = 3 * s,
                           .color = 0xA0F0F0F0,
                           .layer = layer::subtracted});
    }
    spawn<CBlackHole>({.position = position, .size = s, .duration = 2.0});
    sounds({u"ef098", u"ef153", u"ef073"});
    if (loud)
        sounds({u"ef931", u"ef077b"});
    if (outerRing)
        sounds({u"ef044", u"ef082", u"ef147"});
}

void fx_dark_impact(const Vec3& position, float size)
{
    fx_hit2_streaks({.position = position,
                     .color = mote_violet,
                     .width = 0.1f,
                     .length = 0.7f * size,
                     .lifeFactor = 1,
                     .delay = 0.1});
    const auto ring = [&](Texture texture, double life, float reach, D3DCOLOR color, int group,
                          double delay) {
        fx_billboard_grow({.texture = texture,
                           .position = position,
                           .life = life,
                           .size = reach,
                           .color = color,
                           .layer = group,
                           .delay = delay});
    };
    const float reach = 2.2f * 0.7f * size;
    for (int i = 0; i < 6; ++i) {
        ring(u"circle_11", 0.4, reach, 0x50644BC8, layer::added, 0.05 * i);
        ring(u"circle_02", 0.4, reach, 0x80808080, layer::subtracted, 0.05 * i);
    }
    for (int i = 0; i < 4; ++i)
        ring(u"circle_04", 0.4, 2.6f * 0.7f * size, 0x50FFFFFF, layer::added, 0.08 * i);
    for (int i = 0; i < 3; ++i)
        ring(u"circle_30", 0.3, 1.6f * size, 0x64C86496, layer::added, 0.05 * i);
    for (int i = 0; i < 32; ++i) {
        const float a1 = random_angle();
        const float a2 = random_angle();
        const Vec3 out = direction_from_angles(a1, a2);
        const float spread = 0.8f * size * std::sqrt(uniform());
        const float w = 0.15f + 1.05f * uniform(); // the same whatever the size
        const Particle mote = billboard(u"ball_02")
                                  .at(position + out * (0.5f * spread))
                                  .life(0.4)
                                  .size(0.5f * w)
                                  .color(mote_violet)
                                  .moveTo(position + out * (0.9f * spread))
                                  .growTo(w, ease_sqrt)
                                  .fade(0.1f, 0.7f)
                                  .onTop();
        mote.startAt(uniform_time(-0.2, 0));
    }
}

} // namespace efEffect
