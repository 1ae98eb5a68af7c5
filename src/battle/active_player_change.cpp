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
#include <vector>

namespace pellmar::battle {
namespace {

/// A member that arrives without a player to take the place of.
constexpr horizontal_t unplaced = {-1, -1};

/// Who listens to a battle's changes of leader, by battle. Expired entries are dropped as the
/// list is walked.
struct player_listeners_t {
    std::weak_ptr<core::core_t> battle;
    std::weak_ptr<const player_listener_t> listener;
};
std::vector<player_listeners_t> player_listeners;

void notify_player_listeners(const system_t& battle, std::int32_t id)
{
    std::erase_if(player_listeners, [](const player_listeners_t& entry) {
        return entry.battle.expired() || entry.listener.expired();
    });
    // A listener may add listeners while it is told: those hear of the next change.
    const std::vector<player_listeners_t> listeners = player_listeners;
    for (const player_listeners_t& entry : listeners) {
        const auto listener = entry.listener.lock();
        if (listener && entry.battle.lock().get() == static_cast<const core::core_t*>(&battle))
            (*listener)(id);
    }
}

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
    if (!force && !driver_is_idle(*battle))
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
        notify_player_listeners(*battle, id);
    return change;
}

std::shared_ptr<const void> add_player_listener(const system_t& battle,
                                                player_listener_t listener)
{
    auto token = std::make_shared<const player_listener_t>(std::move(listener));
    player_listeners.push_back({battle.weak_from_this(), token});
    return token;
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
