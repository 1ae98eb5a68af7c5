// The player's part of the HUD, made when the player arrives on a new battle or a restored one.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/interface.h"
#include "battle/logic/party_gauges.h"
#include "battle/player_hud.h"
#include "battle/setup_steps.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "core/nodes/driver.h"
#include "data/info/floor_row.h"
#include "data/info/unit_row.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

namespace pellmar::battle {
namespace {

/// How long the HUD waits before it shows the point of MP that the floor gave back.
constexpr double mp_return_delay = 0.25;
constexpr const char16_t* mp_return_sound = u"sc299";

Interface::gauges_t current_gauges(const player_unit_t& player)
{
    return {player.hp(), data::party_mp(), data::party_hunger()};
}

Interface::gauges_t maximum_gauges(const player_unit_t& player)
{
    return {player.max_hp(), data::party_mp_max(), data::party_hunger_max()};
}

} // namespace

bool& hud_suppressed()
{
    static bool suppressed = false;
    return suppressed;
}

void show_player_gauges(system_t& system, const std::shared_ptr<driver::container_t>& container)
{
    const player_ptr player = system.active_player();
    if (hud_suppressed() || !player)
        return;
    const Interface::interface_t& facade = system.facade();
    container->push(facade.set_tp(player->serial(), data::party_hunger(),
                                  data::party_hunger_max(), false));
    if (data::valet_map().empty())
        return;
    for (const valet_ptr& companion : system.companions.list())
        container->push(facade.set_valet_hp(companion->serial(), companion->hp(),
                                            companion->max_hp()));
}

void setup_player_hud(system_t& system, player_unit_t& player)
{
    const Interface::interface_t& facade = system.facade();
    const std::shared_ptr<driver::container_t>& first = facade.driver_a();
    const bool mp_restored = std::exchange(system.progress.start.mp_restored, false);

    const Interface::gauges_t real = current_gauges(player);
    Interface::gauges_t shown = real;
    if (mp_restored)
        shown.mp = real.mp - 1;
    const Interface::gauges_t maximum = maximum_gauges(player);
    const std::int32_t floor_number = system.floor_info.descriptor.number;
    first->push(facade.callback([&cockpit = facade.cockpit(), id = player.base_id(),
                                 level = player.level(), shown, maximum, floor_number] {
        cockpit.setup_hud(id, level, shown, maximum, floor_number);
    }));
    first->push(facade.update_markers(static_cast<std::int32_t>(system.general.markers.combined)));
    // Every actor's marker follows, the radar keeping the cells of a map that the dungeon has
    // laid open.
    const bool map_open =
        data::has_dungeon_state() && (data::dungeon_state().reveal_mask & info::reveal::map) != 0;
    first->push(facade.update_marker(map_open));
    // Mend: the DP gauge, which slides in later with the companions, starts from the party's DP
    // as it was kept; otherwise it showed 0 % after a load, a new floor or a restored battle
    // until the DP next changed.
    first->push(facade.set_dp(static_cast<std::int32_t>(logic::party_dp()), true));

    if (mp_restored) {
        first->push(facade.wait_time(mp_return_delay));
        first->push(facade.set_mp(real.mp, maximum.mp));
        first->push(facade.mp_flash(shown.mp));
        first->push(facade.se(mp_return_sound, 1.0f));
    }
    show_player_gauges(system, first);
}

} // namespace pellmar::battle
