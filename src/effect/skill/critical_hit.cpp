#include "effect/skill/critical_hit.h"

#include "effect/spell/smoke_emitters.h"

#include <array>

namespace efEffect {

namespace {

/// When each slash comes, how it tilts against the view and how large it is.
struct SlashCue {
    double at;
    float tilt;
    bool turned; ///< Turned by 45 degrees one way or the other.
    float scale;
};

constexpr std::array<SlashCue, CCriticalHit::slashes> slash_cues = {
    SlashCue{0.01, -0.4363323f, true, 1.0f},
    SlashCue{0.15, -0.2617994f, false, 1.2f},
};

inline constexpr float five_degrees = 0.08726646f;
inline constexpr float fifteen_degrees = 0.2617994f;

} // namespace

CCriticalHit::CCriticalHit(const Args& args) : Recipe(args)
{
    preload({u"recite_0"});
    spawn<CConcentrate>({.centre = position,
                         .color = 0x786464C8,
                         .layer = layer::added,
                         .duration = 0.15,
                         .interval = 0.005,
                         .lengthScale = 40 * size,
                         .widthScale = 0.2f});
}

bool CCriticalHit::Update(double)
{
    // Each slash comes in the first update that reaches its cue, so a long frame that passes both
    // makes both and ends the effect, and a cue that is past is never taken twice.
    while (slashesMade < slashes && time >= slash_cues[slashesMade].at)
        Slash();
    return slashesMade < slashes;
}

void CCriticalHit::Slash()
{
    const SlashCue& cue = slash_cues[slashesMade];
    const float lean = EffectView.pitch + cue.tilt + (2 * uniform() - 1) * five_degrees;
    const D3DXMATRIX view =
        D3DXMatrixRotationY(EffectView.yaw) * D3DXMatrixRotationAxis(EffectView.right, lean);
    const float turn = cue.turned ? (random_bit() ? pi / 4 : -pi / 4) : 0.0f;
    const float roll = turn + (2 * uniform() - 1) * fifteen_degrees;
    const Vec3 axis = D3DXVec3TransformNormal(D3DXVec3TransformNormal({0, 1, 0}, D3DXMatrixRotationZ(roll)), view);
    const float stroke = (0.9f + 0.20000005f * uniform()) * 45 * cue.scale * size;

    primitive(u"recite_0")
        .at(position)
        .life(0.5)
        .uv(0.6f, 0.1f, 0.9f, 0.4f)
        .color(slashColor)
        .normal(axis)
        .growTo(stroke, ease_root4)
        .fade(0, 0.7f)
        .onTop();
    primitive(u"circle_01")
        .at(position)
        .life(0.5)
        .color(slashColor)
        .normal(axis)
        .growTo(0.87f * stroke, ease_root4)
        .fade(0, 0.7f)
        .onTop();

    fx_glyph_flashes(position, flashColor, size, false);
    fx_critical_spray(position, 0xFFC86432, 8 * size);
    ++slashesMade;
}

void fx_glyph_flashes(const Vec3& position, D3DCOLOR color, float size, bool fadeInner)
{
    billboard(u"recite_0")
        .at(position)
        .life(0.4)
        .uv(0.5f, 0.5f, 1, 1)
        .color(color)
        .growTo(7.5f * size, ease_sqrt)
        .fade(0, 0.7f)
        .onTop();
    const Particle inner = billboard(u"recite_0")
                               .at(position)
                               .life(static_cast<double>(0.7f) * 0.4) // 0.2799999952...
                               .uv(0, 0.5f, 0.5f, 1)
                               .color(color)
                               .growTo(12 * size, ease_sqrt)
                               .onTop();
    if (fadeInner)
        inner.fade(0, 0.7f);
    billboard(u"recite_0", layer::subtracted)
        .at(position)
        .life(0.4)
        .uv(0.5f, 0.5f, 1, 1)
        .color(0x3CFFFFFF)
        .growTo(12 * size, ease_sqrt)
        .fade(0, 0.7f)
        .onTop();
}

void fx_critical_spray(const Vec3& point, D3DCOLOR color, float size)
{
    for (int i = 0; i < 24; ++i) {
        const double life = 0.3 + 0.19999999f * uniform();
        const float half = (0.3f + 0.39999998f * uniform()) * 0.7f;
        const D3DCOLOR tint = random_alpha(rgb_of(color), 128, 127);
        const Particle spark = billboard(u"ball_03").at(point).life(life).size(half).color(tint);
        const float reach = (0.6f + 0.6f * uniform()) * size;
        const Vec3 d = random_direction();
        spark.moveTo(point + d * (1.5f * reach), ease_sqrt).fade(0.2f, 0.8f).onTop();
    }
}

} // namespace efEffect
