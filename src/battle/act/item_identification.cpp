// Identification over the whole field.

#include "battle/act/item_identification.h"

#include "battle/act/action.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "data/item/item_name.h"

namespace pellmar::battle::act {

namespace {

/// Asks about one record and makes it known when chosen. An empty record is never changed.
bool identify(data::item_t& item, const item_filter_t& accept)
{
    if (!can_be_identified(item) || !accept(item.id))
        return false;
    item.set_appraisal(data::appraisal::appraised);
    return true;
}

void identify_carried(system_t& system, const item_filter_t& accept)
{
    for (const unit_ptr& unit : system.units)
        if (auto* enemy = unit->as<enemy_unit_t>())
            for (data::item_t& item : enemy->params_for_change().carried)
                identify(item, accept);
}

} // namespace

bool can_be_identified(const data::item_t& item)
{
    return item.empty() || !item.is_identified();
}

void identify_items(system_t& system, const item_filter_t& accept,
                    const identified_visitor_t& visit)
{
    for (const lower_ptr& object : system.lowers.objects())
        if (auto* floor_item = object->as<litem_t>(); floor_item && identify(floor_item->item, accept))
            visit(*floor_item, floor_item->item);
    identify_carried(system, accept);
}

void identify_items_footer(system_t& system, action_t& action, const item_filter_t& accept)
{
    identify_items(system, accept, [&](const litem_t& floor_item, const data::item_t& item) {
        auto footer = std::make_unique<footer_so>();
        footer->unit = floor_item.serial();
        footer->text = data::item_display_name(item, data::item_name_style::plain);
        action.suborders.push_back(std::move(footer));
    });
}

} // namespace pellmar::battle::act
