#pragma once

#include "battle/interface/types.h"
#include "battle/logic/action.h"
#include "corex/basic_string.h"
#include "corex/random.h"
#include "data/horizontal.h"
#include "data/info/drop_tables.h"
#include "data/state/level_state.h"

#include <memory>
#include <optional>
#include <vector>

// What the summons of companions share, inside a skill use and outside one: bringing one onto
// the floor, the line that tells of it, sending companions back, and the weighted draw from a
// skill's deliverable lists.

namespace pellmar::battle::act {
struct valet_panel_t;
} // namespace pellmar::battle::act

namespace pellmar::battle::logic {

/// Weighted unit rows. A draw walks the entries against the stored total, which may be that of
/// a fuller list than the entries left.
struct weighted_table_t {
    std::vector<info::weighted_row_t> entries;
    double total = 0.0;

    weighted_table_t() = default;
    explicit weighted_table_t(info::weighted_rows_t rows)
        : entries(std::move(rows.entries)), total(rows.total)
    {
    }

    bool empty() const { return entries.empty(); }

    static double sum(const std::vector<info::weighted_row_t>& entries);
    /// Null for an empty table; past the end of the weights, the last entry.
    static const info::unitinf_t* const* pick(xorshift32_t& state, const weighted_table_t& table);
    static const info::unitinf_t* const* pick64(xorshift64_t& state, const weighted_table_t& table);
};

/// A companion just made, and what keeps its figure hidden until the presentation lets go.
struct spawned_valet_t {
    std::shared_ptr<int> token;
    valet_ptr companion; ///< Null when none came.
};

/// The cockpit's panel of a companion that has just come.
act::valet_panel_t joined_valet_panel(const valet_unit_t& companion);

/// The unit that leads the party: the first living companion, else the living active player.
unit_ptr leading_unit(const system_t& system);
/// The companions on the floor, in the order in which they follow; with `alive_only` only the
/// living. Those that darken the floor never count.
std::vector<unit_ptr> companions_on_field(const system_t& system, bool alive_only);

/// Brings companion `id` near `near` (the leading unit when not given), or onto `cell` when that
/// is given. It comes whole, does not act in the turn in which it arrives, and is noted among
/// the arrivals. Nothing when the battle cannot take it.
spawned_valet_t spawn_valet(system_t& system, std::int32_t id, std::int32_t skill,
                            horizontal_t near, horizontal_t cell, bool group);

/// The same inside a skill use: the companion becomes a target of the use, and the use shows it
/// come, its panel and its line. Null when none came.
valet_ptr summon_valet(action_t& action, target_states_t& records, std::int32_t id, std::int32_t skill, horizontal_t near,
                       horizontal_t cell, std::int32_t text_kind, std::int32_t other,
                       act::actor_state_t** record = nullptr);

/// The line that tells of a companion joining.
wstring_t valet_join_text(std::int32_t kind, const unit_t& companion, std::int32_t other);

/// Sends companions back inside a skill use; `quiet` tells nothing in the log. Each pointer of
/// `units` that was dealt with is reset.
void dismiss_valets(action_t& action, std::vector<unit_ptr>& units, bool quiet);

/// Takes from a companion the conditions that its being summoned gave it.
void clear_guest_conditions(unit_t& unit);

/// Keeps the living guests, and the living summoned, in their order; returns the new end.
std::vector<unit_ptr>::iterator keep_guest_valets(std::vector<unit_ptr>::iterator first,
                                                  std::vector<unit_ptr>::iterator last);

/// The level that a guest is lent: that of the player when the row asks for it, else that of
/// `reference`.
data::level_state_t reference_level_state(const action_t& action, const unit_t& reference);
/// Makes sure the party has a record of companion `id`, and lends a guest its level. 1 when a
/// level was lent, -1 for a companion that is no guest, 0 when there is no such companion.
std::int32_t adopt_guest_level(std::int32_t id, const action_t& action, const unit_t& reference);

/// Where a companion stands; for one in a hold, the cell that the hold keeps.
horizontal_t valet_cell(unit_t& unit);

/// Marks a new unit as arrived: it shows no surprise, and unless `act_now` it does not act in this
/// turn. It is noted among the arrivals.
void note_arrived(system_t& system, unit_t& unit, bool act_now);

} // namespace pellmar::battle::logic
