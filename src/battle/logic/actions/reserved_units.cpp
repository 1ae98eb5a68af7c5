#include "battle/logic/actions/reserved_units.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_orders.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/state_change.h"
#include "battle/act/walk_orders.h"
#include "battle/logic/placement.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {
namespace {

/// Where a hidden unit waits: far off the floor, at a negative corner.
constexpr std::int32_t parking_corner = -100;
/// How far along its facing a returning unit looks for a free cell.
constexpr std::uint32_t return_search_steps = 99;

bool in_hold(const unit_t& unit)
{
    return unit.hug != nullptr || unit::hug_partner(unit) != nullptr;
}

bool covered(const system_t& battle, horizontal_t cell)
{
    return std::ranges::any_of(battle.units.all(),
                               [&](const unit_ptr& other) { return other->area().contains(cell); });
}

horizontal_t middle_cell(const stratum::grid_rect_t& area)
{
    return {area.x0 + (area.x1 - area.x0) / 2, area.z0 + (area.z1 - area.z0) / 2};
}

serial_t serial_of(const unit_t* unit)
{
    return unit ? unit->serial() : 0;
}

} // namespace

removed_objects_t remove_floor_objects(system_t& battle, std::int32_t object_id)
{
    removed_objects_t removed;
    for (const lower_ptr& object : battle.lowers.objects()) {
        if (object->info_id() != object_id)
            continue;
        battle.lowers.erase_id(object->serial());
        removed.serials.push_back(object->serial());
    }
    removed.found = !removed.serials.empty();
    return removed;
}

void present_object_removal(const data::reserve_t& record, order_list_t& orders, system_t& battle,
                            const unit_t* source)
{
    const removed_objects_t removed = remove_floor_objects(battle, record.object_id);
    for (const serial_t serial : removed.serials) {
        auto order = std::make_shared<act::del_unit_actor_t>();
        order->target = serial_of(source);
        order->unit = serial;
        orders.push_back(std::move(order));
    }
}

void end_hug_of(act::action_t& order, unit_t& unit)
{
    if (in_hold(unit))
        act::remove_hug_and_report_suborders(order, unit);
}

void end_hug_into(order_list_t& orders, unit_t& unit, const unit_t* source)
{
    if (in_hold(unit))
        act::remove_hug_and_report(orders, source, unit);
}

void hide_unit(act::action_t& order, act::actor_state_t& user)
{
    unit_t& unit = *user.unit;
    if (unit.system().units.by_serial(unit.serial()) != user.unit)
        return;
    end_hug_of(order, unit);
    unit.move_to({parking_corner, parking_corner});
    order.user.shown_area = unit.area();
    order.user.settle_dir = unit.dir;
}

bool can_stand(const system_t& battle, const unit_t& unit, horizontal_t cell)
{
    return can_place_at(placement_t::of(battle, unit.row()), cell) && !covered(battle, cell);
}

placed_back_t place_back(const data::reserve_t& record, system_t& battle, unit_t& unit,
                         const std::optional<stratum::grid_rect_t>& area)
{
    placed_back_t result;
    stratum::dir_t dir = unit.dir;
    if (!unit.is_on_floor()) {
        horizontal_t anchor = record.cell;
        if (area) {
            anchor = middle_cell(*area);
            if (!(anchor == record.cell))
                dir = stratum::vector_to_dir(
                    horizontal_t{anchor.x - record.cell.x, anchor.z - record.cell.z});
        }
        horizontal_t cell = anchor;
        if (!can_stand(battle, unit, anchor)) {
            for (std::uint32_t n = 1; n <= return_search_steps; ++n) {
                const horizontal_t step = spiral_position(anchor, n, dir);
                if (can_stand(battle, unit, step)) {
                    cell = step;
                    break;
                }
            }
        }
        unit.move_to(cell);
        result.placed = true;
    }
    if (area && !(*area == unit.area())) {
        const stratum::grid_point_t from = stratum::rect_center(unit.area());
        const stratum::grid_point_t to = stratum::rect_center(*area);
        const stratum::dir_t facing =
            from == to
                ? dir
                : stratum::vector_to_dir(stratum::grid_point_t{to.x - from.x, to.z - from.z});
        if (facing != unit.dir) {
            unit.dir = facing;
            result.turned = true;
        }
    }
    return result;
}

placed_back_t find_and_place_back(const data::reserve_t& record, system_t& battle,
                                  const std::optional<stratum::grid_rect_t>& area)
{
    const unit_ptr unit = battle.units.by_serial(record.owner_serial);
    if (!unit)
        return {};
    placed_back_t result = place_back(record, battle, *unit, area);
    result.unit = unit;
    return result;
}

void return_reserved_unit(const data::reserve_t& record, act::action_t& order)
{
    if (!order.system)
        return;
    // The unit comes back to where the use is aimed, when it is aimed anywhere.
    std::optional<stratum::grid_rect_t> focus;
    if (!order.target_area.empty())
        focus = order.target_area;
    const placed_back_t back = find_and_place_back(record, *order.system, focus);
    if (!back.unit)
        return;
    end_hug_of(order, *back.unit);
    if (back.placed)
        order.user.shown_area = back.unit->area();
    if (back.turned)
        order.user.settle_dir = back.unit->dir;
}

void return_reserved_units(const data::reserve_t& record, order_list_t& orders, system_t& battle,
                           unit_t* other, const unit_t* source)
{
    const placed_back_t back = find_and_place_back(record, battle, std::nullopt);
    if (back.unit) {
        end_hug_into(orders, *back.unit, source);
        if (back.placed || back.turned)
            present_immediate_move(source, orders, *back.unit);
        if (other == back.unit.get())
            return;
    }
    if (!other)
        return;
    place_back(record, battle, *other, std::nullopt);
    present_immediate_move(source, orders, *other);
}

void present_immediate_move(const unit_t* source, order_list_t& orders, const unit_t& unit)
{
    auto order = std::make_shared<act::imm_move_t>(1);
    order->target = serial_of(source);
    order->unit = unit.serial();
    order->cell = unit.position();
    order->dir = unit.dir;
    orders.push_back(std::move(order));
}

} // namespace pellmar::battle::logic
