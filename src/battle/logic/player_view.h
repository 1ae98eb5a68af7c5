#pragma once

#include "battle/fwd.h"
#include "battle/interface/types.h"
#include "battle/stratum/grid.h"
#include "battle/unit/unit.h"

#include <functional>

// What depends on where the units stand, brought up to date after they moved: the player's view
// of rooms and of the open floor, the trails that units leave, the doorways that enemies remember,
// auras, the passives that fire when the player and an enemy come within reach, and the unit that
// the player carries.

namespace pellmar::battle::logic {

struct scoped_t;

/// The cell of a unit's position: `no_grid` off the floor.
stratum::grid_no unit_cell(const unit_t& unit);

/// Refreshes the player's view of its room, or of the open floor around it.
void refresh_player_view(order_list_t& orders, player_unit_t& player, stratum::grid_no cell,
                         unit::sight_t sight, bool announce, bool force);
void refresh_player_view(act::action_t& action, player_unit_t& player, stratum::grid_no cell,
                         unit::sight_t sight, bool announce, bool force);
/// The form that ends a world turn; `actor` is whom its orders are told of.
void refresh_player_view_at_turn_end(order_list_t& orders, player_unit_t& player,
                                     stratum::grid_no cell, unit::sight_t sight,
                                     const unit_ptr& actor);

using scope_callback_t =
    std::function<void(unit_t&, std::int32_t, const std::shared_ptr<unsigned>&, bool)>;
using scoped_callback_t = std::function<void(scoped_t&&)>;
void refresh_player_view_full(player_unit_t& player, stratum::grid_no cell, unit::sight_t sight,
                              bool announce, bool force, const scope_callback_t& on_scope,
                              const scoped_callback_t& on_scoped);

/// The aura of a unit with the proximity passive: on where the floor calls for it. `on_change`
/// hears each change.
void sees_with_passive79(unit_t& unit, log_t& record, const std::function<void(bool)>& on_change);
/// The aura state that the unit is to have; -1 without the passive.
std::int32_t aura_state_for(const unit_t& unit);
/// The aura that shows the proximity passive, at the size that the unit's passives give it.
Interface::aura_entry_t proximity_aura(const unit_t& unit);

/// The player has gone from `old_cell` to `new_cell`: its trail, the rooms it reveals, the
/// doorways that the enemies of the room it left remember, and the approach passives.
void track_player_move(player_unit_t& player, stratum::grid_no new_cell, stratum::grid_no old_cell,
                       unit::sight_t sight, const std::function<void(bool)>& on_aura,
                       const std::function<void(bool, bool)>& on_trigger);

/// The list form of the player's move, for a player that need not be the battle's active one.
void update_player_view_of(order_list_t& orders, player_unit_t& player, stratum::grid_no old_cell,
                           stratum::grid_no new_cell, bool announce, bool force);
/// Refreshes the player's view where it stands: what it sees changes now, and the orders that
/// show the change are returned.
order_list_t view_refresh_orders(player_unit_t& player);
/// Refreshes the player's view where it stands, and shows the result at once.
void refresh_view_now(player_unit_t& player);
/// Shows the radar's markers by what `unit` detects now; only the player detects anything.
void refresh_markers(unit_t& unit);

/// Puts a unit somewhere else for as long as it lives.
class position_override_t {
public:
    position_override_t(unit_t& unit, horizontal_t position);
    ~position_override_t();
    position_override_t(const position_override_t&) = delete;
    position_override_t& operator=(const position_override_t&) = delete;

private:
    unit_t& unit_;
    horizontal_t saved_;
};

/// The least number of straight steps between a corner of one area and a corner of the other.
std::int32_t area_manhattan_distance(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b);

/// Appends the record of a change of aura.
void present_aura_change(order_list_t& orders, const unit_t& unit, bool on, bool announce);
/// Appends the scope of the player's view of the open floor.
void present_scope(order_list_t& orders, const unit_t& unit, std::int32_t range,
                   const std::shared_ptr<unsigned>& key, bool announce);

} // namespace pellmar::battle::logic
