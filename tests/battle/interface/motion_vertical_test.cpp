#include "motion_rig.h"

#include <cmath>
#include <memory>

namespace pellmar::Interface::testing {
namespace {

using MotionVertical = MotionTest;

TEST_F(MotionVertical, ALaunchAtDoubleSpeedReachesItsHeightInHalfTheTime)
{
    const auto actor = add(1, {2, 2});
    const node_ptr launch = facade->launch(1, 2.0);
    facade->driver_a()->push(launch);
    run(4, 0.077 / 4.0);
    EXPECT_FALSE(launch->is_finished());
    run(1, 0.001);
    EXPECT_TRUE(launch->is_finished());
    EXPECT_EQ(actor->position().y, 60.0f);
    EXPECT_EQ(actor->position().x, cell_point({2, 2}).x);
}

TEST_F(MotionVertical, ATossPeaksHalfwayAndLandsOrStopsAtItsSpan)
{
    const auto actor = add(1, {2, 2});
    facade->driver_a()->push(facade->toss(1, 10.0f, 1.0, 1.0));
    run(30);
    EXPECT_NEAR(actor->position().y, 10.0f, 1e-3f);
    run(31);
    EXPECT_NEAR(actor->position().y, 0.0f, 1e-5f);

    drive(facade->toss(1, 10.0f, 0.5, 0.5));
    EXPECT_NEAR(actor->position().y, 10.0f, 1e-4f);
}

TEST_F(MotionVertical, ATossOfNoDurationLandsWithoutNaNEvenWithoutTime)
{
    const auto actor = add(1, {2, 2});
    const node_ptr toss = facade->toss(1, 10.0f, 0.0, 1.0);
    facade->driver_a()->push(toss);
    run(1, 0.0);
    run(1);
    EXPECT_TRUE(toss->is_finished());
    EXPECT_FALSE(std::isnan(actor->position().y));
    EXPECT_NEAR(actor->position().y, 0.0f, 1e-5f);
}

TEST_F(MotionVertical, AFallGainsSpeedPerSubStepAndLandsExactly)
{
    const auto actor = add(1, {2, 2});
    actor->set_position({actor->position().x, 60.0f, actor->position().z});
    const node_ptr fall = facade->subside(1, 1.0);
    facade->driver_a()->push(fall);
    run(1, 1.0 / 120.0);
    EXPECT_NEAR(actor->position().y, 60.0f - 0.0817f, 1e-3f);
    const int frames = drive(fall);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(actor->position().y, 0.0f);

    // A drop goes through the floor.
    drive(facade->drop(1, 1.0));
    EXPECT_EQ(actor->position().y, -52.5f);
}

TEST_F(MotionVertical, ADroppedBodyLosesItsHeightOnceBelowTheFloorUntilTheDropEnds)
{
    const auto actor = add(1, {2, 2});
    puppet::implement_t& body = *actor->puppet->impl;
    body.set_height(2.0f, 0.0f);
    actor->set_position({actor->position().x, 30.0f, actor->position().z});
    const node_ptr drop = facade->drop(1, 1.0);
    facade->driver_a()->push(drop);
    run();
    ASSERT_GT(actor->position().y, 0.0f);
    EXPECT_EQ(body.height, 2.0f) << "above the floor it is drawn as ever";
    for (int i = 0; i < 600 && actor->position().y > 0.0f; ++i)
        run();
    ASSERT_FALSE(drop->is_finished());
    EXPECT_EQ(body.height, 0.0f) << "so that the floor hides what has sunk";
    EXPECT_EQ(body.height_max_sources.snapshot().size(), 1u);
    for (int i = 0; i < 600 && !drop->is_finished(); ++i)
        run();
    EXPECT_EQ(actor->position().y, -52.5f);
    EXPECT_EQ(body.height, 2.0f);
    EXPECT_TRUE(body.height_max_sources.snapshot().empty());
}

TEST_F(MotionVertical, HeightScaleFollowsTheRootOfTheHeightWhileItsTokenLives)
{
    const auto actor = add(1, {2, 2});
    auto token = std::make_shared<int>(0);
    const node_ptr grow = facade->hiscale(1, token, 60.0f, 1.5f);
    facade->driver_a()->push(grow);
    const auto at_height = [&](float height) {
        actor->set_position({actor->position().x, height, actor->position().z});
        run();
        return actor->scale();
    };
    EXPECT_NEAR(at_height(15.0f), 1.25f, 1e-5f);
    EXPECT_NEAR(at_height(60.0f), 1.5f, 1e-5f);
    // Below the ground, as after a toss of a span above 1, it is of its usual size.
    EXPECT_EQ(at_height(-4.0f), 1.0f);
    token.reset();
    run();
    EXPECT_EQ(actor->scale(), 1.0f);
    EXPECT_TRUE(grow->is_finished());
}

} // namespace
} // namespace pellmar::Interface::testing
