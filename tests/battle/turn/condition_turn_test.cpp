#include "turn_rig.h"

#include "battle/state/general_state.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/advance_conditions.h"
#include "battle/unit/creation.h"
#include "battle/unit/lower.h"

namespace pellmar::battle::turn_testing {
namespace {

using ConditionTurnTest = TurnTest;

struct tick_case_t {
    const char* name;
    std::int32_t row;
    std::vector<std::int32_t> conditions; ///< The first is watched, the rest come with it.
    double turns;
    bool ends;
    double left; ///< When it does not end.
};

TEST_F(ConditionTurnTest, ConditionsRunDownByTheirSpeed)
{
    const tick_case_t cases[] = {
        {"at 0 it ends", row_id::fighter, {condition::plain}, 0.0, true, 0},
        {"at 0.95 it lasts a turn more", row_id::fighter, {condition::plain}, 0.95, false, -0.05},
        {"speed 1 takes exactly 1", row_id::fighter, {condition::plain}, 3.0, false, 2.0},
        {"speed 2.5 ends 2 at once", turn_row::quick_ticker, {condition::plain}, 2.0, true, 0},
        {"haste halves", row_id::fighter, {condition::plain, condition::haste}, 1.0, false, 0.5},
        {"but not sleep", row_id::fighter, {condition::sleep, condition::haste}, 1.0, false, 0.0},
        {"some never run down", row_id::fighter, {condition::lasting}, 0.0, false, 0.0},
    };
    for (const tick_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        const enemy_ptr enemy = add_enemy(c.row, {4, 2});
        for (const std::int32_t id : c.conditions)
            put_on(*enemy, id, c.turns);
        const std::vector<std::int32_t> before = enemy->collect_conditions();

        const unit::advance_conditions_result_t result = enemy->advance_conditions();

        EXPECT_EQ(result.changed, c.ends);
        EXPECT_EQ(result.before_ids, c.ends ? before : std::vector<std::int32_t>{});
        EXPECT_EQ(enemy->has_condition(c.conditions[0]), !c.ends);
        if (!c.ends) {
            EXPECT_NEAR(enemy->conditions().entries()[0].turns, c.left, 1e-12);
        }
        system->units.erase(enemy->serial());
    }
}

TEST_F(ConditionTurnTest, ASlowUnitSitsOutEveryOtherTurn)
{
    const enemy_ptr slow = add_enemy(turn_row::sluggard, {4, 2});
    const enemy_ptr usual = add_enemy(row_id::fighter, {5, 2});
    std::vector<bool> resting;
    for (int turn = 0; turn < 4; ++turn) {
        slow->advance_conditions();
        usual->advance_conditions();
        resting.push_back(slow->logic_mark() != 0);
        EXPECT_EQ(usual->logic_mark(), 0);
    }
    EXPECT_EQ(resting, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ConditionTurnTest, AConditionKeptByAPassiveNeverShowsAsEnding)
{
    // Given for its table's 3 turns less one, it runs out in the third advance and is given again
    // in the same advance: the unit is never without it, and no line tells of its end.
    const enemy_ptr keeper = add_enemy(turn_row::keeper, {4, 2});
    order_list_t orders;
    std::vector<bool> held;
    for (int turn = 0; turn < 6; ++turn) {
        logic::advance_unit_conditions(*keeper, orders, nullptr, false);
        held.push_back(keeper->has_condition(condition::kept));
    }
    EXPECT_EQ(held, std::vector<bool>(6, true));
    EXPECT_TRUE(orders.empty());
}

TEST_F(ConditionTurnTest, CompanionsKeepWhatFollowsThePlayer)
{
    const valet_ptr slime = add_companion(row_id::slime, {4, 2});
    put_on(*slime, condition::linked, 0);
    put_on(*slime, condition::plain, 0);

    const unit::advance_conditions_result_t result = slime->advance_conditions();

    EXPECT_TRUE(result.changed);
    EXPECT_TRUE(slime->has_condition(condition::linked));
    EXPECT_FALSE(slime->has_condition(condition::plain));
    EXPECT_TRUE(result.reported.empty());
}

TEST_F(ConditionTurnTest, ThePlayersTurnCountsTrapsAndMarkersDown)
{
    const player_ptr player = add_player({4, 2});
    const info::unitinf_t& trap_row = *info::find_unitinf(row_id::trap);
    const auto trap = [&](horizontal_t at, std::int32_t remain) {
        auto made =
            std::make_shared<ltrap_t>(unit::make_creation(*system, trap_row, at), 0, false, remain);
        system->lowers.insert(made);
        return made;
    };
    const auto last = trap({3, 1}, 1);
    const auto counted = trap({3, 2}, 3);
    const auto permanent = trap({3, 3}, ltrap_t::unlimited);
    marker_state_t& markers = system->general.markers;
    markers.by_options = 0x100;
    markers.timed = {{0, 0x1}, {0, 0x2}, {2, 0x4}};
    const std::int32_t steps = system->turn.steps;

    const unit::advance_conditions_result_t result = player->advance_conditions();

    EXPECT_EQ(system->turn.steps, steps + 1);
    EXPECT_EQ(system->turn.stopped, 0);
    ASSERT_EQ(result.removed_traps.size(), 1u);
    EXPECT_EQ(result.removed_traps[0], last);
    EXPECT_EQ(system->lowers.find(last->serial()), nullptr);
    ASSERT_EQ(result.counted_traps.size(), 1u);
    EXPECT_EQ(result.counted_traps[0], counted);
    EXPECT_EQ(counted->remain, 2);
    EXPECT_EQ(permanent->remain, ltrap_t::unlimited);
    EXPECT_TRUE(result.markers_expired);
    EXPECT_EQ(result.old_marker_mask, 0x7u);
    EXPECT_EQ(markers.combined, 0x104u);
    ASSERT_EQ(markers.timed.size(), 1u);
    EXPECT_EQ(markers.timed[0].turns, 1);
}

TEST_F(ConditionTurnTest, TrapsWaitWhileTimeStandsStill)
{
    const player_ptr player = add_player({4, 2});
    auto trap = std::make_shared<ltrap_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::trap), {3, 1}), 0, false, 1);
    system->lowers.insert(trap);
    system->general.time_stop = time_stop_record_t{};
    system->general.markers.timed = {{0, 0x1}};

    const unit::advance_conditions_result_t result = player->advance_conditions();

    EXPECT_EQ(system->turn.stopped, 1);
    EXPECT_TRUE(result.removed_traps.empty());
    EXPECT_EQ(trap->remain, 1);
    EXPECT_TRUE(result.markers_expired);
}

TEST_F(ConditionTurnTest, ThePlayersLinkedConditionsAreReported)
{
    const player_ptr player = add_player({4, 2});
    put_on(*player, condition::linked, 0);
    put_on(*player, condition::plain, 0);

    const unit::advance_conditions_result_t result = player->advance_conditions();

    EXPECT_EQ(result.reported, std::vector<std::int32_t>{condition::linked});
}

TEST_F(ConditionTurnTest, AnAdvanceThatEndsNothingShowsNothing)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    put_on(*enemy, condition::plain, 5);
    order_list_t orders;

    logic::advance_unit_conditions(*enemy, orders, nullptr, false);
    logic::advance_unit_conditions(*enemy, orders, nullptr, true);

    EXPECT_TRUE(orders.empty());
    EXPECT_DOUBLE_EQ(enemy->conditions().entries()[0].turns, 4.0);
}

} // namespace
} // namespace pellmar::battle::turn_testing
