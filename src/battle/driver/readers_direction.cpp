// Which way the player is to face: a direction kept from the last frame, the keys or the stick, a
// look round for the nearest thing to face, or the mouse pointer.

#include "battle/driver/main.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/target_tests.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "core/core.h"
#include "core/input/input_mapping.h"
#include "corex/clock.h"

#include <array>
#include <cmath>

namespace pellmar::battle {

namespace {

/// A step's direction is not taken again before this, so that the walk shows each step.
constexpr double step_pause = 0.1;

/// The condition under which the player cannot look round.
constexpr std::int32_t blinded_condition = 0x24000006;

/// What the look round searches for, in order: opponents that are no scenery, scenery, allies.
constexpr int look_round_kinds[] = {logic::relation::true_opponents, logic::relation::things,
                                    logic::relation::allies};

bool same_place(float x0, float y0, float x1, float y1)
{
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    return same(x0, x1) && same(y0, y1);
}

} // namespace

bool main_t::diagonal_ok(std::int32_t direction) const
{
    return !diagonal_held || stratum::is_diagonal(direction);
}

void main_t::leave_pointer_mode()
{
    inputter::pointer_mode = false;
    hover.last_cell_x = pointer_t::no_cell;
    hover.last_cell_z = pointer_t::no_cell;
}

logic::margin_t main_t::sight_margin(const player_unit_t& player) const
{
    unit::sight_t sight = player.sight();
    // In a corridor the player sees only what is near.
    if (system.floor && system.floor->cell(player.position()).is_corridor())
        sight.blind = true;
    return {sight.range, sight.blind};
}

/// The direction with something to face: the first one round from the player's facing, but the
/// nearest thing when there is something every way.
stratum::dir_t main_t::look_round(const player_unit_t& player) const
{
    const logic::margin_t margin = sight_margin(player);
    for (const int kind : look_round_kinds) {
        std::array<unit_ptr, stratum::dir::count> found{};
        std::size_t count = 0;
        stratum::dir_t first = stratum::dir::none;
        for (std::int32_t turn = 1; turn <= stratum::dir::count; ++turn) {
            const stratum::dir_t way = stratum::turn_dir(player.dir, turn);
            found[way] = logic::first_unit_in_basic_reach(player, kind, way, margin);
            if (!found[way])
                continue;
            ++count;
            if (first == stratum::dir::none)
                first = way;
        }
        if (count == 0)
            continue;
        if (count < found.size())
            return first;
        // Measured from the player's own cell, so that a large player faces what is nearest to
        // where it stands rather than to any edge of its body.
        const horizontal_t from = player.position();
        stratum::dir_t nearest = first;
        std::int32_t best = logic::point_area_distance(from, found[first]->area());
        for (std::int32_t turn = 1; turn <= stratum::dir::count; ++turn) {
            const stratum::dir_t way = stratum::turn_dir(player.dir, turn);
            const std::int32_t distance = logic::point_area_distance(from, found[way]->area());
            if (distance < best) {
                best = distance;
                nearest = way;
            }
        }
        return nearest;
    }
    return stratum::dir::none;
}

face_t main_t::read_direction(const inputter::state_t& state)
{
    const std::uint16_t keys = std::exchange(buffered_keys, 0);
    const bool pointer_moved = !same_place(pointer->screen_x, pointer->screen_y,
                                           pointer->previous_x, pointer->previous_y);
    pointer->previous_x = pointer->screen_x;
    pointer->previous_y = pointer->screen_y;
    if (!in_control || !unresolved)
        return {};

    if (state.pending) {
        const double now = GetElapsedSeconds();
        const auto takes = [&](const input_info::direction_input_t& record, bool own) {
            if (record.state == input_info::direction_input_t::none || record.direction < 0)
                return false;
            if (record.state != input_info::direction_input_t::pressed &&
                now <= last_step_time + step_pause)
                return false;
            return own || diagonal_ok(record.direction);
        };
        std::int32_t taken = stratum::dir::none;
        // While the map is looked at, the pointer held in place gives the direction first.
        if (map_view_held && state.cursor && takes(state.cursor->direction, false)) {
            taken = state.cursor->direction.direction;
            held_direction.reset();
        }
        if (taken == stratum::dir::none && held_direction) {
            const input_info::direction_input_t kept = *held_direction;
            held_direction.reset();
            if (takes(kept, false))
                taken = kept.direction;
        }
        if (taken == stratum::dir::none && state.core && takes(state.core->input.direction, true))
            taken = state.core->input.direction.direction;
        if (taken != stratum::dir::none) {
            leave_pointer_mode();
            return {taken, false};
        }
    }

    const player_ptr player = system.active_player();
    if ((keys & 0xFF) != 0 && player && !player->has_condition(blinded_condition)) {
        if (const stratum::dir_t way = look_round(*player); way != stratum::dir::none) {
            leave_pointer_mode();
            return {way, false};
        }
    }
    if (pointer->direction != stratum::dir::none && pointer_moved && inputter::pointer_mode &&
        hover.pointer_free && diagonal_ok(pointer->direction))
        return {pointer->direction, true};
    return {};
}

} // namespace pellmar::battle
