#pragma once

#include "battle/fwd.h"
#include "corex/basic_string.h"
#include "data/horizontal.h"
#include "data/info/row_parts.h"

#include <memory>
#include <optional>
#include <vector>

namespace pellmar::battle::logic {
struct attack_pick_t;
struct walk_record_t;
}

namespace pellmar::battle::act {

/// What the actions of one use know of a target: the unit, kept alive for the use, and what it
/// was like when the use began. The actions fill in the rest as they go.
struct actor_state_t {
    explicit actor_state_t(const unit_ptr& unit);
    actor_state_t(const actor_state_t&) = delete;
    actor_state_t& operator=(const actor_state_t&) = delete;

    /// Its hit points, no more than the maximum of when the use began; 0 once it has fallen.
    double clamped_hp() const;
    /// Stores hit points against that maximum, which is taken anew when they went beyond it.
    void set_hp(double value);
    bool is_down() const;

    unit_ptr unit;
    double max_hp = 0.0; ///< As captured.
    unit::unit_t* raw = nullptr;
    std::int32_t special = 0; ///< 1 for any unit of the hostile side.
    std::int32_t rank = 0;    ///< 2 a boss, 1 another of the hostile side, 0 the party.
    info::stats_t stats{};     ///< What its row and level give.
    info::stats_t effective{}; ///< With its passives of kind 1.
    info::stats_t further{};   ///< The player's second set; zero for everyone else.
    bool pinch = false;
    bool concealed = false;

    // What the actions of the use note about it.

    bool changed = false;  ///< Its conditions changed, and its badges are to be shown anew.
    /// Its conditions are to be told again after the use, when it could still come to focus.
    bool wake_note = false;
    bool affected = false; ///< A condition or a value was given to it.
    bool holder_mark = false; ///< It has grabbed a unit.
    bool had_marked_condition = false;
    /// The smallest of the `marked` conditions given to it; 0 for none.
    std::int32_t lowest_flagged_condition = 0;
    std::int32_t flagged_condition_count = 0;
    double damage_taken = 0.0; ///< What the use's attacks did to it.
    bool item_stolen = false;  ///< An item changed hands between it and the user.
    bool money_taken = false;  ///< Money did.

    /// The supporter that keeps it standing at its last hit point; searched for once.
    struct last_stand_t {
        std::int32_t race = 0;
        const info::skillinf_t* row = nullptr;
        double value = 0.0;
    };
    std::optional<last_stand_t> last_stand;

    /// Whether it stands in shelter, and the cell that this was worked out for.
    struct shelter_t {
        horizontal_t cell;
        bool inside = false;
    };
    std::optional<shelter_t> shelter;

    // What the attacks of the use note about it.

    bool guarded = false;        ///< It blocked a blow.
    bool evaded = false;
    bool blocker_seen = false;   ///< It is one that blocks.
    std::int32_t cover_code = 0; ///< The row of the partner that took the blow for it; 0 none.
    serial_t cover_partner = 0;  ///< That partner, when it is the one on the floor.
    std::int32_t cover_text = 0; ///< The skill that the cover is told as; 0 for none.
    bool reacted = false;        ///< It cried out at a hit.
    /// The kind that it turns into once the use is through; null for none.
    const info::unitinf_t* transform_row = nullptr;
    std::vector<wstring_t> pending_lines; ///< Told after its next damage line.
    std::shared_ptr<bool> last_damage_line; ///< Withdraws that line when set.
    std::shared_ptr<logic::attack_pick_t> split_plan; ///< What it splits into.
    std::shared_ptr<logic::attack_pick_t> spawn_plan; ///< What it calls up.
    unit_ptr killer; ///< Who felled it, when that is to be remembered.

    // What the other actions of the use note about it, for the use to show or pass on.

    bool scripted_keep = false;   ///< Affected even by a use that only goes through the motions.
    bool pinch_suppressed = false; ///< Calls for no help although it is in a pinch.
    bool bad_condition = false;    ///< It was given a bad condition.
    bool reactions_ended = false;  ///< A reaction to the hit came before its ailment was asked.
    bool step_request = false;     ///< Of the user: it acts once more at once.
    std::shared_ptr<logic::walk_record_t> walk; ///< Of the user: what its walk did.
};

} // namespace pellmar::battle::act
