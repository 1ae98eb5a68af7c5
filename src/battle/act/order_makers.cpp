// The orders that levels, DP and defeats share, and the walks over the companions on the floor.

#include "battle/act/order_makers.h"

#include "battle/act/action.h"
#include "battle/act/condition_orders.h"
#include "battle/act/rule_suborders.h"
#include "battle/system.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle::act {

namespace {

/// Bound to the pair of `acting` and `unit` on the main driver, or to `unit` alone.
void bind_pair_or_unit(toppable_t& order, const unit::unit_t& unit, partner_t acting,
                       bool unit_second)
{
    bind_for_acting(order, unit, acting, unit_second);
}

bool dp_bound(const valet_unit_t& unit)
{
    return unit.is_alive() && (unit.is_guest() || unit.has_passive(info::passive::summoned));
}

} // namespace

std::shared_ptr<change_valet_turn_t> make_change_valet_turn(const unit::unit_t& unit,
                                                            partner_t partner, std::int32_t race,
                                                            std::int32_t count, std::int32_t value)
{
    auto order = std::make_shared<change_valet_turn_t>();
    bind_pair_or_unit(*order, unit, partner, true);
    order->race = race;
    order->count = count;
    order->value = value;
    return order;
}

std::unique_ptr<log_t> make_log_order(const wstring_t& text)
{
    return std::make_unique<log_t>(placement_t::none(false), text);
}

std::unique_ptr<log_t> make_unit_log(const unit::unit_t& unit, const wstring_t& text)
{
    return std::make_unique<log_t>(placement_t::unit(unit.serial(), false), text);
}

std::shared_ptr<change_lv_t> make_change_lv(const unit::unit_t& owner, partner_t acting,
                                            const unit::unit_t& target, std::int32_t level,
                                            double hp, double max_hp, std::int32_t kind,
                                            bool flag, std::int32_t pinch)
{
    auto order = std::make_shared<change_lv_t>();
    bind_pair_or_unit(*order, owner, acting, true);
    order->unit = target.serial();
    order->level = level;
    order->hp = hp;
    order->max_hp = max_hp;
    order->footer_mode = pinch;
    order->area = target.area();
    order->gained = kind;
    order->is_pc = target.is_player();
    order->is_valet = target.is_companion();
    order->sound = flag;
    order->regard_unit = target.serial();
    return order;
}

std::shared_ptr<singly_od> make_singly_od(const unit::unit_t& unit, partner_t acting,
                                          std::int32_t kind, serial_t value,
                                          const stratum::grid_rect_t& area)
{
    auto order = std::make_shared<singly_od>(placement_t::none(false));
    bind_pair_or_unit(*order, unit, acting, false);
    order->number = kind;
    order->origin = area;
    order->unit = value;
    order->target_area = area;
    order->delay = acting ? 0.0 : 1.0;
    return order;
}

std::unique_ptr<del_unit_actor_t> make_del_unit_actor(const unit::unit_t& unit, serial_t removed,
                                                      double delay)
{
    auto order = std::make_unique<del_unit_actor_t>();
    order->target = unit.serial();
    order->second = true;
    order->unit = removed;
    order->fade = delay;
    return order;
}

void make_discard_object7(action_t& action, std::shared_ptr<void> holder)
{
    action.suborders.push_back(std::make_unique<discard_object_t<7>>(std::move(holder)));
}

void flash_live_units_so(system_t& system, action_t& action)
{
    system.companions.for_each([&action](valet_unit_t& unit) {
        action.suborders.push_back(std::make_unique<flash_unit_so>(unit.serial(), unit.area()));
    });
}

void flash_live_units(system_t& system, order_list_t& orders)
{
    system.companions.for_each([&orders](valet_unit_t& unit) {
        auto flash = std::make_shared<flash_unit_t>(placement_t::none(false));
        flash->unit = unit.serial();
        orders.push_back(std::move(flash));
    });
}

bool any_dp_bound_unit(system_t& system)
{
    return system.companions.any([](valet_unit_t& unit) { return dp_bound(unit); });
}

void each_dp_bound_unit(system_t& system, const std::function<void(const npc_ptr&)>& visit)
{
    system.companions.for_each([&visit](valet_unit_t& unit) {
        if (dp_bound(unit))
            visit(unit.npc_unit_t::shared_self());
    });
}

void collect_live_serials(system_t& system, action_t& action)
{
    system.companions.for_each([&action](valet_unit_t& unit) {
        if (unit.is_alive())
            action.valets.push_back(unit.serial());
    });
}

const std::uint64_t* weighted_pick(xorshift32_t& stream, const std::vector<weighted_entry_t>& entries,
                                   double total)
{
    double r = stream.canonical() * total;
    // The draw is always taken. Nothing to pick from then gives nothing, where the walk would
    // answer the place before the first.
    if (entries.empty())
        return nullptr;
    for (const weighted_entry_t& entry : entries) {
        if (entry.weight >= r)
            return &entry.value;
        r -= entry.weight;
    }
    return &entries.back().value;
}

std::vector<horizontal_t>& cells_to_grid(std::deque<std::int32_t>::const_iterator first,
                                         std::deque<std::int32_t>::const_iterator last,
                                         std::vector<horizontal_t>& out)
{
    const std::int32_t width = stratum::floor_width();
    const std::int32_t count = stratum::floor_cell_count();
    for (; first != last; ++first) {
        const std::int32_t cell = *first;
        // A negative index, the floor's "no cell", is no place either, and no floor has no width.
        if (cell >= 0 && cell < count && width > 0)
            out.push_back({cell % width, cell / width});
        else
            out.push_back(horizontal_t::none());
    }
    return out;
}

void build_scope(order_list_t& orders, const unit::unit_t& unit, std::int32_t value,
                 const std::shared_ptr<const void>& subject, bool kept)
{
    auto scope = std::make_shared<scope_t>(placement_t::unit(unit.serial(), !kept));
    scope->unit = value;
    scope->subject = subject;
    scope->flag = kept;
    orders.push_back(std::move(scope));
}

} // namespace pellmar::battle::act
