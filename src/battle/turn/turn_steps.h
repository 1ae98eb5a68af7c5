#pragma once

#include "battle/stratum/grid.h"
#include "battle/turn/turn_orders.h"

#include <functional>
#include <map>
#include <optional>
#include <set>

// What the edge of a turn does to each unit: its conditions run down, its hit points change by
// what it suffers and regains each turn, and the player grows hungry. Every step appends the
// orders that show it; the caller submits the list as one sequence.

namespace pellmar::info {
struct conditioninf_t;
}

namespace pellmar::battle::unit {
struct sight_t;
}

namespace pellmar::battle::logic {

enum class marker_mode_t : std::int32_t;

using act::partner_t;

/// What a unit's hit points do in one turn step, gathered before any is applied.
struct hp_change_t {
    double max_hp_cache = std::numeric_limits<double>::quiet_NaN(); ///< Filled when first needed.
    std::int32_t total = 0;            ///< The net change; a gain is positive.
    std::vector<std::int32_t> changes; ///< Each becomes one figure over the unit.
    std::int32_t cause_kind = -1;      ///< Of the first damage of the turn; see `hp_cause`.
    std::array<std::uint8_t, 8> cause_detail{};
    double popup_delay = 0.0; ///< Of the first figure.

    double max_hp(const unit_t& unit);
};

/// What the first damage of a turn was, for the record of a defeat.
namespace hp_cause {
enum : std::int32_t { condition = 1, other_condition = 3, hunger = 4, floor = 5 };
}

// Conditions

/// Runs a unit's conditions down by a turn, unless `skip`, and shows what ended. Conditions that
/// its passives keep on it come back first.
void advance_unit_conditions(unit_t& unit, order_list_t& orders, partner_t partner, bool skip);
/// Puts a condition on a unit from no one, for `turns`; true when it took.
bool grant_condition(unit_t& unit, const info::conditioninf_t& condition, double turns);

// The turn steps

/// Steps with the player's turns, skipping 0; the AI reads it too.
extern std::int32_t turn_serial;

/// Ends the player's turn after its command: what it shows, to be submitted when not empty.
order_list_t end_player_turn(system_t& system);
void process_player_turn_end(player_unit_t& player, order_list_t& orders, partner_t partner);
/// Without `full`, only what its hit points suffer and regain.
void process_valet_turn(valet_unit_t& valet, order_list_t& orders, partner_t partner, bool full);
void process_enemy_turn(enemy_unit_t& enemy, order_list_t& orders, partner_t partner);

/// Counts every reservation down by the world turn, and carries out those that are due.
void count_down_reservations(system_t& system, order_list_t& orders, partner_t partner);

// Hit points and hunger

/// What `collect_turn_effects` gathers.
namespace effect_category {
enum : std::uint32_t { own = 1, floor = 2, all = own | floor };
}

/// Gathers what a unit's passives, conditions, holder and floor do to its hit points this turn.
void collect_turn_effects(unit_t& unit, order_list_t& orders, partner_t partner, hp_change_t& h,
                          std::uint32_t categories, bool skip);
/// Applies the turn's change. True when the unit has fallen: it has left the unit map.
bool apply_hp_change(order_list_t& orders, unit_t& unit, hp_change_t& h, partner_t partner);
bool apply_valet_hp_change(valet_unit_t& valet, order_list_t& orders, hp_change_t& h,
                           partner_t partner);
bool apply_enemy_hp_change(enemy_unit_t& enemy, order_list_t& orders, hp_change_t& h,
                           partner_t partner);
/// How much nearer the next point of hunger a turn brings the party: more with companions, and
/// on famished floors.
std::int32_t hunger_step(system_t& system, const player_unit_t& player);
/// Moves the whole hit points of the unit's fraction into the turn's change.
void take_whole_points(system_t& system, unit_t& unit, hp_change_t& h);

/// Adds the fraction of a hit point that a unit regains in a turn.
void regenerate(unit_t& unit, double max_hp);
/// And the one that it loses when it starves, `factor` times over.
void starve(unit_t& unit, double max_hp, double factor);

// Enemies

/// A lurking enemy stays so unless someone stands next to it; one that does not lurk yet may
/// begin. True when it lurks on and its turn ends.
bool try_lurk(enemy_unit_t& enemy, order_list_t& orders, partner_t partner);
bool wake_from_lurking(enemy_unit_t& enemy, order_list_t& orders, partner_t partner);
/// An enemy that grows gains a level in each turn of its growing.
void grow_enemy(enemy_unit_t& enemy, order_list_t& orders, partner_t partner);

// Darkness

struct darkness_update_t {
    bool changed = false;
    float level = 0;
};
/// Lifts the darkness of a side none of whose units darken the floor any more.
darkness_update_t update_darkness(system_t& system);

// Reach

/// Whether the unit's basic attack, aimed any way, would reach `area`.
bool in_basic_reach(const unit_t& unit, const stratum::grid_rect_t& area);
bool any_opponent_in_basic_reach(const system_t& system, const unit_t& unit);
/// Lowers each minimum to the least squared distance from its unit to any other companion.
void nearest_other_distances(const system_t& system, const unit_t& a, std::int32_t& min_a,
                             const unit_t& b, std::int32_t& min_b);

// The view

/// What one refresh of the view has found, until it is shown.
struct scoped_t {
    std::vector<std::shared_ptr<void>> discards;
    std::set<serial_t> marked; ///< The units that have markers on the radar now.
    bool dirty = false;        ///< The refresh has looked at an object.
    pc_t* marker_state = nullptr;
    std::vector<act::hide_entry_t> hides;
    /// The markers change at the impact of the use that flushes the record, not with the rest of
    /// its view after it.
    bool markers_at_impact = false;

    /// Takes up the kind of view that the markers are set for; true when it is a new one.
    bool take_marker_mode(marker_mode_t mode);
    /// Whether the markers are to be sent again, and clears the wish. With none marked, the
    /// ones that were shown are forgotten: nothing records the ones that are sent.
    bool marks_due(bool force);
};

/// Shows what a refresh of the player's sight found. `blind` is the sight's.
void flush_sight_scope(order_list_t& orders, const unit_t& subject, bool flag, bool blind,
                       bool force, scoped_t&& scope);
/// The flush of the last view refresh of a world turn, whose orders are told of `units` (the
/// unit that acted last, when it lives). `sight_mode` is 1 for a blind sight, 2 for a seeing one.
void build_turn_end_scope(scoped_t&& scope, order_list_t& orders, std::vector<serial_t> units,
                          std::int32_t flag, std::int32_t sight_mode, std::int32_t force);
/// The same for the refresh that follows a unit's move.
void flush_move_scope(order_list_t& orders, const unit_t& subject, scoped_t&& scope);

/// Works out again what an npc unit sees from `cell`, and appends what shows it.
void update_npc_view(order_list_t& orders, npc_unit_t& unit, stratum::grid_no cell, bool flag);
/// Works out again what the player sees, having gone from `old_cell` to `new_cell`.
void update_player_view(order_list_t& orders, stratum::grid_no old_cell, stratum::grid_no new_cell,
                        std::int32_t mode, bool flag);

/// What an npc unit's move from `old_cell` to `new_cell` changed in what the player sees and in
/// its aura, told through the callbacks.
void update_npc_view(npc_unit_t& unit, stratum::grid_no new_cell, stratum::grid_no old_cell,
                     bool with_player_view, const std::function<void(scoped_t&&)>& scoped,
                     const std::function<void(bool)>& aura,
                     const std::function<void(unit_t&, bool, bool)>& trigger);
/// `update_player_view` within the action of a use.
void update_player_view(act::action_t& action, player_unit_t& player, stratum::grid_no new_cell,
                        stratum::grid_no old_cell, bool announce, bool force);

/// Draws every unit's badges anew.
void refresh_all_condition_displays(system_t& system, order_list_t& orders);

} // namespace pellmar::battle::logic
