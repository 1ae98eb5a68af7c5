#include "effect/skill/god_power.h"

#include "effect/skill/shear_hit.h"
#include "effect/skill/thrust_hit.h"

#include <array>

namespace efEffect {

namespace {

constexpr std::array<D3DCOLOR, 12> beam_colors = {0x64FFFFFF, 0x6464FA14, 0x6432C832, 0x646464C8,
                                                  0x643232C8, 0x64643296, 0x64969632, 0x64C86432,
                                                  0x64C85032, 0x64C83232, 0x64C86496, 0x64FFFFFF};

/// A white cone along the strike, opaque at its point and clear at its open end, which lies behind
/// the point: its height is negative.
Shape cone(const Vec3& direction, double life)
{
    return cylinder(u"effect06", {.segments = 32, .top = 1.2f, .bottom = 0.6f}, layer::added,
                    Unbuilt::dropped)
        .life(life)
        .color(0xFFFFFFFF)
        .alphas(0, 150)
        .uv(0, 0, 3, 1)
        .along(direction)
        .fade(0.1f, 0.7f);
}

} // namespace

CGodPower::CGodPower(const Args& args) : Recipe(args)
{
    direction = normalized(direction);
    for (int i = 0; i < charges; ++i) {
        const double delay = charge_step * i;
        cone(direction, 0.3)
            .at(position)
            .scale({3.6f * size, -2, 3.6f * size})
            .moveTo(position + 0.6f * size * direction, ease_sqrt)
            .scaleTo({0.6f * size, -8, 0.6f * size}, ease_sqrt)
            .delayed(delay);
        sounds({u"ef109", u"ef70z"}, delay);
    }
}

bool CGodPower::Update(double dt)
{
    if (time < duration())
        return true;
    if (!landed_) {
        landed_ = true;
        land();
    }
    if (beamsEmitted_ < beam_count) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.02)) {
            beam();
            if (++beamsEmitted_ == beam_count)
                break;
        }
    }
    if (conesEmitted_ < cone_count) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
            closingCone();
            if (++conesEmitted_ == cone_count)
                break;
        }
    }
    return beamsEmitted_ < beam_count || conesEmitted_ < cone_count;
}

void CGodPower::land() const
{
    fx_spark_burst(position, 0, size);
    spawn<CHitThrust2>(
        {.position = position, .direction = direction, .blue = true, .size = 0.5f * size});
    sounds({u"ef044", u"ef048", u"ef082", u"ef703", u"ef931", u"ef933"});
}

void CGodPower::beam() const
{
    billboard(u"ball_02")
        .at(position)
        .life(0.4)
        .size(size)
        .color(beam_colors[beamsEmitted_ % beam_colors.size()])
        .moveTo(position + 5 * size * direction)
        .fade(0.1f, 0.7f)
        .onTop();
}

void CGodPower::closingCone() const
{
    // Straight up, the cones close from the point itself.
    const Vec3 from = direction.y == 1.0f ? position : position + 0.8f * size * direction;
    cone(direction, 0.4)
        .at(from)
        .scale({0.8f * size, -8, 0.8f * size})
        .moveTo(position, ease_square)
        .scaleTo({4.8f * size, -2, 4.8f * size}, ease_square);
}

} // namespace efEffect
