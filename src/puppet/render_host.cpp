#include "puppet/render_host.h"

#include "core/core.h"
#include "field/holder_3d.h"

namespace pellmar::puppet {

render_host_t::render_host_t(core::core_t& core, render::container_t& render_list,
                             render::container_t& ground_nodes)
    : core(core), render_list(render_list), ground_nodes(ground_nodes)
{
}

render_host_t::render_host_t(core::has_3d_t& scene)
    : core(scene.holder_3d().core()), render_list(scene.holder_3d().core().renderers),
      ground_nodes(scene.holder_3d().ground_nodes)
{
}

} // namespace pellmar::puppet
