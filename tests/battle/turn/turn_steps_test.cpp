#include "turn_rig.h"

#include "battle/act/action.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/flow_orders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/log_record.h"
#include "battle/logic/range_projection.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/lower.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"

#include <cmath>

namespace pellmar::battle::turn_testing {
namespace {

using TurnStepsTest = TurnTest;

TEST_F(TurnStepsTest, CompanionsAndPassivesMakeThePartyHungrier)
{
    const player_ptr player = add_player({4, 2});
    EXPECT_EQ(logic::hunger_step(*system, *player), 20);

    const valet_ptr slime = add_companion(row_id::slime, {5, 2});
    EXPECT_EQ(logic::hunger_step(*system, *player), 30);

    // A row of a living companion adds to the step before the companions' share.
    const valet_ptr hungry = add_companion(turn_row::hungry, {3, 2});
    EXPECT_EQ(logic::hunger_step(*system, *player), 37);

    system->floor_info.rules.hunger_multiplier = 0.5f;
    EXPECT_EQ(logic::hunger_step(*system, *player), 55);
    system->floor_info.rules.min_hunger_step = 80;
    EXPECT_EQ(logic::hunger_step(*system, *player), 80);
    (void)slime;
    (void)hungry;
}

TEST_F(TurnStepsTest, DarknessLastsWhileItsSideDarkens)
{
    const enemy_ptr dark = add_enemy(turn_row::darkener, {4, 2});
    system->general.darkness = darkness_t{2.0f, 0.5f};

    const logic::darkness_update_t first = logic::update_darkness(*system);
    EXPECT_TRUE(first.changed);
    EXPECT_EQ(first.level, 0.5f);
    EXPECT_EQ(system->general.darkness->party, 0.0f);

    EXPECT_FALSE(logic::update_darkness(*system).changed);

    system->units.erase(dark->serial());
    const logic::darkness_update_t last = logic::update_darkness(*system);
    EXPECT_TRUE(last.changed);
    EXPECT_EQ(last.level, 0.0f);
    EXPECT_FALSE(system->general.darkness.has_value());

    EXPECT_FALSE(logic::update_darkness(*system).changed);
}

TEST_F(TurnStepsTest, NearestOthersGoByTheCornersOfTheirAreas)
{
    const valet_ptr a = add_companion(row_id::slime, {2, 3});
    std::int32_t alone_a = 0x7FFFFFFF, alone_b = 0x7FFFFFFF;
    logic::nearest_other_distances(*system, *a, alone_a, *a, alone_b);
    EXPECT_EQ(alone_a, 0x7FFFFFFF);
    EXPECT_EQ(alone_b, 0x7FFFFFFF);

    const valet_ptr b = add_companion(row_id::slime, {5, 7});
    std::int32_t min_a = 0x7FFFFFFF, min_b = 0x7FFFFFFF;
    logic::nearest_other_distances(*system, *a, min_a, *b, min_b);
    EXPECT_EQ(min_a, 25);
    EXPECT_EQ(min_b, 25);
}

TEST_F(TurnStepsTest, OnlyOpponentsInReachCount)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    EXPECT_FALSE(logic::any_opponent_in_basic_reach(*system, *enemy));
    const valet_ptr far = add_companion(row_id::slime, {10, 3});
    EXPECT_FALSE(logic::any_opponent_in_basic_reach(*system, *enemy));
    // Wherever its attack reaches.
    const logic::offset_list_t reach = logic::unit_reach_cells(*enemy);
    ASSERT_FALSE(reach.empty());
    const valet_ptr near = add_companion(row_id::slime, reach.front());
    EXPECT_TRUE(logic::any_opponent_in_basic_reach(*system, *enemy));
    // A companion does not count against another.
    EXPECT_FALSE(logic::any_opponent_in_basic_reach(*system, *far));
    (void)near;
}

TEST_F(TurnStepsTest, AFlushOfAQuietViewShowsNothing)
{
    const player_ptr player = add_player({4, 2});
    logic::pc_t& pc = player->get_pc();
    pc.marker_mode = logic::marker_mode_t::seeing;
    pc.shown_markers = {7};
    order_list_t orders;

    logic::flush_sight_scope(orders, *player, false, false, false, {.marker_state = &pc});

    EXPECT_TRUE(orders.empty());
    EXPECT_TRUE(pc.shown_markers.empty());
}

TEST_F(TurnStepsTest, AMoveFlushForgetsTheKindOfView)
{
    const player_ptr player = add_player({4, 2});
    logic::pc_t& pc = player->get_pc();
    pc.marker_mode = logic::marker_mode_t::blind;
    order_list_t orders;

    logic::flush_move_scope(orders, *player,
                            {.discards = {std::make_shared<int>(1)}, .marker_state = &pc});

    EXPECT_EQ(pc.marker_mode, logic::marker_mode_t::none);
    ASSERT_EQ(orders.size(), 1u);
    const auto* discard = dynamic_cast<act::discard_t*>(orders[0].get());
    ASSERT_NE(discard, nullptr);
    EXPECT_EQ(discard->objects.size(), 1u);
    EXPECT_FALSE(discard->chain);
    EXPECT_TRUE(discard->second);
}

TEST_F(TurnStepsTest, ASightFlushChainsItsDiscardsWhateverItsFlag)
{
    const player_ptr player = add_player({4, 2});
    logic::pc_t& pc = player->get_pc();
    pc.marker_mode = logic::marker_mode_t::seeing;
    order_list_t orders;

    logic::flush_sight_scope(orders, *player, false, false, false,
                             {.discards = {std::make_shared<int>(1)}, .marker_state = &pc});

    ASSERT_EQ(orders.size(), 1u);
    const auto* discard = dynamic_cast<act::discard_t*>(orders[0].get());
    ASSERT_NE(discard, nullptr);
    EXPECT_TRUE(discard->chain);
    EXPECT_FALSE(discard->second);
}

TEST_F(TurnStepsTest, AViewRefreshInAUseBecomesItsSuborders)
{
    const player_ptr player = add_player({4, 2});
    logic::pc_t& pc = player->get_pc();
    pc.marker_mode = logic::marker_mode_t::seeing;
    pc.shown_markers = {7};
    const auto token = std::make_shared<int>(1);
    logic::scoped_t scope{.discards = {std::make_shared<int>(2), std::make_shared<int>(3)},
                          .marked = {7, 9},
                          .marker_state = &pc,
                          .hides = {{.unit = 5, .value = 0.25, .token = token}}};
    act::action_t action(act::make_user(*player, false, false, {}), 0, false, nullptr, 1, {}, 0);

    act::build_discard_objects(action, scope, true, logic::marker_mode_t::blind, false);

    ASSERT_EQ(action.suborders.size(), 4u);
    const auto* hides =
        dynamic_cast<act::hides_so<act::timing_kind::impact_end>*>(action.suborders[0].get());
    ASSERT_NE(hides, nullptr);
    ASSERT_EQ(hides->entries.size(), 1u);
    EXPECT_EQ(std::get<0>(hides->entries[0]), 5u);
    EXPECT_EQ(std::get<1>(hides->entries[0]), 0.25);
    EXPECT_EQ(std::get<2>(hides->entries[0]).lock(), token);
    EXPECT_TRUE(hides->option_a);
    EXPECT_FALSE(hides->option_b);
    EXPECT_EQ(hides->priority, -1);
    const auto* discards = dynamic_cast<act::discard_objects_t<act::timing_kind::state_change>*>(
        action.suborders[1].get());
    ASSERT_NE(discards, nullptr);
    EXPECT_EQ(discards->objects.size(), 2u);
    const auto* blind = dynamic_cast<act::marker_blind_so*>(action.suborders[2].get());
    ASSERT_NE(blind, nullptr);
    EXPECT_TRUE(blind->blind);
    const auto* markers = dynamic_cast<act::marker_so*>(action.suborders[3].get());
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->units, (std::set<serial_t>{7, 9}));
    EXPECT_FALSE(markers->at_impact) << "with the rest of the view";
    // The record is empty for the next refresh, and keeps the kind of view it sent.
    EXPECT_TRUE(scope.hides.empty());
    EXPECT_TRUE(scope.discards.empty());
    EXPECT_TRUE(scope.marked.empty());
    EXPECT_FALSE(scope.dirty);
    EXPECT_EQ(pc.marker_mode, logic::marker_mode_t::blind);

    // A record that asks for the markers at the impact hands that on.
    logic::scoped_t early{.marked = {7}, .marker_state = &pc, .markers_at_impact = true};
    act::action_t later(act::make_user(*player, false, false, {}), 0, false, nullptr, 1, {}, 0);
    act::build_discard_objects(later, early, true, logic::marker_mode_t::blind, true);
    ASSERT_EQ(later.suborders.size(), 1u);
    const auto* at_impact = dynamic_cast<act::marker_so*>(later.suborders[0].get());
    ASSERT_NE(at_impact, nullptr);
    EXPECT_TRUE(at_impact->at_impact);
}

TEST_F(TurnStepsTest, AViewRefreshInAUseSendsOnlyWhatChanged)
{
    const player_ptr player = add_player({4, 2});
    logic::pc_t& pc = player->get_pc();
    pc.marker_mode = logic::marker_mode_t::seeing;
    const auto refresh = [&](logic::marker_mode_t mode, std::set<serial_t> marked, bool force) {
        act::action_t action(act::make_user(*player, false, false, {}), 0, false, nullptr, 1, {},
                             0);
        logic::scoped_t scope{.marked = std::move(marked), .marker_state = &pc};
        act::build_discard_objects(action, scope, false, mode, force);
        std::vector<std::string> kinds;
        for (const auto& suborder : action.suborders) {
            if (const auto* blind = dynamic_cast<act::marker_blind_so*>(suborder.get()))
                kinds.push_back(blind->blind ? "blind" : "seeing");
            else if (dynamic_cast<act::marker_so*>(suborder.get()))
                kinds.push_back("markers");
            else
                kinds.push_back("other");
        }
        return kinds;
    };
    using kinds_t = std::vector<std::string>;

    // The same view with no marks: nothing, and the shown marks are forgotten.
    pc.shown_markers = {7};
    EXPECT_EQ(refresh(logic::marker_mode_t::seeing, {}, false), kinds_t{});
    EXPECT_TRUE(pc.shown_markers.empty());
    // Marks that are shown already go again only when forced.
    pc.shown_markers = {7};
    EXPECT_EQ(refresh(logic::marker_mode_t::seeing, {7}, false), kinds_t{});
    EXPECT_EQ(refresh(logic::marker_mode_t::seeing, {7}, true), kinds_t{"markers"});
    EXPECT_EQ(refresh(logic::marker_mode_t::seeing, {8}, false), kinds_t{"markers"});
    // After a move the kind of view is forgotten, and the next refresh sends it again.
    EXPECT_EQ(refresh(logic::marker_mode_t::none, {}, false), kinds_t{});
    EXPECT_EQ(pc.marker_mode, logic::marker_mode_t::none);
    EXPECT_EQ(refresh(logic::marker_mode_t::seeing, {}, false), kinds_t{"seeing"});
    EXPECT_EQ(refresh(logic::marker_mode_t::seeing, {}, false), kinds_t{});
}

TEST_F(TurnStepsTest, ThePlayersViewRefreshedInAUseMarksWhomItSees)
{
    const player_ptr player = add_player({4, 2});
    const enemy_ptr enemy = add_enemy(row_id::fighter, {5, 2});
    act::action_t action(act::make_user(*player, false, false, {}), 0, false, nullptr, 1, {}, 0);

    logic::update_player_view(action, *player, player->cell(), player->cell(), false, true);

    std::vector<std::string> kinds;
    std::set<serial_t> marked;
    for (const auto& suborder : action.suborders) {
        if (const auto* blind = dynamic_cast<act::marker_blind_so*>(suborder.get())) {
            kinds.push_back(blind->blind ? "blind" : "seeing");
        } else if (const auto* markers = dynamic_cast<act::marker_so*>(suborder.get())) {
            kinds.push_back("markers");
            marked = markers->units;
        }
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"seeing", "markers"}));
    EXPECT_TRUE(marked.contains(enemy->serial()));
    EXPECT_EQ(player->get_pc().marker_mode, logic::marker_mode_t::seeing);
}

TEST_F(TurnStepsTest, ReservationsComeDueByTheirOwnersPace)
{
    const enemy_ptr usual = add_enemy(row_id::fighter, {4, 2});
    const enemy_ptr slow = add_enemy(turn_row::sluggard, {5, 2});
    auto& reservations = data::dung2_for_change().reservations;
    reservations.clear();
    const auto reserve = [&](serial_t owner) {
        reservations.emplace(data::reserve_kind::skill,
                             data::reserve_t{.owner_serial = owner, .turns = 4});
    };
    reserve(usual->serial());
    reserve(slow->serial());
    reserve(9999); // its owner has left the battle
    order_list_t orders;

    std::vector<std::size_t> left;
    for (int turn = 0; turn < 4; ++turn) {
        logic::count_down_reservations(*system, orders, nullptr);
        left.push_back(reservations.size());
    }

    EXPECT_EQ(left, (std::vector<std::size_t>{3, 1, 1, 0}));
    EXPECT_TRUE(orders.empty());
}

TEST_F(TurnStepsTest, AnEnemyLiesInWaitOnlyUnseenInARoom)
{
    const player_ptr player = add_player({10, 3});
    order_list_t orders;

    const enemy_ptr in_corridor = add_enemy(turn_row::lurker, {1, 2});
    EXPECT_FALSE(logic::try_lurk(*in_corridor, orders, nullptr));

    const enemy_ptr at_door = add_enemy(turn_row::lurker, {5, 1});
    EXPECT_FALSE(logic::try_lurk(*at_door, orders, nullptr));

    const enemy_ptr unlucky = add_enemy(turn_row::shy_lurker, {4, 2});
    EXPECT_FALSE(logic::try_lurk(*unlucky, orders, nullptr));

    player->move_to({3, 3});
    const enemy_ptr seen = add_enemy(turn_row::lurker, {4, 2});
    EXPECT_FALSE(logic::try_lurk(*seen, orders, nullptr));

    EXPECT_TRUE(orders.empty());
    EXPECT_FALSE(seen->has_condition(condition::lurking));
}

TEST_F(TurnStepsTest, AConditionFromNoOneTakesItsTurnsAsGiven)
{
    add_player({10, 3});
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    const info::conditioninf_t& growth = *info::find_conditioninf(condition::growth);

    EXPECT_TRUE(logic::grant_condition(*enemy, growth, 5));
    ASSERT_TRUE(enemy->has_condition(condition::growth));
    EXPECT_EQ(enemy->conditions().entries().front().turns, 5.0);
    logic::grant_condition(*enemy, growth, 3);
    EXPECT_EQ(enemy->conditions().entries().front().turns, 5.0) << "the longer duration stays";
}

TEST_F(TurnStepsTest, ALurkingEnemyWithNobodyNextToItSitsOut)
{
    add_player({10, 3});
    add_companion(row_id::slime, {10, 1});
    const enemy_ptr enemy = add_enemy(turn_row::lurker, {4, 2});
    put_on(*enemy, condition::lurking, 0x7FFFFFFF);
    order_list_t orders;

    EXPECT_TRUE(logic::try_lurk(*enemy, orders, nullptr));
    EXPECT_TRUE(enemy->has_condition(condition::lurking));
    EXPECT_TRUE(orders.empty());
}

TEST_F(TurnStepsTest, AGrowingEnemyGainsWhatItsMaximumGains)
{
    const enemy_ptr boss = add_enemy(row_id::fighter, {4, 2}, 3);
    boss->flags.set(unit_flag::boss, true);
    put_on(*boss, condition::growth, 5);
    boss->set_hp(boss->max_hp() - 4);
    const double hp_before = boss->hp();
    const double max_before = boss->stat_max_hp();
    order_list_t orders;

    logic::grow_enemy(*boss, orders, nullptr);

    EXPECT_EQ(boss->level(), 4);
    const double gain = std::floor(boss->stat_max_hp()) - std::floor(max_before);
    ASSERT_GE(gain, 1.0) << "the row must grow with its level for this to show anything";
    EXPECT_EQ(boss->hp(), hp_before + gain) << "a wounded boss stays as wounded, no more";
    EXPECT_FALSE(orders.empty());
}

TEST_F(TurnStepsTest, AStuntedEnemyDoesNotGrow)
{
    const enemy_ptr boss = add_enemy(row_id::fighter, {4, 2}, 3);
    boss->flags.set(unit_flag::boss, true);
    order_list_t orders;

    logic::grow_enemy(*boss, orders, nullptr);
    put_on(*boss, condition::growth, 5);
    put_on(*boss, condition::stunted, 5);
    logic::grow_enemy(*boss, orders, nullptr);

    EXPECT_EQ(boss->level(), 3);
    EXPECT_TRUE(orders.empty());
}

} // namespace
} // namespace pellmar::battle::turn_testing

namespace pellmar::battle::turn_testing {
namespace {

using UnitTurnTest = TurnTest;

TEST_F(UnitTurnTest, WhileTimeStandsStillAnEnemyOnlyWaitsItsTurn)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    const valet_ptr partner = add_companion(row_id::slime, {5, 2});
    put_on(*enemy, condition::plain, 0);
    system->general.time_stop = time_stop_record_t{};
    order_list_t orders;

    logic::process_enemy_turn(*enemy, orders, nullptr);
    logic::process_enemy_turn(*enemy, orders, partner.get());

    ASSERT_EQ(orders.size(), 2u);
    const auto* alone = dynamic_cast<act::on_enemy_t*>(orders[0].get());
    const auto* paired = dynamic_cast<act::on_enemy_t*>(orders[1].get());
    ASSERT_TRUE(alone && paired);
    EXPECT_EQ(alone->target, enemy->serial());
    EXPECT_TRUE(alone->targets.empty());
    EXPECT_EQ(paired->target, 0);
    EXPECT_EQ(paired->targets, (std::vector<serial_t>{enemy->serial(), partner->serial()}));
    EXPECT_TRUE(enemy->has_condition(condition::plain));
    EXPECT_TRUE(enemy->get_logic_log().started);
}

TEST_F(UnitTurnTest, ADecidedBattleTurnsTheStepsIntoNothing)
{
    const player_ptr player = add_player({10, 3});
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    const valet_ptr slime = add_companion(row_id::slime, {5, 2});
    for (const unit_ptr& unit : {unit_ptr(player), unit_ptr(enemy), unit_ptr(slime)})
        put_on(*unit, condition::plain, 0);
    data::latest_result_for_change().kind = data::battle_result::escape;
    order_list_t orders;

    logic::process_player_turn_end(*player, orders, nullptr);
    logic::process_valet_turn(*slime, orders, nullptr, true);
    logic::process_enemy_turn(*enemy, orders, nullptr);

    ASSERT_EQ(orders.size(), 1u); // the enemy's turn is still waited for
    EXPECT_NE(dynamic_cast<act::on_enemy_t*>(orders[0].get()), nullptr);
    for (const unit_ptr& unit : {unit_ptr(player), unit_ptr(enemy), unit_ptr(slime)}) {
        EXPECT_TRUE(unit->has_condition(condition::plain));
        EXPECT_FALSE(unit->get_logic_log().started);
    }
    data::latest_result_for_change().kind = data::battle_result::undecided;
}

TEST_F(UnitTurnTest, WithoutAPlayerATurnEndsWithItsRoundFlags)
{
    const enemy_ptr enemy = add_enemy(row_id::fighter, {4, 2});
    enemy->get_logic_log().acted = true;
    enemy->get_logic_log().started = true;
    system->turn.valet_round_pending = false;
    system->turn.enemy_round_pending = false;

    const order_list_t orders = logic::end_player_turn(*system);

    EXPECT_TRUE(orders.empty());
    EXPECT_FALSE(enemy->get_logic_log().acted);
    EXPECT_TRUE(enemy->get_logic_log().started);
    EXPECT_FALSE(system->turn.valet_round_pending);
}

} // namespace
} // namespace pellmar::battle::turn_testing
