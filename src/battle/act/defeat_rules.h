#pragma once

#include "battle/act/order_makers.h"
#include "battle/act/state_change.h"
#include "battle/interface/types.h"
#include "battle/turn/turn_orders.h"
#include "battle/stratum/grid.h"
#include "data/state/level_state.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What follows from a defeat in the rules: experience and levels, money, DP, drops, the records
// of the dungeon and the conditions that the fallen pass on. The rules report each consequence
// through a sink of handlers; the presenters below bind the sink either to orders of their own or
// to suborders of the skill use that made the defeat, so that one set of rules serves both. The
// rules change the game data whether or not anything is shown.

namespace pellmar::battle::act {

// DP

struct dp_change_t {
    std::vector<std::int32_t> reached; ///< The deviltry skills that came within reach, in order.
    std::int32_t dp = 0;               ///< The new DP, within the gauge.
    bool changed = false;
};

struct dp_drain_t {
    std::vector<npc_ptr> released; ///< Those bound to DP, once it has run below 1.
    std::int32_t dp = 0;
    bool valid = false; ///< False when nobody bound to DP is on the floor.
};

/// The party gains `amount` DP at the rate of the curve where its DP stands.
dp_change_t add_dp(player_unit_t& player, std::int32_t amount);
/// DP runs down by a turn's drain while anyone bound to it is on the floor.
dp_drain_t drain_dp(player_unit_t& player);

/// A DP gain inside a skill use: the gauge, a line for each skill reached, and the flashes.
void build_show_dp(system_t& system, action_t& action, std::int32_t amount);
/// Once a use has taken its price from a DP of `before`, leaving `after`: the gauge that the use
/// shows, and the lines of wishes come within reach, as they stand after the price.
void settle_shown_dp(action_t& action, float before, float after);
/// The same as orders of their own.
void build_dp_gain(order_list_t& orders, player_unit_t& player, std::int32_t amount,
                   partner_t other);
/// The DP gauge shows `value`.
void build_change_dp(order_list_t& orders, const unit::unit_t& unit, std::int32_t value,
                     partner_t other);
/// The DP that the battle rewards for entry `entry` of the configuration.
std::int32_t dp_reward(const system_t& system, int entry);
/// The DP of a turn: the drain, and those that leave for it. True when anyone bound to DP was
/// on the floor.
bool build_dp_turn_update(order_list_t& orders, player_unit_t& player);

// Levels

/// A level change as the rules report it: the unit, the unit whose action caused it, the
/// result, the level before, and whether it was the first of its event.
using level_handler_t = std::function<void(const unit::unit_t&, const unit::unit_t&,
                                           const info::level_result_t&, std::int32_t, bool)>;

struct level_lines_t {
    std::vector<wstring_t> lines;
    std::map<serial_t, stratum::grid_rect_t> flashes; ///< Those that learned something.
};

/// The log lines of a level change, and whom it makes glow. A companion on its way to
/// `destination` glows there.
level_lines_t level_up_lines(const info::level_result_t& result, std::int32_t previous_level,
                             std::optional<horizontal_t> destination, const unit::unit_t& unit);

/// A level change inside a skill use.
void build_level_up(const unit::unit_t& unit, action_t& action, const info::level_result_t& result,
                    std::int32_t previous_level, bool flag,
                    std::optional<horizontal_t> destination);
/// The same as orders, owned by `second`.
void build_level_up_orders(order_list_t& orders, const unit::unit_t& unit,
                           const unit::unit_t& second, const info::level_result_t& result,
                           partner_t other, std::int32_t previous_level, bool flag);

// Defeats

/// How a defeat came about: 6 is one without rewards.
namespace defeat_reason {
inline constexpr dead_reason no_rewards = 6;
}

/// How an item comes to the floor from a defeated unit.
namespace put_kind {
inline constexpr std::int32_t drop = 4;
inline constexpr std::int32_t carried = 5;
}

/// The handlers of one defeat. Every one must be set: an empty one throws.
struct defeat_sink_t {
    std::function<void(const unit::unit_t& gainer, const unit::unit_t& defeated, std::int32_t)>
        experience;
    std::function<void(std::int32_t race, const unit::unit_t& defeated, std::int32_t)> counter;
    std::function<void(const unit::unit_t& defeated, std::int32_t)> money;
    std::function<void(std::int32_t)> dp;
    std::function<void(std::int32_t race, std::int32_t, std::int32_t)> valet_turn;
    level_handler_t level;
    std::function<void(const unit::unit_t& unit, const std::shared_ptr<litem_t>& item,
                       const Interface::node_ptr& push,
                       std::shared_ptr<void>&& handle)>
        item;
    std::function<void(const unit::unit_t& cause, unit::unit_t& unit,
                       std::vector<const info::conditioninf_t*> records,
                       const std::vector<std::int32_t>& before,
                       const std::vector<std::int32_t>& after)>
        conditions;
    std::function<void()> darkens;
};

/// Carries out what the defeat of `defeated` by `defeating` (null for none) brings.
void process_defeat(unit::unit_t& defeated, unit::unit_t* defeating, const info::skillinf_t* row,
                    dead_reason reason, const defeat_sink_t& sink);

/// The experience that defeating `unit` is worth, before the shares.
double defeat_exp_value(const unit::unit_t& unit);

/// Shares `experience` out among the party, reporting each gain and level change.
void share_exp(system_t& system, const unit::unit_t* defeating, const unit::unit_t& defeated,
               const defeat_sink_t& sink, double experience);

/// The companions' counters that a defeat raises.
void count_companion_rolls(system_t& system, unit::unit_t& defeated,
                           const defeat_sink_t& sink);
/// The money that `defeated` carried goes to the party.
void take_money(unit::unit_t& defeated, const defeat_sink_t& sink);

/// Puts `item` on the floor near `unit`; false when it found no place or has no row.
bool present_put_item(const unit::unit_t& unit, const data::item_t& item, std::int32_t kind,
                      const defeat_sink_t& sink);

/// The defeat of `defeated` as orders, and then its leaving the screen. In the bound form the
/// leaving goes with the unit's chain.
void build_dead_to_hide(order_list_t& orders, unit::unit_t* defeating, unit::unit_t& defeated,
                        dead_reason reason, partner_t other, std::int32_t style, bool bound);
/// The defeat inside the skill use that made it; the use hides the unit itself.
void present_defeat_in_action(action_t& action, unit::unit_t* defeating, unit::unit_t& defeated,
                              const info::skillinf_t* row, dead_reason reason,
                              std::optional<horizontal_t> destination);
/// A companion that leaves the floor as a fallen one does.
void make_dead_to_hide(order_list_t& orders, valet_unit_t& unit, partner_t reference,
                       std::int32_t style);
/// Notes where a summoned companion stood as it leaves, and lets it leave.
void record_companion_return(valet_unit_t& companion);

/// Takes a bogey's actor away: bound to the pair of the defeating unit and the partner (or
/// `fallback`) when there is a defeating unit, else to that one alone.
void build_del_unit_actor(order_list_t& orders, partner_t defeating, partner_t second,
                          const unit::unit_t& fallback, const bogey_unit_t& bogey);
/// The player's defeat goes into the battle's result; the partner of the player is handed to
/// `on_bogey` as it leaves.
void record_player_defeat(unit::unit_t* defeating, player_unit_t& player, std::int32_t cause,
                          const info::unitinf_t* defeater_row,
                          const std::function<void(bogey_unit_t&)>& on_bogey);

/// A skill has taken `enemy` off the floor without defeating it: the lesser rewards of a
/// defeat, and its carried items beside it. From `removal` 2 on it gives experience.
void present_taken_unit(action_t& action, unit::unit_t* acting, enemy_unit_t& enemy,
                        std::int32_t removal);
/// A companion taken off the floor no longer follows the party.
void deactivate_companion(valet_unit_t& companion);

// Items put on the floor, and a partner's leaving

/// The actor of an item just put on the floor rises and falls once `keep` is let go; the use
/// keeps it until its end.
void floor_item_drop_presentation(action_t& action, const unit::unit_t& unit,
                                  const std::shared_ptr<litem_t>& item,
                                  const Interface::node_ptr& push, std::shared_ptr<void> keep);
/// The same when the item comes with orders of their own, which keep it until they have run.
void floor_item_drop_presentation(order_list_t& orders, const unit::unit_t& unit,
                                  const std::shared_ptr<litem_t>& item,
                                  const Interface::node_ptr& push, std::shared_ptr<void> keep);
/// The actor of the player's partner fades away in the use that defeated the player.
void erase_bogey_actor(action_t& action, const bogey_unit_t& bogey);

// Conditions passed on by a defeat

void build_actor_condition_log(order_list_t& orders, const unit::unit_t& cause,
                               unit::unit_t& affected,
                               const std::vector<const info::conditioninf_t*>& records,
                               const std::vector<std::int32_t>& before,
                               const std::vector<std::int32_t>& after);
void build_log_lines(action_t& action, const unit::unit_t& cause, unit::unit_t& affected,
                     const std::vector<const info::conditioninf_t*>& records,
                     const std::vector<std::int32_t>& before,
                     const std::vector<std::int32_t>& after);

} // namespace pellmar::battle::act
