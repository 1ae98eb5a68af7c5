// The hooks of a condition change, bound to orders of a turn or of the driver.

#include "battle/act/condition_orders.h"

#include "battle/act/action.h"
#include "battle/act/condition_report.h"
#include "battle/act/flow_orders.h"
#include "battle/act/stat_orders.h"
#include "battle/act/state_change.h"
#include "battle/logic/actions/departures.h"
#include "battle/logic/log_names.h"
#include "battle/stratum/grid.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle::act {

namespace {

/// The line that tells of an object taken off the floor.
constexpr std::int32_t removal_text = 0x18;
/// How long the player's old partner takes to fade when the player changes forms.
constexpr double companion_fade = 0.5;
/// The auras that a change of form switches: the mutant's, and the proximity aura.
constexpr std::int32_t proximity_aura = 2;
constexpr std::int32_t mutant_aura = 5;

template <class Order>
Order& append(order_list_t& orders, std::unique_ptr<Order> order)
{
    Order& made = *order;
    orders.push_back(std::shared_ptr<Order>(std::move(order)));
    return made;
}

/// The order made with `args`, bound by `bind_for_acting`.
template <class Order, class... Args>
std::unique_ptr<Order> bound_order(const unit::unit_t& unit, partner_t partner, bool second,
                                   Args&&... args)
{
    std::unique_ptr<Order> order;
    if constexpr (std::is_base_of_v<placed_t, Order>)
        order = std::make_unique<Order>(placement_t::none(second), std::forward<Args>(args)...);
    else
        order = std::make_unique<Order>(std::forward<Args>(args)...);
    bind_for_acting(*order, unit, partner, second);
    return order;
}

template <class Order>
std::unique_ptr<Order> bound_order(const unit::unit_t& unit, partner_t partner)
{
    return bound_order<Order>(unit, partner, true);
}

/// A line that is worth following the unit for: an enemy's, told to the party.
bool followed_line(const unit::unit_t& unit, partner_t partner, bool emphasis)
{
    return emphasis && unit.is_hostile() && partner && partner->in_party();
}

void build_log_order(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                     const wstring_t& text)
{
    if (text.empty())
        return;
    append(orders, bound_order<log_t>(unit, partner, true, text));
    ++action_counter;
}

void build_log_order_ex(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                        const wstring_t& text, bool emphasis)
{
    if (!followed_line(unit, partner, emphasis)) {
        orders.push_back(build_unit_pair_log(unit, partner, text));
        return;
    }
    std::shared_ptr<log_t> line = build_unit_pair_log(unit, partner, text);
    line->second = true;
    orders.push_back(std::move(line));
}

void build_set_passive(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                       std::int32_t kind, bool on)
{
    auto shown = bound_order<set_passive_t>(unit, partner);
    shown->unit = unit.serial();
    shown->pose = kind;
    shown->on = on;
    append(orders, std::move(shown));
}

void build_end_hug(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                   unit::unit_t& grabber, bool released)
{
    if (auto* npc = grabber.as<npc_unit_t>())
        logic::update_npc_view(orders, *npc, stratum::grid_index(grabber.area().x0, grabber.area().z0),
                               true);
    if (!released)
        return;
    auto end = bound_order<end_hug_t>(unit, partner, false);
    end->unit = grabber.serial();
    end->cell = {grabber.area().x0, grabber.area().z0};
    end->direction = grabber.dir;
    append(orders, std::move(end));
}

bool leave(order_list_t& orders, unit::unit_t& unit, partner_t partner)
{
    if (auto* companion = unit.as<valet_unit_t>())
        return logic::valet_departure(*companion, orders, partner);
    if (auto* enemy = unit.as<enemy_unit_t>())
        return logic::enemy_departure(*enemy, orders, partner);
    return false;
}

void refresh_sight(order_list_t& orders, unit::unit_t& unit)
{
    if (!unit.as<player_unit_t>())
        return;
    const stratum::grid_no cell = stratum::grid_index(unit.area().x0, unit.area().z0);
    logic::update_player_view(orders, cell, cell, 0, true);
}

/// The player's old partner goes; what holds the new one's arrival is kept until then.
void build_discard_and_remove(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                              std::shared_ptr<void>&& holder, bogey_ptr&& old_companion)
{
    if (old_companion) {
        auto gone = bound_order<del_unit_actor_t>(unit, partner);
        gone->unit = old_companion->serial();
        gone->fade = companion_fade;
        append(orders, std::move(gone));
    }
    if (holder) {
        auto kept = bound_order<discard_t>(unit, partner, true,
                                           std::vector<std::shared_ptr<void>>{std::move(holder)});
        append(orders, std::move(kept));
    }
}

void build_change_aura(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                       std::int32_t aura, bool on)
{
    const Interface::aura_param_t size = aura_size(unit);
    auto shown = bound_order<change_aura_t>(unit, partner);
    shown->unit = unit.serial();
    shown->aura = aura;
    shown->aura_a = size.a;
    shown->aura_b = size.b;
    shown->on = on;
    append(orders, std::move(shown));
}

/// The unit's new form: its gauges at once, its look and footer, and its mutant's aura.
void build_change_stats(order_list_t& orders, const unit::unit_t& unit, partner_t partner,
                        std::int32_t shape, float mutant_scale, float shrink_scale,
                        bool mutant_shown, bool quiet, Interface::marker_kind_t marker,
                        const footer_value_t& footer)
{
    const bool pinch = unit.is_in_pinch();
    const double max_hp = unit.max_hp();
    // The hit points as every gauge reads them, capped: an unhurt enemy holds the largest double,
    // which only the capped read turns into its maximum.
    const double hp = unit.capped_value();
    auto gauges = bound_order<change_hp_t>(unit, partner);
    gauges->unit = unit.serial();
    gauges->hp = hp_ex(hp, hp, max_hp, 0.0, false, pinch ? 1 : 0);
    gauges->area = unit.area();
    gauges->is_pc = unit.is_player();
    gauges->is_valet = unit.is_companion();
    append(orders, std::move(gauges));

    auto look = bound_order<modify_actor_t>(unit, partner);
    look->subject = unit.serial();
    look->subject_area = unit.area();
    look->force = true;
    look->shape = shape;
    look->shape_a = mutant_scale;
    look->shape_b = shrink_scale;
    look->shape_flag = mutant_shown;
    look->plain = quiet;
    look->fast = partner == nullptr;
    look->marker = marker;
    look->footer = footer;
    append(orders, std::move(look));

    build_change_aura(orders, unit, partner, mutant_aura, mutant_shown);
}

logic::condition_hooks_t order_hooks(order_list_t& orders, unit::unit_t& unit, partner_t partner)
{
    logic::condition_hooks_t hooks;
    hooks.on_appearance = [&orders, &unit, partner](std::int32_t shape, float mutant_scale,
                                                    float shrink_scale, bool mutant_shown,
                                                    bool quiet, Interface::marker_kind_t marker,
                                                    const footer_value_t& footer) {
        build_change_stats(orders, unit, partner, shape, mutant_scale, shrink_scale,
                           mutant_shown, quiet, marker, footer);
    };
    hooks.on_aura = [&orders, &unit, partner](bool on) {
        build_change_aura(orders, unit, partner, proximity_aura, on);
    };
    hooks.on_form_swap = [&orders, &unit, partner](bogey_ptr&&, std::shared_ptr<void>&& holder,
                                                   bogey_ptr&& old_companion) {
        build_discard_and_remove(orders, unit, partner, std::move(holder),
                                 std::move(old_companion));
    };
    hooks.on_disguise = [&orders, &unit, partner](bool) {
        build_condition_icons(orders, unit, partner);
    };
    hooks.on_condition_end = [&orders, &unit, partner](const wstring_t& text, std::int32_t,
                                                       bool emphasis) {
        build_log_order_ex(orders, unit, partner, text, emphasis);
    };
    hooks.on_sight = [&orders, &unit](bool) { refresh_sight(orders, unit); };
    hooks.on_hug = [&orders, &unit, partner](unit::unit_t& grabber, bool released) {
        build_end_hug(orders, unit, partner, grabber, released);
    };
    hooks.on_leave = [&orders, &unit, partner] { return leave(orders, unit, partner); };
    hooks.on_log = [&orders, &unit, partner](const wstring_t& text) {
        build_log_order(orders, unit, partner, text);
    };
    hooks.on_passive = [&orders, &unit, partner](std::int32_t kind, bool on) {
        build_set_passive(orders, unit, partner, kind, on);
    };
    return hooks;
}

} // namespace

void bind_to(toppable_t& order, const unit::unit_t& unit, partner_t partner, bool second)
{
    order.chain = false;
    order.mode = 0;
    if (partner) {
        order.target = 0;
        order.targets = make_unit_id_pair(unit, partner);
        order.second = false;
        return;
    }
    order.target = unit.serial();
    order.targets.clear();
    order.second = second;
}

void bind_for_acting(toppable_t& order, const unit::unit_t& unit, partner_t acting, bool second)
{
    if (!acting) {
        bind_to(order, unit, nullptr, second);
        return;
    }
    order.chain = false;
    order.mode = 0;
    order.target = 0;
    order.targets = make_unit_id_pair(*acting, unit);
    order.second = false;
}

std::shared_ptr<actor_condition_t> make_actor_condition(partner_t partner, serial_t target,
                                                       std::vector<std::int32_t> ids,
                                                       std::vector<Interface::aura_entry_t> entries,
                                                       const unit::unit_t& subject)
{
    auto badges = std::make_shared<actor_condition_t>(placement_t::none(true));
    bind_to(*badges, subject, partner);
    badges->unit = target;
    badges->conditions = std::move(ids);
    badges->condition_extras = std::move(entries);
    return badges;
}

void report_condition_change_orders(order_list_t& orders, unit::unit_t& unit,
                                    const std::vector<std::int32_t>& before,
                                    const std::vector<std::int32_t>& after,
                                    const std::set<std::int32_t>& excluded, partner_t partner,
                                    std::int32_t end_text_flag, std::int32_t removal_mode)
{
    const logic::condition_hooks_t hooks = order_hooks(orders, unit, partner);
    logic::report_condition_change(unit, before, after, excluded, end_text_flag, removal_mode,
                                   hooks);
}

void remove_hug_and_report(order_list_t& orders, partner_t partner, unit::unit_t& unit)
{
    const data::condition_change_t removed = unit.conditions_for_change().remove(condition_id::hold);
    if (!removed.changed)
        return;
    report_condition_change_orders(orders, unit, removed.ids_before, unit.collect_conditions(),
                                   {condition_id::hold}, partner, 0, 0);
}

void present_hold_release(order_list_t& orders, partner_t partner, unit::unit_t& unit)
{
    if (const unit_ptr other = unit::hug_partner(unit))
        remove_hug_and_report(orders, partner, *other);
    remove_hug_and_report(orders, partner, unit);
    if (auto* npc = unit.as<npc_unit_t>()) {
        npc->shown = false;
        npc->reaction_step(orders, true, nullptr);
    }
}

std::shared_ptr<log_t> build_unit_pair_log(const unit::unit_t& unit, partner_t partner,
                                           const wstring_t& text)
{
    return bound_order<log_t>(unit, partner, true, text);
}

void dispatch_unit_event(order_list_t& orders, unit::unit_t& unit,
                         const std::vector<std::int32_t>& before,
                         const std::vector<std::int32_t>& after, partner_t partner,
                         bool end_text_flag, bool removal_mode)
{
    report_condition_change_orders(orders, unit, before, after, {}, partner,
                                   end_text_flag ? 1 : 0, removal_mode ? 1 : 0);
}

void build_condition_icons(order_list_t& orders, unit::unit_t& unit, partner_t partner)
{
    auto badges = bound_order<actor_condition_t>(unit, partner, true);
    badges->unit = unit.serial();
    badges->conditions = badge_ids(unit);
    badges->condition_extras = condition_auras(unit);
    append(orders, std::move(badges));
}

void build_unit_removal(order_list_t& orders, const unit::unit_t& unit, const lower_list_t& objects,
                        partner_t partner)
{
    for (const lower_ptr& object : objects) {
        if (!object)
            continue;
        auto gone = bound_order<del_unit_actor_t>(unit, partner);
        gone->unit = object->serial();
        append(orders, std::move(gone));
        bt_text_t text = bt_text_expand(removal_text);
        append(orders, bound_order<log_t>(unit, partner, true,
                                          logic::log_append_object_name(text, *object).text()));
    }
}

} // namespace pellmar::battle::act
