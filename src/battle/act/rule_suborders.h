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

/// A line of the battle log, shown at moment N of the action (0 to 8).
template <int N>
class show_log_t final : public suborder_t {
public:
    explicit show_log_t(wstring_t text);

    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::uint64_t stamp = 0; ///< The `action_counter` when it was made.
    wstring_t text;
    /// Once attached and set, the line is withdrawn.
    std::shared_ptr<bool> withdrawn;
};

/// Appends a line of level N to the use's suborders and returns it.
template <int N>
show_log_t<N>& push_show_log(action_t& action, wstring_t text);
/// A line of the level changes.
show_log_t<8>& make_log8_line(action_t& action, wstring_t text);

/// Shows a unit's condition badges anew.
class actor_condition_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::vector<Interface::aura_entry_t> modifiers; ///< Of its `condition_effect` passives.
    std::vector<std::int32_t> badges;              ///< The ids of its `badge` passives.
    bool flag = false;
};

/// A hold begins: the grabber clings to the unit that it grabbed.
class begin_hug_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t holder = 0;
    serial_t partner = 0;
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
    std::int32_t pinch = 0;
    std::int32_t value = -1;
    bool flag = true;
};

/// A battle effect ("btSingly") from one area at a unit, `delay` seconds after the impact, or
/// after the end of the user's motion when `late`.
class singly_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::int32_t number = 0;
    stratum::grid_rect_t origin;
    serial_t unit = 0;
    stratum::grid_rect_t target;
    double delay = 0.0;
    bool late = false;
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

/// What a use cost a unit of the party's gauges. A gauge that it did not touch has no value.
class show_consumed_t final : public suborder_t {
public:
    explicit show_consumed_t(serial_t unit) : unit(unit) {}

    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    float dp = std::numeric_limits<float>::quiet_NaN();
    float dp_max = std::numeric_limits<float>::quiet_NaN();
    std::int32_t mp = no_int_value;
    std::int32_t mp_max = no_int_value;
    std::int32_t hunger = no_int_value;
    std::int32_t hunger_max = no_int_value;
    std::shared_ptr<const voice_list_t> voices; ///< What the unit says about it; null for nothing.
};

/// Keeps an object until moment N of the action, and lets it go there.
template <int N>
class discard_object_t final : public suborder_t {
public:
    explicit discard_object_t(std::shared_ptr<void> object) : object(std::move(object)) {}

    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::shared_ptr<void> object;
};

} // namespace pellmar::battle::act
