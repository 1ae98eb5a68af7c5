#include "battle/stratum/floor_model.h"

#include "battle/stratum/map_blob.h"
#include "corex/log.h"

#include <algorithm>

namespace pellmar::stratum {
namespace {

/// For each room the smallest rectangle that holds all its tiles.
std::vector<grid_rect_t> room_bounds(const ROGUE::CRogueMap& map)
{
    std::vector<grid_rect_t> rects(map.areas.size());
    for (const horizontal_t at : map.bounds()) {
        if (!map.tile(at).is_room())
            continue;
        grid_rect_t& rect = rects.at(map.tile(at).room - 1);
        rect = rect.empty() ? grid_rect_t::square(at)
                            : grid_rect_t{std::min(rect.x0, at.x), rect.z0,
                                          std::max(rect.x1, at.x + 1), at.z + 1};
    }
    return rects;
}

std::string tile_text(const floor_cell_t& tile)
{
    if (tile.is_rock())
        return "#";
    if (!tile.paved)
        return "X";
    return tile.is_room() ? std::to_string(tile.room - 1) : " ";
}

} // namespace

implement_t::implement_t(ROGUE::CRogueMap map, draw::container_t& draw_nodes,
                         advancer::container_t& advance_nodes)
    : map_(std::move(map)), room_rects_(room_bounds(map_)),
      overlays_(map_, draw_nodes, advance_nodes)
{
    publish_floor_size(width(), height());
    for (std::int32_t room = 0; room < room_count(); ++room)
        room_doors_.push_back(find_doors(map_, room));
    passages_ = find_passages(map_, room_doors_);
    graph_ = door_graph_t(passages_, room_doors_);
}

std::int32_t implement_t::room_of_cell(grid_no index) const
{
    return cell(index).is_room() ? cell(index).room - 1 : no_room;
}

grid_rect_t implement_t::room_rect(std::int32_t room) const
{
    return has_room(room) ? room_rects_[room] : grid_rect_t{};
}

const grid_list_t& implement_t::room_doors(std::int32_t room) const
{
    static const grid_list_t none;
    return has_room(room) ? room_doors_[room] : none;
}

grid_list_t implement_t::route(grid_no from, grid_no to, std::span<const grid_no> excluded) const
{
    return graph_.route({from, room_of_cell(from)}, {to, room_of_cell(to)}, excluded);
}

std::optional<passage_part_t> implement_t::passage_between(grid_no a, grid_no b,
                                                           std::span<const grid_no> excluded) const
{
    if (a == b || room_of_cell(a) != no_room || room_of_cell(b) != no_room)
        return std::nullopt;
    const auto is_excluded = [&](grid_no cell) {
        return std::ranges::binary_search(excluded, cell);
    };
    for (const passage_t& passage : passages_) {
        if (!passage.has(a) || !passage.has(b))
            continue;
        const auto at_a = std::ranges::find(passage.path, a);
        const auto at_b = std::ranges::find(passage.path, b);
        const std::span between(std::min(at_a, at_b) + 1, std::max(at_a, at_b));
        if (std::ranges::none_of(between, is_excluded))
            return passage_part_t{between, at_b < at_a};
    }
    return std::nullopt;
}

void implement_t::note_map_change()
{
    map_changed_ = true;
    radar_.redraw_open_map();
}

/// Mend: any tile whose bits change marks the map as changed, not only the tile stood on; a move
/// back onto a known tile that maps new ones around it would otherwise leave them out of the
/// saved battle.
void implement_t::add_sight(const grid_rect_t& rect, std::int32_t bits)
{
    for (const horizontal_t at : intersection(rect, bounds())) {
        std::int32_t& sight = map_.floor[at.x + at.z * width()].sight;
        if ((sight & bits) != bits) {
            sight |= bits;
            note_map_change();
        }
    }
}

void implement_t::mark_seen(horizontal_t at, std::int32_t radius)
{
    if (!bounds().contains(at))
        return;
    add_sight(grid_rect_t::square(at), sight::lit);
    add_sight(grid_rect_t::square(at).grown(radius), sight::mapped);
}

void implement_t::mark_seen_cells(std::span<const grid_no> cells)
{
    for (const grid_no index : cells)
        mark_seen(index_to_grid(index), 0);
}

void implement_t::enter_room(std::int32_t room)
{
    if (std::exchange(current_room_, room) != room)
        add_sight(room_rect(room), sight::mapped);
}

void implement_t::forget_map()
{
    for (floor_cell_t& tile : map_.floor)
        tile.sight = 0;
    current_room_ = no_room;
    map_blob_.clear();
    note_map_change();
}

void implement_t::reveal_all_floor_cells()
{
    add_sight(bounds(), sight::revealed);
}

void implement_t::unreveal_floor_cells()
{
    bool changed = false;
    for (floor_cell_t& tile : map_.floor)
        if (tile.sight & sight::revealed) {
            tile.sight &= ~sight::revealed;
            changed = true;
        }
    if (changed)
        note_map_change();
}

const bytes_t& implement_t::map_blob()
{
    if (std::exchange(map_changed_, false))
        map_blob_ = save_map_blob(map_);
    return map_blob_;
}

bool implement_t::restore_map_blob(byte_view_t blob)
{
    std::optional<ROGUE::CRogueMap> saved = parse_map_blob(blob);
    if (!saved)
        return false;
    map_ = std::move(*saved);
    publish_floor_size(width(), height());
    radar_.build_radar();
    note_map_change();
    return true;
}

void implement_t::dump_grid_text()
{
    map_.Dump();
    debug_printf_narrow("");
    debug_printf_narrow("grid        (%d,%d)", width(), height());
    for (std::int32_t z = 0; z < height(); ++z) {
        std::string row(8, ' ');
        for (std::int32_t x = 0; x < width(); ++x)
            row += tile_text(cell({x, z}));
        debug_printf_narrow("%s", row);
    }
}

} // namespace pellmar::stratum
