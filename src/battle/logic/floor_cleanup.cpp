// The floor cleared at once, and item kinds appraised.

#include "battle/logic/floor_cleanup.h"

#include "battle/act/state_change.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {

std::vector<serial_t> take_kind4_floor_objects(system_t& battle)
{
    const lower_list_t taken = battle.lowers.take_if(
        [](lower_t& object) { return object.row().kind == info::unit_kind::portal; });
    std::vector<serial_t> serials;
    serials.reserve(taken.size());
    for (const lower_ptr& object : taken)
        serials.push_back(object->serial());
    return serials;
}

void remove_kind4_floor_objects(system_t& battle, order_list_t& orders)
{
    for (const serial_t serial : take_kind4_floor_objects(battle)) {
        auto gone = std::make_shared<act::del_unit_actor_t>();
        gone->unit = serial;
        orders.push_back(std::move(gone));
    }
}

void set_item_appraised(std::int32_t id)
{
    if (id != 0)
        data::set_item_appraised(id);
}

bool appraise_item_kind(std::int32_t id)
{
    if (id == 0)
        return false;
    set_item_appraised(id);
    return data::dungeon_mark_once(id);
}

} // namespace pellmar::battle::logic
