#pragma once

#include "battle/act/footer_value.h"
#include "battle/act/suborder.h"
#include "corex/basic_string.h"
#include "battle/stratum/direction.h"

#include <cstdint>
#include <set>
#include <vector>

// A change of a unit's conditions shown inside the use of a skill that made it: the hooks of the
// report become suborders of the use's order.

namespace pellmar::battle::logic {
struct scoped_t;
enum class marker_mode_t : std::int32_t;
}

namespace pellmar::battle::act {

/// A passive display of a unit's actor goes on or off.
class set_pasive_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::int32_t kind = 0;
    bool on = false;
    bool restart = false;
};

/// A hold has ended: the grabber drops where the rules put it.
class end_hug_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;   ///< The grabber, which lets go.
    horizontal_t cell{}; ///< Where it lands.
    stratum::dir_t dir = stratum::dir::none;
};

/// A unit's new look, as a condition change reports it.
struct look_change_t {
    std::int32_t shape = 0;
    float mutant_scale = 1.0f;
    float shrink_scale = 1.0f;
    bool mutant_shown = false;
    bool quiet = false;
    std::int32_t marker = 0;
};

/// A unit's new form inside a use: its gauges, its look and footer, its mutant's aura, and for
/// the player the hunger gauge. With `default_timing` -4 the look changes at the use's start.
void build_show_hp_tp(action_t& action, const unit::unit_t& unit, std::int32_t default_timing,
                      const look_change_t& look, const footer_value_t& footer);

/// The unit's badges anew at the use's change of state, or at its voice moment in mode 2.
void build_actor_condition_so(action_t& action, const unit::unit_t& unit, std::int32_t mode);

/// Appends a line at the moment that `timing` names, or at the caller's `default_timing` for 0.
/// Timing 5 shows no line; values outside -4..5 show it at the change of state.
void push_log_by_timing(action_t& action, std::int32_t default_timing, const wstring_t& text,
                        std::int32_t timing);

/// Shows within the use what a refresh of the view found, and empties the record: the hides,
/// the discards, the kind of view the markers are set for (`none` after a move, which shows
/// nothing and has the next refresh send it again) and the markers, when they changed or with
/// `force_marker`. `hide_flag` has the hidden actors fade at once.
void build_discard_objects(action_t& action, logic::scoped_t& scope, bool hide_flag,
                           logic::marker_mode_t mode, bool force_marker);

/// The end (`released`) or the start of a hold of `partner`, as the use shows it.
void make_end_hug_so(action_t& action, unit::unit_t& partner, bool released);

/// Reports the change of `unit`'s conditions into the use's suborders. See
/// `logic::report_condition_change`.
void report_condition_change_suborders(action_t& action, unit::unit_t& unit,
                                       const std::vector<std::int32_t>& before,
                                       const std::vector<std::int32_t>& after,
                                       const std::set<std::int32_t>& excluded,
                                       std::int32_t end_text_flag, std::int32_t default_timing);

/// The same for a target of the use, whose badges are then shown anew.
void report_subject_condition_change(action_t& action, actor_state_t& subject,
                                     const std::vector<std::int32_t>& before,
                                     const std::vector<std::int32_t>& after,
                                     const std::set<std::int32_t>& excluded,
                                     std::int32_t default_timing);

/// `remove_hug_and_report` and `present_hold_release` as parts of a skill use.
void remove_hug_and_report_suborders(action_t& action, unit::unit_t& unit);
void present_hold_release_log(action_t& action, unit::unit_t& unit);

} // namespace pellmar::battle::act
