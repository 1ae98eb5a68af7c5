#include "effect/special/resonance.h"

#include <array>

namespace efEffect {
namespace {

constexpr std::array<D3DCOLOR, CResonance::wave_count> wave_colors = {
    0xC8C83232, 0xC8C86432, 0xC8969632, 0xC832C832, 0xC86464C8, 0xC83232C8, 0xC8643296};
constexpr float band_alpha = 0.625f;

} // namespace

bool CResonance::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.09)) {
        if (wavesEmitted_ >= wave_count)
            break;
        Wave();
        ++wavesEmitted_;
    }
    return wavesEmitted_ < wave_count;
}

/// A ring and a band in the colour of this wave, that turn towards the next one's.
void CResonance::Wave() const
{
    const D3DCOLOR color = wave_colors[wavesEmitted_];
    const D3DCOLOR next = wave_colors[(wavesEmitted_ + 1) % wave_count];
    const Particle ring = fx_ground_circle({.position = position,
                                            .life = 0.4,
                                            .startSize = 0.64f * size,
                                            .endSize = 3.2f * size,
                                            .color = color});
    const Shape band = fx_light_column(position, color,
                    {.texture = u"effect01",
                     .segments = 24,
                     .topRadius = 1.3f,
                     .startScale = {0.4f * size, 0.3f * size, 0.4f * size},
                     .endScale = {2 * size, 0.1f * size, 2 * size},
                     .alphaFactor = band_alpha,
                     .uRepeat = 4},
                    layer::added, 0.4);
    // With its band the ring fades towards the band's own alpha; without one, to the next colour.
    ring.colorTo(band.built() ? faded(next, band_alpha) : next);
}

void fx_white_blink(const Vec3& position, float size)
{
    constexpr double step = 0.13 / 3;
    for (int i = 0; i < 3; ++i) {
        for (const auto& [texture, color, delay] :
             {std::tuple{u"circle_02", 0xFFFFFFFFu, 0.0}, {u"circle_11", 0xA0FFFFFFu, 0.104}}) {
            billboard(texture)
                .at(position)
                .life(0.13)
                .size(size)
                .color(color)
                .fade(0.2f, 0.9f)
                .onTop()
                .delayed(delay + step * i);
        }
    }
}

void fx_gold_thunder_hit(const Vec3& position, float size, double delay)
{
    const double at = delay + 0.1;
    for (int i = 0; i < 2; ++i) {
        fx_ring_model({.position = position,
                       .innerColor = 0x506464C8,
                       .size = 2 * size,
                       .outerColor = 0x64969632,
                       .vExtent = 1,
                       .life = 0.4})
            .delayed(at + 0.07 * i);
    }
    for (int j = 0; j < 2; ++j) {
        billboard(u"hit1")
            .at(position)
            .life(0.2)
            .color(0xC8A0A032)
            .growTo(1.4f * size, ease_sqrt)
            .fade(0, 0.7f)
            .onTop()
            .delayed(at + 0.05 * j);
    }
    fx_hit2_streaks({.position = position,
                     .color = 0xC8FFD700,
                     .width = 0.1f,
                     .length = 0.7f * size,
                     .lifeFactor = 1,
                     .delay = at});
    fx_thunder_cracks(position, 0.6f * size, at, 0.1);
    sounds({u"ef044", u"ef048"}, at);
}

} // namespace efEffect
