#pragma once

#include "battle/stratum/direction.h"
#include "battle/stratum/generator/rogue_map.h"
#include "platform/math/color.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace pellmar::advancer {
class container_t;
}
namespace pellmar::draw {
class container_t;
class node_t;
} // namespace pellmar::draw

namespace pellmar::stratum {

/// A guide on the ground. It is drawn for as long as someone holds it.
struct overlay_t {
    std::vector<std::shared_ptr<draw::node_t>> drawers;
    std::vector<std::shared_ptr<overlay_t>> parts;
    std::vector<horizontal_t> cells; ///< Those that it marks itself.
};
using overlay_ptr = std::shared_ptr<overlay_t>;

/// Every edge of the paved tiles once, as pairs of points in the world.
std::vector<D3DXVECTOR3> grid_segments(const ROGUE::CRogueMap& map);

/// Makes the guides of one floor. Asking again for one that is still held gives the same one, so a
/// caller may ask every frame.
class overlays_t {
public:
    /// All three must outlive this.
    overlays_t(const ROGUE::CRogueMap& map, draw::container_t& draw_nodes,
               advancer::container_t& advance_nodes)
        : map_(map), draw_nodes_(draw_nodes), advance_nodes_(advance_nodes)
    {
    }

    /// The edges of all paved tiles.
    overlay_ptr grid_lines();
    overlay_ptr cell_outlines(const std::vector<grid_no>& cells, D3DCOLOR colour);
    /// Filled squares that pulse.
    overlay_ptr cell_boxes(const std::vector<grid_no>& cells, D3DCOLOR colour);
    /// Outlines on the paved cells in a line from `from`, itself left out.
    overlay_ptr cell_ray(horizontal_t from, dir_t direction, D3DCOLOR colour);
    /// Rays from the side or corner of an area that faces `direction`.
    overlay_ptr make_grid_dir(const grid_rect_t& area, dir_t direction);
    /// A diagonal ray from each corner of an area.
    overlay_ptr make_grid_oblique(const grid_rect_t& area);
    /// A frame around an area.
    overlay_ptr make_grid_enclosed(const grid_rect_t& area);

private:
    template <class... Key>
    using cache_t = std::map<std::tuple<Key...>, std::weak_ptr<overlay_t>>;

    overlay_ptr outlines_on(std::vector<horizontal_t> cells, D3DCOLOR colour);
    void add_rays(overlay_t& overlay, const grid_rect_t& area, dir_t direction, D3DCOLOR colour);

    const ROGUE::CRogueMap& map_;
    draw::container_t& draw_nodes_;
    advancer::container_t& advance_nodes_;

    std::shared_ptr<const std::vector<D3DXVECTOR3>> grid_segments_;
    cache_t<> grid_lines_;
    cache_t<D3DCOLOR, std::vector<grid_no>> outlines_;
    cache_t<D3DCOLOR, std::vector<grid_no>> boxes_;
    cache_t<D3DCOLOR, dir_t, horizontal_t> rays_;
    cache_t<dir_t, grid_rect_t> facings_;
    cache_t<grid_rect_t> diagonals_;
    cache_t<grid_rect_t> frames_;
};

} // namespace pellmar::stratum
