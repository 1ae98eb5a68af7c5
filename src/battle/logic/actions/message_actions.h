#pragma once

#include "battle/logic/action.h"
#include "corex/basic_string.h"

// The small actions: a line of the log, drawing hit points from the targets, another step after a
// theft, and the rows that only have to succeed.

namespace pellmar::data {
struct item_t;
}

namespace pellmar::battle::logic {

/// Writes a log text, with the name that an item menu left for it.
class message_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// Heals the user by a share of what each target lost, or of a figure; told once for the use.
class absorb_t : public action_t, public has_global_after_compute_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
    void after_compute(target_states_t& targets, use_progress progress) override;

    double absorbed = 0.0;
};

/// After a theft, while no boss stands, the user acts once more.
class req_step_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Hits and succeeds, and changes nothing.
class hit_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
    bool is_hit(act::actor_state_t& target) override;
};

/// Succeeds, and changes nothing.
class nothing_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

std::unique_ptr<action_t> make_nothing(const action_args_t& args);

/// How the item menus name a unit or a kind: a unit row (top byte 0x00) or a unit (0x20).
namespace message_key {
inline constexpr std::uint32_t unit_row = 0x00;
inline constexpr std::uint32_t unit = 0x20;
inline constexpr std::uint32_t skill = 0x10;
} // namespace message_key

/// Leaves the item's name for the next `message_t` of the owner and the use that `subject`
/// names: an item id, or a skill id. An item without a row leaves nothing.
void push_message_param(std::uint32_t owner, std::uint32_t subject, const data::item_t& item);
/// Forgets every name that was left.
void clear_message_params();

/// The living units of the unit's side, the unit included when it lives; 0 for a unit of neither.
std::int32_t count_living_side_units(const unit_t& unit, const system_t& battle);

} // namespace pellmar::battle::logic
