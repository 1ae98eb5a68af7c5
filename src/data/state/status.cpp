#include "data/state/status.h"

#include "data/config/bt_config.h"
#include "data/state/game_state.h"
#include "data/state/script_values.h"

#include <algorithm>

namespace pellmar::data {

using detail::clamp_to_limit;
using detail::game_state;

void detail::initialise_status(status_t& status)
{
    status.mp = party_mp_max();
    status.tp = party_hunger_max();
}

bool has_status()
{
    return game_state().status.exists();
}

const status_t& status()
{
    return game_state().status.get();
}

status_t& status_for_change()
{
    return game_state().status.for_change();
}

void release_party_status()
{
    game_state().status.reset();
}

std::int32_t party_mp_max()
{
    return std::max(get_ivalue(ivalue::mp_max), 0);
}

std::int32_t party_mp()
{
    return clamp_to_limit(status().mp, party_mp_max());
}

void add_party_mp(std::int32_t amount)
{
    if (amount >= 1 && has_status()) {
        status_t& status = status_for_change();
        status.mp_gift_mark = 0;
        status.mp = clamp_to_limit(std::int64_t{party_mp()} + amount, INT32_MAX);
    }
}

std::int32_t party_hunger_base_max()
{
    return std::max(btconfig_int(config::entry::hunger_base_limit, 1), 0);
}

std::int32_t party_hunger_max()
{
    const std::int64_t bonus = has_dungeon_state() ? dungeon_state().hunger_limit_bonus : 0;
    return clamp_to_limit(btconfig_int(config::entry::hunger_base_limit, 1) + bonus,
                          btconfig_int(config::entry::hunger_limit, 1));
}

std::int32_t party_hunger()
{
    return clamp_to_limit(status().tp, party_hunger_max());
}

void set_party_hunger(std::int32_t value)
{
    status_for_change().tp = value;
}

double valet_life_state(std::int32_t id)
{
    if (id == 0)
        return 0.0;
    if (!has_status())
        return full_hp;
    const auto found = status().companions.find(id);
    return found != status().companions.end() ? found->second.hp : full_hp;
}

void store_companion_hp(std::int32_t id, double hp)
{
    if (id != 0)
        status_for_change().companions[id].hp = hp;
}

} // namespace pellmar::data
