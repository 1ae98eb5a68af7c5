// The end of the player's turn after a move, and the skills that follow a command on their own.

#include "battle/act/sequence.h"
#include "battle/driver/main.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/log_names.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/logic/world_turn.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "core/nodes/driver.h"
#include "data/state/dungeon.h"

namespace pellmar::battle {

namespace {

/// "<unit> is asleep." and "<unit> cannot move." at the end of a turn.
constexpr std::int32_t asleep_text = 130;
constexpr std::int32_t paralysed_text = 129;

constexpr double follow_up_boost = 0.1;

void log_player_line(Interface::interface_t& facade, std::int32_t text_id, const unit_t& player)
{
    bt_text_t text = bt_text_expand(text_id);
    logic::log_append_unit_name(text, player);
    facade.driver_b()->push(facade.log(logic::use_serial, text.text()));
}

} // namespace

void main_t::player_turn_end()
{
    player_ptr player = system.active_player();
    const bool dash = player && player->alternate_turn();
    // The player has moved ahead of the others: the world takes its turn first.
    if (player && static_cast<std::uint32_t>(system.turn.player) >
                      static_cast<std::uint32_t>(system.turn.round)) {
        auto_turn(*player, dash, true);
        return;
    }
    system.turn.marked_player = system.turn.player;
    system.turn.marked_round = system.turn.round;
    facade.implement().age_residua();
    const order_list_t opening = logic::end_player_turn(system);
    if (!opening.empty())
        act::run_orders(&facade, opening);

    player = system.active_player();
    if (!player)
        return;
    const incapacity_t reason = turn_incapacity(*player);
    const std::int32_t resting = player->logic_mark();
    if (resting == 0 && slow_tempo(*player) != 0) {
        if (reason != incapacity_t::none)
            auto_turn(*player, dash, false);
        return;
    }
    switch (reason) {
    case incapacity_t::asleep: log_player_line(facade, asleep_text, *player); break;
    case incapacity_t::paralysed: log_player_line(facade, paralysed_text, *player); break;
    case incapacity_t::asleep_and_paralysed:
        log_player_line(facade, asleep_text, *player);
        log_player_line(facade, paralysed_text, *player);
        break;
    case incapacity_t::inert:
    case incapacity_t::stunned:
    case incapacity_t::stopped: break;
    case incapacity_t::none:
        // A slow player sits the turn out, unless it dashes.
        if (resting == 0 || dash)
            return;
        break;
    }
    auto_turn(*player, reason == incapacity_t::none ? false : dash, false);
}

void main_t::run_follow_up_uses(player_unit_t& player, const inputter::state_t& input,
                                std::deque<follow_up_t>& queue)
{
    right_latch = false;
    logic::begin_action_round(system);
    const bool dash = player.alternate_turn();
    bool save = false;
    order_list_t orders;
    while (!queue.empty()) {
        const follow_up_t entry = queue.front();
        queue.pop_front();
        save = save || entry.was_empty;
        if (!entry.row)
            continue;
        logic::use_context_t context = logic::use_context_t::for_skill(*entry.row);
        if (queue.empty()) {
            // The last of them is the player's turn.
            orders = logic::make_turn_filter(std::move(orders), player, dash ? 1 : 0, context);
            break;
        }
        logic::begin_action_round(system);
        logic::use_skill(orders, player, context, nullptr, nullptr, 0);
    }
    if (save)
        auto_save(false, false, false);
    act::run_orders(&facade, orders);
    mode = 4;
    settle_phase = 0;
    take_input(input, false);
    system.make_advance_booster(follow_up_boost);
}

} // namespace pellmar::battle
