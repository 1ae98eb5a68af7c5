#include "motion_rig.h"

#include <cmath>
#include <numbers>

namespace pellmar::Interface::testing {
namespace {

using MotionSteps = MotionTest;

void expect_near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

constexpr float pi = std::numbers::pi_v<float>;

TEST_F(MotionSteps, ADiagonalStepGoesAsFarInBothAxesAndHoldsUntilItsReturnTime)
{
    const auto actor = add(1, {2, 2});
    step_plan_t plan;
    plan.distance = 5.0f;
    plan.return_time = 0.5;
    const node_ptr step = facade->step(1, horizontal_t{2, 2}, stratum::dir::south_east, plan);
    facade->driver_a()->push(step);
    run();
    // No time out: it stands at the far point at once, and stays there.
    expect_near(actor->position(), cell_point({7, 7}));
    run(20);
    expect_near(actor->position(), cell_point({7, 7}));
    drive(step);
    EXPECT_EQ(actor->position(), cell_point({2, 2}));
}

TEST_F(MotionSteps, WithoutReturnTimeTheWayBackStartsAtOnceAndEndsOnThePlacement)
{
    const auto actor = add(1, {2, 2});
    actor->set_yaw(1.0f);
    step_plan_t plan;
    plan.height_out = 4.0f;
    plan.placement = step_plan_t::placement_t{{3, 2}, stratum::dir::east};
    const node_ptr step = facade->step(1, horizontal_t{2, 2}, stratum::dir::east, plan);
    facade->driver_a()->push(step);
    run();
    // On its way from the far point to the placement, above the ground.
    EXPECT_GT(actor->position().y, 0.0f);
    drive(step);
    EXPECT_EQ(actor->position(), cell_point({3, 2}));
    EXPECT_FLOAT_EQ(actor->yaw(), pi / 2.0f);
}

TEST_F(MotionSteps, NoFacingLeavesTheYawAlone)
{
    const auto actor = add(1, {2, 2});
    actor->set_yaw(1.0f);
    // Placement directions of none and above 7, and a step back onto the actor's own place.
    for (const dir_t direction : {dir_t{stratum::dir::none}, dir_t{9}}) {
        step_plan_t plan;
        plan.placement = step_plan_t::placement_t{{2, 2}, direction};
        drive(facade->step(1, horizontal_t{2, 2}, stratum::dir::north, plan));
        EXPECT_EQ(actor->yaw(), 1.0f) << direction;
    }
    const node_ptr back = facade->stepback(1, {2, 2}, 12, 3.0f, 0.2);
    facade->driver_a()->push(back);
    run();
    EXPECT_EQ(actor->yaw(), 1.0f);
    drive(back);
    EXPECT_EQ(actor->yaw(), 1.0f);
    EXPECT_FALSE(std::isnan(actor->puppet->body().facing));
}

TEST_F(MotionSteps, AStepBackFacesWhereItCameFromAndTurnsOnLanding)
{
    const auto actor = add(1, {2, 2});
    const node_ptr back = facade->stepback(1, {2, 4}, stratum::dir::west, 3.0f, 0.2);
    facade->driver_a()->push(back);
    run(6);
    // It backs southwards, facing north; halfway it is at the top of its hop.
    EXPECT_NEAR(actor->yaw(), 0.0f, 1e-5f);
    EXPECT_NEAR(actor->position().y, 3.0f, 1e-3f);
    drive(back);
    EXPECT_EQ(actor->position(), cell_point({2, 4}));
    EXPECT_FLOAT_EQ(actor->yaw(), 3.0f * pi / 2.0f);
}

TEST_F(MotionSteps, AMoveToACellTurnsToItsDirectionOnArrival)
{
    const auto actor = add(1, {0, 0});
    const node_ptr move = facade->move2(1, {4, 0}, stratum::dir::south, 0.5, false, 0.0f);
    facade->driver_a()->push(move);
    run(15);
    EXPECT_NEAR(actor->position().x, (cell_point({0, 0}).x + cell_point({4, 0}).x) / 2.0f, 1e-3f);
    EXPECT_EQ(actor->position().y, 0.0f);
    drive(move);
    EXPECT_EQ(actor->position(), cell_point({4, 0}));
    EXPECT_FLOAT_EQ(actor->yaw(), pi);
}

TEST_F(MotionSteps, AReciprocatingMoveWithoutStayTurnsBackAtOnce)
{
    const auto actor = add(1, {0, 0});
    const node_ptr move = facade->recipro(1, {1, 0}, {0.0f, 3.0f}, 0.1, 0.0, 0.1);
    facade->driver_a()->push(move);
    run(6);
    expect_near(actor->position(), cell_point({0, 3}));
    run(1);
    // Already on the way back.
    EXPECT_GT(actor->position().x, cell_point({0, 3}).x + 0.5f);
    drive(move);
    EXPECT_EQ(actor->position(), cell_point({1, 0}));
}

TEST_F(MotionSteps, AHopOntoAnAbsentTargetIsAHopInPlace)
{
    const auto actor = add(1, {3, 3});
    const node_ptr hop = facade->dynamic(1, 99, 0, 0.4, 5.0f);
    facade->driver_a()->push(hop);
    run(12);
    EXPECT_NEAR(actor->position().y, 5.0f, 1e-3f);
    drive(hop);
    EXPECT_EQ(actor->position(), cell_point({3, 3}));
}

TEST_F(MotionSteps, AHopOntoABodyWithoutAnchorsEndsWhereThatBodyStoodAtTheStart)
{
    const auto actor = add(1, {0, 0});
    const auto target = add(2, {4, 0});
    const node_ptr hop = facade->dynamic(1, 2, 0, 0.5, 2.0f);
    facade->driver_a()->push(hop);
    run(5);
    target->set_position(cell_point({4, 4}));
    drive(hop);
    EXPECT_EQ(actor->position(), cell_point({4, 0}));
}

} // namespace
} // namespace pellmar::Interface::testing
