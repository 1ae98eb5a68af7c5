// What the orders of a turn share.

#include "battle/turn/turn_orders.h"
#include "battle/act/flow_orders.h"
#include "battle/floor_items.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::act {

std::vector<serial_t> make_unit_id_pair(const unit::unit_t& unit, partner_t partner)
{
    if (!partner)
        return {unit.serial()};
    return {unit.serial(), partner->serial()};
}

std::vector<serial_t> make_unit_id_pair(const unit::unit_t& first, const unit::unit_t& second)
{
    return {first.serial(), second.serial()};
}

void lay_traps(system_t& system, std::int32_t count, order_list_t& orders)
{
    // The new traps' actors wait for the token, which the discard lets go when the turn's
    // presentation reaches it; traps drawn like the floor's own, none of its fixed ones again.
    auto token = std::make_shared<int>(0);
    add_trap(system, nullptr, count, false, false, false, token);
    orders.push_back(std::make_shared<discard_t>(std::vector<std::shared_ptr<void>>{token}));
}

} // namespace pellmar::battle::act
