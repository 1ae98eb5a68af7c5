#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::core {
class has_3d_t;
}

namespace pellmar::puppet {
class puppet_t;
}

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

/// The look maker. The body runs and draws in `scene`.
body_t make_body(core::has_3d_t& scene, const actorinf_t& info, const body_options_t& options);

/// A body that is out of sight for good; none for an unknown look.
body_t make_hidden_body(core::has_3d_t& scene, std::int32_t look_id);

/// Adds to `keep` the one accelerator that speeds up the loading of bodies while it is held.
void hold_load_accelerator(std::vector<std::shared_ptr<void>>& keep);

} // namespace pellmar::Interface
