#include "logic_rig.h"

#include "battle/act/flow_orders.h"
#include "battle/act/look_orders.h"
#include "battle/act/walk_orders.h"
#include "battle/logic/world_turn.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"

namespace pellmar::battle::logic::testing {
namespace {

/// A world turn whose units the AI does not move: the command, the counters and the turn's end.
class WorldTurn : public LogicTest {
protected:
    WorldTurn()
    {
        draw_floor({
            "########",
            "#000000#",
            "#000000#",
            "########",
        });
        player = std::make_shared<player_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(support::world::hero), {2, 1},
                                stratum::dir::south, unit_flag::player));
        system->units.insert(player);
        system->set_active_player(player);
    }

    order_list_t run(const turn_filter_t& filter, std::int32_t forced = 0, bool passive = false)
    {
        return unit_turn_step({}, *player, filter, forced, passive);
    }

    static const act::turnend_t& turn_end(const order_list_t& orders)
    {
        EXPECT_FALSE(orders.empty());
        return dynamic_cast<const act::turnend_t&>(*orders.back());
    }

    player_ptr player;
};

TEST_F(WorldTurn, ACommandIsOneTurnOfTheWorldAndOneRound)
{
    const stay_record_t stay{stratum::dir::east, true};
    bool seen_command = false;
    const turn_filter_t staying = stay_callback(*player, stay);
    const turn_filter_t filter = [&](order_list_t& orders, std::shared_ptr<act::action_t>& action,
                                     FLICK_WEAPON& flick) {
        const bool done = staying(orders, action, flick);
        seen_command = player->get_pc().command.id == command_id::pass;
        return done;
    };
    const std::int32_t world_turns = system->turn.player;
    const std::int32_t rounds = system->turn.round;
    const order_list_t orders = run(filter);
    EXPECT_TRUE(seen_command);
    EXPECT_EQ(player->get_pc().command.id, 0) << "cleared as the round ends";
    EXPECT_EQ(system->turn.player, world_turns + 1);
    EXPECT_EQ(system->turn.round, rounds + 1);
    ASSERT_EQ(orders.size(), 2u);
    const auto& still = dynamic_cast<const act::still_t&>(*orders.front());
    EXPECT_EQ(std::tuple(still.unit, still.dir, still.run),
              std::tuple(player->serial(), stratum::dir::east, true));
    EXPECT_TRUE(turn_end(orders).first);
    EXPECT_TRUE(turn_end(orders).reset_lead_step);
}

TEST_F(WorldTurn, APassiveTurnCallsNoCommandAndLeavesTheWorldCounter)
{
    bool called = false;
    const std::int32_t world_turns = system->turn.player;
    const std::int32_t rounds = system->turn.round;
    const order_list_t orders = run(
        [&](order_list_t&, std::shared_ptr<act::action_t>&, FLICK_WEAPON&) {
            called = true;
            return true;
        },
        0, true);
    EXPECT_FALSE(called);
    EXPECT_EQ(system->turn.player, world_turns);
    EXPECT_EQ(system->turn.round, rounds + 1);
    EXPECT_FALSE(turn_end(orders).first);
}

TEST_F(WorldTurn, TheShortFormRunsOnlyTheCompanionsForcedPhase)
{
    system->turn.valet_round_pending = true;
    system->turn.enemy_round_pending = true;
    system->general.alert = alert_like_state_t{.turns = 1};
    run({}, 1);
    EXPECT_FALSE(system->turn.valet_round_pending) << "the companions' round began";
    EXPECT_TRUE(system->turn.enemy_round_pending) << "the enemies' did not";
    EXPECT_TRUE(system->general.alert) << "and the floor's states do not run down";

    run({});
    EXPECT_FALSE(system->turn.enemy_round_pending);
    EXPECT_FALSE(system->general.alert);
}

TEST_F(WorldTurn, TheEndOfTheAlertShowsAndEmptiesTheEnemiesTrails)
{
    auto rock = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::rock), {5, 2}, stratum::dir::south,
                            unit_flag::enemy),
        1);
    system->units.insert(rock);
    rock->get_logic_log().trail = {3, 4};
    system->general.alert = alert_like_state_t{.turns = 2};
    system->general.silence = alert_like_state_t{.turns = 5};

    run({});
    EXPECT_EQ(system->general.alert->turns, 1);
    EXPECT_EQ(rock->get_logic_log().trail.size(), 2u);

    const order_list_t orders = run({});
    EXPECT_FALSE(system->general.alert);
    EXPECT_TRUE(rock->get_logic_log().trail.empty());
    EXPECT_EQ(system->general.silence->turns, 3);
    const auto shown = std::ranges::find_if(orders, [](const auto& order) {
        return dynamic_cast<const act::show_alert_t*>(order.get()) != nullptr;
    });
    ASSERT_NE(shown, orders.end());
    EXPECT_FALSE(dynamic_cast<const act::show_alert_t&>(**shown).on);
}

TEST_F(WorldTurn, TheCountersAdvanceEvenWhenTheCommandThrows)
{
    const std::int32_t rounds = system->turn.round;
    EXPECT_THROW(run([](order_list_t&, std::shared_ptr<act::action_t>&, FLICK_WEAPON&) -> bool {
                     throw std::runtime_error("refused");
                 }),
                 std::runtime_error);
    EXPECT_EQ(system->turn.round, rounds + 1);
}

TEST_F(WorldTurn, AStepCommandIsRecordedEvenWhenItsDirectionIsNone)
{
    const std::int32_t nowhere = 9;
    order_list_t orders;
    std::shared_ptr<act::action_t> action;
    FLICK_WEAPON flick = FLICK_WEAPON::nothing;
    EXPECT_FALSE(step_callback(*player, nowhere)(orders, action, flick));
    EXPECT_EQ(player->get_pc().command.id, command_id::step);
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(player->position(), (horizontal_t{2, 1}));

    const std::int32_t south = stratum::dir::south;
    EXPECT_FALSE(step_callback(*player, south)(orders, action, flick));
    EXPECT_EQ(player->position(), (horizontal_t{2, 2}));
    EXPECT_EQ(orders.size(), 1u);
}

} // namespace
} // namespace pellmar::battle::logic::testing
