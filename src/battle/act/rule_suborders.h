#pragma once

#include "battle/act/suborder.h"
#include "battle/interface/types.h"
#include "battle/stratum/grid.h"
#include "corex/basic_string.h"

#include <cstdint>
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

/// A unit's map marker is hidden while `watch` lasts.
class hide_marker_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::weak_ptr<int> watch;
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
