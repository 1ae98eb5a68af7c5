// The first phase of targeting: the cells that a use can be aimed at, and the aim that the range
// itself decides.

#include "battle/logic/area_geometry.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/targeting_call.h"
#include "battle/logic/unit_lists.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "platform/mesh/bounds.h"

#include <algorithm>

namespace pellmar::battle::logic {
namespace {

constexpr int aim_line_length = 20;

range_key_t key_of_use(const targeting_call_t& call)
{
    if (call.key.id != 0)
        return call.key;
    const info::skillinf_t& row = call.row;
    if (row.range_id == range_id::basic_attack)
        return call.user.basic_attack().key;
    range_key_t key{.id = row.range_id};
    if (call.user.has_passive(info::passive::skill_range)) {
        call.user.any_passive(info::passive::skill_range, [&](const info::passiveinf_t& passive) {
            if (passive.subject != row.id)
                return false;
            key.id = passive.arg_a;
            key.full_shape = passive.arg_b != 0;
            return true;
        });
    }
    key.growth = range_growth(call.user, row);
    return key;
}

std::vector<horizontal_t> walkable_cells(const system_t& system)
{
    std::vector<horizontal_t> cells;
    const std::int32_t width = stratum::floor_width();
    const std::int32_t height = stratum::floor_height();
    for (std::int32_t z = 0; z < height; ++z) {
        for (std::int32_t x = 0; x < width; ++x) {
            if (is_walkable_cell(system, {x, z}))
                cells.push_back({x, z});
        }
    }
    return cells;
}

std::vector<horizontal_t> former_stands()
{
    std::vector<horizontal_t> cells;
    for (const auto& [id, stand] : data::dungeon_state().companion_stands)
        cells.push_back(stratum::index_to_grid(stand.cell));
    std::ranges::sort(cells);
    return cells;
}

std::vector<horizontal_t> party_cells(const system_t& system, bool with_player)
{
    std::vector<horizontal_t> cells;
    if (with_player) {
        if (const player_ptr player = system.active_player())
            cells.push_back(player->position());
    }
    system.companions.for_each(
        [&](valet_unit_t& companion) { cells.push_back(companion.position()); });
    sort_unique_cells(cells);
    return cells;
}

std::vector<horizontal_t> free_companion_cells(const system_t& system)
{
    std::vector<horizontal_t> cells;
    for (const unit_ptr& companion : system.companions.collect_companions(true))
        cells.push_back(companion->position());
    sort_unique_cells(cells);
    return cells;
}

/// The middle of the floor objects that the use's passives name; nothing when there are none.
std::optional<horizontal_t> centre_of_objects(const targeting_call_t& call)
{
    std::vector<D3DXVECTOR3> points;
    const auto add_points = [&](const info::passiveinf_t& record, std::int32_t key) {
        if (record.subject != key || record.arg_b != 1)
            return;
        for (const lower_ptr& object : call.system.lowers.objects()) {
            if (object && object->info_id() == record.arg_a) {
                const horizontal_t cell = object->position();
                points.push_back({cell.x + 0.5f, 0.0f, cell.z + 0.5f});
            }
        }
    };
    if (call.row.own_centre) {
        for (const info::passiveinf_t& record : info::passiveinf_equal_range(call.row.id))
            add_points(record, 0);
    } else {
        call.user.any_passive(info::passive::centre_objects, [&](const info::passiveinf_t& record) {
            add_points(record, call.row.id);
            return false;
        });
    }
    if (points.empty())
        return std::nullopt;
    const D3DXVECTOR3 centre = D3DXComputeBoundingSphere(points).centre;
    return horizontal_t{real_to_int(std::trunc(centre.x)), real_to_int(std::trunc(centre.z))};
}

/// The reach of a range id that names no shape. False when the id is a shape's.
bool reach_of_code(targeting_call_t& call, std::int32_t id)
{
    std::vector<horizontal_t>& reach = call.result.reach;
    switch (id) {
    case range_id::whole: reach = walkable_cells(call.system); break;
    case range_id::all_but_user:
        reach = walkable_cells(call.system);
        std::erase_if(reach, [&](horizontal_t cell) { return call.user.area().contains(cell); });
        break;
    case range_id::former_stands: reach = former_stands(); break;
    case range_id::companions:
    case range_id::party: reach = party_cells(call.system, id == range_id::party); break;
    case range_id::free_companions: reach = free_companion_cells(call.system); break;
    case range_id::floor_objects:
        if (const std::optional<horizontal_t> centre = centre_of_objects(call)) {
            call.focus = stratum::grid_rect_t::square(*centre);
            reach = {*centre};
            call.result.facing_free = true;
        }
        return true;
    default: return false;
    }
    call.result.facing_free = true;
    return true;
}

/// The nearest unit in reach decides the aim; with none, the farthest cell does. False when the
/// aim is settled on a unit: then the reach is done with, and its area stays the row's own.
bool aim_at_nearest(targeting_call_t& call, const rangeinf_t& entry)
{
    call.result.nearest_first = true;
    std::vector<horizontal_t>& reach = call.result.reach;
    if (reach.empty())
        return true;
    if (call.fallback)
        call.aim_fixed = true;
    const stratum::grid_point_t centre = stratum::rect_center(call.user.area());
    const bool force = entry.has(range_flag::forced);

    unit_list_t units = call.collect(reach, force);
    if (!units.empty()) {
        // From here on, concealed units count too.
        call.meddling = IS_MEDDLING_UNIT::meddle_all();
        units = call.collect(reach, force);
    }
    if (units.empty()) {
        call.focus = stratum::grid_rect_t::square(reach[farthest_cell(reach, centre)]);
        return true;
    }
    if (units.size() >= 2) {
        order_by_distance_from(units, centre);
        units.resize(1);
    }
    const unit_t& target = *units.front();
    call.focus = target.area();
    if (force && !call.both_sides &&
        !can_target_in_cells(call.user, target, call.row.relation_mode(), call.widen, reach)) {
        call.aim_fixed = true;
        return false;
    }

    std::optional<horizontal_t> aim;
    if (call.user.row().size == 1) {
        const horizontal_t step = stratum::dir_offset(call.facing);
        horizontal_t cell = call.user.position();
        for (int i = 0; i < aim_line_length && !aim; ++i) {
            if (target.area().contains(cell))
                aim = cell;
            cell = cell + step;
        }
    }
    if (!aim) {
        float best = std::numeric_limits<float>::infinity();
        for (const horizontal_t cell : target.area()) {
            const float d = cell_distance(cell, centre);
            if (!aim || d < best) {
                aim = cell;
                best = d;
            }
        }
    }
    call.focus = stratum::grid_rect_t::square(*aim);
    if (call.seed.kind == range_id::aimed)
        call.aim_fixed = true;
    return false;
}

/// The reach runs out from the user to the last cell before one that cannot be walked.
void aim_at_line_end(targeting_call_t& call)
{
    call.result.reach_end = true;
    std::vector<horizontal_t>& reach = call.result.reach;
    sort_cells_by_distance(reach, stratum::rect_center(call.user.area()));
    const auto blocked = std::ranges::find_if(
        reach, [&](horizontal_t cell) { return !is_walkable_cell(call.system, cell); });
    reach.erase(blocked, reach.end());
    if (reach.empty())
        return;
    reach = {reach.back()};
    call.focus = stratum::grid_rect_t::square(reach.front());
    call.aim_fixed = true;
}

/// Whether the user sees `cell` from its origin: walls stop the eight lines through it.
bool in_sight(const system_t& system, horizontal_t origin, horizontal_t cell)
{
    if (is_wall_cell(system, cell))
        return false;
    const std::int64_t dx = std::int64_t{cell.x} - origin.x;
    const std::int64_t dz = std::int64_t{cell.z} - origin.z;
    const std::int64_t ax = dx < 0 ? -dx : dx;
    const std::int64_t az = dz < 0 ? -dz : dz;
    if ((dx == 0 && dz == 0) || (dx != 0 && dz != 0 && ax != az))
        return true;
    const horizontal_t step{dx > 0 ? 1 : dx < 0 ? -1 : 0, dz > 0 ? 1 : dz < 0 ? -1 : 0};
    horizontal_t between = origin;
    for (std::int64_t i = 1; i < std::max(ax, az); ++i) {
        between = between + step;
        if (is_wall_cell(system, between))
            return false;
    }
    return true;
}

/// False when the reach phase ends with them.
bool apply_reach_rules(targeting_call_t& call, const rangeinf_t& entry)
{
    std::vector<horizontal_t>& reach = call.result.reach;
    const stratum::grid_point_t centre = stratum::rect_center(call.user.area());
    if (entry.has(range_flag::nearest_first)) {
        return aim_at_nearest(call, entry);
    } else if (entry.has(range_flag::line_end) && !reach.empty()) {
        aim_at_line_end(call);
    } else if (entry.has(range_flag::farthest) && !reach.empty()) {
        call.focus = stratum::grid_rect_t::square(reach[farthest_cell(reach, centre)]);
        call.aim_fixed = true;
    } else if (call.user.flags.has(unit_flag::enemy | unit_flag::companion) &&
               range_variant(call.user, &call.row) == range_variant_t::lines &&
               !call.system.has_living_tracked_unit()) {
        const horizontal_t origin = call.user.position();
        std::erase_if(reach,
                      [&](horizontal_t cell) { return !in_sight(call.system, origin, cell); });
    }
    return true;
}

void override_area(targeting_call_t& call)
{
    call.area_variant = range_variant_t::full;
    if (!call.user.has_passive(info::passive::skill_area))
        return;
    call.user.any_passive(info::passive::skill_area, [&](const info::passiveinf_t& passive) {
        if (passive.subject != call.row.id)
            return false;
        call.seed.kind = passive.arg_a;
        call.area_variant = passive.arg_b == 0 ? range_variant_t::lines : range_variant_t::full;
        return true;
    });
}

} // namespace

void compute_reach(targeting_call_t& call)
{
    const range_key_t key = key_of_use(call);
    call.key = key;
    if (!reach_of_code(call, key.id)) {
        // A range without a shape reaches nothing, and the row's area stands.
        const rangeinf_t* entry = rangeinf_t::lookup(key, call.user.area().width());
        if (!entry)
            return;
        call.result.facing_free = !entry->turns();
        const range_variant_t variant =
            key.full_shape ? range_variant_t::full : range_variant(call.user, &call.row);
        call.result.reach = project_range(
            sorted_offsets(entry, variant, static_cast<std::uint32_t>(call.facing)), entry,
            call.system, &call.user, call.user.area(),
            call.user.hold() == unit::hold_state::carrying, true);
        if (!apply_reach_rules(call, *entry))
            return;
    }
    override_area(call);
}

} // namespace pellmar::battle::logic
