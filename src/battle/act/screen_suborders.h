#pragma once

#include "battle/act/suborder.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <vector>

// The radar, the markers and the states of the whole screen, and the small extras of an action:
// a shake, a sound, an aura. Each is placed at its moment of the action on the second driver.

namespace pellmar::battle::act {

// The markers and the radar

/// Marks these units as in sight, and no others, at the impact or at the change of state.
class marker_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::set<serial_t> units;
    bool at_impact = false;
};

/// The switch that every marker reads: while it is on, marks are hidden.
class marker_blind_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    bool blind = false;
};

/// Forgets that these units were discovered, at the impact; first takes up a new marker mode when
/// `set_mode`.
class reset_marker_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    bool set_mode = false;
    std::int32_t mode = 0;
    std::set<serial_t> units;
};

/// Refreshes every marker at the impact, or `delay` seconds after the end of the user's motion;
/// first takes up a new marker mode when `set_mode`.
class update_marker_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    bool set_mode = false;
    std::int32_t mode = 0;
    bool keep_radar = false; ///< A detection that ends leaves the revealed map.
    double delay = std::numeric_limits<double>::quiet_NaN(); ///< NaN for none.
};

/// Takes up a new marker mode just before the impact; the next refresh follows it.
class update_detect_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::int32_t mode = 0;
};

/// Marks the cells that the action touched on the radar, just before the end of the impact.
class touch_ladar_so final : public suborder_t {
public:
    /// No cell.
    static constexpr std::uint32_t no_cell = std::numeric_limits<std::uint32_t>::max();

    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::vector<std::uint32_t> cells; ///< Indices z * width + x.
};

// The whole screen: each at the impact

class show_alert_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    bool on = false;
};

class show_anacoustic_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    bool on = false;
};

class show_loss_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    bool on = false;
};

/// The darkening of one source; a level of 0 or less takes it away.
class show_dark_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    float level = 0.0f;
    std::int32_t key = 1;
};

/// Time stands still from the voice moment on; the battle's time stop keeps the picture frozen.
class the_world_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    system_t* owner = nullptr;
};

/// The cockpit's scope display for a unit, at the change of state, while `subject` lives.
class scope_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    std::int32_t unit = 0;
    std::shared_ptr<const void> subject;
    bool flag = false;
};

// Extras of an action

/// The camera shakes, starting `advance` of `duration` before the impact, or before the change of
/// state when `late`.
class shake_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    double amplitude = 0.0;
    double duration = 0.0;
    bool late = false;
    double advance = 0.0;
};

/// A sound at the impact, or at the change of state when `late`.
class sound_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    wstring_t name;
    float volume = 1.0f;
    bool late = false;
};

/// An aura of a unit's actor goes on or off at the change of state.
class change_aura_so final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::int32_t aura = 0; ///< 1 to 21.
    float aura_a = 1.0f;
    float aura_b = 1.0f;
    bool on = true;
};

} // namespace pellmar::battle::act
