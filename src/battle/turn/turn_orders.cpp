// What the orders of a turn share.

#include "battle/turn/turn_orders.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::act {

std::vector<serial_t> make_unit_id_pair(const unit::unit_t& unit, partner_t partner)
{
    if (!partner)
        return {unit.serial()};
    return {unit.serial(), partner->serial()};
}

} // namespace pellmar::battle::act
