// The guides on the floor that help the player aim: the grid with the player's facing while the
// map-view key is held, the diagonals while the diagonal-only key is, and the mark of what the
// player's basic attack would reach in front of it.

#include "battle/driver/main.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "corex/clock.h"

#include <limits>

namespace pellmar::battle {

namespace {

/// The colour of the front marker (ARGB).
constexpr D3DCOLOR front_marker_colour = 0xFFFFD680;

/// How long control lasts before the front marker first shows.
constexpr double front_marker_delay = 0.1;

} // namespace

bool main_t::shows_guides() const
{
    return in_control && unresolved;
}

void main_t::update_map_view_guide()
{
    if (!shows_guides() || !map_view_held) {
        map_view_guide.reset();
        return;
    }
    if (!map_view_guide) {
        map_view_guide = std::make_unique<guide_pair_t>();
        rebuild_map_view_guide();
    }
}

void main_t::rebuild_map_view_guide()
{
    if (!map_view_guide || !system.floor)
        return;
    const player_ptr player = system.active_player();
    stratum::overlays_t& overlays = system.floor->overlays();
    map_view_guide->first = overlays.grid_lines();
    map_view_guide->second = player ? overlays.make_grid_dir(player->area(), player->dir) : nullptr;
}

void main_t::update_diagonal_guide()
{
    if (!shows_guides() || !diagonal_held) {
        diagonal_guide.reset();
        return;
    }
    if (diagonal_guide || !system.floor)
        return;
    const player_ptr player = system.active_player();
    stratum::overlays_t& overlays = system.floor->overlays();
    diagonal_guide = std::make_unique<guide_pair_t>(
        overlays.grid_lines(), player ? overlays.make_grid_oblique(player->area()) : nullptr);
}

void main_t::update_front_marker(bool quiet_off)
{
    front_marker_t& marker = front_marker;
    if (quiet_off) {
        if (marker.next_time != 0.0) {
            marker.next_time = 0.0;
            marker.drawing.reset();
        }
        return;
    }
    const double now = GetElapsedSeconds();
    if (marker.next_time == 0.0) {
        marker.next_time = now + front_marker_delay;
        // A marker armed at the clock's very start must still count as armed.
        if (marker.next_time == 0.0)
            marker.next_time = std::numeric_limits<double>::denorm_min();
        return;
    }
    const player_ptr player = system.active_player();
    if (!player || (player->dir == marker.last_direction && now <= marker.next_time))
        return;
    marker.last_direction = player->dir;
    marker.next_time = std::numeric_limits<double>::max();
    if (!logic::first_unit_in_basic_reach(*player, logic::relation::true_opponents, player->dir,
                                          sight_margin(*player)) ||
        !system.floor) {
        marker.drawing.reset();
        return;
    }
    std::vector<stratum::grid_no> cells;
    for (const horizontal_t cell : logic::basic_reach_for_unit(*player, player->dir))
        if (const stratum::grid_no index = stratum::grid_index(cell); index != stratum::no_grid)
            cells.push_back(index);
    marker.drawing = system.floor->overlays().cell_outlines(cells, front_marker_colour);
}

} // namespace pellmar::battle
