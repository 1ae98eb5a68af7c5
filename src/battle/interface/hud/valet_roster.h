#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/driver.h"
#include "core/nodes/suicider.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

// The column of valet panels below the player's, with the DP gauge at its head.

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

class cockpit_t;
class vl_drawer_t;

using valet_panel_map_t = std::map<std::int32_t, std::weak_ptr<vl_drawer_t>>;

/// Sorts the valet panels and sends them to their rows, at the core's next step or when it is told
/// to, and only once however many changes asked for it meanwhile.
class valet_relocater_t : public advancer::node_t,
                          public suicider::node_t,
                          public suicider::has_on_suicide,
                          public driver::has_on_drive_t {
public:
    using job_t = std::function<void(bool instant)>;

    valet_relocater_t(const std::shared_ptr<valet_relocater_t>& self, core::core_t& core,
                      cockpit_t& cockpit, bool instant, job_t job);

    void advance(const advancer::state_t& step) override;
    /// A driver that drives it has it run at once.
    bool on_drive() override;
    void on_suicide(bool destroying) override;

    cockpit_t& cockpit;
    bool armed = true;
    bool instant;

private:
    job_t job_;
};

/// Puts the live panels of `roster` in their rows, and shows or hides the DP gauge with them.
void relocate_valets(cockpit_t& cockpit, const valet_panel_map_t& roster, bool instant);

} // namespace pellmar::Interface
