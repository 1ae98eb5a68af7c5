#include "logic_rig.h"

#include "battle/logic/area_geometry.h"
#include "battle/logic/targeting.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/valet_unit.h"
#include "data/info/skill_row.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using stratum::grid_rect_t;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

info::skillinf_t skill_row(std::int32_t range, std::int32_t area = 0)
{
    info::skillinf_t row{};
    row.id = 0x10000100;
    row.range_id = range;
    row.area_id = area;
    row.affects_opponents = true;
    return row;
}

class Targeting : public LogicTest {
protected:
    Targeting()
    {
        draw_floor({"#########", //
                    "#1111111#", //
                    "#1111111#", //
                    "#1111111#", //
                    "#1111111#", //
                    "#1111111#", //
                    "#1111111#", //
                    "#########"});
    }

    target_set_t targets(const info::skillinf_t& row, unit_t& user, stratum::dir_t facing,
                         bool fallback = false, rand_seed_t seed = {})
    {
        if (seed.kind == 0)
            seed.kind = row.area_id;
        return compute_targets(row, {}, row.widen, user, facing, fallback, false, false, seed);
    }
};

TEST_F(Targeting, TheCellAheadForEachFacing)
{
    const auto user = enter(row_id::fighter, {4, 4});
    std::vector<test_unit_ptr> around;
    for (stratum::dir_t facing = 0; facing < 8; ++facing)
        around.push_back(enter(row_id::fighter, user->position() + stratum::dir_offset(facing),
                               unit_flag::companion));
    const info::skillinf_t row = skill_row(shape::front);
    for (stratum::dir_t facing = 0; facing < 8; ++facing) {
        const target_set_t set = targets(row, *user, facing);
        const horizontal_t ahead = user->position() + stratum::dir_offset(facing);
        EXPECT_THAT(set.reach, ElementsAre(ahead)) << "facing " << facing;
        ASSERT_EQ(set.groups.size(), 1u) << "facing " << facing;
        EXPECT_EQ(set.groups[0].aim, grid_rect_t::square(ahead));
        EXPECT_THAT(set.groups[0].units, ElementsAre(around[facing]));
        EXPECT_FALSE(set.facing_free);
    }
}

TEST_F(Targeting, ALargeUserReachesFromItsWholeSide)
{
    const auto giant = enter(row_id::giant, {2, 2});
    const auto east = enter(row_id::fighter, {4, 3}, unit_flag::companion);
    const auto south = enter(row_id::fighter, {3, 4}, unit_flag::companion);
    const info::skillinf_t row = skill_row(shape::front);

    const target_set_t facing_east = targets(row, *giant, stratum::dir::east);
    EXPECT_THAT(facing_east.reach, ElementsAre(horizontal_t{4, 2}, horizontal_t{4, 3}));
    ASSERT_EQ(facing_east.groups.size(), 1u);
    EXPECT_THAT(facing_east.groups[0].units, ElementsAre(east));

    const target_set_t facing_south = targets(row, *giant, stratum::dir::south);
    EXPECT_THAT(facing_south.reach, ElementsAre(horizontal_t{2, 4}, horizontal_t{3, 4}));
    ASSERT_EQ(facing_south.groups.size(), 1u);
    EXPECT_THAT(facing_south.groups[0].units, ElementsAre(south));

    // Facing north-east it reaches only the corner beyond it; that cell lies on no straight line
    // from its origin, so only the full shape has it.
    EXPECT_THAT(targets(row, *giant, stratum::dir::north_east).reach, IsEmpty());
    info::skillinf_t full = row;
    full.player_range = true;
    EXPECT_THAT(targets(full, *giant, stratum::dir::north_east).reach,
                ElementsAre(horizontal_t{4, 1}));
}

TEST_F(Targeting, EveryUnitInReachIsAGroupOfItsOwn)
{
    const auto user = enter(row_id::fighter, {4, 4});
    const auto first = enter(row_id::fighter, {5, 5}, unit_flag::companion);
    const auto ally = enter(row_id::fighter, {3, 3});
    const auto second = enter(row_id::fighter, {3, 4}, unit_flag::companion);
    const auto third = enter(row_id::fighter, {4, 3}, unit_flag::companion);
    const auto beyond = enter(row_id::fighter, {6, 4}, unit_flag::companion);
    const target_set_t set = targets(skill_row(shape::ring), *user, stratum::dir::south);
    EXPECT_TRUE(set.facing_free);
    ASSERT_EQ(set.groups.size(), 3u);
    EXPECT_THAT(set.groups[0].units, ElementsAre(first));
    EXPECT_THAT(set.groups[1].units, ElementsAre(second));
    EXPECT_THAT(set.groups[2].units, ElementsAre(third));
    EXPECT_EQ(set.groups[2].aim, third->area());
}

TEST_F(Targeting, AnAreaShapeAroundEachAimOrAroundThePickedCell)
{
    const auto user = enter(row_id::fighter, {4, 4});
    const info::skillinf_t row = skill_row(shape::ring, shape::plus);
    EXPECT_THAT(targets(row, *user, stratum::dir::south).groups, IsEmpty());

    const target_set_t fallen_back = targets(row, *user, stratum::dir::south, true);
    ASSERT_EQ(fallen_back.groups.size(), 1u);
    const target_group_t& group = fallen_back.groups[0];
    EXPECT_THAT(group.units, IsEmpty());
    // One of the four nearest cells, with the plus laid around it.
    const horizontal_t aim = group.aim.first();
    EXPECT_EQ(area_distance(grid_rect_t::square(aim), user->area()), 1);
    EXPECT_TRUE(aim.x == 4 || aim.z == 4);
    EXPECT_THAT(group.cells, ElementsAre(aim + horizontal_t{0, -1}, aim + horizontal_t{-1, 0}, aim,
                                         aim + horizontal_t{1, 0}, aim + horizontal_t{0, 1}));

    // A unit at an aim: the group there takes in everyone under the plus.
    const auto hit = enter(row_id::fighter, {5, 4}, unit_flag::companion);
    const auto behind = enter(row_id::fighter, {6, 4}, unit_flag::companion);
    const target_set_t aimed = targets(row, *user, stratum::dir::south);
    ASSERT_EQ(aimed.groups.size(), 1u);
    EXPECT_EQ(aimed.groups[0].aim, hit->area());
    EXPECT_THAT(aimed.groups[0].units, ElementsAre(hit, behind));
}

TEST_F(Targeting, ARandomCellIsTheSameForTheSameSeed)
{
    const auto user = enter(row_id::fighter, {4, 4});
    const info::skillinf_t row = skill_row(shape::ring, range_id::random_cell);
    const rand_seed_t seed(range_id::random_cell, 0x123456789ABCDEFull);
    const target_set_t once = targets(row, *user, stratum::dir::south, false, seed);
    const target_set_t again = targets(row, *user, stratum::dir::south, false, seed);
    ASSERT_EQ(once.reach.size(), 1u);
    EXPECT_EQ(once.reach, again.reach);
    ASSERT_EQ(once.groups.size(), 1u);
    EXPECT_EQ(once.groups[0].aim, grid_rect_t::square(once.reach[0]));

    // Some other seed picks another of the eight cells.
    bool differs = false;
    for (std::uint64_t other = 1; other < 20 && !differs; ++other)
        differs = targets(row, *user, stratum::dir::south, false,
                          rand_seed_t(range_id::random_cell, other))
                      .reach != once.reach;
    EXPECT_TRUE(differs);
}

TEST_F(Targeting, TheWholeFloorIsOneGroupEvenWithNobodyOnIt)
{
    const auto user = enter(row_id::fighter, {4, 4});
    const target_set_t set = targets(skill_row(range_id::whole, range_id::whole), *user, 0);
    EXPECT_EQ(set.reach.size(), 42u);
    EXPECT_TRUE(set.facing_free);
    ASSERT_EQ(set.groups.size(), 1u);
    EXPECT_EQ(set.groups[0].cells.size(), 42u);
    EXPECT_THAT(set.groups[0].units, IsEmpty());
}

TEST_F(Targeting, TheBasicAttackIdTakesTheUsersKey)
{
    const auto user = enter(row_id::fighter, {4, 4});
    user->attack.key.id = shape::ring;
    const target_set_t set = targets(skill_row(range_id::basic_attack), *user, 0);
    EXPECT_EQ(set.reach.size(), 8u);
}

TEST_F(Targeting, CompanionCodesReachWhereTheCompanionsStand)
{
    const auto hero = enter(support::world::hero, {6, 5}, unit_flag::player);
    const auto left = add_companion({2, 2});
    const auto right = add_companion({4, 2});
    info::skillinf_t row = skill_row(range_id::companions, range_id::around_units);
    row.affects_opponents = false;
    row.affects_allies = true;

    // Both origins, and the 3 x 3 blocks around them: fifteen cells, not eighteen.
    const target_set_t set = targets(row, *hero, 0);
    EXPECT_TRUE(set.facing_free);
    ASSERT_EQ(set.groups.size(), 1u);
    EXPECT_EQ(set.groups[0].cells.size(), 15u);
    EXPECT_EQ(set.reach, set.groups[0].cells);
    EXPECT_THAT(set.groups[0].units, ElementsAre(unit_ptr(left), unit_ptr(right)));

    // Without an active player, the party's code gives the companions' cells alone.
    const target_set_t party = targets(skill_row(range_id::party), *hero, 0);
    EXPECT_THAT(party.reach, ElementsAre(horizontal_t{2, 2}, horizontal_t{4, 2}));
}

TEST_F(Targeting, ARandomUnitIsPickedAmongTheCellsThatUnitsCover)
{
    const auto user = enter(row_id::fighter, {4, 4});
    const auto rock = enter(row_id::rock, {5, 5}, unit_flag::companion);
    const auto ally = enter(row_id::fighter, {3, 3}, unit_flag::companion);
    const info::skillinf_t row = skill_row(shape::ring, range_id::random_unit);
    const target_set_t set =
        targets(row, *user, stratum::dir::south, false, rand_seed_t(range_id::random_unit, 77));
    // Only the real target's cell is left to draw from.
    EXPECT_THAT(set.reach, ElementsAre(horizontal_t{3, 3}));
    ASSERT_EQ(set.groups.size(), 1u);
    EXPECT_THAT(set.groups[0].units, ElementsAre(ally));
    (void)rock;
}

TEST_F(Targeting, PassivesReplaceTheRangeAndTheAreaOfTheirSkill)
{
    const auto user = enter(row_id::fighter, {4, 4});
    const auto ahead = enter(row_id::fighter, {4, 5}, unit_flag::companion);
    const auto beside = enter(row_id::fighter, {5, 4}, unit_flag::companion);
    const info::skillinf_t row = skill_row(shape::front);
    give(*user, {.kind = info::passive::skill_range, .subject = row.id + 1, .arg_a = shape::ring});
    EXPECT_EQ(targets(row, *user, stratum::dir::south).reach.size(), 1u);

    give(*user, {.kind = info::passive::skill_range, .subject = row.id, .arg_a = shape::ring});
    const target_set_t ring = targets(row, *user, stratum::dir::south);
    EXPECT_EQ(ring.reach.size(), 8u);
    EXPECT_EQ(ring.groups.size(), 2u);

    // The area becomes the plus: one group at each cell that has a unit on it, and with it what
    // the plus covers there.
    const auto behind = enter(row_id::fighter, {6, 4}, unit_flag::companion);
    give(*user,
         {.kind = info::passive::skill_area, .subject = row.id, .arg_a = shape::plus, .arg_b = 1});
    const target_set_t plus = targets(row, *user, stratum::dir::south);
    ASSERT_EQ(plus.groups.size(), 2u);
    EXPECT_EQ(plus.groups[0].aim, beside->area());
    EXPECT_THAT(plus.groups[0].units, ElementsAre(beside, behind));
    EXPECT_EQ(plus.groups[1].aim, ahead->area());
    EXPECT_THAT(plus.groups[1].units, ElementsAre(ahead));
}

TEST_F(Targeting, ACarrierAndWhatItCarriesAreHitAsOne)
{
    const auto user = enter(row_id::fighter, {4, 4});
    const auto holder = enter(row_id::fighter, {3, 4}, unit_flag::companion);
    const auto grabber = enter(row_id::fighter, {5, 4}, unit_flag::companion);
    const auto other = enter(row_id::fighter, {4, 3}, unit_flag::companion);
    unit::hug_link(*holder, *grabber);
    // The grabber is carried on the holder's cell.
    grabber->move_to(holder->position());
    const target_set_t set = targets(skill_row(shape::ring), *user, stratum::dir::south);
    ASSERT_EQ(set.groups.size(), 2u);
    EXPECT_EQ(set.groups[0].aim, holder->area());
    EXPECT_THAT(set.groups[0].units, ElementsAre(grabber, holder));
    EXPECT_THAT(set.groups[1].units, ElementsAre(other));
}

TEST_F(Targeting, TheCentreOfTheNamedFloorObjectsIsTheOnlyAim)
{
    const auto user = enter(row_id::fighter, {1, 1});
    info::skillinf_t row = skill_row(range_id::floor_objects, range_id::whole);
    const target_set_t none = targets(row, *user, 0);
    EXPECT_THAT(none.reach, IsEmpty());
    EXPECT_FALSE(none.facing_free);

    for (const horizontal_t cell : {horizontal_t{2, 2}, horizontal_t{5, 2}})
        system->lowers.insert(std::make_shared<lower_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::stone), cell)));
    give(*user, {.kind = info::passive::centre_objects,
                 .subject = row.id,
                 .arg_a = row_id::stone,
                 .arg_b = 1});
    const target_set_t set = targets(row, *user, 0);
    EXPECT_THAT(set.reach, ElementsAre(horizontal_t{4, 2}));
    EXPECT_TRUE(set.facing_free);
}

class TargetingInCorridors : public LogicTest {
protected:
    TargetingInCorridors()
    {
        draw_floor({"#######", "###.###", "###.###", "###x###", "###.###", "###.###", "###.###",
                    "#######"});
    }
};

TEST_F(TargetingInCorridors, TheNearestUnitBeforeTheWallDecidesTheAim)
{
    const auto user = enter(row_id::fighter, {3, 6});
    const auto near = enter(row_id::fighter, {3, 4}, unit_flag::companion);
    enter(row_id::fighter, {3, 1}, unit_flag::companion);
    const target_set_t set = compute_targets(skill_row(shape::line), {}, false, *user,
                                             stratum::dir::north, false, false, false, {});
    EXPECT_TRUE(set.nearest_first);
    EXPECT_THAT(set.reach, ElementsAre(horizontal_t{3, 3}, horizontal_t{3, 4}, horizontal_t{3, 5}));
    ASSERT_EQ(set.groups.size(), 1u);
    EXPECT_THAT(set.groups[0].units, ElementsAre(near));
    EXPECT_EQ(set.groups[0].aim, near->area());
}

TEST_F(TargetingInCorridors, AnAimSettledOnTheNearestUnitKeepsTheRowsOwnArea)
{
    const auto user = enter(row_id::fighter, {3, 6});
    const auto near = enter(row_id::fighter, {3, 4}, unit_flag::companion);
    const info::skillinf_t row = skill_row(shape::line);
    const auto aim = [&] {
        return compute_targets(row, {}, false, *user, stratum::dir::north, false, false, false,
                               {});
    };
    const target_set_t plain = aim();
    give(*user,
         {.kind = info::passive::skill_area, .subject = row.id, .arg_a = shape::plus, .arg_b = 1});
    const target_set_t with_passive = aim();
    ASSERT_EQ(with_passive.groups.size(), 1u);
    EXPECT_EQ(with_passive.groups[0].aim, grid_rect_t::square({3, 4}));
    EXPECT_EQ(with_passive.groups[0].cells, plain.groups[0].cells);
    EXPECT_THAT(with_passive.groups[0].units, ElementsAre(near));
}

TEST_F(TargetingInCorridors, ALineEndStopsBeforeTheFirstCellThatCannotBeWalked)
{
    const auto user = enter(row_id::fighter, {3, 6});
    const target_set_t set = compute_targets(skill_row(shape::far_line, shape::plus), {}, false,
                                             *user, stratum::dir::north, true, false, false, {});
    EXPECT_TRUE(set.reach_end);
    EXPECT_THAT(set.reach, ElementsAre(horizontal_t{3, 4}));
    ASSERT_EQ(set.groups.size(), 1u);
    EXPECT_EQ(set.groups[0].aim, grid_rect_t::square({3, 4}));
}

} // namespace
} // namespace pellmar::battle::logic::testing
