#include "battle/interface/motion/followers.h"
#include "battle/interface/motion/hug.h"
#include "battle/interface/implement.h"
#include "battle/stratum/floor_model.h"
#include "battle/stratum/grid.h"
#include "battle/stratum/drawn_floor.h"
#include "motion_rig.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace pellmar::Interface::testing {
namespace {

class MotionCarry : public MotionTest {
protected:
    /// A frame that is also drawn, as far as the render nodes go.
    void frame(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            run();
            stage->renderers.render({testing::frame});
        }
    }

    static float ground_distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
    {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
};

/// The square that the grid's point (x, z) lies in.
horizontal_t cell_of(float x, float z)
{
    return horizontal_t{static_cast<std::int32_t>(std::lround(x)),
                        static_cast<std::int32_t>(std::lround(z))};
}

horizontal_t cell_of(stratum::grid_point_t at)
{
    return cell_of(at.x, at.z);
}

TEST_F(MotionCarry, AQuickHugHoldsTheBodyBesideTheCarrierAndADropPutsItBack)
{
    const auto carrier = add(1, {3, 3});
    const auto carried = add(2, {3, 6});
    facade->driver_a()->push(facade->begin_hug(2, 1, true));
    frame();
    ASSERT_TRUE(carried->is_carried());
    const D3DXVECTOR3 held = carried->puppet->impl->position;
    EXPECT_LT(ground_distance(held, carrier->center()), 4.0f);
    EXPECT_GT(held.y, 0.0f);
    EXPECT_EQ(carried->shown_point(), held);
    // The rules' place of neither actor changes.
    EXPECT_EQ(carried->position(), cell_point({3, 6}));

    const std::weak_ptr<actor_t::hug_t> hug = carried->current_hug;
    facade->driver_a()->push(facade->begin_hug(2, 1, false));
    frame();
    EXPECT_EQ(carried->current_hug.lock(), hug.lock());

    facade->driver_a()->push(facade->end_hug(2));
    frame(9);
    // Halfway down it is well above the straight way.
    EXPECT_GT(carried->puppet->impl->position.y, 2.0f);
    frame(12);
    EXPECT_TRUE(hug.expired());
    EXPECT_EQ(carried->puppet->impl->position, carried->center());
    EXPECT_EQ(carried->shown_point(), carried->center());
}

TEST_F(MotionCarry, ANewCarrierTakesOverAtOnceAndAGoneActorEndsTheHug)
{
    add(1, {3, 3});
    add(3, {7, 3});
    std::shared_ptr<actor_t> carried = add(2, {3, 6});
    facade->driver_a()->push(facade->begin_hug(2, 1, true));
    frame();
    const std::weak_ptr<actor_t::hug_t> first = carried->current_hug;
    facade->driver_a()->push(facade->begin_hug_now(2, 3));
    frame();
    EXPECT_TRUE(first.expired());
    const std::weak_ptr<actor_t::hug_t> second = carried->current_hug;
    EXPECT_FALSE(second.expired());
    carried.reset();
    facade->driver_a()->push(facade->erase_actor(2));
    frame(30);
    EXPECT_TRUE(second.expired());
}

TEST_F(MotionCarry, AFollowerClingingToAFoeThatFallsDropsBackBesideItsLeaderAndFollowsAgain)
{
    // The follower holds on to a foe beside its leader; the foe falls and its actor is erased
    // while the hold lasts, with nobody left to end it.
    const auto leader = add(1, {3, 3});
    const auto follower = add(2, {3, 5});
    add(3, {4, 3});
    facade->driver_a()->push(facade->connect({1, 2}));
    frame(40);
    facade->driver_a()->push(facade->begin_hug(2, 3, false));
    frame(30);
    ASSERT_TRUE(follower->is_carried());
    const std::weak_ptr<actor_t::hug_t> hug = follower->current_hug;
    facade->driver_a()->push(facade->erase_actor(3));
    frame(30);
    EXPECT_TRUE(hug.expired());
    const auto drawn_apart = [&] {
        return ground_distance(follower->puppet->impl->position, leader->position());
    };
    EXPECT_NEAR(drawn_apart(), 3.75f, 1e-2f);
    EXPECT_EQ(follower->shown_point(), follower->center());

    // And its body goes along with its leader again.
    drive(facade->run(1, {9, 3}, 0.05));
    frame(30);
    EXPECT_NEAR(drawn_apart(), 3.75f, 1e-2f);
}

TEST_F(MotionCarry, AFollowerStandsBehindItsLeaderAndGoesWithIt)
{
    const auto leader = add(1, {3, 3});
    const auto follower = add(2, {6, 6});
    leader->set_yaw(0.0f, true);
    facade->driver_a()->push(facade->connect({1, 2}));
    frame();
    const D3DXVECTOR3 place{3.75f * std::sin(2.373648f), 0.0f, 3.75f * std::cos(2.373648f)};
    const D3DXVECTOR3 expected = leader->position() + place;
    EXPECT_NEAR(follower->position().x, expected.x, 1e-4f);
    EXPECT_NEAR(follower->position().z, expected.z, 1e-4f);
    EXPECT_EQ(follower->yaw(), leader->yaw());

    drive(facade->run(1, {5, 3}, 0.1));
    frame();
    EXPECT_NEAR(follower->position().x, leader->position().x + place.x, 1e-3f);

    const connection_t newest = newest_connection();
    EXPECT_EQ(newest.follower, 2);
    EXPECT_EQ(newest.leader, 1);
    EXPECT_EQ(newest.follower_look, plain_look);

    // Drawn as if it had hardly any height, so that it keeps behind its leader; only while it
    // follows.
    EXPECT_FLOAT_EQ(follower->puppet->impl->height, 0.1f);
    follower->bogey_link.reset();
    frame();
    EXPECT_EQ(follower->puppet->impl->height, 0.0f);
}

TEST_F(MotionCarry, AFollowerInAWayOneSquareWideStandsOnItsGroundWhereverItsLeaderFaces)
{
    // A way one square wide from north to south, rock on either side.
    ASSERT_TRUE(stage->floor.build_plain_floor({1, 8}));
    const stratum::implement_t* floor = implement().floor();
    ASSERT_NE(floor, nullptr);
    const horizontal_t cell{2, 5};
    const auto ground_under = [&](const D3DXVECTOR3& point) {
        return !floor->cell(cell_of(stratum::world_to_grid(point))).is_rock();
    };
    for (int direction = 0; direction < 8; ++direction) {
        const float yaw = static_cast<float>(direction) * std::numbers::pi_v<float> / 4.0f;
        const polar_offset_t place = follower_place_on(floor, cell, yaw);
        EXPECT_TRUE(ground_under(stratum::grid_to_world(cell) + place.point()))
            << "facing " << direction;
        // Facing along the way or across it, it stands a whole square from the leader, not three
        // quarters inside the leader's own square.
        if (direction % 2 == 0) {
            EXPECT_NEAR(place.distance, stratum::cell_size, 1e-6f) << "facing " << direction;
        }
    }

    const auto leader = add(1, cell);
    const auto follower = add(2, {2, 8});
    leader->set_yaw(0.0f, true);
    facade->driver_a()->push(facade->connect({1, 2}));
    frame();
    EXPECT_TRUE(ground_under(follower->position()));
    // Turned in place, the leader keeps the follower on the ground too.
    leader->set_yaw(std::numbers::pi_v<float> / 2.0f, true);
    frame(30);
    EXPECT_TRUE(ground_under(follower->position()));
}

// In a way one square wide, a friend who walks behind the leader stands on the one cell of ground
// behind; the follower is not drawn inside that friend, nor inside the rock, whichever way along
// the way the leader faces.
TEST_F(MotionCarry, AFollowerInAWayOneSquareWideIsNotDrawnInsideTheOneWhoWalksBehind)
{
    ASSERT_TRUE(stage->floor.build_plain_floor({1, 8}));
    const stratum::implement_t* floor = implement().floor();
    ASSERT_NE(floor, nullptr);
    const horizontal_t cell{2, 5};
    const auto cell_under = [](const D3DXVECTOR3& point) {
        return cell_of(stratum::world_to_grid(point));
    };
    const auto leader = add(1, cell);
    const auto follower = add(2, {2, 8});
    const auto behind = add(3, {2, 2});
    facade->driver_a()->push(facade->connect({1, 2}));
    for (const float yaw : {0.0f, std::numbers::pi_v<float>}) {
        // Where the follower stands with nobody behind.
        behind->set_position(stratum::grid_to_world({2, 2}));
        const horizontal_t free_place =
            cell_under(stratum::grid_to_world(cell) + follower_place_on(floor, cell, yaw).point());
        ASSERT_NE(free_place, cell);
        behind->set_position(stratum::grid_to_world(free_place));
        leader->set_yaw(yaw, true);
        leader->set_position(stratum::grid_to_world(cell) + D3DXVECTOR3{0.0f, 0.0f, 0.01f});
        frame();
        leader->set_position(stratum::grid_to_world(cell));
        frame(30);
        const horizontal_t drawn = cell_under(follower->position());
        EXPECT_NE(drawn, free_place) << "facing " << yaw;
        EXPECT_FALSE(floor->cell(drawn).is_rock()) << "facing " << yaw;
    }
}

// Every place beside the leader taken, by a friend behind and a foe ahead in a way one square wide,
// or by a friend behind and a foe beside at a bend: the follower keeps close behind its leader in
// the leader's own square, not on someone else's square and not ahead of the leader.
TEST_F(MotionCarry, AFollowerWithEveryPlaceTakenKeepsCloseBehindItsLeader)
{
    ASSERT_TRUE(stage->floor.create_model([] {
        return stratum::testing::drawn_floor({"#######", "#.....#", "#.#####", "#.#####", "#.#####",
                                              "#######"},
                                             {});
    }));
    const stratum::implement_t* floor = implement().floor();
    struct case_t {
        const char* name;
        horizontal_t leader;
        horizontal_t behind; ///< The square the leader came from.
        std::vector<horizontal_t> taken;
    };
    const case_t cases[] = {
        {"friend behind, foe ahead", {1, 3}, {1, 2}, {{1, 2}, {1, 4}}},
        {"friend behind, foe ahead, the other way", {1, 3}, {1, 4}, {{1, 4}, {1, 2}}},
        {"at the bend, friend behind and foe beside", {1, 1}, {1, 2}, {{1, 2}, {2, 1}}},
    };
    for (const case_t& c : cases) {
        const D3DXVECTOR3 centre = stratum::grid_to_world(c.leader);
        const D3DXVECTOR3 back = stratum::grid_to_world(c.behind) - centre;
        const float yaw = std::atan2(-back.x, -back.z);
        const auto held = [&](stratum::grid_point_t at) {
            for (const horizontal_t cell : c.taken)
                if (std::abs(at.x - static_cast<float>(cell.x)) < 0.75f &&
                    std::abs(at.z - static_cast<float>(cell.z)) < 0.75f)
                    return true;
            return false;
        };
        const D3DXVECTOR3 offset = follower_place_on(floor, c.leader, yaw, held).point();
        EXPECT_EQ(cell_of(stratum::world_to_grid(centre + offset)), c.leader) << c.name;
        EXPECT_GT(offset.x * back.x + offset.z * back.z, 0.0f) << c.name << ": behind the leader";
    }
}

// In a way one square wide the follower walks behind its leader, as a player expects, and never on
// the square that the leader's way goes on to: with a friend walking behind, along the way and at a
// bend, it keeps close behind the leader in the leader's own square. With nobody behind it stands
// on the square the leader came from.
TEST_F(MotionCarry, InAWayOneSquareWideAFollowerNeverWalksAheadOfItsLeader)
{
    ASSERT_TRUE(stage->floor.create_model([] {
        // A way round a corner at (1, 1) and down, and a step in it from (3, 1) to (3, 2), where
        // the square across the step's corner has ground too.
        return stratum::testing::drawn_floor({"########", "#...####", "#.#....#", "#.######",
                                              "#.######", "########"},
                                             {});
    }));
    const stratum::implement_t* floor = implement().floor();
    struct case_t {
        const char* name;
        horizontal_t leader;
        horizontal_t behind; ///< The square the leader came from.
        bool friend_behind;
        horizontal_t expected; ///< The square the follower is drawn in.
    };
    const case_t cases[] = {
        {"along the way, a friend behind", {5, 2}, {6, 2}, true, {5, 2}},
        {"along the way, the other way", {1, 3}, {1, 4}, true, {1, 3}},
        {"into the bend, a friend behind", {1, 1}, {2, 1}, true, {1, 1}},
        {"into the bend from below, a friend behind", {1, 1}, {1, 2}, true, {1, 1}},
        {"onto the step, a friend behind", {3, 2}, {4, 2}, true, {3, 2}},
        {"onto the step the other way, a friend behind", {3, 1}, {2, 1}, true, {3, 1}},
        {"along the way, nobody behind", {5, 2}, {6, 2}, false, {6, 2}},
        {"into the bend, nobody behind", {1, 1}, {2, 1}, false, {2, 1}},
    };
    for (const case_t& c : cases) {
        const D3DXVECTOR3 centre = stratum::grid_to_world(c.leader);
        const D3DXVECTOR3 back = stratum::grid_to_world(c.behind) - centre;
        const float yaw = std::atan2(-back.x, -back.z);
        const auto held = [&](stratum::grid_point_t at) {
            return c.friend_behind && std::abs(at.x - static_cast<float>(c.behind.x)) < 0.75f &&
                   std::abs(at.z - static_cast<float>(c.behind.z)) < 0.75f;
        };
        const D3DXVECTOR3 offset = follower_place_on(floor, c.leader, yaw, held).point();
        EXPECT_EQ(cell_of(stratum::world_to_grid(centre + offset)), c.expected) << c.name;
        EXPECT_GT(offset.x * back.x + offset.z * back.z, 0.0f) << c.name << ": behind the leader";
    }
}

TEST_F(MotionCarry, OnOpenGroundAFollowerTakesThePlaceBehindItsLeadersLeft)
{
    ASSERT_TRUE(stage->floor.build_plain_floor({8, 8}));
    for (int direction = 0; direction < 8; ++direction) {
        const float yaw = static_cast<float>(direction) * std::numbers::pi_v<float> / 4.0f;
        EXPECT_EQ(follower_place_on(implement().floor(), {5, 5}, yaw), follower_place(yaw));
        // Where someone stands there, a boulder or a foe, it takes the mirror place instead.
        const D3DXVECTOR3 usual = stratum::grid_to_world({5, 5}) + follower_place(yaw).point();
        const horizontal_t taken = cell_of(stratum::world_to_grid(usual));
        const polar_offset_t place =
            follower_place_on(implement().floor(), {5, 5}, yaw, [&](stratum::grid_point_t point) {
                return cell_of(point) == taken;
            });
        EXPECT_NEAR(place.yaw, yaw - 2.373648f, 1e-5f) << "facing " << direction;
    }
}

// Beside the mouth of a corridor one square wide, the place behind the leader's left lies in the
// corridor's square but close to its corner, with the rock under half the follower's figure: it
// takes a place with floor all round it instead, however the leader faces.
TEST_F(MotionCarry, BesideTheMouthOfACorridorAFollowerStandsWithFloorAllRoundIt)
{
    ASSERT_TRUE(stage->floor.create_model([] {
        return stratum::testing::drawn_floor({"##########", "#####0000#", "#....0000#",
                                              "#####0000#", "#####0000#", "##########"},
                                             {});
    }));
    const stratum::implement_t* floor = implement().floor();
    const auto room_round = [floor](const D3DXVECTOR3& point) {
        const stratum::grid_point_t at = stratum::world_to_grid(point);
        for (const float dx : {-0.25f, 0.25f})
            for (const float dz : {-0.25f, 0.25f})
                if (floor->cell(cell_of(at.x + dx, at.z + dz)).is_rock())
                    return false;
        return true;
    };
    // Both squares beside the corridor's mouth, in the room's first column.
    for (const horizontal_t cell : {horizontal_t{5, 1}, horizontal_t{5, 3}}) {
        for (int direction = 0; direction < 8; ++direction) {
            const float yaw = static_cast<float>(direction) * std::numbers::pi_v<float> / 4.0f;
            const polar_offset_t place = follower_place_on(floor, cell, yaw);
            EXPECT_TRUE(room_round(stratum::grid_to_world(cell) + place.point()))
                << "at " << cell.x << "," << cell.z << " facing " << direction;
        }
    }
}

// Another figure is never drawn on the follower: not one that stands beside the leader, next to
// the follower's place, nor one that steps into the place after the follower stood there, nor one
// on the place beside a leader that the follower newly goes with.
TEST_F(MotionCarry, AFollowerKeepsClearOfEveryOtherFigure)
{
    ASSERT_TRUE(stage->floor.build_plain_floor({9, 9}));
    const horizontal_t cell{5, 5};
    // Drawn apart: more than three quarters of a square apart along one of the grid's lines.
    const auto apart = [](const actor_t& a, const actor_t& b) {
        const stratum::grid_point_t p = stratum::world_to_grid(a.position());
        const stratum::grid_point_t q = stratum::world_to_grid(b.position());
        return std::max(std::abs(p.x - q.x), std::abs(p.z - q.z)) >= 0.75f - 1e-3f;
    };
    const auto leader = add(1, cell);
    const auto follower = add(2, {1, 1});
    const auto other = add(3, {8, 8});
    leader->set_yaw(0.0f, true);
    facade->driver_a()->push(facade->connect({1, 2}));
    frame(30);
    ASSERT_TRUE(apart(*follower, *other));

    // One that steps into the follower's place while the two stand still.
    other->set_position(follower->position());
    frame(30);
    EXPECT_TRUE(apart(*follower, *other)) << "stepped into the place";

    // One that stands in any square round the leader, however the leader faces.
    for (int direction = 0; direction < 8; ++direction) {
        leader->set_yaw(static_cast<float>(direction) * std::numbers::pi_v<float> / 4.0f, true);
        for (const horizontal_t side : {horizontal_t{1, 0}, horizontal_t{-1, 0}, horizontal_t{0, 1},
                                        horizontal_t{0, -1}, horizontal_t{1, 1},
                                        horizontal_t{-1, -1}, horizontal_t{1, -1},
                                        horizontal_t{-1, 1}}) {
            other->set_position(stratum::grid_to_world({cell.x + side.x, cell.z + side.z}));
            frame(30);
            EXPECT_TRUE(apart(*follower, *other))
                << "facing " << direction << ", beside at " << side.x << "," << side.z;
        }
    }

    // A new leader, with the figure on the place beside it.
    const auto second = add(4, {2, 5});
    second->set_yaw(0.0f, true);
    other->set_position(stratum::grid_to_world({2, 5}) + follower_place(0.0f).point());
    facade->driver_a()->push(facade->connect({4, 2}));
    frame(30);
    EXPECT_TRUE(apart(*follower, *other)) << "with the new leader";
}

TEST_F(MotionCarry, APausedFollowerStaysAndEasesBackWhenLetGo)
{
    const auto leader = add(1, {3, 3});
    const auto follower = add(2, {6, 6});
    EXPECT_EQ(leader->pause_followers(), nullptr);
    leader->follow(*follower); // Connecting again replaces the old link.
    follower->bogey_link.reset();
    facade->driver_a()->push(facade->connect({1, 2}));
    frame();
    const D3DXVECTOR3 before = follower->position();
    std::shared_ptr<int> pause = leader->pause_followers();
    ASSERT_NE(pause, nullptr);
    drive(facade->run(1, {7, 3}, 0.05));
    frame(2);
    EXPECT_EQ(follower->position(), before);
    pause.reset();
    frame();
    const float gap = ground_distance(follower->position(), leader->position());
    EXPECT_GT(gap, 3.76f);
    frame(60);
    EXPECT_NEAR(ground_distance(follower->position(), leader->position()), 3.75f, 1e-2f);
}

TEST_F(MotionCarry, AFollowerTurnsItsImageAsItsLeaderDoesWhileItFollows)
{
    const auto leader = add(1, {3, 3});
    const auto follower = add(2, {6, 6});
    const auto mirrored = [](const actor_t& actor) { return actor.puppet->body().mirror_request; };
    leader->puppet->set_mirror(true);
    facade->driver_a()->push(facade->connect({1, 2}));
    frame();
    EXPECT_TRUE(mirrored(*follower)) << "taken up when connected";

    leader->puppet->set_mirror(false);
    frame();
    EXPECT_FALSE(mirrored(*follower));

    std::shared_ptr<int> pause = leader->pause_followers();
    leader->puppet->set_mirror(true);
    frame();
    EXPECT_FALSE(mirrored(*follower)) << "not while it is held in place";
    pause.reset();
    frame();
    EXPECT_TRUE(mirrored(*follower));
}

TEST_F(MotionCarry, AnActorListedTwiceDoesNotFollowItself)
{
    const auto leader = add(1, {3, 3});
    facade->driver_a()->push(facade->connect({1, 1}));
    frame(10);
    EXPECT_EQ(leader->position(), cell_point({3, 3}));
    EXPECT_EQ(leader->bogey_link, nullptr);
}

TEST_F(MotionCarry, AGoneFollowerIsNoLongerTheNewestConnection)
{
    add(1, {3, 3});
    add(2, {6, 6});
    facade->driver_a()->push(facade->connect({1, 2}));
    frame();
    facade->driver_a()->push(facade->erase_actor(2));
    frame();
    EXPECT_EQ(newest_connection().follower, 0);
    // A group whose first unit has no actor connects nobody.
    facade->driver_a()->push(facade->connect({9, 1}));
    frame();
    EXPECT_EQ(newest_connection().leader, 0);
}

TEST_F(MotionCarry, BesideACellIsTheFollowersPlace)
{
    const grid_point_t beside = beside_cell(stratum::dir::north, {4, 4});
    const D3DXVECTOR3 world = stratum::grid_to_world({4, 4});
    const D3DXVECTOR3 back = stratum::float_grid_to_world(beside);
    EXPECT_NEAR(back.x - world.x, 3.75f * std::sin(2.373648f), 1e-3f);
    EXPECT_NEAR(back.z - world.z, 3.75f * std::cos(2.373648f), 1e-3f);
    EXPECT_TRUE(std::isnan(beside_cell(8, {4, 4}).x));
}

TEST_F(MotionCarry, TearingDownWhileCarryingAndFollowingIsClean)
{
    add(1, {3, 3});
    add(2, {6, 6});
    add(3, {1, 6});
    facade->driver_a()->push(facade->connect({1, 2}));
    facade->driver_a()->push(facade->begin_hug(3, 1, false));
    facade->driver_a()->push(facade->run(1, {8, 3}, 0.2));
    frame(4);
}

} // namespace
} // namespace pellmar::Interface::testing
