#pragma once

namespace pellmar::core {
class core_t;
class has_3d_t;
} // namespace pellmar::core

namespace pellmar::render {
class container_t;
}

namespace pellmar::puppet {

/// Where puppets run and draw. It is a set of references, which each puppet copies; a puppet that
/// has outlived them may only be destroyed.
struct render_host_t {
    render_host_t(core::core_t& core, render::container_t& render_list,
                  render::container_t& ground_nodes);
    /// The 3D scene of a core.
    explicit render_host_t(core::has_3d_t& scene);

    core::core_t& core;
    render::container_t& render_list;  ///< Takes the puppets and their trails.
    render::container_t& ground_nodes; ///< Takes the batch of round shadows.
};

} // namespace pellmar::puppet
