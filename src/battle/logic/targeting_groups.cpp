// The second phase of targeting: from the reach and the focus, the groups of cells and units that
// the use affects, one for each place that it is aimed at.

#include "battle/logic/area_geometry.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/targeting_call.h"
#include "battle/logic/unit_lists.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/random.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/item/party_items.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

namespace pellmar::battle::logic {
namespace {

using cells_t = std::vector<horizontal_t>;

class group_maker_t {
public:
    explicit group_maker_t(targeting_call_t& call) : call_(call), area_id_(call.seed.kind) {}

    void run();

private:
    void whole_reach();
    void blocks_around_units();
    void random_cell();
    void by_area();
    bool front_cells();
    void by_shape();
    void fallback_group();

    void find_extra_offsets();
    cells_t aim_cells(horizontal_t cell, const offset_list_t& area) const;
    stratum::grid_rect_t pick_aim_cell() const;
    void make_unit_groups(unit_list_t units);
    void make_cell_group(horizontal_t cell, const offset_list_t& area);
    void add(const stratum::grid_rect_t& aim, cells_t cells, unit_list_t units = {})
    {
        call_.result.groups.push_back({aim, std::move(cells), std::move(units)});
    }
    unit_list_t collect(std::span<const horizontal_t> cells, bool force = false) const
    {
        return call_.collect(cells, force);
    }
    cells_t& reach() { return call_.result.reach; }
    stratum::grid_point_t user_centre() const { return stratum::rect_center(call_.user.area()); }

    targeting_call_t& call_;
    const std::int32_t area_id_;
    offset_list_t extra_; ///< Offsets from the user that every aim takes in as well.
};

void group_maker_t::run()
{
    switch (area_id_) {
    case range_id::whole:
    case range_id::floor_objects: whole_reach(); break;
    case range_id::around_units: blocks_around_units(); break;
    case range_id::random_cell:
    case range_id::random_unit: random_cell(); break;
    default: by_area(); break;
    }
    if (call_.result.groups.empty() && call_.fallback)
        add(call_.focus, rect_cells(call_.focus));
}

/// Only the cells with a floor object that the use's passives name stay.
void filter_by_floor_objects(targeting_call_t& call)
{
    const info::skillinf_t& row = call.row;
    const auto filter = [&](const info::passiveinf_t& record, std::int32_t key) {
        if (record.subject != key || record.arg_b != 1)
            return;
        std::erase_if(call.result.reach, [&](horizontal_t cell) {
            return !call.system.lowers.any_at(stratum::grid_index(cell), [&](lower_t& object) {
                return object.info_id() == record.arg_a;
            });
        });
    };
    if (row.own_cell_filter) {
        for (const info::passiveinf_t& record : info::passiveinf_equal_range(row.id))
            filter(record, 0);
    } else {
        call.user.any_passive(info::passive::cell_filter, [&](const info::passiveinf_t& record) {
            filter(record, row.id);
            return false;
        });
    }
}

void group_maker_t::whole_reach()
{
    if (call_.display && call_.widen) {
        const offset_list_t basic = basic_reach_for_unit(call_.user, call_.facing);
        std::erase_if(reach(), [&](horizontal_t cell) {
            return !target_in_reach(call_.user, stratum::grid_rect_t::square(cell), call_.widen,
                                    basic);
        });
    }
    if (area_id_ == range_id::floor_objects)
        filter_by_floor_objects(call_);
    add(call_.focus, reach(), collect(reach()));
}

void group_maker_t::blocks_around_units()
{
    std::set<horizontal_t> origins;
    call_.system.companions.for_each(
        [&](valet_unit_t& companion) { origins.insert(companion.position()); });
    std::erase_if(reach(), [&](horizontal_t cell) { return !origins.contains(cell); });
    cells_t blocks;
    for (const horizontal_t cell : reach()) {
        for (const horizontal_t around : stratum::grid_rect_t::square(cell, 1).grown(1))
            blocks.push_back(around);
    }
    sort_unique_cells(blocks);
    reach() = std::move(blocks);
    unit_list_t units = collect(reach(), true);
    if (call_.row.spares_player)
        drop_player_units(units);
    add(call_.focus, reach(), std::move(units));
}

void group_maker_t::random_cell()
{
    sort_unique_cells(reach());
    if (area_id_ == range_id::random_unit && reach().size() > 1) {
        const unit_list_t units = collect(reach());
        const auto covered = [&](bool real_only) {
            cells_t cells;
            for (const unit_ptr& unit : units) {
                if (real_only && unit->row().scenery)
                    continue;
                for (const horizontal_t cell : unit->area()) {
                    if (std::ranges::binary_search(reach(), cell))
                        cells.push_back(cell);
                }
            }
            return cells;
        };
        cells_t cells = covered(true);
        if (cells.empty())
            cells = covered(false);
        if (!cells.empty()) {
            sort_unique_cells(cells);
            reach() = std::move(cells);
        }
    }
    if (reach().size() > 1) {
        xorshift64_t engine(call_.seed.seed);
        engine.discard(4);
        const std::uint32_t index =
            engine.uniform_int_draw(static_cast<std::uint32_t>(reach().size()));
        reach() = {reach()[index]};
    }
    if (!reach().empty())
        call_.focus = stratum::grid_rect_t::square(reach().front());
    add(call_.focus, reach(), collect(reach()));
}

void group_maker_t::by_area()
{
    find_extra_offsets();
    if (front_cells())
        return;
    if (area_id_ == range_id::aimed) {
        unit_list_t units = collect(reach());
        call_.focus = pick_aim_cell();
        keep_units_overlapping(units, call_.focus);
        make_unit_groups(std::move(units));
    } else if ((area_id_ == 0 || area_id_ == range_id::self) && extra_.empty()) {
        make_unit_groups(collect(reach()));
    } else {
        by_shape();
    }
}

void group_maker_t::find_extra_offsets()
{
    const unit_t& user = call_.user;
    if (!user.is_player() || !call_.row.is_attack_like() || area_id_ == range_id::aimed ||
        !user.has_passive(info::passive::weapon_area))
        return;
    const data::equipment_key_t equipment = data::equipment_key(user.base_id());
    user.any_passive(info::passive::weapon_area, [&](const info::passiveinf_t& record) {
        if (!data::sign_pattern_match(equipment, {record.subject, record.arg_a, record.arg_b}))
            return false;
        extra_ = shape_cells_by_id(record.arg_c, range_variant_t::full,
                                   static_cast<std::uint32_t>(call_.facing));
        return !extra_.empty();
    });
}

/// Reach codes that lie all around the user, so that facing picks nothing out of them.
bool surrounds_user(std::int32_t id)
{
    switch (id) {
    case range_id::whole:
    case range_id::all_but_user:
    case range_id::companions:
    case range_id::around_units:
    case range_id::party:
    case range_id::free_companions: return true;
    default: return false;
    }
}

/// A confused user striking at both sides hits what lies the way it faces.
bool group_maker_t::front_cells()
{
    const targeting_call_t& call = call_;
    if (!call.both_sides || !call.fallback || call.result.nearest_first || call.result.reach_end ||
        !call.user.has_passive(info::passive::confused))
        return false;

    std::span<const horizontal_t> front = reach();
    if (!surrounds_user(call.key.id)) {
        const std::size_t facing = partition_by_facing(reach(), user_centre(), call.user);
        if (facing != 0)
            front = std::span<const horizontal_t>(reach()).first(facing);
    }
    const cells_t fronts(front.begin(), front.end());

    if (area_id_ == 0 || area_id_ == range_id::self || area_id_ == range_id::aimed) {
        const unit_list_t units = collect(reach());
        for (const horizontal_t cell : fronts) {
            const auto unit = std::ranges::find_if(
                units, [cell](const unit_ptr& unit) { return unit->area().contains(cell); });
            if (unit != units.end())
                add((*unit)->area(), rect_cells((*unit)->area()), {*unit});
        }
        return true;
    }
    const offset_list_t area =
        shape_cells_by_id(area_id_, call.area_variant, static_cast<std::uint32_t>(call.facing));
    if (area.empty())
        return true;
    for (const horizontal_t cell : fronts) {
        cells_t cells = aim_cells(cell, area);
        unit_list_t units = collect(cells);
        add(stratum::grid_rect_t::square(cell), std::move(cells), std::move(units));
    }
    return true;
}

void group_maker_t::by_shape()
{
    const std::int32_t id = area_id_ == 0 ? range_id::self : area_id_;
    const offset_list_t area =
        shape_cells_by_id(id, call_.area_variant, static_cast<std::uint32_t>(call_.facing));
    if (area.empty()) {
        if (call_.fallback) {
            const stratum::grid_rect_t aim = pick_aim_cell();
            add(aim, rect_cells(aim));
        }
        return;
    }
    const cells_t aims = call_.aim_fixed ? rect_cells(call_.focus) : reach();
    for (const horizontal_t cell : aims)
        make_cell_group(cell, area);
    if (call_.result.groups.empty() && call_.fallback)
        fallback_group();
}

/// The shape laid around the picked aim, with nobody hit.
void group_maker_t::fallback_group()
{
    const offset_list_t area =
        shape_cells_by_id(area_id_ == 0 ? range_id::self : area_id_, call_.area_variant,
                          static_cast<std::uint32_t>(call_.facing));
    const stratum::grid_rect_t aim = pick_aim_cell();
    cells_t cells;
    for (const horizontal_t cell : aim) {
        for (const horizontal_t offset : area)
            cells.push_back(cell + offset);
    }
    for (const horizontal_t offset : extra_)
        cells.push_back(call_.user.position() + offset);
    sort_unique_cells(cells);
    add(aim, std::move(cells));
}

cells_t group_maker_t::aim_cells(horizontal_t cell, const offset_list_t& area) const
{
    cells_t cells;
    cells.reserve(area.size() + extra_.size() + 1);
    for (const horizontal_t offset : area)
        cells.push_back(cell + offset);
    for (const horizontal_t offset : extra_)
        cells.push_back(call_.user.position() + offset);
    add_carried_cell(cells, call_.user);
    sort_unique_cells(cells);
    return cells;
}

stratum::grid_rect_t group_maker_t::pick_aim_cell() const
{
    if (call_.aim_fixed)
        return call_.focus;
    const cells_t& cells = call_.result.reach;
    if (cells.size() == 1)
        return stratum::grid_rect_t::square(cells.front());
    const stratum::grid_point_t centre = user_centre();
    const bool far = call_.result.nearest_first || call_.result.reach_end;
    float best = far ? -FLT_MAX : FLT_MAX;
    cells_t ties;
    for (const horizontal_t cell : cells) {
        const float d = cell_distance(cell, centre);
        if (far ? d > best : d < best) {
            ties = {cell};
            best = d;
        } else if (d == best) {
            ties.push_back(cell);
        }
    }
    if (ties.empty())
        return call_.focus;
    const std::size_t pick = ties.size() == 1 ? 0 : xorshift128_next() % ties.size();
    return stratum::grid_rect_t::square(ties[pick]);
}

void group_maker_t::make_unit_groups(unit_list_t units)
{
    if (units.empty()) {
        if (call_.fallback) {
            const stratum::grid_rect_t aim = pick_aim_cell();
            add(aim, rect_cells(aim));
        }
        return;
    }
    if (units.size() == 1) {
        const unit_ptr& unit = units.front();
        const bool at_focus = (call_.result.nearest_first || call_.result.reach_end) &&
                              unit->area().overlaps(call_.focus);
        const stratum::grid_rect_t aim = at_focus ? call_.focus : unit->area();
        add(aim, rect_cells(aim), {unit});
        return;
    }
    // A carried unit and its carrier are hit as one, at the carrier's area.
    for (bool paired = true; paired;) {
        paired = false;
        for (auto held = units.begin(); held != units.end(); ++held) {
            if ((*held)->hold() != unit::hold_state::carried)
                continue;
            const auto carrier = std::ranges::find_if(units, [&](const unit_ptr& other) {
                return other->hold() == unit::hold_state::carrying &&
                       other->area().contains((*held)->position());
            });
            if (carrier == units.end())
                continue;
            const unit_ptr a = *held;
            const unit_ptr b = *carrier;
            add(b->area(), rect_cells(b->area()), {a, b});
            std::erase(units, a);
            std::erase(units, b);
            paired = true;
            break; // the erasures have invalidated `held`: look again from the start
        }
    }
    for (const unit_ptr& unit : units)
        add(unit->area(), rect_cells(unit->area()), {unit});
}

void group_maker_t::make_cell_group(horizontal_t cell, const offset_list_t& area)
{
    cells_t cells = aim_cells(cell, area);
    unit_list_t units = collect(cells);
    if (units.empty())
        return;
    const bool on_cell = std::ranges::any_of(
        units, [cell](const unit_ptr& unit) { return unit->area().contains(cell); });
    if (call_.fallback || call_.key.id == range_id::self || on_cell)
        add(stratum::grid_rect_t::square(cell), std::move(cells), std::move(units));
}

} // namespace

void compute_groups(targeting_call_t& call)
{
    group_maker_t(call).run();
}

} // namespace pellmar::battle::logic
