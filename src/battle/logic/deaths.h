#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"
#include "battle/stratum/grid.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace pellmar::battle::act {
struct crash_record_t;
}

namespace pellmar::data {
struct reserve_t;
}

// What becomes of the units that a use of a skill felled, sent away or replaced, of the group that
// goes with a departed boss, and how a hit unit turns to face its attacker.

namespace pellmar::battle::logic {

/// A death word: 0 the unit stands; this one, it left without being killed; any other, it fell.
inline constexpr std::int32_t removed_word = static_cast<std::int32_t>(0x80000000);

/// Why a unit went, as the presentation tells it.
namespace death_reason {
enum : std::int32_t { ordinary = 0, killed = 2, scripted = 5, removed = 6 };
}

/// What one use hands to the handling of its deaths.
struct hit_context_t {
    unit_list_t dead;
    std::set<serial_t> departed; ///< Units of the boss's group that left.
    std::uint8_t* companion_died = nullptr;
    system_t* battle = nullptr;
    /// By order: the units whose deaths it has shown. A unit dies once per order.
    std::map<const act::action_t*, std::set<serial_t>> handled;
    const info::skillinf_t* source_row = nullptr;
};

/// What travels with the hit context.
struct death_triple_t {
    use_context_t* context = nullptr;
    hit_context_t* hit = nullptr;
    std::shared_ptr<warping_t>* pending_warp = nullptr;
};

/// Hands a subject whose `fate` is set to the death handling, with the reason found for it,
/// which the subject keeps too. False when it lives.
bool record_death(death_triple_t& triple, act::action_t& order, act::subject_t& subject,
                  std::int32_t death_word, std::int32_t& reason, unit_t& user, unit_t& target,
                  bool scripted, const unit_ptr& killer);

/// What the death of a subject's linked records needs to know.
struct follow_up_context_t {
    system_t& battle;
    death_triple_t& triple;
    act::action_t& order;
    unit_t& user;
    bool scripted = false;
};

/// The same for a unit that a subject was thrown into. A recorded killer does not count.
void record_follow_up_death(const follow_up_context_t& context, act::crash_record_t* linked);

/// Takes `unit` out of the battle, once per order, and tells the presentation of its end.
void handle_death(hit_context_t& hit, act::action_t& order, unit_t& user, unit_t& unit,
                  std::int32_t reason, warping_t* warp);

/// The floor's darkness, shown within the use or the turn once what happened has changed it.
void push_show_dark_so(system_t& battle, act::action_t& order);
void push_show_dark(system_t& battle, order_list_t& orders, bool flag);

/// Whether a boss that keeps its group on the floor still stands.
bool flagged_unit_alive(const system_t& battle);

/// The bridge from the departures to `record_death`.
using departure_death_t =
    std::function<bool(act::action_t& order, act::subject_t& subject, std::int32_t death_word,
                       std::int32_t& reason, unit_t& user, unit_t& unit)>;
/// A boss has left during a use: its reservations come due, and once no boss that keeps its
/// group stands, every reservation does and the whole group goes.
void resolve_departures(act::action_t& order, unit_t& user, const std::set<serial_t>& departed,
                        const departure_death_t& record);
/// The same outside a use, into the orders of a turn.
void resolve_departures_on_turn(order_list_t& orders, unit_t& unit,
                                const std::set<serial_t>& departed, double time);

/// A reservation that has come due in a turn: a removal or a comeback. Any other does nothing.
void fire_reservation_on_turn(system_t& battle, const data::reserve_t& reserve,
                              order_list_t& orders, const unit_t* source);
/// Reservations of the owners in `owners`, or all of them, come due, each taken out of the
/// record first.
void fire_reservations_of(const std::set<serial_t>& owners, act::action_t& order);
void fire_all_reservations(act::action_t& order);
void fire_reservations_on_turn(system_t& battle, order_list_t& orders,
                               const std::set<serial_t>& owners);
void fire_all_reservations_on_turn(system_t& battle, order_list_t& orders, const unit_t* source);

/// The replacements of a unit that the use noted in its record.
void apply_transform(act::action_t& order, act::subject_t& subject, act::actor_state_t& record);
void apply_kind_change(act::action_t& order, act::subject_t& subject,
                       act::actor_state_t& record);
void apply_split(act::action_t& order, act::subject_t& subject, act::actor_state_t& record);

/// Where the unit of `target` turns to face `user`; `dir::none` for the user itself.
stratum::dir_t face_user(const act::actor_state_t& target, const unit_t& user);
/// The area that a unit faces from: that of its hold, while it is in one.
stratum::grid_rect_t facing_area(const unit_t& unit);

} // namespace pellmar::battle::logic
