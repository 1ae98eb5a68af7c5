#include "effect/special/revival.h"

#include "corex/geometry.h"
#include "effect/kit/glow_spawners.h"

#include <cmath>

namespace efEffect {
namespace {

constexpr double cross_interval = 0.02;
constexpr double glow_time = 1.2;

struct PillarLook {
    Vec3 top;
    double life;
    D3DCOLOR color;
    float size;
    float reach; ///< How far down it grows.
    std::optional<D3DCOLOR> endColor;
};

/// Two shafts that hang from their top and grow downwards, their textures sliding apart.
void pillars(const PillarLook& look)
{
    for (const float slide : {0.5f, -0.5f}) {
        const Particle pillar = primitive(u"effect01")
                                    .along(up(1))
                                    .at(look.top)
                                    .life(look.life)
                                    .size(0.5f * look.size, 0)
                                    .pivot(0, 1)
                                    .uv(0, 0.01f, 1, 1)
                                    .color(look.color)
                                    .onTop()
                                    .stretchTo(1.2f * look.size, -look.reach, ease_root4)
                                    .scroll(slide, 0)
                                    .fade(0.2f, 0.8f);
        if (look.endColor)
            pillar.colorTo(*look.endColor);
    }
}

struct RainLook {
    float height;
    float inner;
    float outer;
};

/// A twinkling cross that falls from high above, turning as it goes.
void falling_cross(const Vec3& position, const RainLook& look, auto&& colour)
{
    const double life = 1.2 + 0.6 * random_unit();
    const float half = look.height * uniform(0.15f, 0.3f);
    const float turn = uniform(0, two_pi);
    const D3DCOLOR tint = colour();
    const float angle = uniform(0, two_pi);
    const float reach = look.outer - (look.outer - look.inner) * uniform();
    const float lift = uniform(5, 6);
    const Particle cross = billboard(u"cross_00")
                               .at(position + on_circle(angle, reach) + up(look.height * lift))
                               .life(life)
                               .size(half)
                               .rotation(turn)
                               .color(tint);
    const float fall = uniform(5, 6);
    cross.moveBy(up(-look.height * fall), ease_square);
    const float sign = random_sign();
    cross.turnTo(turn + sign * (two_pi - pi * uniform()));
    cross.alphaTo((100 + random_below(100)) / 255.0f, ease_flicker);
}

/// A colour as fractions with red, green and blue lightened by 0.3: they may lie beyond 1.
D3DXCOLOR lightened(D3DCOLOR color)
{
    D3DXCOLOR tint(color);
    tint.r += 0.3f;
    tint.g += 0.3f;
    tint.b += 0.3f;
    return tint;
}

} // namespace

CRevival::CRevival(const Args& args) : Recipe(args)
{
    pillars({.top = position + up(9.6f * size),
             .life = 1.8,
             .color = altColour ? 0x50FFFFFFu : 0x505A5AE6u,
             .size = size,
             .reach = 6 * size});
    sound(u"ef107");
}

bool CRevival::Update(double dt)
{
    if (time <= 1.0) {
        const D3DCOLOR tint = altColour ? 0xC86464C8 : 0xC83232C8;
        for ([[maybe_unused]] const Tick tick : ticks(dt, cross_interval))
            falling_cross(position, {size, 0.1f * size, 0.6f * size}, [tint] { return tint; });
    }
    if (time < glow_time)
        return true;
    if (!glowed_) {
        glowed_ = true;
        Glows();
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
        Burst();
        if (burstsSpawned_ == burst_count)
            return false;
    }
    return true;
}

void CRevival::Glows() const
{
    if (glowSize > 0)
        fx_heal_glow({.position = position + up(0.5f * size),
                      .color = 0xC8FFFFFF,
                      .life = 1.5,
                      .size = 4 * glowSize});
    for (int k = 0; k < glowCount; ++k) {
        for (const float base : {2.0f, 4.0f}) {
            const double life = uniform(1, 1.5f);
            const float a1 = uniform(0, two_pi);
            const float a2 = uniform(0, two_pi);
            const float reach = 3 * (1 + uniform());
            const Vec3 at = position + up(2.5f) + direction_from_angles(a1, a2) * reach;
            const float glow = 0.3f * base * size * uniform(0.8f, 1.2f);
            fx_heal_glow({.position = at,
                          .color = 0xFF6464C8,
                          .life = life,
                          .size = glow,
                          .rotation = pi / 4,
                          .delay = 0.05 * k});
        }
    }
    if (glowCount != 0)
        sounds({u"ef108", u"ef112"});
}

/// Two puffs of dust from the ground.
void CRevival::Burst()
{
    const double life = 0.7 + 0.2 * random_unit();
    const float f = uniform(0.8f, 1.2f);
    const D3DCOLOR color = altColour ? 0x506464C8 : 0x503232C8;
    for (const auto& [from, to] : {std::pair{1.0f, 2.5f}, {0.5f, 1.75f}}) {
        fx_dust_cloud({.position = position + up(0.1f),
                       .life = life,
                       .startSize = from * f * size,
                       .endSize = to * f * size,
                       .color = color});
    }
    ++burstsSpawned_;
}

bool CFortune::Update(double dt)
{
    if (!started_) {
        started_ = true;
        pillars({.top = position + up(2.4f * size),
                 .life = pillarLife,
                 .color = colourFrom,
                 .size = size,
                 .reach = 1.5f * size,
                 .endColor = colourTo});
        sound(u"ef107");
    }
    if (time <= raining) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, cross_interval))
            falling_cross(position, {size / 4, 0.2f * size, 1.2f * size},
                          [this] { return MixedColour(); });
        return true;
    }
    // Its shafts and crosses live on in their batches; nothing is left for it to do. Staying on
    // for ever, as an idle effect would, keeps whatever waits for the effects to finish (the
    // camp's effect layer among them) waiting for ever, so it ends here.
    return false;
}

CFortune::CFortune(const Args& args)
    : Recipe(args), tintFrom_(lightened(colourFrom)), tintTo_(lightened(colourTo))
{
}

/// A random mix of the two colours, brightened, at the alpha of the crosses.
D3DCOLOR CFortune::MixedColour() const
{
    const float k = uniform();
    const D3DXCOLOR mix = tintFrom_ + (tintTo_ - tintFrom_) * k;
    return D3DCOLOR_ARGB(0xC8, channel_byte(mix.r), channel_byte(mix.g), channel_byte(mix.b));
}

void fx_fortune_triple(const Vec3& position, float size)
{
    constexpr D3DCOLOR red = 0x50C83232;
    constexpr D3DCOLOR gold = 0x50969632;
    constexpr D3DCOLOR blue = 0x503232C8;
    spawn<CFortune>({position, size, red, gold, 0.8});
    spawn<CFortune>({position, size, blue, red, 0.8}).delayed(0.3);
    spawn<CFortune>({position, size, gold, blue, 0.8}).delayed(0.6);
}

void fx_glitter_burst(const Vec3& position, float size)
{
    billboard(u"circle_11")
        .at(position)
        .life(0.7)
        .color(0x64FFFFFF)
        .growTo(size, ease_root4)
        .fade(0, 0.8f)
        .onTop();
    fx_heal_glow({.position = position,
                  .color = 0xF0FFFFFF,
                  .life = 1.25,
                  .size = 1.2f * size,
                  .rotation = pi / 4});
    // The half of a sphere that faces the camera.
    const D3DXMATRIX towards = rotation_between(up(1), -EffectView.viewDirection).matrix();
    for (int i = 0; i < 32; ++i) {
        const double life = 0.7 + 0.4 * random_unit();
        const float half = size * uniform(0.04f, 0.08f);
        const float reach = size * uniform(0.8f, 1.4f);
        const Particle cross =
            trail(u"cross_00").at(position).life(life).size(half).color(0x00FFFFFF);
        const float a1 = uniform(0, two_pi);
        const float a2 = uniform(0, two_pi);
        const float brightest = uniform(0.7f, 0.9f);
        const Vec3 d = direction_from_angles(a1, a2);
        const Vec3 out = D3DXVec3TransformNormal({d.x * reach, std::abs(d.y) * reach, d.z * reach},
                                                 towards);
        cross.moveTo(position + out, ease_sqrt)
            .alphaTo(brightest, ease_random_flicker)
            .afterImages(0.1, life / 3);
    }
    sound(u"ef906");
    sound(u"se070", 0.08);
}

} // namespace efEffect
