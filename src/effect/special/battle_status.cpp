#include "effect/special/battle_status.h"

#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {
namespace {

/// Four cells of a bubble that bursts, played once.
const SpriteSheetAnim bubble_sheet{.columns = 2,
                                   .frameU = 1.0f / 2,
                                   .frameV = 1.0f / 2,
                                   .frameCount = 4,
                                   .firstFrame = 0,
                                   .period = 1.0,
                                   .mode = SpriteSheetAnim::Mode::hold};

void bubble(const Vec3& at, D3DCOLOR color, float half, int group, float rise, double delay)
{
    const Particle particle = sprite(u"bubble_00", bubble_sheet, group)
                                  .at(at)
                                  .life(1.0)
                                  .size(half)
                                  .color(color);
    const float climb = (1.5f + uniform()) * rise;
    particle.moveTo(at + up(climb)).fade(0.1f, 0.7f).onTop().delayed(delay);
}

/// The smoke of a poisoned or blinded unit: a puff pair and four short columns.
void smoke_cloud(const Vec3& position, D3DCOLOR color, float size)
{
    fx_smoke_puff_pair({.position = position, .color = color, .size = size});
    for (const float share : {0.6f, 0.8f, 1.0f, 1.0f})
        spawn_smoke_drift({.centre = position, .color = color, .size = share * size, .startTime = 0.4});
}

} // namespace

void fx_status_smoke_burst(const SmokeBurstArgs& args)
{
    const float s = args.size;
    const float k = args.heightScale;
    const Vec3 d = random_direction();
    const float f = 3 - 2 * uniform();
    const Vec3 offset{f * d.x * s, (f * d.y + 5) * s * k, f * d.z * s};
    const float puff = (1 + uniform()) * s;
    const float sink = (-3 - 2 * uniform()) * k;
    fx_smoke_trio({.position = args.position + offset,
                   .color = args.color,
                   .size = puff,
                   .drift = {-offset.x / 2, sink, -offset.z / 2}});
}

CBatPoison::CBatPoison(const Args& args) : Recipe(args)
{
    preload({u"smoke_00"});
}

bool CBatPoison::Update(double dt)
{
    constexpr double smoke_time = 0.6;
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.04)) {
        if (time < smoke_time)
            fx_status_smoke_burst({position, smokeColor, size, heightScale});
        else
            Bubble();
    }
    return time < 2 * smoke_time;
}

void CBatPoison::Bubble() const
{
    const Vec3 d = random_direction();
    const float f = 6 - 4 * uniform();
    const Vec3 offset{f * d.x * size, (f * d.y + 2.5f) * size * heightScale, f * d.z * size};
    const float half = (0.3f + 0.2f * uniform()) * size;
    bubble(position + offset, bubbleColor, half, bubbleLayer, size * heightScale, 0);
}

CBatFailItem::CBatFailItem(const Args& args) : Recipe(args) {}

bool CBatFailItem::Update(double dt)
{
    if (crossed(dt, 0.01))
        sounds({u"ef072", u"ef103", u"ef098"});
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.02))
        fx_status_smoke_burst({position, color, size, heightScale});
    return time < 1.2;
}

CBatBlind::CBatBlind(const Args& args) : Recipe(args) {}

bool CBatBlind::Update(double dt)
{
    if (pulses_ != 0 && !ticks(dt, 0.1).any())
        return true;
    fx_bubble_cloud(position, color, size, 0);
    return ++pulses_ < pulse_count_;
}

void fx_bubble_cloud(const Vec3& position, D3DCOLOR color, float size, int count)
{
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        const float angle = random_angle();
        const float lift = 2.5f * uniform() * size / 3;
        const Vec3 at = position + on_circle(angle, 4 * std::sqrt(t) * size / 3) + up(lift);
        const float half = (0.15f + 0.1f * uniform()) * size / 3;
        bubble(at, color, half, layer::added, size / 6, 0.02 * i);
    }
    smoke_cloud(position, color, size);
}

} // namespace efEffect
