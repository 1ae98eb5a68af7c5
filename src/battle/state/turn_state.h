#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"

#include <deque>
#include <memory>
#include <set>
#include <vector>

namespace pellmar::battle {

/// The battle's clocks.
struct turn_counters_t {
    std::int32_t player = 1;  ///< World turns: one for each command.
    std::int32_t round = 1;   ///< Turns of the other units. "Turn" alone means this one.
    std::int32_t steps = 0;   ///< Turns that have passed for the player's conditions.
    std::int32_t stopped = 0; ///< Those of the `steps` in which time stood still.

    /// The player may act while these two equal `player` and `round`.
    std::int32_t marked_player = 0;
    std::int32_t marked_round = 0;

    bool valet_round_pending = true;
    bool enemy_round_pending = true;
    bool first_enemy_turn = true;
    bool cue_pending = false; ///< The sounds that open a turn are still to be played.

    std::int32_t hunger_progress = 0; ///< Towards the next point of hunger.
};

/// How far the warnings about staying too long on a floor have come.
struct turn_warnings_t {
    std::uint32_t last_threshold = 0;
    std::uint32_t next_threshold = 0; ///< 0 when it has to be looked for.
    std::int32_t next_level = 0;
    std::int32_t level = -1;
    bool at_last_level = false;     ///< The floor drains the player from then on.
    std::int32_t checked_steps = 0; ///< `turn_counters_t::steps` at the last check.
};

/// A skill that a unit will use in answer to another's, or in support of its partner.
struct reaction_t {
    std::weak_ptr<unit_t> subject;
    std::weak_ptr<unit_t> source;          ///< Whom it answers.
    std::int32_t source_id = 0;            ///< The row in whose name it is used; 0 for none.
    const info::skillinf_t* row = nullptr; ///< Null for the subject's basic attack.
    std::int32_t text_id = 0;              ///< What announces it: 0 the usual text, -1 none.
};

/// A skill that the player uses next, without a command.
struct follow_up_t {
    const info::skillinf_t* row = nullptr;
    bool was_empty = false; ///< It is the first of its queue, and the game is saved before it.
};

/// A skill that is handed over to the driver. The lowest priority is taken first.
struct handover_entry_t {
    const info::skillinf_t* row = nullptr;
    std::int32_t source_id = 0;
    std::int32_t text_id = -1;
    std::int32_t priority = 0;
    bool flag = false;
};

/// A skill that the battle's set-up or its scripts have queued for the player to use.
struct queued_use_t {
    std::int32_t source_id = 0;
    const info::skillinf_t* row = nullptr; ///< Null for an entry that is only dropped.
    std::int32_t text_id = -1;
};

/// What one action leaves for those that come after it.
struct turn_queues_t {
    std::deque<reaction_t> reactions;
    std::deque<reaction_t> nested_reactions; ///< Raised by a use that is itself a reaction.
    std::deque<serial_t> npc_queue;          ///< Units that act at once, out of turn. Saved.
    std::deque<follow_up_t> follow_ups;
    std::deque<handover_entry_t> handovers; ///< By priority; equals as they came.
    /// Used one a frame, whenever nothing runs.
    std::deque<queued_use_t> scheduled_uses;
    /// Used one at a time, whenever the player could give a command.
    std::deque<queued_use_t> scripted_uses;

    /// The watchers look round for the player: in the next frame, and as the player takes
    /// control on the battle's first turn.
    bool reaction_due = false;
    bool turn_start_reaction = false;

    /// The cells that the scripts were told of since the player last gave the hand-offs a turn.
    std::set<stratum::grid_no> handed_off_cells;
    /// Cells over which the player is not shown while `cell_guard` lives; once it has gone, the
    /// player is shown at its cell again.
    std::set<stratum::grid_no> guarded_cells;
    std::weak_ptr<const void> cell_guard;

    /// Units that have come onto the floor, or were put somewhere, and whose view is not up to
    /// date.
    std::vector<std::weak_ptr<unit_t>> arrivals;

    std::weak_ptr<unit_t> last_skill_user;
    std::int32_t alert_turn = 0; ///< Of the last attack that alerted the floor.
    serial_t alert_attacker = 0;

    /// Let go by the presentation of the next skill.
    std::shared_ptr<const void> pending_discard;

    /// The areas that dashes passed through, one a cell, in order. Nothing reads them yet.
    struct trail_step_t {
        stratum::grid_rect_t area;
        bool flag = false;
    };
    std::vector<trail_step_t> dash_trail;
    /// What the battle holds on to until the presentation lets go of its own reference: a retreat
    /// under way.
    std::vector<std::shared_ptr<const void>> keep_alive;

    void push_handover(const handover_entry_t& entry);
};

} // namespace pellmar::battle
