// Skills that were put off come due.

#include "battle/logic/deaths.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {

namespace {

/// How many turns a reservation loses in each world turn: a slow owner's lose one.
std::int32_t countdown_step(const system_t& system, serial_t owner)
{
    const unit_ptr unit = system.units.by_serial(owner);
    return unit && slow_tempo(*unit) != 0 ? 1 : 2;
}

} // namespace

void count_down_reservations(system_t& system, order_list_t& orders, partner_t partner)
{
    auto& reservations = data::dung2_for_change().reservations;
    for (auto entry = reservations.begin(); entry != reservations.end();) {
        data::reserve_t& reserve = entry->second;
        reserve.turns -= countdown_step(system, reserve.owner_serial);
        if (reserve.turns > 0) {
            ++entry;
            continue;
        }
        // Taken out first: what it does may reserve anew.
        const data::reserve_t due = reserve;
        entry = reservations.erase(entry);
        if (due.kind == data::reserve_kind::removal || due.kind == data::reserve_kind::comeback)
            fire_reservation_on_turn(system, due, orders, partner);
    }
}

} // namespace pellmar::battle::logic
