#pragma once

#include "battle/act/order.h"
#include "battle/act/suborder.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// The gauges of the cockpit, the HP bars under the units and a companion's panel, changed at
// their moment of an action: the cost of a skill when it starts, the new values when the user's
// motion has ended.

namespace pellmar::sound {
struct voice_t;
}

namespace pellmar::battle::act {

/// Bits of the `flags` of the gauge suborders.
namespace gauge_owner {
enum : std::uint32_t {
    player = 0x1, ///< The player's character: the cockpit's own gauges.
    valet = 0x2,  ///< A companion: its panel.
};
}

/// A unit's HP: its gauge, if it has one, and its footer.
class show_hp_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::uint32_t flags = 0; ///< `gauge_owner` bits.
    serial_t unit = 0;
    double hp = 0.0;
    double max_hp = 0.0;
    bool pinch = false;
    bool now = false; ///< At the start of the action instead of the end of the motion.
};

/// The party's hunger, and whether the unit looks hungry.
class show_tp_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::int32_t tp = 0;
    std::int32_t max_tp = 0;
    bool restart = false; ///< Begins the hungry pose anew when it is on already.
};

class show_dp_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::int32_t dp = 0;
    /// The lines that tell of a wish come within reach, with the DP that wish costs.
    std::vector<std::pair<std::int32_t, const suborder_t*>> ready_lines;
    /// The flashes of the companions that greet those wishes.
    std::vector<const suborder_t*> flashes;
};

/// What a skill costs its user, shown as the action starts, and the voices of the use.
class show_consumed_t final : public suborder_t {
public:
    /// "Unchanged" for a whole number.
    static constexpr std::int32_t unchanged = std::numeric_limits<std::int32_t>::min();

    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    double hp = std::numeric_limits<double>::quiet_NaN();
    std::int32_t mp = unchanged;
    std::int32_t tp = unchanged;
    float dp = std::numeric_limits<float>::quiet_NaN();
    double max_hp = std::numeric_limits<double>::quiet_NaN();
    std::int32_t max_mp = unchanged;
    std::int32_t max_tp = unchanged;
    float max_dp = std::numeric_limits<float>::quiet_NaN(); ///< Not shown.
    std::shared_ptr<std::vector<sound::voice_t>> voices;
};

/// A companion's turn counter; nothing shows it. The rules note what changed for their later
/// steps.
class show_valet_turn_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::int32_t race = 0;
    std::int32_t count = 0;
    std::int32_t value = 0;
};

/// What a companion's panel in the cockpit is made of.
struct valet_panel_t {
    std::int32_t data_id = 0; ///< Whose portrait it shows.
    std::int32_t level = 0;
    double hp = 0.0;
    double max_hp = 0.0;
    serial_t unit = 0;
    std::int32_t order = 0; ///< Its place in the line of followers.
    bool trailing = false;
};

/// A new companion's panel joins the cockpit at the change of state of the action.
class add_valet_cockpit_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    valet_panel_t panel;
};

/// The same, as an order of its own.
class add_valet_cockpit_t final : public toppable_t {
public:
    using toppable_t::toppable_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    valet_panel_t panel;
};

} // namespace pellmar::battle::act
