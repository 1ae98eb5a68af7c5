#pragma once

#include "battle/act/footer_value.h"
#include "battle/act/order.h"
#include "battle/act/suborder.h"
#include "battle/interface/types.h"
#include "battle/stratum/grid.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

// Actors that show, hide, go or take on a new look at their moment of an action, and the actor of
// a unit that the action brings in. A show or hide request holds while the object that it watches
// lives; these only choose that object, the request and the moment.

namespace pellmar::battle::act {

/// Shows or hides several actors at moment N of the action (a `timing_kind`).
template <class T>
class show_hide_so : public timing_suborder_t {
public:
    explicit show_hide_so(std::int32_t timing) : timing_suborder_t(timing) {}

    std::vector<T> entries;
    bool option_a = false; ///< How the request fades: at once when set, else the usual time.
    bool option_b = false; ///< How the actor fades back once the request is gone.
    std::int32_t priority = 0;
};

/// Each entry is {unit, watched object}. Entries whose object is gone are left out; the others
/// hand their watch to the facade, so a second issue shows nothing.
template <int N>
class shows_so final : public show_hide_so<std::pair<serial_t, Interface::watch_t>> {
public:
    shows_so() : show_hide_so(N) {}

    void issue_at(Interface::interface_t& face, const anchor_t& at) override;
};

/// Each entry is {unit, opacity to fade to, watched object}.
template <int N>
class hides_so final : public show_hide_so<std::tuple<serial_t, double, Interface::watch_t>> {
public:
    hides_so() : show_hide_so(N) {}

    void issue_at(Interface::interface_t& face, const anchor_t& at) override;
};

/// Hides a unit's actor at the impact. With `make_token` the actor keeps the hiding for as long
/// as it lives; without, the hiding lasts while `token` does.
class hide_actor_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::weak_ptr<int> token;
    bool option_a = true;
    bool option_b = false;
    bool make_token = true;
};

/// Takes a unit's actor away at the impact, or at the change of state when `late`; with a
/// `fade` above 0 it fades out first and goes `fade` seconds after the moment.
class erase_actor_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    double fade = 0.0;
    bool late = false;
};

/// Takes several actors away at once, each in a puff of dust of size `dust` (0 for none), once
/// `holder` has been let go.
class erase_actors_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::vector<serial_t> units;
    std::shared_ptr<void> holder;
    bool late = false;
    std::int32_t dust = 0;
};

/// A unit's actor takes on a new look at the impact, or at the start of the action when `now`,
/// on the chain that the unit's later orders wait for; then its footer shows the name or HP.
class modify_actor_s final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    stratum::grid_rect_t area; ///< Where the unit stands.
    std::int32_t shape = 0;
    float shape_a = 1.0f;    ///< The mutant's scale.
    float shape_b = 1.0f;    ///< The shrink scale: the figure is drawn that much smaller.
    bool shape_flag = false; ///< The mutant's look shows.
    bool quiet = false;      ///< Nobody is told of the change.
    Interface::marker_kind_t marker = 0;
    footer_value_t footer; ///< A name wins over the hit points.
    bool now = false;
};

/// A trap's actor fades in (`on`) or out at the impact; a trap that comes to light clicks.
class ignite_actor_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    bool on = false;
    bool sound = false;
};

/// How the actor of a unit that an action brings in enters.
namespace entry_style {
enum : std::int32_t {
    at_once = 0,
    drop_in = 1,   ///< Falls from above; an effect on landing.
    summoned = 2,  ///< An effect where it will stand, then the actor.
    conjured = 3,  ///< As `summoned`, with another effect.
    fade_in = 4,   ///< Made hidden, and fades in a second later.
    entry_motion = 5, ///< Plays its "ENTRY" motion; `held` is not let go by it.
};
}

/// The actor of a unit that the action brings in, at the impact, where the unit stood and faced
/// when the suborder was made, with its footer and its condition badges.
class add_actor_t final : public suborder_t, public base_add_unit_actor_t {
public:
    /// `keep` is held until the newcomer shows (see `held`).
    add_actor_t(const unit_ptr& unit, std::shared_ptr<void> keep);

    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t id = 0;
    double hp = 0.0;
    double max_hp = 0.0;
    std::vector<std::int32_t> conditions;
    std::vector<Interface::aura_entry_t> condition_extras;
    std::int32_t appearance = entry_style::at_once;
    unit_ptr battle_unit; ///< Keeps the unit alive until the suborder is issued.
    std::vector<std::shared_ptr<void>> held;
    /// While it lives the new actor stays hidden; empty for none.
    Interface::watch_t watch;
};

} // namespace pellmar::battle::act
