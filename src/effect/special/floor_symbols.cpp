#include "effect/special/floor_symbols.h"

#include <utility>

namespace efEffect {

namespace {

/// A thin streak that leaves the rim of the symbol outwards and upwards.
void rising_streak(const Vec3& centre, float size, int group, D3DCOLOR colour)
{
    const float w = (0.2f + 0.2f * uniform()) * size;
    const float r = (0.9f + 0.1f * uniform()) * 0.9f * size;
    const float around = random_angle();
    const Vec3 from = centre + on_circle(around, r);
    const Particle streak = primitive(u"ball_03", group)
                                .at(from)
                                .life(1.2)
                                .size(0.1f * w, 2 * w)
                                .color(colour);
    const Vec3 to = centre + on_circle(around, 1.125f * r) + up((0.9f + 0.45f * uniform()) * size);
    streak.moveTo(to).along(normalized(to - from)).fade(0.2f, 0.8f);
}

/// A sparkle that rises from the disc of the symbol.
void rising_sparkle(const Vec3& centre, float size, Texture texture, int group, D3DCOLOR colour)
{
    const float around = random_angle();
    const float reach = uniform() * size;
    const float w = (0.2f + 0.2f * uniform()) * size;
    const Vec3 from = centre + on_circle(around, reach);
    const Particle sparkle =
        billboard(texture, group).at(from).life(1.4).size(w, 2 * w).color(colour);
    sparkle.moveTo(from + up((2.0f + 0.5f * uniform()) * size)).fade(0.1f, 0.7f);
}

} // namespace

FloorSymbol::FloorSymbol(const Vec3& position, float size)
    : Timeline({}), position_(position), size_(size)
{
}

CSquareTrap::CSquareTrap(const Vec3& position, D3DCOLOR colour, float size)
    : FloorSymbol(position, size), colour_(colour)
{
}

bool CSquareTrap::Update(double dt)
{
    if (stopped_)
        return false;
    if (!shown_)
        return true;
    const int a = alpha_of(colour_);
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.2))
        primitive(u"square01", layer::blended)
            .at(position_)
            .life(0.5)
            .size(1.2f * size_)
            .color(with_alpha(0, 120 * a / 255))
            .fade(0.1f, 0.7f);
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1))
        primitive(u"square03", layer::added)
            .at(position_)
            .life(0.5)
            .size(0.9f * size_)
            .color(with_alpha(colour_, static_cast<int>(0.3f * static_cast<float>(a))))
            .fade(0.1f, 0.7f);
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.9))
        primitive(u"square02", layer::added)
            .at(position_)
            .life(2.4)
            .color(with_alpha(colour_, static_cast<int>(0.7f * static_cast<float>(a))))
            .growTo(size_, ease_sqrt)
            .fade(0.1f, 0.7f);
    return true;
}

bool CFlowerLight::Update(double dt)
{
    if (stopped_)
        return false;
    if (!shown_)
        return true;
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
        for (const Particle glow : {primitive(u"circle_02"), billboard(u"circle_02")})
            glow.at(position_).life(0.5).size(0.9f * size_).color(0x28969632).fade(0.1f, 0.7f);
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.9)) {
        for (const Particle ring : {primitive(u"circle_11"), billboard(u"circle_11")})
            ring.at(position_)
                .life(2.4)
                .color(0x3C969632)
                .growTo(1.2f * size_, ease_sqrt)
                .fade(0.1f, 0.7f);
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1))
        rising_streak(position_, size_, layer::added, 0x78969632);
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1))
        rising_sparkle(position_, size_, u"ball_02", layer::added, 0x5D969632);
    return true;
}

CYinyang::CYinyang(const Vec3& position, float size)
    : Timeline({}), position_(position), size_(size)
{
}

bool CYinyang::Update(double dt)
{
    for (const Tick tick : ticks(dt, 0.03)) {
        const float turn = 0.5f * static_cast<float>(tick.at);
        primitive(u"yinyang", layer::blended)
            .at(position_)
            .life(0.5)
            .size(0.9f * size_)
            .rotation(turn)
            .color(0x24FFFFFF)
            .turnTo(turn + 0.1f)
            .fade(0.3f, 0.7f);
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.7)) {
        const bool light = std::exchange(ringPhase_, !ringPhase_);
        primitive(u"circle_04", light ? layer::added : layer::subtracted)
            .at(position_)
            .life(2.4)
            .size(0.8f * size_)
            .color(light ? 0x70808080 : 0xE0808080)
            .growTo(1.2f * size_, ease_sqrt)
            .fade(0.1f, 0.7f);
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05)) {
        const bool light = std::exchange(streakPhase_, !streakPhase_);
        rising_streak(position_, size_, light ? layer::added : layer::subtracted,
                      light ? 0x60808080 : 0xF0808080);
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05)) {
        const bool light = std::exchange(sparkPhase_, !sparkPhase_);
        rising_sparkle(position_, size_, light ? u"ball_02" : u"ball_03",
                       light ? layer::added : layer::subtracted, light ? 0x3C808080 : 0x5A808080);
    }
    return true;
}

} // namespace efEffect
