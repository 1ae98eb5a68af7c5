#include "battle/active_player_change.h"

#include "battle/driver/idle.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

/// A member that arrives without a player to take the place of.
constexpr horizontal_t unplaced = {-1, -1};

/// Whether the player may be changed now: on the player's turn, with nothing being shown. The
/// battle's menus hold the battle still, so the leader may be changed from them.
bool driver_is_idle(const system_t& system)
{
    return idle_under_menus(system);
}

} // namespace

player_change_t change_active_player(std::int32_t id, std::int32_t mode, bool force)
{
    const std::shared_ptr<system_t> battle = current_battle();
    if (!battle) {
        data::set_ivalue(data::ivalue::active_player, id);
        return {nullptr, true};
    }
    if (!force && !driver_is_idle(*battle) && !active_player_change_override)
        return {};
    player_change_t change;
    if (const player_ptr old = battle->active_player()) {
        const spawned_player_t spawned = spawn_player(*battle, id, old->position(), old->dir, mode);
        if (spawned.player)
            auto_save(false, false, false);
        change = {spawned.player, spawned.player != nullptr};
    } else {
        const player_setup_t setup = set_player(*battle, id, unplaced, stratum::dir::south, 0);
        change = {setup.player, true};
    }
    // Whatever shows the leader hears of it, however the change was asked for.
    if (change.changed)
        battle->notify_player_listeners(id);
    return change;
}

std::shared_ptr<const void> add_player_listener(system_t& battle, player_listener_t listener)
{
    return battle.add_player_listener(std::move(listener));
}

void btl_on_change_mp(system_t& system)
{
    if (!system.active_player())
        return;
    const std::int32_t limit = data::get_ivalue(data::ivalue::mp_max);
    const std::int32_t mp = std::clamp(data::status().mp, 0, std::max(limit, 0));
    const Interface::interface_t& facade = system.facade();
    facade.driver_a()->push(facade.set_mp(mp, limit));
}

void btl_on_change_level(system_t& system)
{
    const Interface::interface_t& facade = system.facade();
    facade.driver_a()->push(facade.set_pc_level(data::player_record().level));
}

} // namespace pellmar::battle
