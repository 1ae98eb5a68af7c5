#pragma once

#include "battle/act/suborder.h"
#include "battle/interface/types.h"
#include "battle/stratum/grid.h"
#include "battle/unit/voice.h"
#include "corex/basic_string.h"
#include "corex/numbers.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The suborders that the rules append to the order of a skill use while they compute it. What
// each one shows is the presentation's business; here they are the records that it reads.

namespace pellmar::battle::act {

/// A line of the battle log, written at moment N of the action (a `timing_kind`).
template <int N>
class show_log_t final : public timing_suborder_t {
public:
    explicit show_log_t(wstring_t text, std::shared_ptr<bool> withdrawn = {});

    /// A line of the start is written as the action starts, before whatever waits on a moment.
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;
    void issue_at(Interface::interface_t& face, const anchor_t& at) override;

    std::uint64_t stamp = 0; ///< The `action_counter` when it was made.
    wstring_t text;
    /// Set by the moment of the line, the line is not written.
    std::shared_ptr<bool> withdrawn;
    /// Handed to the log with the line, which keeps a line without words while this lives.
    std::weak_ptr<const void> owner;
};

/// Appends a line of level N to the use's suborders and returns it.
template <int N>
show_log_t<N>& push_show_log(action_t& action, wstring_t text);
/// A line of the level changes.
show_log_t<8>& make_log8_line(action_t& action, wstring_t text);

/// Shows a unit's condition badges anew, at the change of state of the action, or at the voice
/// moment or the end of the user's motion.
class actor_condition_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    bool at_t3 = false;
    bool at_t8 = false; ///< Wins over `at_t3`.
    std::vector<Interface::aura_entry_t> modifiers; ///< Of its `condition_effect` passives.
    std::vector<std::int32_t> badges;              ///< The ids of its `badge` passives.
};

/// A hold begins: the grabber clings to the unit that it grabbed.
class begin_hug_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;    ///< The one that carries: the unit grabbed.
    serial_t partner = 0; ///< The grabber, which clings to it.
    bool flag = false;
};

/// A unit's level changed.
class show_levelup_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::uint32_t flags = 0;
    serial_t unit = 0;
    stratum::grid_rect_t area;
    std::int32_t level = 0;
    double hp = 0.0;
    double max_hp = 0.0;
    std::int32_t pinch = 0;   ///< Handed to the footer.
    std::int32_t gained = -1; ///< Levels gained; above 0 shows the level-up mark.
    bool sound = true;        ///< The mark's sound.
};

/// A battle effect ("btSingly") from one area at a unit, `delay` seconds after the impact, or
/// after the end of the user's motion when `late`.
class singly_so : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::int32_t number = 0;
    stratum::grid_rect_t origin;
    serial_t unit = 0;
    stratum::grid_rect_t target;
    double delay = 0.0;
    bool late = false;
};

/// A white flash on a unit at the impact.
class flash_unit_so final : public singly_so {
public:
    flash_unit_so(serial_t unit, const stratum::grid_rect_t& area);
};

/// An effect ("btEffect") launched at the centre of an area, timed as `singly_so`.
class effect_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::int32_t number = 0;
    std::uint32_t flags = 0; ///< Of the user.
    std::int32_t data_id = 0;
    std::int32_t dir = 0;
    stratum::grid_rect_t area;
    double delay = 0.0;
    bool late = false;
};

/// A unit's map marker is hidden while `watch` lasts.
class hide_marker_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::weak_ptr<int> watch;
};

/// Keeps an object until moment N of the action, and lets it go there.
template <int N>
class discard_object_t final : public timing_suborder_t {
public:
    explicit discard_object_t(std::shared_ptr<void> object)
        : timing_suborder_t(N), object(std::move(object))
    {
    }

    /// Hands the object to the node; afterwards the suborder holds nothing.
    void issue_at(Interface::interface_t& face, const anchor_t& at) override;

    std::shared_ptr<void> object;
};

/// The same for a list of objects.
template <int N>
class discard_objects_t final : public timing_suborder_t {
public:
    explicit discard_objects_t(std::vector<std::shared_ptr<void>> objects)
        : timing_suborder_t(N), objects(std::move(objects))
    {
    }

    void issue_at(Interface::interface_t& face, const anchor_t& at) override;

    std::vector<std::shared_ptr<void>> objects;
};

} // namespace pellmar::battle::act
