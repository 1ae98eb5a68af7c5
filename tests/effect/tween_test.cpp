#include "effect/easing.h"
#include "effect/effect_camera.h"
#include "effect/scatter.h"
#include "effect/ticks.h"
#include "effect/tween.h"

#include "corex/random.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

TEST(Easing, TheTableHoldsItsCurvesInOrderAndTheConstantOnes)
{
    const std::vector<std::tuple<int, double, float>> cases = {
        {1, 0.25, 0.25f},  {2, 1, 1.0f},      {3, 0, 0.0f},    {3, 1, 1.0f},
        {4, 0.25, 0.5f},   {5, 0.0625, 0.5f}, {9, 0.5, 0.25f}, {10, 0.5, 0.125f},
        {11, 0.5, 0.0625f}, {12, 0.5, 1.0f},  {12, 0, 0.0f},   {12, 1, 0.0f},
        {13, 0.5, 1.0f},   {14, 0.5, 1.0f},   {14, 0, 0.0f},   {20, 0.25, 0.25f},
    };
    for (const auto& [id, x, expected] : cases)
        EXPECT_NEAR(EasingCurves[id - 1](x), expected, 1e-6f) << id << " at " << x;
    for (const double x : {-3.0, 0.0, 0.3, 2.0}) {
        EXPECT_EQ(EasingCurves[7](x), 1.0f);
        EXPECT_EQ(EasingCurves[18](x), 1.0f);
    }
    EXPECT_TRUE(std::isnan(ease_sqrt(-1))); // nothing is clamped
    EXPECT_NEAR(ease_flicker(0.05), 1.0f, 1e-5f);
}

TEST(Easing, TheRandomFlickerIsTheValueOrNothing)
{
    int zeros = 0;
    for (int i = 0; i < 100; ++i) {
        const float value = ease_random_flicker(0.7);
        EXPECT_TRUE(value == 0 || value == 0.7f);
        zeros += value == 0;
    }
    EXPECT_GT(zeros, 20);
    EXPECT_LT(zeros, 80);
}

TEST(Tween, OffsetsTakeSecondsAndLerpsTakeProgress)
{
    float value = 0;
    const Tween1 offset{tween_offset<float>, ease_square, 2.0f};
    offset.apply(value, 1.0f, {3, 0.5});
    EXPECT_EQ(value, 19.0f);
    const Tween1 lerp{tween_lerp<float>, ease_linear, 5.0f};
    lerp.apply(value, 1.0f, {1, 4});
    EXPECT_EQ(value, 2.0f);
    const Tween1 none{};
    EXPECT_TRUE(none.apply(value, 7.0f, {1, 1}));
    EXPECT_EQ(value, 2.0f);
}

TEST(Tween, AFadeRisesHoldsAndFalls)
{
    const Tween1 fade{tween_fade, ease_linear, 0.15f, 0.7f};
    const std::vector<std::pair<double, float>> cases = {
        {0.075, 0.5f}, {0.15, 1.0f}, {0.5, 1.0f}, {0.85, 0.5f}, {1.0, 0.0f}};
    for (const auto& [u, expected] : cases) {
        float value = 0;
        fade.apply(value, 1.0f, {u, 1});
        EXPECT_NEAR(value, expected, 1e-5f) << u;
    }
}

TEST(Tween, PathsReachTheirEnds)
{
    D3DXVECTOR3 out;
    const D3DXVECTOR3 start{0, 2, 0};
    const Tween3 arc{tween_arc_fall, ease_linear, {4, -1, 0}, {0, 1, 0}};
    EXPECT_TRUE(arc.apply(out, start, {0.5, 1}));
    EXPECT_NEAR(out.x, 2, 1e-5f);
    EXPECT_NEAR(out.y, 1.5f, 1e-5f); // the middle, lifted by one
    EXPECT_FALSE(arc.apply(out, start, {1, 1}));

    const Tween3 bend{tween_bend, ease_linear, {4, 0, 0}, {0, 3, 0}};
    bend.apply(out, start, {1, 1});
    EXPECT_EQ(out, (D3DXVECTOR3{4, 0, 0}));

    const Tween3 hop{tween_hop, ease_linear, {4, 6, 0}};
    hop.apply(out, start, {0.5, 1});
    EXPECT_NEAR(out.y, 6, 1e-5f);
    EXPECT_NEAR(out.x, 2, 1e-5f);

    const Tween3 ballistic{tween_ballistic, ease_linear, {1, 0, 0}, {0, -2, 0}};
    ballistic.apply(out, start, {3, 1});
    EXPECT_EQ(out, (D3DXVECTOR3{3, -7, 0}));

    const Tween3 orbit{tween_orbit, ease_linear, {0, 0, 1}, {0, 0, 3}};
    orbit.apply(out, start, {0.5, 1});
    EXPECT_NEAR(out.x, 2, 1e-5f);
}

TEST(Tween, ThePulsesSnapBackOrHold)
{
    D3DXVECTOR2 out;
    const D3DXVECTOR2 start{1, 1};
    const Tween2 three{tween_pulse3, nullptr, {3, 3}, {1.5707964f, 0}};
    three.apply(out, start, {0.1, 1});
    EXPECT_NEAR(out.x, 3, 1e-5f);
    three.apply(out, start, {0.7, 1});
    EXPECT_EQ(out, start);
    const Tween2 two{tween_pulse2, nullptr, {3, 3}, {1.5707964f, 0}};
    two.apply(out, start, {0.9, 1});
    EXPECT_NEAR(out.x, 3, 1e-5f);
}

TEST(Ticks, AreCountedFromTheTimeAndNeverAccumulated)
{
    const Ticks ticks(0.201, 0.052, 0.05);
    EXPECT_EQ(ticks.count(), 2);
    std::vector<double> at;
    for (const Tick tick : ticks)
        at.push_back(tick.at);
    EXPECT_THAT(at, testing::ElementsAre(testing::DoubleNear(0.149, 1e-12),
                                         testing::DoubleNear(0.199, 1e-12)));
    EXPECT_FALSE(Ticks(0.3, 0, 0.05).any()); // the first update has no time
    EXPECT_FALSE(Ticks(1, 1, 0).any());
    EXPECT_EQ(Ticks(NAN, 1, 0.1).count(), 0);
}

TEST(KeyframeTrack, BlendsBetweenItsKeysByTheirTimes)
{
    KeyframeTrack track;
    CameraKeyframe out{.distance = 99};
    keyframe_track_eval(track, 0.5, out);
    EXPECT_EQ(out.distance, 99);

    track.span = 1;
    track.keyframes = {{.distance = 10}};
    track.times = {0};
    keyframe_track_eval(track, 0.7, out);
    EXPECT_EQ(out.distance, 10);

    track.keyframes = {{.distance = 10}, {.distance = 20}, {.distance = 40}};
    track.times = {0, 0.5, 1};
    keyframe_track_eval(track, 0.75, out);
    EXPECT_EQ(out.distance, 30);
    keyframe_track_eval(track, 0.25, out);
    EXPECT_EQ(out.distance, 15);
    track.span = 0;
    keyframe_track_eval(track, 0.25, out);
    EXPECT_EQ(out.distance, 40);
}

TEST(EffectCamera, AFlightReachesItsLastKeyAndStops)
{
    EffectCameraPath& camera = EffectCamera();
    {
        EffectCameraHold hold;
        hold.take();
        camera.track = {{{.distance = 10}, {.distance = 30}}, {0, 1}, 1};
        camera.duration = 2;
        camera.curve = ease_linear;
        camera.Advance(1);
        EXPECT_EQ(camera.current.distance, 20);
        camera.Advance(1.5);
        EXPECT_EQ(camera.current.distance, 30);
        EXPECT_EQ(camera.duration, 0);
        camera.Advance(1);
        EXPECT_EQ(camera.current.distance, 30);
    }
    EXPECT_TRUE(camera.track.keyframes.empty()); // the last holder took them along

    // A holder lets go where its owner says, once, and keeps the path while another holds it.
    EffectCameraHold first;
    EffectCameraHold second;
    first.take();
    second.take();
    camera.track = {{{.distance = 10}, {.distance = 30}}, {0, 1}, 1};
    first.release();
    first.release();
    EXPECT_FALSE(camera.track.keyframes.empty());
    second.release();
    EXPECT_TRUE(camera.track.keyframes.empty());
}

TEST(RandomSource, EffectsShareTheOneGeneratorAndScatterHasItsOwn)
{
    xorshift128_t& generator = process_xorshift128();
    const xorshift128_t saved = generator;
    generator = xorshift128_t({1, 2, 3, 4});
    EXPECT_EQ(xorshift128_next(), 2061u);
    EXPECT_EQ(random_float_range(2, 2), 2.0f);
    const float reversed = random_float_range(3, 1);
    EXPECT_GE(reversed, 1.0f);
    EXPECT_LE(reversed, 3.0f);
    EXPECT_EQ(random_between(2, 2), 2.0);

    const xorshift128_t before = generator;
    for (int i = 0; i < 10; ++i) {
        const float scattered = scatter_float_range(-1, 1);
        EXPECT_GE(scattered, -1.0f);
        EXPECT_LE(scattered, 1.0f);
    }
    EXPECT_EQ(generator, before);
    generator = saved;
}

} // namespace
