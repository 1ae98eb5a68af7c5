#pragma once

#include "battle/act/order.h"
#include "battle/act/participants.h"
#include "battle/stratum/grid.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <memory>

// The orders that show a changed number: hit points, hunger, DP, a level.

namespace pellmar::battle::act {

/// A unit's HP moved: its gauge, its footer and, if asked, a floating number, all at once.
class change_hp_t : public toppable_t, public has_target_t {
public:
    change_hp_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    hp_ex hp;
    stratum::grid_rect_t area{}; ///< The number stands over the cell (x0, z0).
    bool is_pc = false;
    bool is_valet = false;
    bool pop = false;
    double delay = 0.0; ///< Before anything shows; 0 for none.
};

/// Only the floating number of an HP change, shown even when it is 0.
class pop_hp_t : public toppable_t, public has_target_t {
public:
    pop_hp_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    hp_ex hp; ///< Its `kind` is not read.
    stratum::grid_rect_t area{};
    bool damage = false;
    double delay = 0.0;
};

/// The party's hunger, and whether the unit looks hungry.
class change_tp_t : public toppable_t, public has_target_t {
public:
    change_tp_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t tp = 0;
    std::int32_t max_tp = 0;
    bool restart = false; ///< Begins the hungry pose anew when it is on already.
};

/// The DP gauge of the cockpit.
class change_dp_t : public toppable_t {
public:
    change_dp_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t dp = 0;
};

/// A companion's turn counter changed; what shows it is a suborder of the action.
class change_valet_turn_t : public toppable_t {
public:
    change_valet_turn_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t race = 0;
    std::int32_t count = 0;
    std::int32_t value = 0;
};

/// A unit's level changed. For the party the panel and the mark show it; an enemy that grows gets
/// the camera, its footer, a log line and a flash.
class change_lv_t : public toppable_t, public has_target_t {
public:
    change_lv_t() = default;

    /// Returns the last node of its own chain.
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t level = 0;
    double hp = 0.0;
    double max_hp = 0.0;
    std::int32_t gained = 0; ///< Above 0 shows the level-up mark.
    stratum::grid_rect_t area{};
    std::int32_t footer_mode = 0;
    bool is_pc = false;
    bool is_valet = false;
    bool sound = false;
    serial_t regard_unit = 0;
    /// 0: no show for a unit outside the party; -1: a show that leaves the camera free
    /// afterwards; else the unit that the camera follows afterwards.
    serial_t follow = 0;
    std::int64_t serial = 0; ///< Of the action that was current; the log line's tag.
    wstring_t log_text;      ///< Empty for no line.
    std::shared_ptr<void> held; ///< Kept until the show has ended.
};

} // namespace pellmar::battle::act
