// Which units stand elsewhere than before an action, and what the player finds underfoot.

#include "battle/logic/moved_units.h"

#include "battle/act/action.h"
#include "battle/act/look_orders.h"
#include "battle/act/state_change.h"
#include "battle/driver/main.h"
#include "battle/logic/log_names.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"

namespace pellmar::battle::logic {

namespace {

/// The battle texts of the pickup.
constexpr std::int32_t picked_up_text = 9;
constexpr std::int32_t left_text = 114;
constexpr std::u16string_view pickup_sound = u"sb050";

horizontal_t position_of(stratum::grid_no cell)
{
    return cell == stratum::no_grid ? horizontal_t::none() : stratum::index_to_grid(cell);
}

std::shared_ptr<act::log_t> item_line(const unit_t& owner, std::int32_t text_id,
                                      const litem_t& item)
{
    bt_text_t text = bt_text_expand(text_id);
    log_append_object_name(text, item);
    auto line =
        std::make_shared<act::log_t>(act::placement_t::unit(owner.serial(), true), text.text());
    line->serial = act::action_counter;
    return line;
}

/// The four orders of one item picked up: its icon, its figure leaving, the sound, the line.
void present_pickup(order_list_t& orders, const player_unit_t& unit, const litem_t& item)
{
    auto pop = std::make_shared<act::pop_item_t>(act::placement_t::none(true));
    pop->item = item.item.id;
    pop->cell = unit.position();
    pop->second_style = true;
    orders.push_back(std::move(pop));

    auto gone = std::make_shared<act::del_unit_actor_t>();
    gone->target = unit.serial();
    gone->unit = item.serial();
    orders.push_back(std::move(gone));

    auto sound = std::make_shared<act::se_speak_t>(act::placement_t::unit(unit.serial(), true));
    sound->se_name = wstring_t(pickup_sound);
    orders.push_back(std::move(sound));

    orders.push_back(item_line(unit, picked_up_text, item));
}

} // namespace

unit_snapshot_t::unit_snapshot_t(system_t& battle) : battle_(&battle)
{
    refresh();
}

void unit_snapshot_t::refresh()
{
    battle_->queues.arrivals.clear();
    const unit_map_t& units = battle_->units;
    if (change_serial_ == units.change_serial())
        return;
    change_serial_ = units.change_serial();
    entries_.clear();
    entries_.reserve(units.size());
    for (const unit_ptr& unit : units.all())
        entries_.push_back({unit, unit->cell()});
}

moved_units_t collect_moved_units(unit_snapshot_t& snapshot)
{
    moved_units_t result;
    for (unit_snapshot_t::entry_t& entry : snapshot.entries_) {
        const unit_ptr unit = entry.unit.lock();
        if (!unit)
            continue;
        const stratum::grid_no now = unit->cell();
        if (now == entry.cell)
            continue;
        result.moved[unit] = position_of(entry.cell);
        entry.cell = now;
    }
    std::vector<std::weak_ptr<unit_t>>& arrivals = snapshot.battle_->queues.arrivals;
    for (const std::weak_ptr<unit_t>& weak : arrivals) {
        const unit_ptr unit = weak.lock();
        if (!unit)
            continue;
        result.moved.try_emplace(unit, position_of(unit->cell()));
        result.arrivals = true;
    }
    arrivals.clear();
    return result;
}

bool pick_up_at_feet(order_list_t& orders, player_unit_t& unit)
{
    const std::shared_ptr<main_t> driver = unit.system().progress.driver.lock();
    if (!driver)
        return true;
    const pick_up_result_t result = driver->auto_pick_up(unit);
    for (const std::shared_ptr<litem_t>& item : result.picked)
        present_pickup(orders, unit, *item);
    for (const std::shared_ptr<litem_t>& item : result.refused)
        orders.push_back(item_line(unit, left_text, *item));
    return result.blocked;
}

} // namespace pellmar::battle::logic
