#include "battle/system.h"
#include "battle/unit/player_unit.h"

namespace pellmar::battle {

player_ptr system_t::active_player() const
{
    if (player_ptr cached = active_player_.lock())
        return cached;
    player_ptr found;
    for (const unit_ptr& unit : units.all()) {
        if (unit && unit->is_player()) {
            found = std::dynamic_pointer_cast<player_unit_t>(unit);
            break;
        }
    }
    active_player_ = found;
    return found;
}

serial_t system_t::active_player_serial() const
{
    const player_ptr player = active_player();
    return player ? player->serial() : 0;
}

} // namespace pellmar::battle
