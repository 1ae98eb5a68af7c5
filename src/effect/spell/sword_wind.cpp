#include "effect/spell/sword_wind.h"

#include "effect/skill/shear_hit.h"
#include "effect/skill/thrust_hit.h"
#include "effect/spell/arrows.h"

namespace efEffect {

namespace {

inline constexpr double beat = 0.01;

} // namespace

CShingaryusen::CShingaryusen(const Args& args) : Recipe(args) {}

bool CShingaryusen::Update(double dt)
{
    if (glows < most_glows) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, beat)) {
            billboard(u"ball_02")
                .at(position)
                .life(duration)
                .size(width)
                .color(0x646464C8)
                .moveTo(position + direction * Reach())
                .fade(0.1f, 0.7f)
                .onTop();
            if (++glows == most_glows)
                break;
        }
    }
    const double before = time - dt;
    if (before < duration) {
        for (const Tick tick : ticks(dt, beat)) {
            const auto f = static_cast<float>(tick.at / duration);
            if (f >= 1)
                break;
            const float turn = two_pi * uniform();
            const float grown = uniform(0.8f, 1.2f) * ((1 - f) * 0.7f + 0.3f) * 4 * width;
            const float swing = uniform(-0.8f, 0.8f);
            primitive(u"wind_00")
                .at(position + direction * (f * Reach()))
                .life(0.8)
                .rotation(turn)
                .color(0x5087CDEB)
                .normal(direction)
                .growTo(grown, ease_sqrt)
                .turnBy(swing)
                .fade(0.1f, 0.2f);
            ++sheets;
        }
    }
    return !(glows >= most_glows && before >= duration);
}

void fx_shingaryusen(const Vec3& position, float angle)
{
    const Vec3 heading = facing(angle);
    fx_arrow_shot2(
        {.start = position, .end = position + heading * 24, .light = true, .flightTime = 0.15, .size = 3.0f});
    spawn<CShingaryusen>({.position = position, .direction = normalized(heading)});
    fx_spark_burst(position, 0, 9.0f);
    spawn<CHitThrust2>({.position = position, .direction = heading, .blue = true, .size = 7.5f});
    sounds({u"ef044", u"ef048", u"ef082", u"ef703", u"ef704", u"ef931", u"ef933"});
}

} // namespace efEffect
