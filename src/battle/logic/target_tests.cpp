#include "battle/logic/target_tests.h"

#include "battle/logic/meddling.h"
#include "battle/logic/range_projection.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"
#include "data/info/skill_row.h"

#include <algorithm>

namespace pellmar::battle::logic {
namespace {

bool contains_cell(std::span<const horizontal_t> cells, horizontal_t cell)
{
    return std::ranges::find(cells, cell) != cells.end();
}

bool any_cell_in(std::span<const horizontal_t> cells, const stratum::grid_rect_t& area)
{
    for (const horizontal_t cell : area) {
        if (contains_cell(cells, cell))
            return true;
    }
    return false;
}

/// Whether `from` sees `to` along its row or column, next to it, or down an open diagonal.
bool corridor_line(const system_t& system, const stratum::grid_rect_t& from,
                   const stratum::grid_rect_t& to)
{
    const bool columns = to.x0 <= from.x0 && from.x1 <= to.x1;
    const bool rows = to.z0 <= from.z0 && from.z1 <= to.z1;
    if (columns || rows || areas_adjacent(from, to))
        return true;
    const std::int64_t dx = std::abs(std::int64_t{to.x0} - from.x0);
    const std::int64_t dz = std::abs(std::int64_t{to.z0} - from.z0);
    if (dx != dz)
        return false;
    const stratum::grid_point_t a = stratum::rect_center(from);
    const stratum::grid_point_t b = stratum::rect_center(to);
    const horizontal_t step =
        stratum::dir_offset(stratum::vector_to_dir(stratum::grid_point_t{b.x - a.x, b.z - a.z}));
    horizontal_t cell = from.first();
    for (std::int64_t i = 1; i < dx; ++i) {
        cell = {wrapping_add(cell.x, step.x), wrapping_add(cell.z, step.z)};
        if (!is_walkable_cell(system, cell))
            return false;
    }
    return true;
}

bool scenery_row(const unit_t& unit)
{
    return unit.row().scenery;
}

bool carrying(const unit_t& unit)
{
    return unit.hold() == unit::hold_state::carrying;
}

} // namespace

bool relation_test(const unit_t& actor, const unit_t& target, int mode, bool flag)
{
    const bool same = same_side(actor.flags, target.flags);
    const bool opposite = opposite_sides(actor.flags, target.flags);
    switch (mode) {
    case relation::allies: return same && !flag && !target.is_lurking();
    case relation::opponents: return opposite || flag;
    case relation::anybody: return true;
    case relation::allies_or_things: return same || flag;
    case relation::real_opponents: return opposite && !flag;
    case relation::real_targets: return !flag;
    case relation::things: return flag;
    case relation::true_opponents: return opposite && !target.is_no_real_target();
    default: return false;
    }
}

bool relation_ok(const unit_t& actor, const unit_t& target, int mode)
{
    const bool flag = scenery_row(target);
    if (!target.is_concealed())
        return relation_test(actor, target, mode, flag);
    const IS_MEDDLING_UNIT::context_t& context = IS_MEDDLING_UNIT::current();
    if (context.treatment == IS_MEDDLING_UNIT::TREATMENT::never)
        return false;
    if (!relation_test(actor, target, mode, flag))
        return false;
    return context.treatment != IS_MEDDLING_UNIT::TREATMENT::on_path ||
           context.admits(target.area());
}

bool target_in_reach(const unit_t& actor, const stratum::grid_rect_t& target, bool widen,
                     std::span<const horizontal_t> reach)
{
    if (!any_cell_in(reach, target))
        return false;
    if (!widen)
        return true;
    const system_t& system = actor.system();
    if (is_corridor_cell(system, actor.position()))
        return corridor_line(system, actor.area(), target);
    if (!is_corridor_cell(system, target.first()))
        return true;
    return corridor_line(system, target, actor.area());
}

bool can_target_in_cells(const unit_t& actor, const unit_t& target, int mode, bool widen,
                         std::span<const horizontal_t> cells)
{
    return relation_ok(actor, target, mode) && target_in_reach(actor, target.area(), widen, cells);
}

bool can_target_with_entry(const unit_t& actor, const unit_t& target, int mode, bool widen,
                           range_variant_t variant, const rangeinf_t* entry)
{
    if (!relation_ok(actor, target, mode))
        return false;
    const offset_list_t cells =
        project_range(sorted_offsets(entry, variant, static_cast<std::uint32_t>(actor.dir)), entry,
                      actor.system(), &actor, actor.area(), carrying(actor), true);
    return target_in_reach(actor, target.area(), widen, cells);
}

bool can_target_with_row(const unit_t& actor, const unit_t& target, const info::skillinf_t& row,
                         stratum::dir_t facing)
{
    return can_target_in_cells(actor, target, row.relation_mode(), row.widen,
                               basic_reach_for_unit(actor, facing));
}

bool can_target_default(const unit_t& actor, const unit_t& target)
{
    return can_target_in_cells(actor, target, relation::opponents, true, unit_reach_cells(actor));
}

bool can_target_with_row_here(const unit_t& actor, const unit_t& target,
                              const info::skillinf_t& row)
{
    return can_target_in_cells(actor, target, row.relation_mode(), row.widen,
                               unit_reach_cells(actor));
}

unit_ptr find_unit_matching(const unit_t& actor, int mode, bool widen,
                            std::span<const horizontal_t> cells, const margin_t& margin,
                            bool carrying)
{
    for (const unit_ptr& unit : actor.system().units) {
        if (!unit || !relation_ok(actor, *unit, mode) ||
            !target_in_reach(actor, unit->area(), widen, cells))
            continue;
        if (margin.present && !partner_area_within(actor, *unit, margin.margin, carrying))
            continue;
        return unit;
    }
    return nullptr;
}

unit_ptr first_opponent_in_reach(const unit_t& actor)
{
    return find_unit_matching(actor, relation::real_opponents, true, unit_reach_cells(actor), {},
                              false);
}

unit_ptr first_opponent_near(const unit_t& actor, const margin_t& margin)
{
    return find_unit_matching(actor, relation::true_opponents, true, unit_reach_cells(actor),
                              margin, carrying(actor));
}

unit_ptr first_unit_in_basic_reach(const unit_t& actor, int mode, stratum::dir_t facing,
                                   const margin_t& margin)
{
    return find_unit_matching(actor, mode, true, basic_reach_for_unit(actor, facing), margin,
                              carrying(actor));
}

namespace {

/// Where a unit is looked for at a cell: where it stands, or, carried, where it would drop.
stratum::grid_rect_t test_area(const unit_t& unit, bool use_hold)
{
    if (use_hold) {
        if (const std::shared_ptr<unit::hug_t> hold = unit.held_by.lock())
            return hold->front_area();
    }
    return unit.area();
}

unit_ptr find_at_cell(const unit_t& actor, horizontal_t cell, bool use_hold, const margin_t& margin,
                      const std::function<bool(const unit_t&)>& accept)
{
    const stratum::grid_rect_t near = actor.area().grown(std::max(margin.margin, 0));
    for (const unit_ptr& unit : actor.system().units) {
        if (!unit || !test_area(*unit, use_hold).contains(cell) || !accept(*unit))
            continue;
        if (margin.present && !near.overlaps(unit->area()))
            continue;
        return unit;
    }
    return nullptr;
}

} // namespace

unit_ptr find_unit_at_cell(const unit_t& actor, horizontal_t cell,
                           std::span<const horizontal_t> reach, bool use_hold,
                           const margin_t& margin)
{
    return find_at_cell(actor, cell, use_hold, margin, [&](const unit_t& unit) {
        return relation_ok(actor, unit, relation::opponents) &&
               target_in_reach(actor, unit.area(), true, reach);
    });
}

unit_ptr find_unit_at_cell_with_entry(const unit_t& actor, horizontal_t cell, bool widen,
                                      const rangeinf_t* entry, const margin_t& margin,
                                      bool use_hold)
{
    return find_at_cell(actor, cell, use_hold, margin, [&](const unit_t& unit) {
        return can_target_with_entry(actor, unit, relation::opponents, widen, range_variant_t::full,
                                     entry);
    });
}

} // namespace pellmar::battle::logic
