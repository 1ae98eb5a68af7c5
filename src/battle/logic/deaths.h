#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"
#include "battle/stratum/grid.h"

#include <functional>
#include <map>
#include <set>
#include <vector>

// What becomes of the units that a use of a skill felled, sent away or replaced, and how a hit
// unit turns to face its attacker.

namespace pellmar::battle::logic {

/// What one use hands to the handling of its deaths.
struct hit_context_t {
    unit_list_t dead;
    std::set<serial_t> departed; ///< Units of the boss's group that left.
    std::uint8_t* companion_died = nullptr;
    system_t* battle = nullptr;
    /// By order: the units whose deaths it has shown.
    std::map<const act::action_t*, std::set<serial_t>> handled;
    const info::skillinf_t* source_row = nullptr;
};

/// What travels with the hit context.
struct death_triple_t {
    use_context_t* context = nullptr;
    hit_context_t* hit = nullptr;
    std::shared_ptr<warping_t>* pending_warp = nullptr;
};

/// Hands a subject whose `fate` is set to the death handling, with the reason found for it.
/// False when it lives.
bool record_death(death_triple_t& triple, act::action_t& order, act::subject_t& subject,
                  std::int32_t death_word, std::int32_t& reason, unit_t& user, unit_t& target,
                  bool scripted, const unit_ptr& killer);
void handle_death(hit_context_t& hit, act::action_t& order, unit_t& user, unit_t& unit,
                  std::int32_t reason, warping_t* warp);

/// The bridge from the departures to `record_death`.
using departure_death_t =
    std::function<bool(act::action_t& order, act::subject_t& subject, std::int32_t death_word,
                       std::int32_t& reason, unit_t& user, unit_t& unit)>;
void resolve_departures(act::action_t& order, unit_t& user, const std::set<serial_t>& departed,
                        const departure_death_t& record);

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
