#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"
#include "corex/random.h"

#include <deque>
#include <optional>
#include <set>

namespace pellmar::battle::logic {

/// Cells, the latest first.
using cell_memory_t = std::deque<stratum::grid_no>;

inline constexpr std::size_t trail_length = 8;
inline constexpr std::size_t door_history_length = 5;
inline constexpr std::size_t planned_path_length = 4;

/// Puts `cell` in front, and keeps `limit` cells at most. `no_grid` goes only into an empty
/// memory, and leaves it with the next cell.
void remember_cell(stratum::grid_no cell, cell_memory_t& memory, std::size_t limit);

/// What the rules remember about any unit from turn to turn.
struct log_t {
    log_t() = default;
    log_t(const log_t&) = delete;
    log_t& operator=(const log_t&) = delete;
    virtual ~log_t() = default;

    /// A new round begins.
    virtual void reset_turn_flags() { acted = false; }

    bool acted = false;       ///< In this round.
    bool started = false;     ///< It has had its first turn.
    std::int32_t resting = 0; ///< Not 0 in the turns that a slow unit sits out.

    cell_memory_t trail;                 ///< Where it has walked.
    std::int32_t repositioned_turn = -1; ///< A move in that turn empties the trail.
    std::int32_t trail_stamp = -32768;   ///< The turn in which the trail was last written.
    bool trail_recorded = false;         ///< Not saved.

    std::int32_t aura_state = 0; ///< 1 while its proximity aura is on, -1 while off, 0 at first.
    std::optional<xorshift64_t> seed_stream; ///< See `unit_t::seed_stream`.
};

/// Commands that are not skills.
namespace command_id {
enum : std::int32_t { step = 0x10000081, pass = 0x10000082 };
}

/// What the player has asked for in the turn that is running.
struct command_t {
    std::int32_t id = 0; ///< A skill or a `command_id`; 0 for none.
    const info::skillinf_t* row = nullptr;
    bool flag = false;
};

/// Which kind of view the radar's markers were last set for.
enum class marker_mode_t : std::int32_t { none = 0, blind = 1, seeing = 2 };

/// The player's record.
struct pc_t final : log_t {
    void store(binary_writer_t& writer) const;
    void restore(const tagged_value_t& saved);

    bool extra_turn = false; ///< Read it through `player_unit_t::alternate_turn`.
    stratum::grid_no exit_cell = stratum::no_grid; ///< The door by which a room was last left.

    // None of the rest is saved.

    command_t command;
    std::set<serial_t> remembered_targets; ///< Of the action that is running.
    bool had_no_targets = false;           ///< The last skill found nobody.

    /// The sight range for which a circle of light is shown; empty while the view is a room.
    std::shared_ptr<unsigned> sight_token;
    marker_mode_t marker_mode = marker_mode_t::none;
    std::set<serial_t> shown_markers;
    std::set<serial_t> room_marks;
    std::set<serial_t> dormant_traps; ///< Visible traps that the player was warped onto.
};

} // namespace pellmar::battle::logic
