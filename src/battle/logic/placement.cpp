#include "battle/logic/placement.h"

#include "battle/system.h"
#include "battle/unit/chain.h"
#include "battle/unit/npc_unit.h"
#include "battle/stratum/floor_queries.h"
#include "data/info/tables.h"

namespace pellmar::battle::logic {

namespace {

const stratum::implement_t* floor_of(const system_t& system)
{
    return system.floor.get();
}

bool floor_open(const system_t& system, const stratum::grid_rect_t& area)
{
    const stratum::implement_t* floor = floor_of(system);
    return floor != nullptr && stratum::area_all_open(*floor, area);
}

bool is_free_companion(const unit_t& other)
{
    return other.is_companion() && other.hug == nullptr && other.held_by.expired();
}

/// A companion that has not moved yet in this round, and that `mover` walks ahead of, lets it
/// through: the line reorders itself.
bool lets_party_pass(const unit_t& mover, const unit_t& other)
{
    if (!is_free_companion(other) || other.get_logic_log().acted)
        return false;
    if (const npc_unit_t* npc = other.as<npc_unit_t>(); npc != nullptr && npc->get_ai().has_moved)
        return false;
    return follow_order(mover) < follow_order(other);
}

bool lets_pass(const unit_t& mover, step_mode mode, const unit_t& other)
{
    switch (mode) {
    case step_mode::player:
        return player_walks_through(other);
    case step_mode::normal:
        if (mover.in_party())
            return lets_party_pass(mover, other);
        break;
    default:
        break;
    }
    return other.row().scenery && mover.row().passes_scenery;
}

void note_blocker(hidden_blocker_log_t* log, const unit_ptr& blocker)
{
    if (log != nullptr && blocker->is_hidden() && !blocker->row().scenery)
        log->map.emplace(log->key, blocker);
}

stratum::grid_rect_t stepped_area(const unit_t& unit, stratum::dir_t dir)
{
    return unit.area().moved(stratum::dir_offset(dir));
}

} // namespace

bool player_walks_through(const unit_t& other)
{
    return is_free_companion(other);
}

step_mode own_step_mode(const unit_t& unit)
{
    return unit.is_player() ? step_mode::player : step_mode::normal;
}

bool unit_area_free(const unit_t& unit, step_mode mode, const stratum::grid_rect_t& area,
                    hidden_blocker_log_t* log)
{
    const system_t& system = unit.system();
    if (!floor_open(system, area))
        return false;
    if (mode == step_mode::floor_only)
        return true;
    for (const unit_ptr& other : system.units.all()) {
        if (other.get() == &unit || !other->area().overlaps(area) || lets_pass(unit, mode, *other))
            continue;
        note_blocker(log, other);
        return false;
    }
    return true;
}

bool can_step_to(const unit_t& unit, step_mode mode, horizontal_t position,
                 hidden_blocker_log_t* log)
{
    const stratum::grid_rect_t& own = unit.area();
    const stratum::grid_rect_t area{position.x, position.z, wrapping_add(position.x, own.width()),
                                    wrapping_add(position.z, own.height())};
    return unit_area_free(unit, mode, area, log);
}

bool can_step_dir(const unit_t& unit, stratum::dir_t dir, step_mode mode)
{
    const step_mode used = mode == step_mode::strict ? mode : own_step_mode(unit);
    if (!unit_area_free(unit, used, stepped_area(unit, dir)))
        return false;
    if (!stratum::is_diagonal(dir))
        return true;
    // Nobody cuts a corner of a wall; a unit on a side cell is no corner.
    const system_t& system = unit.system();
    return floor_open(system, stepped_area(unit, stratum::turn_dir(dir, -1))) &&
           floor_open(system, stepped_area(unit, stratum::turn_dir(dir, 1)));
}

namespace {

constexpr float two_pi = 6.2831855f;
constexpr float pi = 3.1415927f;
constexpr float one_degree = 0.017453292f;

/// Into [0, 2π).
float wrap_turn(float angle)
{
    float wrapped = std::fmod(angle, two_pi);
    if (wrapped < 0)
        wrapped += two_pi;
    return wrapped >= two_pi ? 0.0f : wrapped;
}

/// Into [-π, π).
float wrap_half_turn(float angle)
{
    return wrap_turn(angle + pi) - pi;
}

/// The step that the stick asks for beside a blocked `dir`: `eighths` to the side that the stick
/// leans to, if that way is free.
stratum::dir_t slide_dir(const unit_t& unit, stratum::dir_t dir, float stick_angle,
                         std::int32_t eighths)
{
    if (std::isnan(stick_angle))
        return stratum::dir::none;
    const float dir_angle = static_cast<float>(dir) * two_pi * 0.125f;
    float stick = wrap_half_turn(stick_angle);
    const float wanted = wrap_half_turn(dir_angle);
    if (stick < wanted)
        stick += two_pi;
    const float lean = wrap_half_turn(stick - wanted);
    if (std::fabs(lean) <= one_degree)
        return stratum::dir::none;
    const stratum::dir_t side = stratum::turn_dir(dir, lean >= 0 ? eighths : -eighths);
    return unit_area_free(unit, step_mode::player, stepped_area(unit, side)) ? side
                                                                             : stratum::dir::none;
}

bool blocked_by_unit(const unit_t& unit, const stratum::grid_rect_t& area)
{
    for (const unit_ptr& other : unit.system().units.all()) {
        if (other.get() != &unit && !other->is_companion() && other->area().overlaps(area))
            return true;
    }
    return false;
}

bool is_corridor(const unit_t& unit, horizontal_t cell)
{
    const stratum::implement_t* floor = floor_of(unit.system());
    return floor != nullptr && floor->cell(cell).is_corridor();
}

/// A one-cell unit at a room's edge, asking for a diagonal that is blocked, slips across the edge.
stratum::dir_t cross_boundary(const unit_t& unit, stratum::dir_t a, stratum::dir_t b)
{
    const horizontal_t at = unit.position();
    const bool own = is_corridor(unit, at);
    const bool side_a = is_corridor(unit, at + stratum::dir_offset(a));
    const bool side_b = is_corridor(unit, at + stratum::dir_offset(b));
    if (side_a == side_b)
        return stratum::dir::none;
    const stratum::dir_t across = side_a != own ? a : b;
    return can_step_dir(unit, across) ? across : stratum::dir::none;
}

stratum::dir_t resolve_diagonal(const unit_t& unit, stratum::dir_t dir, float stick_angle)
{
    const stratum::dir_t a = stratum::turn_dir(dir, 1);
    const stratum::dir_t b = stratum::turn_dir(dir, -1);
    const bool free_a = unit_area_free(unit, step_mode::player, stepped_area(unit, a));
    const bool free_b = unit_area_free(unit, step_mode::player, stepped_area(unit, b));
    if (free_a && free_b) {
        if (const stratum::dir_t slid = slide_dir(unit, dir, stick_angle, 1);
            slid != stratum::dir::none)
            return slid;
        return unit.row().size > 1 ? stratum::dir::none : cross_boundary(unit, a, b);
    }
    if (free_a)
        return can_step_dir(unit, a) ? a : stratum::dir::none;
    if (free_b)
        return can_step_dir(unit, b) ? b : stratum::dir::none;
    return stratum::dir::none;
}

} // namespace

stratum::dir_t resolve_step_dir(const unit_t& unit, stratum::dir_t dir, float stick_angle)
{
    if (!stratum::is_dir(dir))
        return stratum::dir::none;
    if (can_step_dir(unit, dir, step_mode::player))
        return dir;
    // Walls are slid along, units never.
    if (blocked_by_unit(unit, stepped_area(unit, dir)))
        return stratum::dir::none;
    if (!stratum::is_diagonal(dir))
        return slide_dir(unit, dir, stick_angle, 2);
    return resolve_diagonal(unit, dir, stick_angle);
}

namespace {

bool is_floor_object_kind(info::unit_kind kind)
{
    return kind >= info::unit_kind::portal && kind <= info::unit_kind::zone;
}

bool units_allow_creature(const placement_t& rules, const stratum::grid_rect_t& area)
{
    const info::unitinf_t* placed = info::find_unitinf(rules.row_id);
    const bool passes = placed != nullptr && placed->passes_scenery;
    for (const unit_ptr& unit : rules.system->units.all()) {
        if (unit->area().overlaps(area) && !(passes && unit->row().scenery))
            return false;
    }
    return true;
}

/// A thing on the floor lies under ordinary units, but not under scenery.
bool units_allow_floor_object(const placement_t& rules, const stratum::grid_rect_t& area)
{
    for (const unit_ptr& unit : rules.system->units.all()) {
        if (unit->row().scenery && unit->area().overlaps(area))
            return false;
    }
    return true;
}

bool is_in_room(const stratum::implement_t& floor, horizontal_t cell)
{
    return floor.room_of_cell(cell) != stratum::no_room;
}

/// Nothing is put where it would stand in the way into a room: in a room, not beside one of its
/// doors; in a corridor, not beside a room.
bool keeps_way_clear(const stratum::implement_t& floor, horizontal_t cell)
{
    const std::int32_t room = floor.room_of_cell(cell);
    if (room == stratum::no_room) {
        for (stratum::dir_t dir = 0; dir < stratum::dir::count; ++dir) {
            if (is_in_room(floor, cell + stratum::dir_offset(dir)))
                return false;
        }
        return true;
    }
    for (const stratum::grid_no door : floor.room_doors(room)) {
        const horizontal_t at = stratum::index_to_grid(door);
        if (std::abs(at.x - cell.x) + std::abs(at.z - cell.z) < 2)
            return false;
    }
    return true;
}

} // namespace

bool can_place_at(const placement_t& rules, horizontal_t cell,
                  const std::function<bool(lower_t&)>& blocks)
{
    if (rules.system == nullptr)
        return false;
    const stratum::grid_rect_t area = stratum::grid_rect_t::square(cell, rules.size);
    if (!floor_open(*rules.system, area))
        return false;
    if (rules.category == info::unit_kind::creature) {
        if (!units_allow_creature(rules, area))
            return false;
    } else if (is_floor_object_kind(rules.category)) {
        if (rules.system->lowers.any_in_area(area, blocks) ||
            !units_allow_floor_object(rules, area))
            return false;
    }
    return !rules.keep_clear || keeps_way_clear(*floor_of(*rules.system), cell);
}

namespace {

using offset_t = horizontal_t;

constexpr offset_t first_ring_orthogonal[9] = {{0, 0},  {0, 1},  {-1, 0}, {1, 0},  {0, -1},
                                               {-1, 1}, {1, -1}, {1, 1},  {-1, -1}};
constexpr offset_t first_ring_diagonal[9] = {{0, 0},  {-1, 1}, {-1, -1}, {1, -1}, {1, 1},
                                             {-1, 0}, {1, 0},  {0, 1},   {0, -1}};

/// The exact root of a perfect square, and the floor of any other's.
std::uint32_t integer_root(std::uint32_t n)
{
    const double above = std::nextafter(static_cast<double>(n), INFINITY);
    return static_cast<std::uint32_t>(std::sqrt(above));
}

/// Ring 2 and beyond, as it lies for a spiral that begins southward (or south-westward).
offset_t outer_ring_offset(std::uint32_t n, bool diagonal)
{
    const std::uint32_t root = integer_root(n);
    const std::int64_t inner = root % 2 != 0 ? root : root - 1;
    std::int64_t t = static_cast<std::int64_t>(n) - inner * inner;
    const std::int64_t h = (inner + 1) / 2;
    const std::int64_t side = 2 * h;
    auto offset = [](std::int64_t x, std::int64_t z) {
        return offset_t{static_cast<std::int32_t>(x), static_cast<std::int32_t>(z)};
    };
    if (!diagonal) {
        // From the middle of the southern edge round by the west.
        if (t <= h)
            return offset(-t, h);
        if ((t -= side) <= h)
            return offset(-h, -t);
        if ((t -= side) <= h)
            return offset(t, -h);
        if ((t -= side) <= h)
            return offset(h, t);
        t -= side;
        return offset(-t, h);
    }
    // From the south-western corner up the western edge.
    if (t <= side)
        return offset(-h, h - t);
    if ((t -= side) <= side)
        return offset(t - h, -h);
    if ((t -= side) <= side)
        return offset(h, t - h);
    t -= side;
    return offset(h - t, h);
}

offset_t quarter_turns(offset_t offset, std::uint32_t turns)
{
    switch (turns % 4) {
    case 1:
        return {-offset.z, offset.x};
    case 2:
        return {-offset.x, -offset.z};
    case 3:
        return {offset.z, -offset.x};
    default:
        return offset;
    }
}

constexpr std::uint32_t first_ring_steps = 9;
constexpr std::uint32_t spiral_steps = 200;

bool placeable(const placement_t& rules, horizontal_t cell)
{
    return can_place_at(rules, cell);
}

} // namespace

horizontal_t spiral_offset(std::uint32_t n, stratum::dir_t dir)
{
    if (static_cast<std::uint32_t>(dir) > stratum::dir::count)
        return horizontal_t::none();
    if (n == 0)
        return {};
    const std::uint32_t turned = (static_cast<std::uint32_t>(dir) + 4) % 8;
    const bool diagonal = turned % 2 != 0;
    offset_t offset{};
    if (n < first_ring_steps)
        offset = diagonal ? first_ring_diagonal[n] : first_ring_orthogonal[n];
    else
        offset = outer_ring_offset(n, diagonal);
    return quarter_turns(offset, turned / 2);
}

horizontal_t spiral_position(horizontal_t base, std::uint32_t n, stratum::dir_t dir)
{
    const horizontal_t offset = spiral_offset(n, dir);
    return {wrapping_add(base.x, offset.x), wrapping_add(base.z, offset.z)};
}

place_result_t find_place_near(horizontal_t centre, stratum::dir_t dir, const placement_t& rules,
                               std::uint32_t start, std::optional<horizontal_t> reference)
{
    std::uint32_t from = start;
    if (reference.has_value() && start < first_ring_steps) {
        std::optional<horizontal_t> best;
        std::int64_t best_distance = 0;
        for (std::uint32_t n = start; n < first_ring_steps; ++n) {
            const horizontal_t cell = spiral_position(centre, n, dir);
            if (!placeable(rules, cell))
                continue;
            const std::int64_t dx = std::int64_t{cell.x} - reference->x;
            const std::int64_t dz = std::int64_t{cell.z} - reference->z;
            const std::int64_t distance = dx * dx + dz * dz;
            if (!best || distance < best_distance) {
                best = cell;
                best_distance = distance;
            }
        }
        if (best)
            return {*best, true};
        from = first_ring_steps;
    }
    for (std::uint32_t n = from; n < spiral_steps; ++n) {
        const horizontal_t cell = spiral_position(centre, n, dir);
        if (placeable(rules, cell))
            return {cell, true};
    }
    return {centre, false};
}

place_result_t find_free_place(horizontal_t centre, stratum::dir_t dir, const placement_t& rules)
{
    return find_place_near(centre, dir, rules, 0);
}

place_result_t find_place_for_unit(horizontal_t centre, stratum::dir_t dir, const unit_t& unit)
{
    placement_t rules{&unit.system(), unit.base_id(), unit.row().size, unit.row().kind, false};
    return find_place_near(centre, dir, rules, 0);
}

namespace {

/// A point a little further round the reference than the preferred cell, clockwise, so that ties
/// between the cells of a ring fall to one side.
stratum::grid_point_t aim_point(stratum::grid_point_t centre, horizontal_t preferred)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float px = preferred.x == no_int_value ? nan : static_cast<float>(preferred.x);
    const float pz = preferred.z == no_int_value ? nan : static_cast<float>(preferred.z);
    const float dx = px - centre.x;
    const float dz = pz - centre.z;
    if (dx == 0 && dz == 0)
        return {px, pz};
    const float radius = std::sqrt(dx * dx + dz * dz) + 0.1f;
    const float angle = std::atan2(dz, dx) + one_degree;
    return {centre.x + radius * std::cos(angle), centre.z + radius * std::sin(angle)};
}

/// The cells of the edge of `area` grown by `margin`, row by row.
std::vector<horizontal_t> ring_cells(const stratum::grid_rect_t& area, std::int32_t margin)
{
    const stratum::grid_rect_t ring = area.grown(margin);
    std::vector<horizontal_t> cells;
    for (std::int32_t z = ring.z0; z < ring.z1; ++z) {
        const bool edge_row = z == ring.z0 || z == ring.z1 - 1;
        for (std::int32_t x = ring.x0; x < ring.x1; ++x) {
            if (edge_row || x == ring.x0 || x == ring.x1 - 1)
                cells.push_back({x, z});
        }
    }
    return cells;
}

constexpr std::int32_t rings_round_unit = 8;

} // namespace

place_result_t place_near_unit(const unit_t& unit, const unit_t& reference, horizontal_t preferred)
{
    const placement_t rules = placement_t::of(unit.system(), unit.row());
    if (placeable(rules, preferred))
        return {preferred, true};
    const stratum::grid_point_t aim = aim_point(stratum::rect_center(reference.area()), preferred);
    auto distance = [&](horizontal_t cell) {
        const float dx = static_cast<float>(cell.x) - aim.x;
        const float dz = static_cast<float>(cell.z) - aim.z;
        return dx * dx + dz * dz;
    };
    for (std::int32_t margin = 1; margin <= rings_round_unit; ++margin) {
        std::vector<horizontal_t> cells = ring_cells(reference.area(), margin);
        std::vector<float> distances(cells.size());
        std::vector<std::size_t> order(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            distances[i] = distance(cells[i]);
            order[i] = i;
        }
        // An aim without a value leaves every cell as far as every other: they keep their order.
        if (!std::isnan(aim.x) && !std::isnan(aim.z)) {
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return distances[a] < distances[b];
            });
        }
        for (const std::size_t i : order) {
            if (placeable(rules, cells[i]))
                return {cells[i], true};
        }
    }
    return {reference.position(), false};
}

} // namespace pellmar::battle::logic
