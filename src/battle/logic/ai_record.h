#pragma once

#include "battle/logic/log_record.h"
#include "battle/logic/step_behaviour.h"
#include "battle/unit/flags.h"

#include <map>

namespace pellmar::stratum {
class implement_t;
}

namespace pellmar::battle::logic {

struct fair_choice_memory_t;

/// An attack that a unit has in mind.
struct attack_memory_t {
    stratum::grid_no cell = stratum::no_grid;
    stratum::dir_t dir = stratum::dir::none;
    std::int32_t turn = -2; ///< A round.

    bool is_set() const { return dir != stratum::dir::none; }
    bool operator==(const attack_memory_t&) const = default;
};

/// An attack that has alerted the floor.
struct alert_record_t {
    std::int32_t turn = 0;
    serial_t attacker = 0;

    bool operator==(const alert_record_t&) const = default;
};

/// Of an enemy that can pass for something else.
struct lurk_record_t {
    xorshift64_t stream;
    std::int32_t disguise_id = 0; ///< The row that it looks like; 0 for none.

    bool operator==(const lurk_record_t&) const = default;
};

/// The record of a unit that the AI drives.
struct ai_t final : log_t {
    ai_t(xorshift64_t seeds, unit_flags_t flags);
    ~ai_t() override;

    void reset_turn_flags() override;

    /// Has the unit believe that it has been on every neighbouring cell and at every door.
    void remember_surroundings(const stratum::implement_t& floor, horizontal_t position);
    /// Turns those two memories inside out: it remembers the cells and doors that it did not.
    void reverse_log(const stratum::implement_t& floor, horizontal_t position);

    void store(binary_writer_t& writer) const;
    void restore(const tagged_value_t& saved);

    xorshift64_t move_stream;
    xorshift64_t pick_stream;
    xorshift64_t order_stream;
    xorshift64_t usage_stream;
    std::optional<xorshift64_t> extra_stream; ///< See `npc_unit_t::extra_stream`.
    std::optional<lurk_record_t> lurk;        ///< See `npc_unit_t::lurk_record`.

    // For one round

    bool has_moved = false; ///< It chose to wait this round (set with `sticky_wait`).
    bool sticky_wait = false;
    bool sits_out = false;
    bool held = false;               ///< A condition has stopped it.
    bool shorten_conditions = false; ///< It has only just arrived.

    // Finding the way

    cell_memory_t door_history;
    cell_memory_t planned_path; ///< Where its attackers stood.
    stratum::grid_no destination = stratum::no_grid;
    stratum::grid_no leader_cell = stratum::no_grid; ///< Of the unit ahead of a companion.
    bool roused = false;                             ///< The player has moved.
    std::int32_t pursuit = 0;
    std::int32_t room_thinks = 0;
    std::int32_t hunt_turns = 0;
    std::int32_t patrol_turns = 0; ///< Its sign is the way round the room.
    std::int32_t escape_turns = 0;

    // What has been done to it

    std::int32_t hits_taken = 0;
    unit_flags_t damaged_by;      ///< The flags of all who have.
    std::int32_t knocked_out = 0; ///< Its rank among those felled by one use. Not saved.
    bool robbed = false;
    bool same_group_condition = false; ///< Its defeat is not recorded.
    attack_memory_t hit_memory;        ///< Where it stood, and faced, when it was last hit.
    attack_memory_t remembered_attack; ///< An opponent next to it.
    alert_record_t answered_alert;

    // Its skills

    std::int32_t used_at_a = 0; ///< The use counts of `data::dung2_t` when it last used one.
    std::int32_t used_at_b = 0;
    std::int32_t deliverable_count = 0; ///< How often it has summoned from its list.
    std::int32_t combine_count = 0;     ///< Negative once it may no longer combine.
    std::int32_t combine_turn = 0;
    std::int32_t wasted_turn = 0; ///< When, being blind, it hit nothing.
    bool once_only_armed = false;
    std::set<std::int32_t> once_only_used;

    side_step_t side_step;
    back_step_t back_step;
    std::int32_t last_back_step_turn = 0;

    bool hidden = false; ///< Read it through `unit_t::is_hidden`.
    std::int32_t last_seen_turn = 0;

    std::int32_t spare = 0; ///< Has a place in the saved form, and no use.

    // Not saved

    std::map<std::int32_t, bool> roll_cache; ///< By skill: whether it is sealed in this turn.
    /// The gates of the chance seal, the first for a unit outside the party and the second for
    /// one of it: while its gate is 0, a chance seal holds without a roll.
    std::uint8_t seal_gate_a = 0;
    std::uint8_t seal_gate_b = 0;
    std::int32_t last_skill_id = 0;
    /// What the floor noted of the player when the unit last warped onto it.
    std::int32_t warped_player_value = 0;
    std::int32_t action_word = 0; ///< Goes back to 0 after each action.
    std::unique_ptr<fair_choice_memory_t> choice_memory; ///< Made empty on its first use.
    bool sighted = false; ///< See `enemy_unit_t::sighted`.
};

/// Draws the disguise of a unit from the rows that its `lurks` passives span.
lurk_record_t pick_disguise(const unit_t& unit);

/// Sets `roused` in every enemy.
void mark_all_enemies(const system_t& system);

} // namespace pellmar::battle::logic
