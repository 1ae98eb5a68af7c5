// A scene of moves played through the facade alone, as the presentation orders would play it.

#include "battle/interface/motion/warp.h"
#include "motion_rig.h"

#include <memory>

namespace pellmar::Interface::testing {
namespace {

constexpr UNIT_ID hero = 1;
constexpr UNIT_ID friend_ = 2;
constexpr UNIT_ID foe = 3;

class MotionScene : public MotionTest {
protected:
    MotionScene()
    {
        for (const auto& [unit, cell] :
             {std::pair{hero, horizontal_t{2, 2}}, std::pair{friend_, horizontal_t{2, 4}},
              std::pair{foe, horizontal_t{6, 2}}}) {
            auto init = std::make_shared<unit_actor_init_t>();
            init->unit = unit;
            init->look_id = plain_look;
            init->cell = cell;
            init->kind = unit == foe ? marker_kind::enemy : marker_kind::companion;
            facade->driver_a()->push(facade->add_actor(init));
        }
        run();
    }

    /// The hero walks with its friend beside it, hops and steps at the foe and back, warps
    /// behind it and back, is carried a moment, and trades places with the foe.
    void play(std::shared_ptr<int>& warp_hold, std::shared_ptr<int>& swap_hold)
    {
        auto warp = std::make_shared<warp_t>();
        warp->unit = hero;
        warp->destination = {7, 2};
        warp->direction = stratum::dir::west;
        warp->return_direction = stratum::dir::east;
        warp->current_cell = [] { return horizontal_t{4, 2}; };
        step_plan_t strike;
        strike.height_out = 2.0f;
        strike.time_out = 0.1;
        strike.return_time = 0.2;
        strike.distance = 1.0f;

        node_ptr at = facade->driver_a()->push(facade->regard(hero));
        at = at->push(facade->connect({hero, friend_}));
        at = at->push(facade->run(hero, {3, 2}, 0.2));
        at = at->push(facade->fly(hero, {4, 2}, 0.1));
        at = at->push(facade->toss(hero, 5.0f, 0.3));
        at = at->push(facade->step(hero, horizontal_t{4, 2}, stratum::dir::east, strike));
        at = at->push(facade->stepback(hero, {4.0f, 2.0f}, stratum::dir::east, 2.0f, 0.2));
        at = at->push(facade->warp(hero, warp, warp_hold));
        at = at->push(facade->release(warp_hold));
        at = at->push(facade->wait_time(0.3));
        at = at->push(facade->begin_hug(friend_, foe, false));
        at = at->push(facade->wait_time(0.4));
        at = at->push(facade->end_hug(friend_));
        at->push(facade->swap_pair(hero, foe, {5.0f, 2.0f}, swap_hold, 0.2));
        warp_hold.reset();
    }

    bool run_until_idle(double seconds)
    {
        for (double t = 0.0; t < seconds; t += frame) {
            run();
            stage->renderers.render({frame});
            if (!facade->driver_a()->first_live_node() && !facade->driver_b()->first_live_node())
                return true;
        }
        return false;
    }
};

TEST_F(MotionScene, TheMovesEndWithEveryoneInPlaceAndNothingLeftRunning)
{
    auto warp_hold = std::make_shared<int>(0);
    auto swap_hold = std::make_shared<int>(0);
    const std::weak_ptr<int> warp_watch = warp_hold;
    play(warp_hold, swap_hold);
    swap_hold.reset();
    ASSERT_TRUE(run_until_idle(10.0));
    for (int frames = 0; frames < 30; ++frames) {
        run();
        stage->renderers.render({frame});
    }

    const auto hero_actor = implement().find_actor(hero);
    const auto friend_actor = implement().find_actor(friend_);
    const auto foe_actor = implement().find_actor(foe);
    EXPECT_EQ(hero_actor->position(), cell_point({4, 2}));
    EXPECT_EQ(hero_actor->radar.cell, (horizontal_t{4, 2}));
    // The swap moved the bodies; the rules would now place the actors.
    EXPECT_NEAR(hero_actor->puppet->impl->position.x, cell_point({5, 2}).x, 1e-3f);
    EXPECT_NEAR(foe_actor->puppet->impl->position.x, cell_point({4, 2}).x, 1e-3f);
    // The friend walked along and came down again from its carrier.
    EXPECT_FALSE(friend_actor->is_carried());
    EXPECT_EQ(friend_actor->shown_point(), friend_actor->center());
    // The camera kept to the hero.
    EXPECT_NEAR(holder().camera.target.x, hero_actor->center().x, 1e-2f);
    EXPECT_NEAR(holder().camera.target.z, hero_actor->center().z, 1e-2f);

    EXPECT_TRUE(warp_watch.expired());
    for (const auto& actor : {hero_actor, friend_actor, foe_actor}) {
        EXPECT_FALSE(actor->is_moving());
        EXPECT_FLOAT_EQ(actor->scale(), 1.0f);
    }
}

TEST_F(MotionScene, TearingTheCoreDownInMidMoveIsClean)
{
    auto warp_hold = std::make_shared<int>(0);
    auto swap_hold = std::make_shared<int>(0);
    play(warp_hold, swap_hold);
    for (int frames = 0; frames < 50; ++frames) {
        run();
        stage->renderers.render({frame});
    }
}

} // namespace
} // namespace pellmar::Interface::testing

namespace pellmar::Interface::testing {
namespace {

using MotionCamera = MotionTest;

TEST_F(MotionCamera, ARiseInPlaceDuringAMoveKeepsTheCameraOnANumber)
{
    const auto actor = add(1, {2, 2});
    drive(facade->regard(1));
    // A move onto its own cell keeps a move token alive while the actor only rises.
    facade->driver_a()->push(facade->run(1, {2, 2}, 0.5));
    facade->driver_b()->push(facade->launch(1, 0.2));
    for (int frames = 0; frames < 20; ++frames) {
        run();
        const D3DXVECTOR3 target = holder().camera.target;
        ASSERT_FALSE(std::isnan(target.x) || std::isnan(target.y) || std::isnan(target.z));
    }
    EXPECT_GT(actor->position().y, 0.0f);
}

} // namespace
} // namespace pellmar::Interface::testing
