#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit_registry.h"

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

voice_list_t active_player_voice_list(const system_t& system, std::int32_t kind)
{
    const player_ptr player = system.active_player();
    if (!player || !player->base_row().voiced || !player->can_voice(kind))
        return {};
    return {sound::voice_t{.number = player->base_id(), .sub = 0, .group = kind}};
}

// Mend: worked out at every call rather than kept until the shared level record changes. The
// record holds the level and experience only, so a support passive that comes with a worn item
// or a condition would not take effect until the next level or experience change.
player_support_flags_t active_player_passive_flags(const system_t& system)
{
    const player_ptr player = system.active_player();
    if (!player)
        return {};
    return {player->has_passive(info::passive::support_on_approach),
            player->has_passive(info::passive::support_on_contact)};
}

} // namespace pellmar::battle
