#pragma once

#include "battle/fwd.h"

#include <set>
#include <string_view>
#include <vector>

// The presentation that the turn steps ask for, order by order. The rules decide what is shown
// and with which values; these make the orders that show it.

namespace pellmar::data {
struct reserve_t;
}

namespace pellmar::battle::logic {
struct hp_change_t;
}

namespace pellmar::battle::act {

/// Whom a line or an order is told of together with its unit; null for none. With one, the
/// order names both units, the unit first.
using partner_t = const unit::unit_t*;

/// The serials that an order names: the unit's alone, or the unit's and the partner's.
std::vector<serial_t> make_unit_id_pair(const unit::unit_t& unit, partner_t partner);
/// The serials of `first` and then of `second`.
std::vector<serial_t> make_unit_id_pair(const unit::unit_t& first, const unit::unit_t& second);

// Conditions and badges

/// A unit's conditions have changed from `before` to `after`: the log lines and effects of it.
void dispatch_unit_event(order_list_t& orders, unit::unit_t& unit,
                         const std::vector<std::int32_t>& before,
                         const std::vector<std::int32_t>& after, partner_t partner, bool first_flag,
                         bool second_flag);
/// The badges over a unit's actor, as its conditions and passives now give them.
void build_condition_icons(order_list_t& orders, unit::unit_t& unit, partner_t partner);

// The floor

/// The radar's markers after `unit`'s detection changed from `old_bits` to `new_bits`, taking up
/// `marker` as the marker mode, with a line that names what it now detects.
void build_upd_marker(order_list_t& orders, const unit::unit_t& unit, std::uint32_t new_bits,
                      std::uint32_t old_bits, std::uint32_t marker, partner_t partner);
/// Objects that `unit`'s change took off the floor lose their actors, each with a line.
void build_unit_removal(order_list_t& orders, const unit::unit_t& unit, const lower_list_t& objects,
                        partner_t partner);
/// The line under a floor object's actor, with what it now has left.
void push_footer(order_list_t& orders, const unit::lower_t& object, partner_t partner);

// The view

/// An object that has gone out of view, with how much of it still shows.
struct hide_entry_t {
    serial_t unit = 0;
    double value = 0.0;
    std::weak_ptr<int> token;
};

/// The two flags that every order of the view has: whether it continues its units' chain, and
/// whether it runs on the second driver.
struct order_flags_t {
    bool chain = false;
    bool second = true;
};

/// Whom the orders of a view refresh are told of: one unit, or the units of a list (the end of a
/// world turn tells them of the unit that acted last, or of nobody).
struct view_subject_t {
    serial_t unit = 0;
    std::vector<serial_t> units;
};

void push_hides(order_list_t& orders, const view_subject_t& subject,
                std::vector<hide_entry_t> hides, order_flags_t flags, bool hides_flag);
/// The radar changes between the blind view and the seeing one.
void push_marker_blind(order_list_t& orders, const view_subject_t& subject, order_flags_t flags,
                       bool blind);
/// The units that have markers on the radar.
void push_markers(order_list_t& orders, const view_subject_t& subject, order_flags_t flags,
                  std::set<serial_t> units);
/// The badges over a unit's actor, in a redraw of all of them that no unit is the subject of.
void push_unit_badges(order_list_t& orders, const unit::unit_t& unit);

// The turn's lines, gauges and voices

/// A line of the battle log: battle text `text`, with the unit's name.
void push_battle_log(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                     std::int32_t text);
/// Time runs again.
void push_restore_the_world(order_list_t& orders, const unit::unit_t& player, partner_t partner);
/// The map can be seen again.
void push_show_loss(order_list_t& orders, const unit::unit_t& player, partner_t partner);
/// The hunger gauge.
void push_change_tp(order_list_t& orders, const unit::unit_t& player, std::int32_t value,
                    std::int32_t maximum);
/// The voice lines that the unit's row offers for `kind`.
void push_speak(order_list_t& orders, const unit::unit_t& unit, std::int32_t kind);
/// Line `line` of battle text `text` about the unit's hit points, with its name and `number`;
/// false when the text has no such line.
bool push_hp_line(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                  std::int32_t text, std::int32_t line, std::int32_t number);
/// The unit's voice of `kind`, or else `sound`; with `if_visible`, only when it is on screen.
void push_se_speak(order_list_t& orders, const unit::unit_t& unit, std::int32_t kind,
                   std::u16string_view sound, bool if_visible);
/// The hit-point gauge, from `before` to `after`.
void push_change_hp(order_list_t& orders, const unit::unit_t& unit, double before, double after,
                    double maximum, std::int32_t total, bool pinch);
/// One figure over the unit, `delay` seconds on.
void push_pop_hp(order_list_t& orders, const unit::unit_t& unit, std::int32_t value, bool damage,
                 double delay);
/// The unit takes its dying pose.
void push_dead_anime(order_list_t& orders, const unit::unit_t& unit, partner_t partner);
/// What the unit had put off for later turns is dropped with it.
void drop_reserve_on_death(order_list_t& orders, unit::unit_t& unit, partner_t partner);

/// An enemy has grown by a level: the line, its new gauges, and its actor.
void present_growth(order_list_t& orders, unit::enemy_unit_t& enemy, partner_t partner);

/// `count` traps laid for the player, with the token of their presentation.
void lay_traps(system_t& system, std::int32_t count, order_list_t& orders);

// Darkness

/// The floor's darkness, at `level`, for `subject` or for none; after `update_darkness` has
/// reported a change.
void push_show_dark(order_list_t& orders, const unit::unit_t* subject, bool flag, float level);
void push_show_dark_so(action_t& action, float level);

// Hiding and showing a watchful unit

/// Hides it to `value`. With an observer, the order belongs to the observer, and waits for its
/// actor when `busy`.
void push_hide(order_list_t& orders, const unit::npc_unit_t& unit, const token_t& token,
               double value, const unit::unit_t* observer, bool busy);
/// Shows it again, and lets the hiding go a moment later.
void push_show(order_list_t& orders, const unit::npc_unit_t& unit, const token_t& token);
/// The same as parts of a skill's presentation.
void push_hides_so(action_t& action, const unit::npc_unit_t& unit, const token_t& token,
                   double value);
void push_shows_so(action_t& action, const unit::npc_unit_t& unit, const token_t& token,
                   bool with_wait);

} // namespace pellmar::battle::act
