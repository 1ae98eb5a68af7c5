#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/warp_action.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_record.h"
#include "battle/logic/summons.h"
#include "battle/unit/hug.h"
#include "data/info/tables.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class WarpActionTest : public ActionTest {
protected:
    static info::skillinf_t warp_row(std::int32_t destination)
    {
        info::skillinf_t row = effect_row(action_type::warp);
        row.params[0] = 0;
        row.params[1] = destination;
        row.hit_tested = true;
        return row;
    }
};

TEST_F(WarpActionTest, ALoneEnemyGoesToAFreeCellNearby)
{
    const auto player = add_player({1, 1});
    const auto enemy = add_enemy({5, 3});
    use_t use(player, warp_row(0));
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_NE(enemy->position(), (horizontal_t{5, 3}));
    EXPECT_LE(std::abs(enemy->position().x - 5), 3);
    EXPECT_LE(std::abs(enemy->position().z - 3), 3);
    EXPECT_EQ(use.subject(*enemy).shown_area, enemy->area());
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);
    // Its marker hides until the presentation lets go of the token.
    const auto hides = std::ranges::count_if(use.presentation.suborders, [](const auto& s) {
        return dynamic_cast<const act::hide_marker_t*>(s.get()) != nullptr;
    });
    EXPECT_EQ(hides, 1);
    ASSERT_FALSE(system->queues.arrivals.empty());
    EXPECT_EQ(system->queues.arrivals.back().lock(), unit_ptr(enemy));
}

TEST_F(WarpActionTest, OnlyTheFarTrapsRemainCandidates)
{
    const auto player = add_player({1, 1});
    const auto enemy = add_enemy({1, 5});
    add_trap({2, 5}, row_id::portal);
    add_trap({8, 1}, row_id::portal);
    use_t use(player, warp_row(2));
    use.target(enemy);
    use.run();
    EXPECT_EQ(enemy->position(), (horizontal_t{8, 1}));
}

TEST_F(WarpActionTest, TheDrawPicksAmongTheFarTrapsInTheOrderThatTheFilterLeaves)
{
    const auto player = add_player({1, 1});
    const auto enemy = add_enemy({1, 5});
    // In the order of their cells: one 4 cells away, then two 7 cells away.
    add_trap({3, 1}, row_id::portal);
    add_trap({8, 1}, row_id::portal);
    add_trap({8, 5}, row_id::portal);
    // The near trap swaps places with the last far one: the two far ones are drawn from as
    // {(8, 5), (8, 1)}.
    xorshift32_t draw = data::dungeon_state().streams[static_cast<std::size_t>(data::stream::warp)];
    const horizontal_t expected = draw.next() % 2 == 0 ? horizontal_t{8, 5} : horizontal_t{8, 1};
    use_t use(player, warp_row(2));
    use.target(enemy);
    use.run();
    EXPECT_EQ(enemy->position(), expected);
}

TEST_F(WarpActionTest, ATargetInShelterStays)
{
    const auto player = add_player({1, 1});
    const auto enemy = add_enemy({4, 4});
    add_trap({4, 4}, row_id::shelter);
    add_trap({8, 1}, row_id::portal);
    use_t use(player, warp_row(2));
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{false});
    EXPECT_EQ(enemy->position(), (horizontal_t{4, 4}));
}

TEST_F(WarpActionTest, TheWholePartyComesAlong)
{
    const auto enemy = add_enemy({8, 5});
    const auto player = add_player({1, 1});
    const auto companion = add_companion({2, 1});
    add_trap({8, 1}, row_id::portal);
    use_t use(enemy, warp_row(2));
    use.target(player);
    EXPECT_EQ(use.run(), (std::vector<bool>{true, true}));
    ASSERT_EQ(use.targets.size(), 2u);
    EXPECT_EQ(use.targets[1]->unit, unit_ptr(companion));
    EXPECT_EQ(player->position(), (horizontal_t{8, 1}));
    EXPECT_TRUE(areas_adjacent(companion->area(), player->area()));
    // The companion follows without a line of its own.
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);
}

// The party is put in its order only when the warp gathers some of it: targets that already
// hold all of it keep the order in which they were aimed at.
TEST_F(WarpActionTest, APartyAlreadyAllAimedAtKeepsItsOrder)
{
    const auto enemy = add_enemy({8, 5});
    const auto player = add_player({1, 1});
    const auto companion = add_companion({2, 1});
    add_trap({8, 1}, row_id::portal);
    use_t use(enemy, warp_row(2));
    use.target(companion);
    use.target(player);
    use.run();
    ASSERT_EQ(use.targets.size(), 2u);
    EXPECT_EQ(use.targets[0]->unit, unit_ptr(companion));
    EXPECT_EQ(use.targets[1]->unit, unit_ptr(player));
}

TEST_F(WarpActionTest, ThePlayerOnItsOwnDestinationLooksUnderfootAgain)
{
    const auto enemy = add_enemy({8, 5});
    const auto player = add_player({8, 1});
    add_trap({8, 1}, row_id::portal);
    system->floor_info.settled_cell = 9;
    use_t use(enemy, warp_row(2));
    use.target(player);
    use.run();
    EXPECT_EQ(player->position(), (horizontal_t{8, 1}));
    EXPECT_EQ(system->floor_info.settled_cell, stratum::no_grid);
    EXPECT_EQ(player->get_pc().dormant_traps.size(), 1u);
}

TEST_F(WarpActionTest, AWarpEndsTheHoldRoundTheTarget)
{
    const auto player = add_player({1, 1});
    const auto enemy = add_enemy({4, 3});
    const auto grabber = add_enemy({4, 3});
    unit::hug_link(*enemy, *grabber);
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::hold), 5);
    use_t use(player, warp_row(0));
    use.target(grabber);
    use.run();
    EXPECT_FALSE(enemy->has_condition(condition_id::hold));
    EXPECT_FALSE(enemy->is_in_hold());
    EXPECT_FALSE(grabber->is_in_hold());
}

TEST_F(WarpActionTest, ThePartyIsNotWarpedAwayWhileOneOfItRages)
{
    const auto player = add_player({1, 1});
    const auto companion = add_companion({2, 1});
    const auto enemy = add_enemy({5, 3});
    const info::skillinf_t row = warp_row(0);
    EXPECT_EQ(warp_worth(*companion, *enemy, row), worth::useful);
    EXPECT_EQ(warp_worth(*enemy, *companion, row), worth::useful);
    EXPECT_EQ(warp_worth(*player, *companion, row), worth::useless);
    companion->conditions_for_change().add(*info::find_conditioninf(condition_id::frenzy), 5);
    EXPECT_EQ(warp_worth(*companion, *enemy, row), worth::useless);
    EXPECT_EQ(warp_worth(*enemy, *companion, row), worth::useful);
}

// The rage is looked for in every companion that the party still lists, as the other queries
// of the party's moods do: one that has fallen and is still listed counts.
TEST_F(WarpActionTest, AListedCompanionThatRagesKeepsThePartyFromWarpingWhateverItsHitPoints)
{
    add_player({1, 1});
    const auto companion = add_companion({2, 1});
    const auto fallen = add_companion({2, 2});
    const auto enemy = add_enemy({5, 3});
    const info::skillinf_t row = warp_row(0);
    fallen->conditions_for_change().add(*info::find_conditioninf(condition_id::frenzy), 5);
    fallen->set_hp(0.0);
    EXPECT_EQ(any_unit_with_conditions(*system), true);
    EXPECT_EQ(warp_worth(*companion, *enemy, row), worth::useless);
}

} // namespace
} // namespace pellmar::battle::logic::testing
