#pragma once

#include "battle/logic/action.h"
#include "corex/random.h"
#include "data/horizontal.h"

#include <functional>
#include <memory>
#include <string>

// Skills that lay traps on the floor, and the zone that a unit lays under itself. The draws come
// from copies of streams, so that one state of the battle always lays the same traps.

namespace pellmar::battle::logic {

/// Traps round a computer-driven user, in four bands of distance.
class add_trap_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// What the traps of one kind share: the token that shows them, and the log line.
class add_trap_b_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    /// Makes the appearance token, lays the traps with it, hands it to the presentation and
    /// tells of it with text `text_id` (0: no line).
    void place_and_log(const std::function<void(const std::shared_ptr<int>&)>& placement,
                       std::int32_t text_id);
};

/// Traps spread over the rooms, a share of them hidden.
class add_trap_fr_t final : public add_trap_b_t {
public:
    using add_trap_b_t::add_trap_b_t;

    bool before_compute(target_states_t& targets) override;
};

/// A share of the room cells, with kinds from the skill's own list.
class add_trap_ex_t final : public add_trap_b_t {
public:
    using add_trap_b_t::add_trap_b_t;

    bool before_compute(target_states_t& targets) override;
};

/// A trap on every cell that the use covers.
class add_trap_eff_t final : public add_trap_b_t {
public:
    using add_trap_b_t::add_trap_b_t;

    bool before_compute(target_states_t& targets) override;
};

std::unique_ptr<action_t> make_add_trap_eff(const action_args_t& args);

/// A zone under the user, unless something lies there already.
class add_zone_t final : public action_t, public has_is_hit_t {
public:
    explicit add_zone_t(const action_args_t& args);

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    std::u16string colour;
    std::u16string second_colour; ///< Of a blocker that is a fixture of kind 5.

private:
    /// The first floor object under the user that is no zone and no hole.
    lower_ptr blocker() const;
};

/// The room cells of the floor, shuffled, and how many floor cells the rooms have. With
/// `exclusion`, the player's cell and cells with an object are left out.
struct room_cells_t {
    std::vector<horizontal_t> cells;
    std::int32_t floor_count = 0;
};
room_cells_t collect_room_cells(const action_t& action, xorshift64_t& stream, bool exclusion);

/// The AI's test of type 59.
worth add_trap_usage_test(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
