// Where the mouse points on the field, what stands there, and its outline on the floor.

#include "battle/driver/main.h"
#include "battle/logic/placement.h"
#include "battle/logic/target_tests.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "core/input/input_info.h"
#include "core/input/input_mapping.h"
#include "core/input/mouse_cursor.h"
#include "device/graphics/view_state.h"
#include "platform/math/plane.h"

#include <cmath>
#include <optional>

namespace pellmar::battle {

namespace {

/// Halves go to the even neighbour, as the screen's cells are counted.
std::int32_t nearest_cell(float coordinate)
{
    if (!std::isfinite(coordinate))
        return pointer_t::no_cell;
    return static_cast<std::int32_t>(std::nearbyint(coordinate));
}

/// The point on the ground under a point of the screen; none when the view runs parallel to it.
std::optional<D3DXVECTOR3> ground_point(float x, float y)
{
    const graphic::view_state_t& view = graphic::view_state();
    static const D3DXPLANE ground = D3DXPlaneFromPointNormal({0, 0, 0}, {0, 1, 0});
    return D3DXPlaneIntersectLine(ground, view.unproject({x, y, 0.0f}),
                                  view.unproject({x, y, 1.0f}));
}

/// A friend that the player walks through is walked to, not aimed at: the pointer on it leads
/// the player there as it would to an empty square, and as a key's step would.
bool aimed_at_ever(const player_unit_t& player, const unit_t& unit)
{
    return &unit != &player && !logic::player_walks_through(unit);
}

/// The unit that a click at `cell` would be aimed at, and the area that stands for it.
std::optional<stratum::grid_rect_t> aimed_area(const player_unit_t& player, horizontal_t cell,
                                               const logic::margin_t& margin)
{
    const stratum::grid_rect_t near = player.area().grown(std::max(margin.margin, 0));
    for (const unit_ptr& unit : player.system().units.all()) {
        if (!aimed_at_ever(player, *unit) || !unit->area().contains(cell) || unit->is_concealed())
            continue;
        if (!logic::relation_ok(player, *unit, logic::relation::anybody))
            continue;
        if (margin.present && !near.overlaps(unit->area()))
            continue;
        // A unit that is being carried is shown by its carrier.
        if (const std::shared_ptr<unit::hug_t> hold = unit->held_by.lock())
            if (const unit_ptr holder = hold->holder.lock())
                return holder->area();
        return unit->area();
    }
    return std::nullopt;
}

/// Whether a foe shares the player's square in a hold, clinging to it or held by it: the
/// player's plain blow strikes it there, and so does a click on that square.
bool foe_clings_to(const player_unit_t& player)
{
    const unit_ptr partner = unit::hug_partner(player);
    return partner && aimed_at_ever(player, *partner) && !partner->is_concealed() &&
           logic::relation_ok(player, *partner, logic::relation::opponents);
}

} // namespace

void main_t::update_pointer(const inputter::state_t& state, player_unit_t* player)
{
    pointer_t& at = *pointer;
    const input_info::cursor_t* cursor = state.cursor;
    at.captured = cursor && cursor->captured;
    const RECT& screen = graphic::view_state().screen_rect;
    at.inside = at.captured ||
                (cursor && cursor->x >= 0 && cursor->y >= 0 &&
                 cursor->x < static_cast<float>(screen.right - screen.left) &&
                 cursor->y < static_cast<float>(screen.bottom - screen.top));
    at.screen_x = cursor ? cursor->x : pointer_t::none;
    at.screen_y = cursor ? cursor->y : pointer_t::none;

    at.world[0] = at.world[1] = at.world[2] = pointer_t::none;
    at.grid_x = at.grid_z = pointer_t::none;
    if (cursor) {
        if (const std::optional<D3DXVECTOR3> ground = ground_point(at.screen_x, at.screen_y)) {
            at.world[0] = ground->x;
            at.world[1] = ground->y;
            at.world[2] = ground->z;
            const stratum::grid_point_t grid = stratum::world_to_grid(*ground);
            at.grid_x = grid.x;
            at.grid_z = grid.z;
        }
    }
    at.cell_x = nearest_cell(at.grid_x);
    at.cell_z = nearest_cell(at.grid_z);

    if (!player) {
        at.centre_x = at.centre_z = pointer_t::none;
        at.offset_x = at.offset_z = 0.0f;
        at.rounded_x = at.rounded_z = 0;
        at.angle = pointer_t::none;
        at.direction = stratum::dir::none;
        return;
    }
    const stratum::grid_point_t centre = stratum::rect_center(player->area());
    at.centre_x = centre.x;
    at.centre_z = centre.z;
    at.offset_x = at.grid_x - centre.x;
    at.offset_z = at.grid_z - centre.z;
    at.rounded_x = nearest_cell(at.offset_x);
    at.rounded_z = nearest_cell(at.offset_z);
    const horizontal_t own = player->position();
    if (own.x != at.cell_x || own.z != at.cell_z)
        at.angle = stratum::grid_vector_angle(horizontal_t{at.rounded_x, at.rounded_z});
    else
        at.angle = stratum::grid_vector_angle(stratum::grid_point_t{at.offset_x, at.offset_z});
    at.direction = stratum::angle_to_dir(at.angle);
}

horizontal_t main_t::hover_cell(const player_ptr&) const
{
    // The pointer means the square of the floor under it, whatever figure is drawn over that
    // square: a tall picture or a flyer of the row in front does not take the click from the
    // stairs or the foe behind it, and the leader lets a turn pass only on her own square.
    return horizontal_t{pointer->cell_x, pointer->cell_z};
}

void main_t::update_hover()
{
    if (!inputter::pointer_mode) {
        hover.valid = false;
        return;
    }
    const player_ptr player = system.active_player();
    const horizontal_t cell = hover_cell(player);
    // A hold that begins or ends under a still pointer changes what its square stands for.
    const bool foe_clings = player && foe_clings_to(*player);
    if (cell.x == hover.last_cell_x && cell.z == hover.last_cell_z && foe_clings == hover.foe_clung)
        return;
    hover.last_cell_x = cell.x;
    hover.last_cell_z = cell.z;
    hover.foe_clung = foe_clings;
    hover.clinging_foe = false;
    if (!player) {
        hover.valid = false;
        return;
    }
    std::optional<stratum::grid_rect_t> area;
    hover.own_area = player->area().contains(cell);
    if (hover.own_area && foe_clings) {
        hover.own_area = false;
        hover.clinging_foe = true;
    }
    if (hover.own_area || hover.clinging_foe)
        area = player->area();
    else
        area = aimed_area(*player, cell, sight_margin(*player));
    hover.valid = area.has_value();
    if (area) {
        hover.x0 = area->x0;
        hover.z0 = area->z0;
        hover.x1 = area->x1;
        hover.z1 = area->z1;
    } else {
        hover.own_area = false;
    }
}

void main_t::refresh_hover_drawings(const inputter::state_t& state)
{
    hover.pointer_free = true;
    hover.drawings.clear();
    if (!may_act(state) || !hover.valid || !system.floor)
        return;
    const stratum::grid_rect_t area{hover.x0, hover.z0, hover.x1, hover.z1};
    hover.drawings.push_back(system.floor->overlays().make_grid_enclosed(area));
    const player_ptr player = system.active_player();
    if (hover.clinging_foe) {
        // The foe on the player's own square is struck where it is, without a turn.
        hover.pointer_free = false;
        hover.drawings.push_back(core::request_mouse_cursor(system, mouse_cursor::target));
        return;
    }
    if (player && area != player->area()) {
        const stratum::grid_point_t from = stratum::rect_center(player->area());
        const stratum::grid_point_t to = stratum::rect_center(area);
        const stratum::dir_t way =
            stratum::vector_to_dir(stratum::grid_point_t{to.x - from.x, to.z - from.z});
        if (way != stratum::dir::none) {
            // The player follows the pointer with its eyes, but only when the pointer moved.
            if (pointer->screen_x != hover.last_turn_x || pointer->screen_y != hover.last_turn_y)
                turn_to_face(state, {way, true});
            hover.pointer_free = false;
            hover.drawings.push_back(core::request_mouse_cursor(system, mouse_cursor::target));
            return;
        }
    }
    hover.drawings.push_back(core::request_mouse_cursor(system, mouse_cursor::pointing));
}

} // namespace pellmar::battle
