#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::core {
class core_t;
}

namespace pellmar::puppet {
class puppet_t;
struct render_host_t;
} // namespace pellmar::puppet

namespace pellmar::Interface {

struct actorinf_t;

/// A puppet that was built for a look.
struct body_t {
    std::shared_ptr<puppet::puppet_t> puppet; ///< Null when none could be built.
    std::shared_ptr<double> look_alpha_value; ///< Its opacity, unless that is 1.
};

struct body_options_t {
    bool on_radar = false; ///< Of the actor.
    float base_scale = 1.0f;
    float look_alpha = 1.0f;
    bool body_flag = false;
    bool live = true; ///< False for a body that is never shown.
};

/// The look maker. The body runs and draws in `host`.
body_t make_body(const puppet::render_host_t& host, const actorinf_t& info,
                 const body_options_t& options);
/// The same in a core, in its 3D scene if it has one.
body_t make_body(core::core_t& core, const actorinf_t& info, const body_options_t& options);

/// A body that is out of sight for good; none for an unknown look.
body_t make_hidden_body(const puppet::render_host_t& host, std::int32_t look_id);

/// Adds to `keep` the one accelerator that speeds up the loading of bodies while it is held.
void hold_load_accelerator(std::vector<std::shared_ptr<void>>& keep);

} // namespace pellmar::Interface
