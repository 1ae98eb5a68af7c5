#pragma once

#include "core/nodes/draw.h"
#include "core/pre_shared.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::camp {

class system_t;

/// The root of an information panel beside the camp's menus: a group node drawn by the camp's
/// core, and the list that keeps the panel's nodes alive. The panel lives as long as the system
/// holds it; menus hold only its tokens.
class base_viewer_t : public pre_shared::enable_pre_shared_from_this<base_viewer_t> {
public:
    base_viewer_t(const std::shared_ptr<base_viewer_t>& self, system_t& system,
                  std::int32_t priority);
    virtual ~base_viewer_t();

    /// Keeps `node` alive as long as the panel, and returns it.
    template <class Node>
    std::shared_ptr<Node> keep(std::shared_ptr<Node> node)
    {
        kept.push_back(node);
        return node;
    }

    std::shared_ptr<draw::has_children_t> root;
    std::vector<std::shared_ptr<void>> kept; ///< `root` first.
    system_t& system;
};

} // namespace pellmar::camp
