#include "battle/logic/use_context.h"

#include "battle/unit/lower.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::logic {

use_context_t use_context_t::for_skill(const info::skillinf_t& row,
                                       std::weak_ptr<unit_t> preferred_target)
{
    return {.first_row = &row, .preferred_target = std::move(preferred_target)};
}

use_context_t use_context_t::for_bag_item(std::size_t index, const info::skillinf_t& row,
                                          std::int32_t argument)
{
    return {.first_row = &row, .item_id = row.id, .item_index = index, .argument = argument};
}

use_context_t use_context_t::for_floor_item(const std::shared_ptr<litem_t>& item,
                                            const info::skillinf_t& row, std::int32_t argument)
{
    return {.first_row = &row, .item_id = item->item.id, .floor_item = item, .argument = argument};
}

use_context_t use_context_t::for_thrown_item(const std::shared_ptr<litem_t>& item,
                                             const info::skillinf_t& throw_row,
                                             const info::skillinf_t* item_row,
                                             std::shared_ptr<const void> throw_parameters)
{
    use_context_t context = for_floor_item(item, throw_row);
    context.second_row = item_row;
    context.thrown_item = std::make_shared<data::item_t>(item->item);
    context.throw_parameters = std::move(throw_parameters);
    return context;
}

use_context_t use_context_t::for_trigger(serial_t trigger, const info::unitinf_t& trigger_row,
                                         const info::skillinf_t& row, bool hits)
{
    return {
        .first_row = &row, .trigger_id = trigger, .scripted = &trigger_row, .scripted_hits = hits};
}

const info::skillinf_t* use_context_t::head_row() const
{
    return first_row && first_row->type == info::action_type::item ? first_row : nullptr;
}

} // namespace pellmar::battle::logic
