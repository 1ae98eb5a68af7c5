#include "battle/logic/ai/searches.h"

#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/placement.h"
#include "battle/logic/player_view.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/unit_step.h"
#include "battle/occupancy.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/skill_row.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::battle::logic {

namespace {

using stratum::dir_t;
using stratum::grid_rect_t;

std::int32_t rule_for(std::int32_t mode)
{
    return mode == 2 ? 3 : 0;
}

step_mode test_for(std::int32_t mode)
{
    return mode == 2 ? step_mode::strict : step_mode::normal;
}

float length(stratum::grid_point_t a, stratum::grid_point_t b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// The direction candidates after the stay candidate, if there is one, in random order.
template <class Candidate>
void shuffle_directions(ai_t& ai, std::vector<Candidate>& candidates, bool has_stay)
{
    std::span<Candidate> directions(candidates);
    if (has_stay && !directions.empty())
        directions = directions.subspan(1);
    Xorshift::shuffle(ai.move_stream, directions);
}

template <class Candidate>
std::vector<grid_step_t> steps_of(const unit_t& unit, const std::vector<Candidate>& candidates)
{
    std::vector<grid_step_t> steps;
    steps.reserve(candidates.size());
    for (const Candidate& c : candidates)
        steps.emplace_back(unit.position(), c.dir);
    return steps;
}

/// The first position of `cell` in `memory`, counted from the front; its length when absent.
std::size_t memory_position(const cell_memory_t& memory, stratum::grid_no cell)
{
    const auto found = std::ranges::find(memory, cell);
    return static_cast<std::size_t>(found - memory.begin());
}

horizontal_t cell_position(stratum::grid_no cell)
{
    if (cell < 0 || cell >= stratum::floor_cell_count())
        return horizontal_t::none();
    return stratum::index_to_grid(cell);
}

bool all_floor(const system_t& battle, const grid_rect_t& area)
{
    for (const horizontal_t cell : rect_cells(area))
        if (floor_cell_at(battle, cell).is_rock())
            return false;
    return true;
}

} // namespace

std::int32_t point_area_manhattan(horizontal_t point, const grid_rect_t& area)
{
    const std::int32_t xs[] = {area.x0, area.x1 - 1};
    const std::int32_t zs[] = {area.z0, area.z1 - 1};
    std::int32_t least = std::numeric_limits<std::int32_t>::max();
    for (const std::int32_t x : xs)
        for (const std::int32_t z : zs)
            least = std::min(least, std::abs(point.x - x) + std::abs(point.z - z));
    return least;
}

bool near_area(const grid_rect_t& area, horizontal_t cell)
{
    return area.x0 - 1 <= cell.x && cell.x < area.x1 + 1 && area.z0 - 1 <= cell.z &&
           cell.z < area.z1 + 1;
}

bool cells_adjacent(horizontal_t a, horizontal_t b)
{
    return std::abs(a.x - b.x) <= 1 && std::abs(a.z - b.z) <= 1;
}

bool approach_area(order_list_t& orders, npc_unit_t& unit, std::int32_t mode, bool must_move,
                   std::int32_t avoid_markers, const grid_rect_t& target)
{
    system_t& battle = unit.system();
    ai_t& ai = unit.get_ai();
    const stratum::grid_point_t uc = stratum::rect_center(unit.area());
    const stratum::grid_point_t tc = stratum::rect_center(target);
    const std::int32_t room = room_of(battle, unit.position());
    const auto distances = [&](step_candidate_t& c, const grid_rect_t& area) {
        c.manhattan = area_manhattan_distance(target, area);
        c.distance = room != -1 ? area_distance(target, area) : c.manhattan;
    };

    std::vector<step_candidate_t> candidates;
    candidates.reserve(9);
    if (!must_move) {
        step_candidate_t stay;
        stay.euclid = length(tc, uc);
        distances(stay, unit.area());
        candidates.push_back(stay);
    }
    const bool markers = room != -1 && avoid_markers == 1 && !marker_object_cells(battle).empty();
    const std::int32_t stride = room == -1 ? 2 : 1;
    for (dir_t d = 0; d < 8; d += stride) {
        const horizontal_t offset = stratum::dir_offset(d);
        const grid_rect_t moved = unit.area().moved(offset);
        step_candidate_t c;
        c.euclid = length(tc, {uc.x + offset.x, uc.z + offset.z});
        distances(c, moved);
        c.on_marker = markers && rect_has_marker_object(battle, moved) ? 1 : 0;
        c.dir = d;
        candidates.push_back(c);
    }
    shuffle_directions(ai, candidates, !must_move);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const step_candidate_t& a, const step_candidate_t& b) {
                         if (a.on_marker != b.on_marker)
                             return a.on_marker < b.on_marker;
                         if (a.distance != b.distance)
                             return a.distance < b.distance;
                         if (a.manhattan != b.manhattan)
                             return a.manhattan < b.manhattan;
                         return a.euclid < b.euclid;
                     });
    ai.destination = stratum::no_grid;
    const std::int32_t r = try_steps(orders, unit, mode, avoid_markers, steps_of(unit, candidates),
                                     rule_for(mode));
    return r != 0;
}

bool approach_cell(order_list_t& orders, npc_unit_t& unit, std::int32_t mode, bool must_move,
                   std::int32_t avoid_markers, horizontal_t cell)
{
    return approach_area(orders, unit, mode, must_move, avoid_markers, grid_rect_t::square(cell));
}

bool flee_from_points(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                      std::span<const stratum::grid_point_t> points)
{
    if (points.empty())
        return false;
    ai_t& ai = unit.get_ai();
    const stratum::grid_point_t uc = stratum::rect_center(unit.area());
    const bool in_room = room_of(unit.system(), unit.position()) != -1;
    struct flee_candidate_t {
        std::int32_t dir;
        float value;
    };
    std::vector<flee_candidate_t> candidates;
    candidates.reserve(8);
    for (dir_t d = 0; d < 8; ++d) {
        const horizontal_t offset = stratum::dir_offset(d);
        float value = -std::numeric_limits<float>::max();
        for (const stratum::grid_point_t p : points) {
            const float ax = std::abs(uc.x + offset.x - p.x);
            const float az = std::abs(uc.z + offset.z - p.z);
            value = std::max(value, in_room ? std::max(ax, az) : ax + az);
        }
        candidates.push_back({d, value});
    }
    Xorshift::shuffle(ai.move_stream, candidates);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const flee_candidate_t& a, const flee_candidate_t& b) {
                         return a.value > b.value;
                     });
    ai.destination = stratum::no_grid;
    return try_steps(orders, unit, mode, 0, steps_of(unit, candidates), rule_for(mode)) != 0;
}

bool flee_from_unit(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                    const unit_t& quarry)
{
    std::vector<stratum::grid_point_t> points{quarry.centre()};
    unit.system().companions.for_each(
        [&](valet_unit_t& companion) { points.push_back(companion.centre()); });
    return flee_from_points(orders, unit, mode, points);
}

bool head_for_door(order_list_t& orders, npc_unit_t& unit, std::int32_t mode, std::int32_t room)
{
    const stratum::implement_t* floor = unit.system().floor.get();
    if (!floor)
        return false;
    const stratum::grid_list_t& doors = floor->room_doors(room);
    if (doors.empty())
        return false;
    ai_t& ai = unit.get_ai();
    stratum::grid_no dest = ai.destination;
    if (dest != stratum::no_grid && std::ranges::find(doors, dest) == doors.end())
        dest = stratum::no_grid;
    if (dest == stratum::no_grid) {
        if (!ai.door_history.empty()) {
            std::vector<stratum::grid_no> copy(doors.begin(), doors.end());
            Xorshift::shuffle(ai.move_stream, copy);
            std::size_t best = 0;
            for (const stratum::grid_no door : copy) {
                const std::size_t at = memory_position(ai.door_history, door);
                if (dest == stratum::no_grid || at > best) {
                    dest = door;
                    best = at;
                }
            }
        } else {
            dest = doors[Xorshift::uniform_below(ai.move_stream,
                                                 static_cast<std::uint32_t>(doors.size()))];
        }
    }
    ai.destination = dest;
    const bool r = approach_cell(orders, unit, mode, false, 1, cell_position(dest));
    ai.destination = dest;
    return r;
}

bool retreat_to_door(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                     std::int32_t room, const unit_t& quarry)
{
    const stratum::implement_t* floor = unit.system().floor.get();
    if (!floor)
        return false;
    const stratum::grid_point_t a = unit.centre();
    const stratum::grid_point_t b = quarry.centre();
    float best = std::numeric_limits<float>::max();
    stratum::grid_no chosen = stratum::no_grid;
    for (const stratum::grid_no door : floor->room_doors(room)) {
        const horizontal_t at = cell_position(door);
        if (!at.has_value())
            continue; // no position: its distances compare false
        const auto x = static_cast<float>(at.x);
        const auto z = static_cast<float>(at.z);
        const float da = (a.x - x) * (a.x - x) + (a.z - z) * (a.z - z);
        const float db = (b.x - x) * (b.x - x) + (b.z - z) * (b.z - z);
        if (da < best && da < db) {
            best = da;
            chosen = door;
        }
    }
    if (chosen == stratum::no_grid)
        return false;
    const bool r = approach_cell(orders, unit, mode, false, 0, cell_position(chosen));
    unit.get_ai().destination = chosen;
    return r;
}

std::int32_t retreat_along_trail(order_list_t& orders, npc_unit_t& unit, std::int32_t mode)
{
    ai_t& ai = unit.get_ai();
    if (ai.trail.empty())
        return 0;
    ai.destination = stratum::no_grid;
    std::vector<grid_step_t> steps = shuffled_steps(unit);
    std::stable_sort(steps.begin(), steps.end(), [&](const grid_step_t& a, const grid_step_t& b) {
        return memory_position(ai.trail, a.cell) > memory_position(ai.trail, b.cell);
    });
    return try_steps(orders, unit, mode, 0, steps, rule_for(mode)) != 0 ? 1 : -1;
}

std::int32_t move_toward(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                         std::int32_t must_move, std::int32_t /*spare*/,
                         std::int32_t skip_approach, bool local_search, std::int32_t room,
                         const grid_rect_t& target, bool* blocked_out,
                         hidden_blocker_log_t* probe)
{
    if (blocked_out)
        *blocked_out = false;
    system_t& battle = unit.system();
    ai_t& ai = unit.get_ai();
    const horizontal_t origin = unit.position();
    const stratum::grid_no target_cell = stratum::grid_index(target.first());

    if (local_search) {
        const step_mode test = test_for(mode);
        const auto distances = [&](route_candidate_t& c, const grid_rect_t& area) {
            c.manhattan = area_manhattan_distance(target, area);
            c.distance = room != -1 ? area_distance(target, area) : c.manhattan;
        };
        std::vector<route_candidate_t> candidates;
        candidates.reserve(9);
        const bool has_stay = must_move == 0;
        if (has_stay) {
            route_candidate_t stay{.x = origin.x, .z = origin.z};
            distances(stay, unit.area());
            candidates.push_back(stay);
        }
        const bool blocked_case = room == -1 && must_move == 1 && skip_approach == 1;
        bool any_attack = false;
        const std::int32_t stride = room == -1 ? 2 : 1;
        for (dir_t d = 0; d < 8; d += stride) {
            const horizontal_t to = origin + stratum::dir_offset(d);
            if (probe)
                probe->key = d;
            if (can_step_to(unit, test, to, probe)) {
                route_candidate_t c{.x = to.x, .z = to.z, .dir = d};
                distances(c, unit.area().moved(stratum::dir_offset(d)));
                candidates.push_back(c);
                continue;
            }
            if (!blocked_case || any_attack)
                continue;
            const grid_rect_t moved = unit.area().moved(stratum::dir_offset(d));
            const info::skillinf_t* row = unit.attack_band().row;
            if (!row || !all_floor(battle, moved))
                continue;
            for (const unit_ptr& other : battle.units.all()) {
                if (other.get() != &unit && other->area().contains(to) &&
                    can_target_with_row(unit, *other, *row, d)) {
                    any_attack = true;
                    break;
                }
            }
        }
        if (any_attack) {
            const std::int32_t now = area_manhattan_distance(target, unit.area());
            std::erase_if(candidates,
                          [&](const route_candidate_t& c) { return c.distance >= now; });
            if (blocked_out)
                *blocked_out = true;
        }
        if (candidates.size() > 1) {
            for (const unit_ptr& other : battle.units.all()) {
                if (other.get() == &unit || other->is_no_real_target())
                    continue;
                const info::skillinf_t* row = other->attack_band().row;
                if (!row || !relation_ok(*other, unit, row->relation_mode()))
                    continue;
                const offset_list_t reach = unit_reach_cells(*other);
                for (route_candidate_t& c : candidates) {
                    const position_override_t there(unit, {c.x, c.z});
                    if (target_in_reach(*other, unit.area(), row->widen, reach))
                        ++c.threats;
                }
            }
            shuffle_directions(ai, candidates, has_stay);
            const bool side_a = unit.in_party();
            std::stable_sort(candidates.begin(), candidates.end(),
                             [side_a](const route_candidate_t& a, const route_candidate_t& b) {
                                 if (a.distance != b.distance)
                                     return a.distance < b.distance;
                                 if (side_a) {
                                     if (a.threats != b.threats)
                                         return a.threats < b.threats;
                                     return a.manhattan < b.manhattan;
                                 }
                                 if (a.manhattan != b.manhattan)
                                     return a.manhattan < b.manhattan;
                                 return a.threats < b.threats;
                             });
        }
        ai.destination = stratum::no_grid;
        const std::int32_t r =
            try_steps(orders, unit, mode, 0, steps_of(unit, candidates), rule_for(mode));
        if (r != 0)
            return r;
    }

    const stratum::implement_t* floor = battle.floor.get();
    if (floor) {
        const std::vector<stratum::grid_no>& blocking = blocking_unit_cells(battle);
        const stratum::grid_no own = unit.cell();
        if (room != -1 && room != floor->room_of_cell(target_cell)) {
            const stratum::grid_list_t route = floor->route(own, target_cell, blocking);
            for (const stratum::grid_no cell : route) {
                if (cell == own)
                    continue;
                const stratum::floor_cell_t& tile = floor->cell(cell);
                if (tile.is_rock() || tile.room > 0)
                    continue;
                if (cell_position(cell) != origin &&
                    approach_cell(orders, unit, mode, must_move != 0, 0, cell_position(cell)))
                    return 1;
                break;
            }
        }
        if (const auto passage = floor->passage_between(own, target_cell, blocking);
            passage && passage->cells.size() >= 2) {
            stratum::grid_no next = passage->cells.front();
            if (passage->reversed) {
                next = passage->cells.back();
                if (next == own || next == target_cell)
                    next = passage->cells[passage->cells.size() - 2];
            }
            if (next != stratum::no_grid &&
                approach_cell(orders, unit, mode, must_move != 0, 0, cell_position(next)))
                return 1;
        }
    }

    if (skip_approach == 0)
        return approach_area(orders, unit, mode, must_move != 0, 0, target) ? 1 : 0;
    return 0;
}

std::int32_t move_toward_unit(order_list_t& orders, npc_unit_t& unit, std::int32_t mode,
                              std::int32_t must_move, std::int32_t /*spare*/,
                              std::int32_t skip_approach, bool local_search, std::int32_t room,
                              const unit_t& target, bool* blocked_out,
                              hidden_blocker_log_t* probe)
{
    return move_toward(orders, unit, mode, must_move, 0, skip_approach, local_search, room,
                       target.area(), blocked_out, probe);
}

reserved_position_guard::reserved_position_guard(unit_t& unit)
{
    if (!unit.is_boss())
        return;
    const auto& reservations = data::dung2().reservations;
    const auto [first, last] = reservations.equal_range(data::reserve_kind::comeback);
    for (auto it = first; it != last; ++it) {
        if (static_cast<serial_t>(it->second.owner_serial) != unit.serial())
            continue;
        unit_ = unit.shared_self();
        origin_ = unit.position();
        unit.move_to(it->second.cell);
        return;
    }
}

reserved_position_guard::reserved_position_guard(reserved_position_guard&& other) noexcept
    : unit_(std::move(other.unit_)), origin_(other.origin_)
{
    other.unit_.reset();
}

reserved_position_guard& reserved_position_guard::operator=(reserved_position_guard&& other) noexcept
{
    if (this != &other) {
        release();
        unit_ = std::move(other.unit_);
        origin_ = other.origin_;
        other.unit_.reset();
    }
    return *this;
}

void reserved_position_guard::release()
{
    if (const unit_ptr unit = unit_.lock())
        unit->move_to(origin_);
    unit_.reset();
}

} // namespace pellmar::battle::logic
