#include "battle/interface/motion/afterimages.h"
#include "battle/interface/motion/warp_executor.h"
#include "motion_rig.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace pellmar::Interface::testing {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

class MotionWarp : public MotionTest {
protected:
    std::shared_ptr<warp_t> warp_of(UNIT_ID unit, horizontal_t to, dir_t direction,
                                    horizontal_t home, dir_t back)
    {
        auto warp = std::make_shared<warp_t>();
        warp->unit = unit;
        warp->destination = to;
        warp->direction = direction;
        warp->return_direction = back;
        warp->current_cell = [home] { return home; };
        return warp;
    }

    D3DXVECTOR3 body_point(const actor_t& actor) const { return actor.puppet->impl->position; }
};

void expect_near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(MotionWarp, AWarpGoesAwayWhileItsNodeLivesAndComesBackAfterwards)
{
    const auto actor = add(1, {2, 2});
    auto watched = std::make_shared<int>(0);
    const auto warp = warp_of(1, {6, 5}, stratum::dir::east, {2, 2}, stratum::dir::south);
    facade->driver_a()->push(facade->warp(1, warp, watched));
    run();
    EXPECT_EQ(actor->position(), cell_point({6, 5}));
    EXPECT_FLOAT_EQ(actor->yaw(), pi / 2.0f);
    run(30);
    EXPECT_EQ(actor->position(), cell_point({6, 5}));
    EXPECT_FLOAT_EQ(actor->scale(), 1.0f);

    watched.reset();
    run(30);
    EXPECT_EQ(actor->position(), cell_point({2, 2}));
    EXPECT_FLOAT_EQ(actor->yaw(), pi);
    EXPECT_EQ(facade->driver_a()->first_live_node(), nullptr);
    EXPECT_EQ(facade->driver_b()->first_live_node(), nullptr);
}

TEST_F(MotionWarp, AWarpWithoutDirectionKeepsTheFacingAndOneForAnotherUnitDoesNothing)
{
    const auto actor = add(1, {2, 2});
    add(2, {4, 4});
    actor->set_yaw(1.0f);
    auto watched = std::make_shared<int>(0);
    facade->driver_a()->push(facade->warp(1, warp_of(1, {5, 5}, 9, {2, 2}, 12), watched));
    facade->driver_a()->push(facade->warp(2, warp_of(1, {0, 0}, 0, {2, 2}, 0), watched));
    run();
    EXPECT_EQ(actor->yaw(), 1.0f);
    EXPECT_FALSE(std::isnan(actor->puppet->body().facing));
    EXPECT_EQ(implement().find_actor(2)->position(), cell_point({4, 4}));
    watched.reset();
    run(30);
    EXPECT_EQ(actor->yaw(), 1.0f);
    EXPECT_EQ(facade->driver_b()->first_live_node(), nullptr);
    // An empty warp is no command at all.
    EXPECT_NE(facade->warp(1, nullptr, nullptr), nullptr);
}

TEST_F(MotionWarp, AStepThatWarpsLandsAndTheLastHolderWarpsBack)
{
    const auto actor = add(1, {2, 2});
    step_plan_t plan;
    plan.warp = warp_of(1, {7, 2}, stratum::dir::west, {2, 2}, stratum::dir::north);
    plan.placement = step_plan_t::placement_t{{6, 2}, stratum::dir::west};
    const node_ptr step = facade->step(1, horizontal_t{7, 2}, stratum::dir::west, plan);
    facade->driver_a()->push(step);
    run();
    drive(step);
    // The step ended on its placement and let go of the executor, which took the unit home;
    // the placement's facing comes last.
    EXPECT_EQ(actor->position(), cell_point({2, 2}));
    EXPECT_FLOAT_EQ(actor->yaw(), 3.0f * pi / 2.0f);
}

TEST_F(MotionWarp, TeardownWhileAWarpIsHeldIsClean)
{
    // Held here too, the actor outlives the presentation's drivers.
    const auto actor = add(1, {2, 2});
    auto watched = std::make_shared<int>(0);
    facade->driver_a()->push(
        facade->warp(1, warp_of(1, {6, 5}, stratum::dir::east, {2, 2}, 0), watched));
    run(3);
    facade.reset();
    EXPECT_EQ(actor->position(), cell_point({6, 5}));
}

TEST_F(MotionWarp, AnErasedActorIsNotWarpedBack)
{
    auto actor = add(1, {2, 2});
    auto watched = std::make_shared<int>(0);
    facade->driver_a()->push(
        facade->warp(1, warp_of(1, {6, 5}, stratum::dir::east, {2, 2}, 0), watched));
    run();
    facade->driver_a()->push(facade->erase_actor(1));
    run();
    watched.reset();
    run(3);
    EXPECT_EQ(actor->position(), cell_point({6, 5}));
}

TEST_F(MotionWarp, ASwapSwingsTheBodyAlongAHalfCircleOnceItsNodeIsGone)
{
    const auto actor = add(1, {3, 3});
    auto watched = std::make_shared<int>(0);
    const node_ptr swap =
        std::make_shared<swap_t>(implement(), nullptr, 1, true, grid_point_t{3.0f, 3.0f},
                                 grid_point_t{4.0f, 3.0f}, watched, 1.0);
    facade->driver_a()->push(swap);
    run(10);
    EXPECT_EQ(body_point(*actor), cell_point({3, 3}));
    watched.reset();
    run(1, 0.0);
    expect_near(body_point(*actor), stratum::float_grid_to_world({2.0f, 3.0f}));
    run(30, 1.0 / 60.0);
    expect_near(body_point(*actor), stratum::float_grid_to_world({3.0f, 4.0f}));
    drive(swap);
    EXPECT_EQ(body_point(*actor), cell_point({4, 3}));
    // Only the body went; the rules place the actor.
    EXPECT_EQ(actor->position(), cell_point({3, 3}));
}

TEST_F(MotionWarp, ASwappedPairTradesPlaces)
{
    const auto first = add(1, {1, 1});
    const auto second = add(2, {5, 1});
    auto watched = std::make_shared<int>(0);
    facade->driver_a()->push(facade->swap_pair(1, 2, {3.0f, 4.0f}, watched, 0.2));
    run();
    watched.reset();
    run(20);
    expect_near(body_point(*first), stratum::float_grid_to_world({3.0f, 4.0f}));
    expect_near(body_point(*second), cell_point({1, 1}));
    EXPECT_EQ(facade->driver_a()->first_live_node(), nullptr);
}

TEST_F(MotionWarp, AUnitWaitLastsAsLongAsItsNodeEvenWhileTimeStands)
{
    add(1, {1, 1});
    auto watched = std::make_shared<int>(0);
    const node_ptr wait = facade->unit_wait(1, watched);
    facade->driver_a()->push(wait);
    run(5, 0.0);
    EXPECT_FALSE(wait->is_finished());
    EXPECT_TRUE(is_actor_t(1)(*wait));
    watched.reset();
    run(1, 0.0);
    EXPECT_TRUE(wait->is_finished());
}

TEST_F(MotionWarp, AUnitWaitOutlivesTheActorOfItsUnit)
{
    add(1, {1, 1});
    auto watched = std::make_shared<int>(0);
    const node_ptr wait = facade->unit_wait(1, watched);
    facade->driver_a()->push(wait);
    run(2);
    implement().erase_actor(1);
    run(5);
    EXPECT_FALSE(wait->is_finished()) << "the unit stays busy while the watched node lives";
    EXPECT_TRUE(is_actor_t(1)(*wait));
    watched.reset();
    run(1);
    EXPECT_TRUE(wait->is_finished());
}

TEST_F(MotionWarp, AfterimagesStopWithTheirNode)
{
    add(1, {1, 1});
    auto watched = std::make_shared<int>(0);
    const node_ptr blur = facade->blur(1, watched);
    facade->driver_a()->push(blur);
    run(10);
    EXPECT_FALSE(blur->is_finished());
    watched.reset();
    run(2);
    EXPECT_TRUE(blur->is_finished());
    run(30);
}

TEST_F(MotionWarp, AfterimagesThatLoseTheirActorEndAtTheirNextAfterimageTime)
{
    add(1, {1, 1});
    auto watched = std::make_shared<int>(0);
    const node_ptr blur = facade->blur(1, watched);
    facade->driver_a()->push(blur);
    run(1, 0.01); // the first afterimage; the next is due 0.025 s later
    implement().erase_actor(1);
    run(1, 0.01);
    EXPECT_FALSE(blur->is_finished()) << "not yet its afterimage time";
    run(1, 0.01);
    EXPECT_TRUE(blur->is_finished());
}

} // namespace
} // namespace pellmar::Interface::testing
