#include "battle/interface/motion/horizontal_moves.h"
#include "motion_rig.h"

#include <cmath>
#include <functional>
#include <vector>

namespace pellmar::Interface::testing {
namespace {

using MotionHorizontal = MotionTest;

TEST_F(MotionHorizontal, ARunOverThreeCellsTakesItsTimePerCellAndLeavesNoToken)
{
    const auto actor = add(1, {2, 2});
    ASSERT_NE(actor, nullptr);
    const node_ptr run = facade->run(1, {5, 2}, 0.2);
    facade->driver_a()->push(run);
    this->run(34);
    EXPECT_TRUE(actor->is_moving());
    EXPECT_LT(actor->position().x, cell_point({5, 2}).x);
    this->run(3);
    EXPECT_TRUE(run->is_finished());
    EXPECT_EQ(actor->position().x, cell_point({5, 2}).x);
    EXPECT_EQ(actor->radar.cell, (horizontal_t{5, 2}));
    EXPECT_FALSE(actor->is_moving());
    EXPECT_EQ(facade->driver_a()->first_live_node(), nullptr);
}

TEST_F(MotionHorizontal, OvershootIsHandedToTheNextMoveOfTheActor)
{
    const auto actor = add(1, {0, 0});
    // 0.1 s at frames of 1/60 s ends 1/60 - 0.1 + 6/60 later than asked: a bit over.
    const node_ptr first = make_fly(implement(), 1, {1, 0}, 0.095);
    drive(first);
    const double left = actor->carry_over;
    EXPECT_NEAR(left, 6.0 / 60.0 - 0.095, 1e-9);
    const D3DXVECTOR3 start = actor->position();
    const node_ptr second = make_fly(implement(), 1, {2, 0}, 1.0);
    facade->driver_a()->push(second);
    // The second move has stepped by the overshoot before any frame of its own.
    EXPECT_EQ(actor->carry_over, 0.0);
    EXPECT_NEAR(actor->position().x, start.x + 5.0f * left, 1e-4);
}

TEST_F(MotionHorizontal, CarryOverIsCappedAtAThirtiethOfASecond)
{
    const auto actor = add(1, {0, 0});
    actor->carry_over = 0.05;
    facade->driver_a()->push(make_fly(implement(), 1, {1, 0}, 1.0));
    EXPECT_NEAR(actor->position().x, cell_point({0, 0}).x + 5.0f / 30.0f, 1e-4);
}

TEST_F(MotionHorizontal, MovesOfNoTimeLandAtTheirFirstStep)
{
    const auto actor = add(1, {0, 0});
    for (const node_ptr& move :
         {node_ptr(make_fly(implement(), 1, {3, 3}, -1.0)), facade->run(1, {4, 4}, 0.0)}) {
        EXPECT_LE(drive(move), 1);
        EXPECT_FALSE(std::isnan(actor->position().x));
    }
    EXPECT_EQ(actor->position(), cell_point({4, 4}));
}

TEST_F(MotionHorizontal, AMoveForAUnitWithoutActorFinishesAtOnce)
{
    const node_ptr run = facade->run(7, {1, 1}, 0.2);
    EXPECT_LE(drive(run), 1);
    EXPECT_TRUE(run->is_finished());
}

TEST_F(MotionHorizontal, TearingTheCoreDownInMidMoveIsClean)
{
    add(1, {0, 0});
    add(2, {3, 3});
    facade->driver_a()->push(facade->run(1, {9, 0}, 0.3));
    facade->driver_b()->push(facade->toss(2, 10.0f, 1.0, 1.0));
    run(5);
}

} // namespace
} // namespace pellmar::Interface::testing

namespace pellmar::Interface::testing {
namespace {

TEST_F(MotionHorizontal, AJoinOnTheUnitsCommandsWaitsForItsMoves)
{
    add(1, {0, 0});
    add(2, {5, 5});
    facade->driver_a()->push(facade->run(1, {3, 0}, 0.1));
    facade->driver_a()->push(facade->toss(2, 3.0f, 0.1));
    const node_ptr join = facade->nodes_of_actors(lane::a, {1, 2});
    run(10);
    EXPECT_FALSE(join->is_finished());
    run(12);
    EXPECT_TRUE(join->is_finished());
}

TEST_F(MotionHorizontal, SupportHoldsTheFollowersWhileItsTokenLives)
{
    const auto leader = add(1, {2, 2});
    const auto follower = add(2, {2, 4});
    drive(facade->connect({1, 2}));
    auto token = std::make_shared<int>(0);
    drive(facade->support(1, token, follower_pause::following));
    const D3DXVECTOR3 before = follower->position();
    drive(facade->run(1, {6, 2}, 0.05));
    EXPECT_EQ(follower->position(), before);
    token.reset();
    run(40);
    EXPECT_NEAR(std::hypot(follower->position().x - leader->position().x,
                           follower->position().z - leader->position().z),
                3.75f, 1e-2f);
}

float apart(const actor_t& a, const actor_t& b)
{
    return std::hypot(a.position().x - b.position().x, a.position().z - b.position().z);
}

TEST_F(MotionHorizontal, AFollowersOwnBlowBringsItBackBesideItsLeaderNotOntoIt)
{
    // The follower's unit stands in its leader's cell, and its blow steps out of that cell and
    // back; its leader's body would hide it there.
    const auto leader = add(1, {3, 3});
    const auto follower = add(2, {3, 5});
    drive(facade->connect({1, 2}));
    run(40);
    const D3DXVECTOR3 place = follower->position();
    ASSERT_NEAR(apart(*follower, *leader), 3.75f, 1e-3f);
    step_plan_t plan;
    plan.time_out = 0.1;
    plan.return_time = 0.4;
    plan.distance = 0.45f;
    const node_ptr blow = facade->step(2, horizontal_t{3, 3}, stratum::dir::east, plan);
    facade->driver_a()->push(blow);
    run(12);
    // Out in front of its leader, where the blow lands; the connection leaves it there.
    EXPECT_GT(follower->position().x, leader->position().x + 1.0f);
    drive(blow);
    EXPECT_NEAR(apart(*follower, *leader), 3.75f, 1e-2f);
    run(60);
    EXPECT_NEAR(follower->position().x, place.x, 1e-2f);
    EXPECT_NEAR(follower->position().z, place.z, 1e-2f);

    // Its place goes on moving with its leader.
    drive(facade->run(1, {5, 3}, 0.05));
    run(40);
    EXPECT_NEAR(apart(*follower, *leader), 3.75f, 1e-2f);
}

TEST_F(MotionHorizontal, AFollowersOtherMovesEndBesideItsLeaderNotOntoIt)
{
    // Each move takes the follower's unit to its leader's cell, where the leader's body would
    // hide it: an out-and-back move of its own, a hold on another actor that it lets go of, and a
    // move that carries it along with its leader.
    struct move_case_t {
        const char* name;
        std::function<std::vector<node_ptr>(const interface_t&, UNIT_ID, UNIT_ID, UNIT_ID)> moves;
    };
    const move_case_t cases[] = {
        {"out and back",
         [](const interface_t& face, UNIT_ID, UNIT_ID follower, UNIT_ID) {
             return std::vector<node_ptr>{
                 face.recipro(follower, {3, 3}, {3.9f, 3.0f}, 0.1, 0.1, 0.2)};
         }},
        {"a hold let go",
         [](const interface_t& face, UNIT_ID, UNIT_ID follower, UNIT_ID held) {
             const node_ptr hold = face.begin_hug(follower, held, false);
             hold->push(face.wait_time(0.3))
                 ->push(face.locate(follower, {3, 3}))
                 ->push(face.settle_actor(follower, stratum::dir::east))
                 ->push(face.end_hug(follower));
             return std::vector<node_ptr>{hold};
         }},
        {"carried along",
         [](const interface_t& face, UNIT_ID leader, UNIT_ID follower, UNIT_ID) {
             return std::vector<node_ptr>{
                 face.move2(follower, {5, 3}, stratum::dir::none, 0.3, false, 0.0f),
                 face.move2(leader, {5, 3}, stratum::dir::none, 0.3, false, 0.0f)};
         }},
        {"carried along, the leader first",
         [](const interface_t& face, UNIT_ID leader, UNIT_ID follower, UNIT_ID) {
             return std::vector<node_ptr>{
                 face.move2(leader, {5, 3}, stratum::dir::none, 0.3, false, 0.0f),
                 face.move2(follower, {5, 3}, stratum::dir::none, 0.3, false, 0.0f)};
         }},
    };
    UNIT_ID unit = 0;
    for (const move_case_t& test : cases) {
        SCOPED_TRACE(test.name);
        const UNIT_ID first = ++unit;
        const UNIT_ID second = ++unit;
        const UNIT_ID third = ++unit;
        const auto leader = add(first, {3, 3});
        const auto follower = add(second, {3, 5});
        add(third, {4, 3});
        drive(facade->connect({first, second}));
        run(40);
        ASSERT_NEAR(apart(*follower, *leader), 3.75f, 1e-3f);
        const D3DXVECTOR3 offset = follower->position() - leader->position();
        for (const node_ptr& move : test.moves(*facade, first, second, third))
            facade->driver_a()->push(move);
        run(60);
        EXPECT_NEAR(apart(*follower, *leader), 3.75f, 1e-2f);
        run(60);
        EXPECT_NEAR(follower->position().x - leader->position().x, offset.x, 1e-2f);
        EXPECT_NEAR(follower->position().z - leader->position().z, offset.z, 1e-2f);
    }
}

/// How far a body is drawn nearer the camera than it stands, in the world's units.
float pull_of(const actor_t& actor)
{
    const puppet::implement_t& body = *actor.puppet->impl;
    return body.height * body.base_scale * body.scale_y;
}

TEST_F(MotionHorizontal, AFollowerIsDrawnAsNearTheCameraAsItMayWhileItStaysBehindItsLeader)
{
    const auto leader = add(1, {2, 2});
    const auto follower = add(2, {2, 4});
    for (const auto& actor : {leader, follower})
        actor->puppet->impl->set_height(9.0f, 0.0f);
    drive(facade->connect({1, 2}));
    run();
    // Nearer by more than the 3.75 between them, the leader is never cut through; the follower
    // is still drawn far enough forward that the rock beside a corridor does not hide it.
    EXPECT_NEAR(pull_of(*follower), pull_of(*leader) - 4.0f, 1e-3f);

    // A leader drawn with little height leaves the follower nearly none.
    leader->puppet->impl->set_height(2.0f, 0.0f);
    run();
    EXPECT_FLOAT_EQ(follower->puppet->impl->height, 0.1f);
}

} // namespace
} // namespace pellmar::Interface::testing
