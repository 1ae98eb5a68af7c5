// The player's actions that cost a turn. Each begins the action round, lets the rules run the
// whole world turn with a filter that fixes what the player does, hands the orders to the
// presentation and waits for it in a mode of its own.

#include "battle/act/sequence.h"
#include "battle/driver/main.h"
#include "battle/life_cycle.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/logic/world_turn.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "data/state/party.h"

namespace pellmar::battle {

namespace {

/// How long the core hurries through the frames that follow a command.
constexpr double command_boost = 0.1;

} // namespace

bool main_t::is_ending() const
{
    return !is_attached() || data::latest_result().is_decided();
}

/// What every turn operation does once the rules have built the turn.
void main_t::submit_turn(const order_list_t& orders, std::int32_t new_mode,
                         const inputter::state_t* input)
{
    auto_save_pending() = true;
    act::run_orders(&facade, orders);
    mode = new_mode;
    settle_phase = 0;
    if (input)
        take_input(*input, false);
    else
        core::frame_clock.skip_one_step = true;
    system.make_advance_booster(command_boost);
}

order_list_t main_t::begin_player_action(unit_t& player, bool dash, const inputter::state_t& input,
                                         logic::use_context_t& context)
{
    right_latch = false;
    logic::begin_action_round(system);
    order_list_t orders = logic::make_turn_filter({}, player, dash ? 1 : 0, context);
    submit_turn(orders, 4, &input);
    return orders;
}

void main_t::start_player_action(unit_t& player, bool dash, const inputter::state_t& input,
                                 logic::use_context_t& context)
{
    // The presentation keeps what it needs of the orders.
    begin_player_action(player, dash, input, context);
}

order_list_t main_t::begin_turn_pass(player_unit_t& player, bool dash,
                                     const inputter::state_t& input,
                                     const logic::stay_record_t& record)
{
    right_latch = false;
    logic::begin_action_round(system);
    ++logic::use_serial;
    order_list_t orders = logic::unit_turn_step({}, player, logic::stay_callback(player, record),
                                                dash ? 1 : 0, false);
    submit_turn(orders, 2, &input);
    return orders;
}

order_list_t main_t::begin_step_turn(player_unit_t& player, bool dash,
                                     const inputter::state_t& input, std::int32_t direction)
{
    right_latch = false;
    logic::begin_action_round(system);
    ++logic::use_serial;
    order_list_t orders = logic::unit_turn_step({}, player, logic::step_callback(player, direction),
                                                dash ? 1 : 0, false);
    submit_turn(orders, 1, &input);
    return orders;
}

order_list_t main_t::begin_turn_pass_in_place(player_unit_t& player, bool dash,
                                              const inputter::state_t& input, std::int32_t value)
{
    const logic::stay_record_t record{value, true};
    return begin_turn_pass(player, dash, input, record);
}

order_list_t main_t::begin_auto_turn(player_unit_t& player, bool dash, bool world_only)
{
    right_latch = false;
    logic::begin_action_round(system);
    ++logic::use_serial;
    order_list_t orders = logic::unit_turn_step({}, player, {}, dash ? 1 : 0, world_only);
    submit_turn(orders, 5, nullptr);
    return orders;
}

void main_t::auto_turn(player_unit_t& player, bool dash, bool world_only)
{
    begin_auto_turn(player, dash, world_only);
}

void main_t::start_attack_turn(player_unit_t& player, bool dash, const inputter::state_t& input)
{
    right_latch = false;
    logic::begin_action_round(system);
    const order_list_t orders = logic::make_turn_filter_ctx({}, player, dash ? 1 : 0);
    submit_turn(orders, 3, &input);
}

} // namespace pellmar::battle
