#include "effect/special/falling_leaves.h"

namespace efEffect {

bool CSakura::Update(double dt)
{
    // A burst of no leaves ends before it makes one: the count is only tested after a leaf.
    if (emitted_ >= maxLeaves)
        return false;
    for ([[maybe_unused]] const Tick tick : ticks(dt, interval)) {
        for (int i = 0; i < leaves_a_beat; ++i) {
            leaf();
            if (++emitted_ >= maxLeaves)
                return false;
        }
    }
    return true;
}

void CSakura::leaf()
{
    const double life = duration * uniform_time(0.9, 1.1);
    const float heading = random_angle();
    const float b = random_angle();
    random_angle(); // the azimuth of the rising direction, of which only the height counts
    const float half = leafSize * (0.75f + 0.5f * uniform());
    const float turn = random_angle();
    // Up and out, but flatter than it is drawn.
    const Vec3 out =
        normalized({0.7f * std::cos(heading), std::abs(std::sin(b)), 0.7f * std::sin(heading)});
    const Vec3 start = position + out;
    const Particle leaf =
        primitive(texture, leafLayer).at(start).life(life).size(half).rotation(turn).color(color);
    const float thrown = spread * (0.6f + 0.3f * uniform());
    const int phase = random_int_in_range() % 100;
    const float flips = (16 * uniform() - 8) * pi;
    const float tilt = (0.6f * uniform() - 0.3f) * pi;
    const Vec3 peak = start + thrown * Vec3{0.91f * out.x, 0.7f * out.y, 0.91f * out.z};
    const Vec3 landing{start.x + 1.3f * thrown * out.x, groundHeight,
                       start.z + 1.3f * thrown * out.z};
    leaf.positionTween({.function = rests ? tween_flight3 : tween_flight2,
                        .p1 = peak,
                        .p2 = landing,
                        .phase = phase})
        .sizeTween(
            {.function = rests ? tween_pulse3 : tween_pulse2, .p1 = {0, half}, .p2 = {tilt, flips}})
        .fade(0, 0.9f);
}

CSakura& fx_leaf_burst(SakuraArgs args)
{
    args.rests = false;
    return spawn<CSakura>(args);
}

} // namespace efEffect
