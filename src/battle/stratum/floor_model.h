#pragma once

#include "battle/stratum/door_graph.h"
#include "battle/stratum/overlay/overlays.h"
#include "battle/stratum/radar_image.h"
#include "corex/bytes.h"

#include <optional>
#include <span>

namespace pellmar::stratum {

/// The part of a passage between two of its cells.
struct passage_part_t {
    std::span<const grid_no> cells; ///< Without the two, in the order of the passage's path.
    bool reversed = false;          ///< That order leads from the second cell to the first.
};

/// The floor in play: its tiles, the rooms and passages that units find their way by, what the
/// party has seen of it, and the guides drawn on it. Making one publishes its size to the grid.
class implement_t {
public:
    implement_t(ROGUE::CRogueMap map, draw::container_t& draw_nodes,
                advancer::container_t& advance_nodes);
    implement_t(const implement_t&) = delete;
    implement_t& operator=(const implement_t&) = delete;

    // Tiles and rooms

    const ROGUE::CRogueMap& map() const { return map_; }
    std::int32_t width() const { return map_.width; }
    std::int32_t height() const { return map_.height; }
    std::int32_t cell_count() const { return map_.floor.size(); }
    grid_rect_t bounds() const { return map_.bounds(); }

    /// Off the floor, the outside tile.
    const floor_cell_t& cell(horizontal_t at) const { return map_.tile(at); }
    const floor_cell_t& cell(grid_no index) const
    {
        return index >= 0 && index < cell_count() ? map_.floor[index] : outside_tile;
    }

    std::int32_t room_count() const { return room_rects_.size(); }
    /// `no_room` for corridors, rock and what is off the floor.
    std::int32_t room_of_cell(grid_no index) const;
    std::int32_t room_of_cell(horizontal_t at) const { return room_of_cell(grid_index(at)); }
    /// All zero when there is no such room.
    grid_rect_t room_rect(std::int32_t room) const;
    /// The corridor cells at the room's exits, ascending; empty when there is no such room.
    const grid_list_t& room_doors(std::int32_t room) const;

    // Finding the way

    const std::vector<passage_t>& passages() const { return passages_; }

    /// Both cells and the doors between them on a shortest way; empty when there is none. A
    /// corridor with an `excluded` cell counts as blocked.
    grid_list_t route(grid_no from, grid_no to, std::span<const grid_no> excluded = {}) const;

    /// The first passage that joins two corridor cells without a cell of `excluded`, which ascends.
    std::optional<passage_part_t> passage_between(grid_no a, grid_no b,
                                                  std::span<const grid_no> excluded = {}) const;

    // What the party knows

    /// Lights one tile and maps the square of `radius` around it.
    void mark_seen(horizontal_t at, std::int32_t radius);
    void mark_seen_cells(std::span<const grid_no> cells);
    /// Maps the room that the party has come into, or notes with `no_room` that it has left.
    void enter_room(std::int32_t room);
    std::int32_t current_room() const { return current_room_; }
    void forget_map();
    void reveal_all_floor_cells();
    /// Takes back such a reveal; what the party has seen or mapped itself stays known.
    void unreveal_floor_cells();

    radar_image_t& radar() { return radar_; }
    overlays_t& overlays() { return overlays_; }

    /// The map with its sight bits, for a saved battle. It is written anew only after a change.
    const bytes_t& map_blob();
    /// Takes the tiles of a blob. A damaged one is logged and leaves the map as it is.
    bool restore_map_blob(byte_view_t blob);

    /// Writes the layout and the tiles to the log.
    void dump_grid_text();

    /// The row of the floor's set of pieces; all zero until the floor is dressed.
    fieldinf_t field;

private:
    bool has_room(std::int32_t room) const { return room >= 0 && room < room_count(); }
    void add_sight(const grid_rect_t& rect, std::int32_t bits);
    void note_map_change();

    ROGUE::CRogueMap map_;
    std::vector<grid_rect_t> room_rects_;
    std::vector<grid_list_t> room_doors_;
    std::vector<passage_t> passages_;
    door_graph_t graph_;
    std::int32_t current_room_ = no_room;
    bool map_changed_ = true;
    bytes_t map_blob_;
    radar_image_t radar_{map_};
    overlays_t overlays_;
};

} // namespace pellmar::stratum
