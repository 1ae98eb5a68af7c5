// What happens once a floor has been populated, and as the battle on it opens.

#include "battle/driver/main.h"
#include "core/core.h"
#include "battle/floor_names.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/player_view.h"
#include "battle/logic/skill_use.h"
#include "battle/unit/player_unit.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/unit.h"
#include "core/nodes/driver.h"
#include "data/info/floor_row.h"
#include "data/info/unit_row.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"

#include <algorithm>
#include <vector>

namespace pellmar::battle {
namespace {

/// The objects that the floor's trap reveal marks: those of the third kind, the stairs and exits
/// among them.
bool is_revealed_with_traps(const info::unitinf_t& row)
{
    return row.kind == info::unit_kind::portal;
}

bool is_item_row(const info::unitinf_t& row)
{
    return row.kind >= info::unit_kind::missile && row.kind <= info::unit_kind::goods;
}

/// The enemies that the difficulty lets the radar show from the start: those on the floor, and
/// those that count as there while they are away.
bool is_revealed_enemy(const unit_t& unit)
{
    return unit.flags.is_hostile() && (unit.is_on_floor() || unit.flags.has(unit_flag::enemy)) &&
           !unit.is_hidden() &&
           !unit.has_passive(info::passive::undetectable);
}

} // namespace

void on_initialized_floor_units(system_t& system)
{
    const std::uint8_t mask = data::dungeon_state().reveal_mask;
    if ((mask & info::reveal::map) && system.floor)
        system.floor->reveal_all_floor_cells();

    Interface::unit_set_t marked;
    for (const lower_ptr& lower : system.lowers.objects()) {
        const bool trap = (mask & info::reveal::traps) && is_revealed_with_traps(lower->row());
        const bool item = (mask & info::reveal::items) && is_item_row(lower->row());
        if (trap || item)
            marked.insert(lower->serial());
    }
    if (mask & info::reveal::enemies) {
        for (const unit_ptr& unit : system.units.all()) {
            if (is_revealed_enemy(*unit))
                marked.insert(unit->serial());
        }
    }
    if (!marked.empty())
        system.facade().driver_a()->push(system.facade().marker(std::move(marked)));
}

void on_initialized_floor()
{
    const std::shared_ptr<system_t> battle = current_battle();
    if (!battle)
        return;
    data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
    dungeon.start_flags = battle->difficulty.start_flags;
    dungeon.reveal_mask = battle->difficulty.reveal_mask;
    apply_floor_start_passives(*battle);
    on_initialized_floor_units(*battle);
}

void finish_initialisation(system_t& system)
{
    if (system.progress.setup_token) {
        system.progress.setup_token.reset();
        const Interface::interface_t& facade = system.facade();
        const std::shared_ptr<driver::container_t>& first = facade.driver_a();
        const player_ptr player = system.active_player();
        if (player)
            first->push(facade.snap_camera());
        system.holder_3d().refresh_view();
        // The floor's radar opens its whole map when the expedition lets it.
        if (system.floor && (data::dungeon_state().reveal_mask & info::reveal::map))
            system.floor->reveal_all_floor_cells();
        ++logic::use_serial;
        if (player)
            logic::refresh_view_now(*player);
        while (first->first_live_node()) {
            std::vector<std::weak_ptr<driver::node_t>> running;
            for (const std::shared_ptr<driver::node_t>& node : first->collect())
                running.push_back(node);
            first->drive();
            // What lasts for a while, or waits for the player, cannot end within this call: it
            // plays on in the frames that follow, rather than holding the game here for good.
            const bool moved = std::any_of(running.begin(), running.end(), [](const auto& node) {
                const std::shared_ptr<driver::node_t> held = node.lock();
                return !held || held->is_finished();
            });
            if (!moved)
                break;
        }
    }
    system.progress.setup_ended = true;
}

void present_floor_opening(system_t& system)
{
    if (const std::shared_ptr<main_t> driver = system.progress.driver.lock())
        driver->refresh_floor_start_view();
    // The presentation that a skip was waiting on is let go; a framing that a look left pending
    // stays for the next look at the player.
    system.progress.skip_handle.reset();
    core::stepping::core_t::stepping_state_t& stepping = system.stepping;
    if (stepping.timed) {
        stepping.started = true;
        stepping.pacing = 0.25f;
    }
    stepping.held_step_flags = 0;
    const Interface::interface_t& facade = system.facade();
    const std::shared_ptr<driver::container_t>& first = facade.driver_a();
    // The floor opens on the player, wherever the camera was left.
    first->push(facade.snap_camera());

    if (!system.active_player()) {
        first->push(facade.callback([] {}));
        system.progress.opened = true;
        return;
    }
    if (const std::optional<wstring_t> name =
            btl_get_floor_name(data::get_ivalue(data::ivalue::floor_id)))
        first->push(facade.caption(*name, std::make_shared<int>(0), false));
    if (system.general.alert)
        first->push(facade.alert(true));
    if (system.general.silence)
        first->push(facade.anacoustic(true));
    first->push(facade.radar(
        static_cast<Interface::radar_mode>(data::get_ivalue(data::ivalue::radar_mode))));
    // The driver is made when the opening has been shown, for as long as the battle lives.
    first->push(facade.callback([weak = system.weak_from_this()] {
        if (const std::shared_ptr<core::core_t> battle = weak.lock())
            make_driver(static_cast<system_t&>(*battle));
    }));
    auto_save(false, false, false);
    system.progress.opened = true;
}

void make_driver(system_t& system)
{
    if (!system.progress.driver.expired())
        return;
    const std::shared_ptr<main_t> driver = main_t::create(system);
    system.progress.driver = driver;
    // A driver made by the opening sees the floor as it starts: the light of the player's sight
    // and the radar, which a driver that was already there refreshed as the opening began.
    driver->refresh_floor_start_view();
    // From here on the driver keeps the screen alive: once it ends, the battle hands back to the
    // script that runs it.
    system.progress.start_token.reset();
}

} // namespace pellmar::battle
