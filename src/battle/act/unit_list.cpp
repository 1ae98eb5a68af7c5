#include "battle/act/unit_list.h"

#include "battle/act/action.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"

#include <algorithm>

namespace pellmar::battle::act {
namespace {

void collect_one(action_t& order, const unit::unit_t& unit)
{
    const serial_t id = unit.serial();
    if (order.user.id == id)
        return;
    if (std::ranges::any_of(order.subjects, [id](const subject_t& s) { return s.id == id; }))
        return;
    order.others.try_emplace(static_cast<std::int32_t>(id), unit);
}

} // namespace

void collect_unit_with_partner(action_t& order, const unit::unit_t& unit)
{
    collect_one(order, unit);
    if (const unit_ptr partner = unit::hug_partner(unit))
        collect_one(order, *partner);
}

} // namespace pellmar::battle::act
