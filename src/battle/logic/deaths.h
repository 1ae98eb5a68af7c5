#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace pellmar::battle::act {
struct crash_record_t;
}

// What becomes of the units that fall or leave while a skill is used, of the group that goes with
// a departed boss, and of a unit that a use turns into others.

namespace pellmar::battle::logic {

/// A death word: 0 the unit stands; this one, it left without being killed; any other, it fell.
inline constexpr std::int32_t removed_word = static_cast<std::int32_t>(0x80000000);

/// Why a unit went, as the presentation tells it.
namespace death_reason {
enum : std::int32_t { ordinary = 0, killed = 2, scripted = 5, removed = 6 };
}

/// What one use knows of the units that fell or left while it ran.
struct hit_context_t {
    system_t& battle;
    unit_list_t dead;
    /// The bosses that left; their group may have to go too. By serial, as everything here.
    std::set<serial_t> departed;
    std::uint8_t* companion_died = nullptr; ///< Set when a companion fell; may be null.
    /// The deaths already handled, for each order: a unit dies once per order.
    std::map<const act::action_t*, std::set<serial_t>> handled;
    const info::skillinf_t* source_row = nullptr;
};

/// What the death handling of a use is handed.
struct use_triple_t {
    use_context_t& context;
    hit_context_t& hits;
    std::shared_ptr<warping_t>* pending_warp = nullptr; ///< May be null.
};

/// Notes why a subject went (`reason`), and deals with its death. False when `death_word` is 0.
/// `killer` is who felled it, when that is to be remembered.
bool record_death(use_triple_t& triple, act::action_t& order, std::int32_t death_word,
                  std::int32_t& reason, unit_t& user, unit_t& target, bool scripted,
                  const unit_ptr& killer);

/// What the death of a subject's linked records needs to know.
struct follow_up_context_t {
    system_t& battle;
    use_triple_t& triple;
    act::action_t& order;
    unit_t& user;
    bool scripted = false;
};

/// The same for a unit that a subject was thrown into. A recorded killer does not count.
void record_follow_up_death(const follow_up_context_t& context, act::crash_record_t* linked);

/// Takes `unit` out of the battle, once per order, and tells the presentation of its end.
void handle_death(hit_context_t& hits, act::action_t& order, unit_t& user, unit_t& unit,
                  std::int32_t reason, const std::shared_ptr<warping_t>* warp);

/// Whether a boss that keeps its group on the floor still stands.
bool flagged_unit_alive(const system_t& battle);

/// The bridge to `record_death` for the group that departs with its boss.
using departure_death_t =
    std::function<void(act::action_t& order, act::subject_t& subject, std::int32_t death_word,
                       std::int32_t& reason, unit_t& user, unit_t& unit, bool scripted,
                       const unit_ptr& killer)>;

/// A boss has left during a use: its reservations come due, and once no boss that keeps its
/// group stands, every reservation does and the whole group goes.
void resolve_departures(act::action_t& order, unit_t& user, const std::set<serial_t>& departed,
                        const departure_death_t& death);
/// The same outside a use, into the orders of a turn.
void resolve_departures_on_turn(order_list_t& orders, unit_t& unit,
                                const std::set<serial_t>& departed, double time);

/// Reservations of the owners in `owners`, or all of them, come due.
void fire_reservations_of(const std::set<serial_t>& owners, act::action_t& order);
void fire_all_reservations(act::action_t& order);
void fire_reservations_on_turn(system_t& battle, order_list_t& orders,
                               const std::set<serial_t>& owners);
void fire_all_reservations_on_turn(system_t& battle, order_list_t& orders, const unit_t* source);

/// The replacements of the target of `record` by the kinds that the use chose.
void apply_transform(act::action_t& order, act::subject_t& subject, act::actor_state_t& record);
void apply_kind_change(act::action_t& order, act::subject_t& subject, act::actor_state_t& record);
void apply_split(act::action_t& order, act::subject_t& subject, act::actor_state_t& record);

} // namespace pellmar::battle::logic
