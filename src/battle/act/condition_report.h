#pragma once

#include "battle/act/footer_value.h"
#include "battle/fwd.h"
#include "battle/interface/types.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// What a change of a unit's conditions shows. The rules compare the lists before and after in
// one place and report each visible consequence through a hook; the presentation binds the hooks
// either to orders of their own (outside a skill use) or to suborders of the use that made the
// change.

namespace pellmar::battle::logic {

/// The passive displays of an actor that conditions switch on and off.
namespace shown_passive {
enum : std::int32_t {
    resting = 2, ///< Lies still as if asleep.
    stilled = 4, ///< Stands frozen.
};
}

/// The conditions that keep a change of form, of the mutant's form or of size from being told.
namespace quiet_marker {
enum : std::int32_t {
    form = 0x24800001,
    mutant = 0x24800002,
    shrink = 0x24800003,
};
}

/// How a unit's actor is drawn for its form.
struct shape_scales_t {
    float shrink = 1.0f;
    float mutant = 1.0f;
    std::int32_t shape = 0; ///< The look.
};

/// What a disguised enemy looks like.
struct disguise_look_t {
    wstring_t name;
    Interface::marker_kind_t marker = 0;
    const info::unitinf_t* row = nullptr; ///< None when its disguise names no known unit.
};

/// The hooks of one report. Every one must be set.
struct condition_hooks_t {
    /// The actor's look changed with the unit's form; `quiet` when nobody is to be told.
    std::function<void(std::int32_t shape, float mutant_scale, float shrink_scale,
                       bool mutant_shown, bool quiet, Interface::marker_kind_t marker,
                       const act::footer_value_t& footer)>
        on_appearance;
    /// The proximity aura came on or went off after a change of form.
    std::function<void(bool on)> on_aura;
    /// The player changed forms: the partner that came with it, and what holds its arrival, and
    /// the partner that it had.
    std::function<void(bogey_ptr&& new_companion, std::shared_ptr<void>&& holder,
                       bogey_ptr&& old_companion)>
        on_form_swap;
    /// A disguise came or went.
    std::function<void(bool disguised)> on_disguise;
    /// A condition has ended and has a line for it. `timing` is a moment of the action (0 for
    /// the default one); `emphasis` marks a line worth following the unit for.
    std::function<void(const wstring_t& text, std::int32_t timing, bool emphasis)> on_condition_end;
    /// Blindness came or went.
    std::function<void(bool now_affected)> on_sight;
    /// A hold came (`released` false) or went, with the other unit of it.
    std::function<void(unit_t& partner, bool released)> on_hug;
    /// Its fleeting condition ended: true when the unit has left the battle for it.
    std::function<bool()> on_leave;
    /// A line about a condition that is told as it comes and goes.
    std::function<void(const wstring_t& text)> on_log;
    /// A passive display of its actor changed.
    std::function<void(std::int32_t kind, bool on)> on_passive;
};

/// The line for the end of `id`, empty when it has none. `end_text_flag` 1 tells a hold that
/// was broken from one that was let go.
wstring_t condition_end_text(const unit_t& unit, std::int32_t id, std::int32_t end_text_flag,
                             std::int32_t& timing, bool& emphasis);

/// The passive displays that differ between the two lists, as (kind, now on).
std::vector<std::pair<std::int32_t, bool>> passive_flag_changes(const unit_t& unit,
                                                                const std::vector<std::int32_t>& before,
                                                                const std::vector<std::int32_t>& after);

/// The scales and look of the unit's actor in its present row, shrunk or disguised or not.
shape_scales_t actor_shape_scales(const unit_t& unit, bool shrunk, bool disguised);

/// The look of an enemy's disguise; the disguise is drawn on first need.
disguise_look_t disguise_appearance(const enemy_unit_t& enemy);

/// Reports the change of `unit`'s conditions from `before` to `after` (both ascending, each id
/// once). Ends of conditions in `excluded` are not told. `removal_mode` 1 tells an end that time
/// brought from one that something caused.
void report_condition_change(unit_t& unit, const std::vector<std::int32_t>& before,
                             const std::vector<std::int32_t>& after,
                             const std::set<std::int32_t>& excluded, std::int32_t end_text_flag,
                             std::int32_t removal_mode, const condition_hooks_t& hooks);

/// The units whose view is worked out again when the world's turn comes; each at most once.
void queue_view_refresh(unit_t& unit);
/// Hands them over and forgets them; the gone are left out.
std::vector<unit_ptr> take_view_refreshes();

} // namespace pellmar::battle::logic
