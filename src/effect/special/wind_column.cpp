#include "effect/special/wind_column.h"

#include "effect/kit/wind_spawners.h"
#include "effect/skill/rotate_attack.h"
#include "effect/special/arc_scatter.h"
#include "effect/special/status_cues.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {

namespace {

constexpr int column_levels = 20;
constexpr int swoosh_count = 10;

/// A flat swirl of the column that spreads and turns, one way or the other.
void column_swirl(const Vec3& at, float half, double delay)
{
    const float turn = two_pi * uniform();
    const Particle swirl = primitive(u"wind_00")
                               .at(at)
                               .life(0.5)
                               .size(half)
                               .rotation(turn)
                               .color(0x3CFFFFFF)
                               .normal({0, 1, 0});
    const float rate = 0.5f + 0.5f * uniform();
    const float sign = -random_sign();
    swirl.growTo(4 * half, ease_sqrt).spin(sign * rate).fade(0.2f, 0.6f).delayed(delay);
}

} // namespace

void fx_wind_column(const Vec3& position, float size)
{
    for (int i = 0; i < 3; ++i) {
        const float reach = size + 0.1f * i;
        fx_arc_scatter({.position = position + up(0.4f * size * i),
                        .radius = 1.3f * reach,
                        .height = reach,
                        .lifeScale = 0.6,
                        .delay = 0.3 * i});
    }
    const float height = 1.1f * size + 3.3f;
    for (int j = 0; j < column_levels; ++j) {
        const float t = static_cast<float>(j) / column_levels;
        const float half = (0.6f + 0.3f * uniform()) * size;
        for (int k = 0; k < 2; ++k)
            column_swirl(position + up(t * height), half, t + 0.3 * k);
    }
    fx_wind_helix(position, size, height, 0.2);
    sounds({u"ef073", u"ef810", u"ef098", u"ef703"}, 0.2);
}

void fx_charge_spin_burst(const Vec3& position, float height, float size)
{
    const Vec3 charge = position + up(height);
    for (const D3DCOLOR color : {0x78FFFFFFu, 0x78C86432u}) {
        spawn<CConcentrate>({.centre = charge,
                             .color = color,
                             .layer = layer::added,
                             .duration = 0.15,
                             .interval = 0.005,
                             .lengthScale = 6 * size,
                             .widthScale = 0.2f});
    }
    fx_primitive_grow({.texture = u"circle_11",
                       .position = charge,
                       .life = 0.4,
                       .size = 3.75f * size,
                       .color = 0x64C86432,
                       .count = 3,
                       .step = 0.08});
    fx_primitive_grow({.texture = u"circle_04",
                       .position = charge,
                       .life = 0.4,
                       .size = 7.5f * size,
                       .color = 0x64FFFFFF,
                       .count = 2,
                       .step = 0.08});
    for (int i = 0; i < 3; ++i) {
        fx_ring_model_tinted({.position = charge + up(0.1f),
                              .innerColor = 0x64DC4B4B,
                              .size = 8 * size / 3,
                              .outerColor = 0x64964B64,
                              .vExtent = 0.3f,
                              .life = 0.5})
            .delayed(0.05 * i);
    }
    fx_spin_rings(position, 0xC8C83232, size, 0.3f * pi);
    for (int m = 0; m < swoosh_count; ++m) {
        const D3DCOLOR white = random_alpha(0xFFFFFF, 100, 50);
        const double life = 0.35 + 0.15 * random_unit();
        const float end = (0.8f + 0.9f * uniform()) * size;
        const float turn = two_pi * uniform();
        fx_wind_swoosh({.position = position,
                        .startSize = 1.0f,
                        .endSize = end,
                        .rotation = turn,
                        .color = white,
                        .axis = Vec3{0, 1, 0},
                        .life = life})
            .delayed(0.025 * m);
    }
    sounds({u"ef044", u"ef061", u"ef703", u"ef908", u"ef933"});
}

} // namespace efEffect
