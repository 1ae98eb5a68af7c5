// The end of the player's turn: its conditions, the floor's timers, hunger and regeneration.

#include "battle/act/action.h"
#include "battle/act/defeat_rules.h"
#include "battle/act/unit_list.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/log_record.h"
#include "battle/scaled_rates.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"

#include <cstring>

namespace pellmar::battle::logic {

namespace {

/// Set when a sacrifice has opened the floor's last turn.
constexpr std::uint32_t sacrifice_ivalue = 25;

/// The kind of floor object that the laying passives count, as the rows give it.
constexpr info::unit_kind counted_trap_kind = info::unit_kind::trap;

/// Battle texts of the floor's timers.
namespace text {
enum : std::int32_t { world_restored = 246, map_restored = 202 };
}

/// The hunger levels at which the player speaks up, and what is said.
struct hunger_cue_t {
    std::int32_t level;
    std::int32_t voice;
    bool support; ///< Its supporters step in too.
};
constexpr hunger_cue_t hunger_cues[] = {{20, 33, true}, {10, 33, false}, {0, 34, false}};

void count_time_stop_down(system_t& system, player_unit_t& player, order_list_t& orders,
                          partner_t partner)
{
    std::optional<time_stop_record_t>& stop = system.general.time_stop;
    if (!stop || --stop->turns > 0)
        return;
    stop.reset();
    act::push_restore_the_world(orders, player, partner);
    act::push_battle_log(orders, player, partner, text::world_restored);
}

void count_loss_down(system_t& system, player_unit_t& player, order_list_t& orders,
                     partner_t partner)
{
    std::optional<std::int32_t>& loss = system.general.loss;
    if (!loss || --*loss > 0)
        return;
    loss.reset();
    act::push_show_loss(orders, player, partner);
    act::push_battle_log(orders, player, partner, text::map_restored);
}

/// Traps that the player's passives lay, at the pace that they ask.
void lay_player_traps(system_t& system, player_unit_t& player, order_list_t& orders)
{
    const std::int32_t due = data::dungeon_state().next_trap_turn;
    if (!player.has_passive(info::passive::lays_traps)) {
        if (due != 0)
            data::dungeon_state_for_change().next_trap_turn = 0;
        return;
    }
    if (due > system.turn.steps)
        return;
    std::int32_t traps = 0;
    for (const lower_ptr& object : system.lowers.objects())
        traps += object->row().kind == counted_trap_kind;
    const trap_quota_t quota = trap_quota_scan(player, traps);
    if (quota.added > 0 && due != 0)
        act::lay_traps(system, quota.added, orders);
    data::dungeon_state_for_change().next_trap_turn = std::max(1, quota.interval) + system.turn.steps;
}

/// One point of hunger is gone: the gauge, and a word when it crosses a threshold.
void lose_hunger_point(player_unit_t& player, order_list_t& orders)
{
    const std::int32_t before = data::party_hunger();
    data::set_party_hunger(before - 1);
    const std::int32_t after = data::party_hunger();
    act::push_change_tp(orders, player, data::status().tp, data::party_hunger_max());
    for (const hunger_cue_t& cue : hunger_cues) {
        if (before <= cue.level || after > cue.level)
            continue;
        if (cue.support)
            fire_support_now(orders, player, info::passive::support_when_hungry);
        act::push_speak(orders, player, cue.voice);
    }
}

void consume_hunger(system_t& system, player_unit_t& player, order_list_t& orders)
{
    std::int32_t& progress = system.turn.hunger_progress;
    progress += hunger_step(system, player);
    if (progress < btconfig_int(config::entry::hunger_step_threshold, 200))
        return;
    progress = 0;
    lose_hunger_point(player, orders);
}

/// Hunger and regeneration, and starving when the gauge is empty.
void feed_player(system_t& system, player_unit_t& player, order_list_t& orders, hp_change_t& h)
{
    const double max_hp = h.max_hp(player);
    const std::int32_t level = std::clamp(
        data::party_hunger(), 0, std::max(0, btconfig_int(config::entry::hunger_base_limit, 1)));
    std::int32_t& last = data::dung2_for_change().last_hunger;
    const bool refilled = last < level;
    last = level;

    const bool draining = system.warnings.at_last_level;
    double factor = draining ? 2.0 : 0.0;
    if (data::party_hunger() <= 0) {
        if (!refilled) {
            factor += 1.0;
            system.turn.hunger_progress = 0;
        }
    } else {
        if (refilled)
            system.turn.hunger_progress = 0;
        else if (!system.floor_info.rules.no_hunger)
            consume_hunger(system, player, orders);
        if (!draining)
            regenerate(player, max_hp);
    }
    if (factor > 0)
        starve(player, max_hp, factor);
}

} // namespace

std::int32_t turn_serial = 0;

std::int32_t hunger_step(system_t& system, const player_unit_t& player)
{
    std::int32_t step = btconfig_int(config::entry::hunger_step, 20);
    const auto apply = [&](const unit_t& unit) {
        for (const auto& [row, count] : unit.collect_passives(info::passive::hunger_rate))
            step = std::max(row->subject, step + row->arg_a * static_cast<std::int32_t>(count));
    };
    bool found = false;
    system.companions.for_each([&](valet_unit_t& companion) {
        if (!companion.is_alive())
            return;
        found = true;
        apply(companion);
    });
    if (found)
        step += btconfig_int(config::entry::hunger_step_companions, 10);
    apply(player);
    const floor_rules_t& rules = system.floor_info.rules;
    const auto hasten = [&](double rate) {
        step = std::max(rules.min_hunger_step, real_to_int(step * (1 + rate)));
    };
    if (system.floor_info.special.has(special_content_t::famine))
        hasten(btconfig_float(config::entry::famine_rate, 0.0f));
    if (rules.hunger_multiplier != 0.0f)
        hasten(rules.hunger_multiplier);
    return step;
}

double hp_change_t::max_hp(const unit_t& unit)
{
    if (std::isnan(max_hp_cache))
        max_hp_cache = unit.max_hp();
    return max_hp_cache;
}

void regenerate(unit_t& unit, double max_hp)
{
    const double base =
        (btconfig_int(config::entry::regeneration_base, 200) -
         unit.level() * btconfig_double(config::entry::regeneration_per_level, 1.0)) *
        btconfig_double(config::entry::regeneration_factor, 0.5);
    double bonus = 1.0;
    for (const info::passiveinf_t* row : unit.passives(info::passive::regeneration_bonus)) {
        if (row->amount > 0)
            bonus += row->amount;
    }
    unit.add_general(real_to_int(std::max(0.0, base) * max_hp * bonus));
}

void starve(unit_t& unit, double max_hp, double factor)
{
    const double rate = btconfig_double(config::entry::starvation_rate, 0.05);
    unit.add_general(real_to_int(rate * max_hp * -1000 * factor));
}

void take_whole_points(system_t& system, unit_t& unit, hp_change_t& h)
{
    std::int32_t whole = unit.take_general_points();
    if (whole == 0)
        return;
    if (system.floor_info.rules.caps_party_losses && whole < -1)
        whole = -1;
    h.total += whole;
    if (whole >= 0)
        return;
    if (h.cause_kind == -1)
        h.cause_kind = hp_cause::hunger;
    h.changes.push_back(whole);
}

namespace {

/// The player has fallen to what the turn did: the battle's result, and its partner leaves.
void record_turn_defeat(order_list_t& orders, player_unit_t& player, const hp_change_t& h,
                        partner_t partner)
{
    std::int32_t giver = 0;
    std::memcpy(&giver, h.cause_detail.data(), sizeof giver);
    const info::unitinf_t* row = giver != 0 ? info::find_unitinf(giver) : nullptr;
    act::record_player_defeat(nullptr, player, h.cause_kind, row, [&](bogey_unit_t& bogey) {
        act::build_del_unit_actor(orders, partner, nullptr, player, bogey);
    });
}

} // namespace

void process_player_turn_end(player_unit_t& player, order_list_t& orders, partner_t partner)
{
    if (data::latest_result().is_decided())
        return;
    system_t& system = player.system();
    logic::log_t& log = player.get_logic_log();
    const bool started = std::exchange(log.started, true);

    advance_unit_conditions(player, orders, partner, false);
    count_time_stop_down(system, player, orders, partner);
    count_loss_down(system, player, orders, partner);
    lay_player_traps(system, player, orders);
    const bool dp_changed = act::build_dp_turn_update(orders, player);

    hp_change_t h;
    collect_turn_effects(player, orders, partner, h, effect_category::all, false);
    if (started && system.has_living_tracked_unit() && !dp_changed)
        act::build_dp_gain(orders, player, scaled_config_rate(system), partner);

    std::int32_t& opening = system.general.sacrifice;
    if (opening < 0) {
        opening = 1;
        data::set_ivalue(sacrifice_ivalue, 1);
        system.turn.hunger_progress = 0;
    } else if (started && !player.has_passive(info::passive::no_regeneration) &&
               player.is_alive()) {
        feed_player(system, player, orders, h);
        take_whole_points(system, player, h);
    }

    if (h.total == 0 && h.changes.empty())
        return;
    if (opening != 0 || player.has_passive(info::passive::no_recovery))
        h.total = std::min(h.total, 0);
    if (h.total == 0 && h.changes.empty())
        return;
    if (apply_hp_change(orders, player, h, partner)) {
        act::collect_unit_with_dependents(orders, player, partner);
        record_turn_defeat(orders, player, h, partner);
    }
}

order_list_t end_player_turn(system_t& system)
{
    ++act::action_counter;
    for (const unit_ptr& unit : system.units)
        unit->get_logic_log().reset_turn_flags();
    order_list_t orders;
    const player_ptr player = system.active_player();
    if (!player)
        return orders;
    if (player->logic_mark() != 0) {
        if (slow_tempo(*player) != 0)
            player->get_logic_log().resting = 0;
    } else {
        turn_serial = turn_serial == -1 ? 1 : turn_serial + 1;
        process_player_turn_end(*player, orders, nullptr);
    }
    system.turn.valet_round_pending = true;
    system.turn.enemy_round_pending = true;
    return orders;
}

} // namespace pellmar::battle::logic
