#include "camp/base_viewer.h"

#include "camp/system.h"

namespace pellmar::camp {

base_viewer_t::base_viewer_t(const std::shared_ptr<base_viewer_t>& self, system_t& system,
                             std::int32_t priority)
    : enable_pre_shared_from_this(self), root(std::make_shared<draw::has_children_t>(priority)),
      system(system)
{
    kept.push_back(root);
    system.drawers.push(root);
}

base_viewer_t::~base_viewer_t() = default;

} // namespace pellmar::camp
