#include "battle/logic/ai/unit_scans.h"

#include "battle/logic/area_geometry.h"
#include "battle/logic/warpable.h"
#include "battle/system.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle::logic {

void collect_visible_units(const system_t& battle, const unit_t& observer,
                           const unit::sight_t& sight, room_unit_map_t& out)
{
    const std::int32_t own_room = room_of(battle, observer.position());
    battle.companions.for_each([&](valet_unit_t& u) {
        const std::int32_t key = u.is_on_floor() ? room_of(battle, u.position()) : -1;
        if (!u.is_concealed() && in_room_or_range(observer, u, own_room, sight))
            out.emplace(key, &u);
    });
}

bool units_on_cell_before(const system_t& battle, const unit_t& reference,
                          std::vector<unit_t*>& out)
{
    return battle.companions.any([&](valet_unit_t& u) {
        if (&u == &reference)
            return true;
        if (u.position() == reference.position())
            out.push_back(&u);
        return false;
    });
}

warpable_t warp_to_kind_destination(const unit_ptr& a, const unit_ptr& b)
{
    return warpable_t(a, b, warpable_t::destination::action_start);
}

warpable_t warp_to_floor_destination(const unit_ptr& a, const unit_ptr& b)
{
    return warpable_t(a, b, warpable_t::destination::recorded);
}

} // namespace pellmar::battle::logic
