// What a restored battle shows before the player takes control again.

#include "battle/companion_creation.h"
#include "battle/floor_creation.h"
#include "battle/interface/interface.h"
#include "battle/population.h"
#include "battle/state/distributer.h"
#include "battle/player_hud.h"
#include "battle/setup_steps.h"
#include "battle/spawners.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/info/passive_row.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

namespace pellmar::battle {
namespace {

/// The looks of the races that may come onto the floor are loaded ahead, as on a new floor.
void preload_encounters(system_t& system)
{
    if (std::exchange(system.population.preload_pending, false))
        preload_encounter_puppets(system, encounter_table(system));
}

/// A battle saved in stopped time freezes the picture again, and the battle's time stop keeps it
/// frozen; the effects run ahead so that they do not stand at their first frame.
void restore_time_stop(system_t& system)
{
    if (!system.general.time_stop)
        return;
    const Interface::interface_t& facade = system.facade();
    auto receiver = [&system](Interface::token_t holder) {
        if (holder && system.general.time_stop)
            system.general.time_stop->token = std::move(holder);
    };
    facade.driver_a()->push(facade.the_world(std::move(receiver)))
        ->push(facade.fast_forward_effects());
}

/// A save made while a member of the party also walked as a companion holds them twice: the
/// companion goes, so that each of them is on the floor once, and stays behind on later floors.
void drop_member_companions(system_t& system, const player_unit_t& player, std::int32_t partner)
{
    std::vector<valet_ptr> doubles;
    system.companions.for_each([&](valet_unit_t& companion) {
        const std::int32_t id = companion.info_id();
        if (id == player.row().id || (partner != 0 && id == partner))
            doubles.push_back(companion.shared_self());
    });
    for (const valet_ptr& companion : doubles) {
        data::set_valet_active(companion->valet_id(), false);
        system.units.erase(companion->serial());
    }
}

} // namespace

void restore_presentation(system_t& system)
{
    const Interface::interface_t& facade = system.facade();
    preload_encounters(system);
    const player_ptr player = system.active_player();
    // The one of the pair who is not the player waits at the player's side again.
    const std::int32_t partner = player && player->has_passive(info::passive::counterpart)
                                     ? partner_form(player->row().id)
                                     : 0;
    if (player)
        drop_member_companions(system, *player, partner);
    for (const unit_ptr& unit : system.units) {
        add_unit_actor(system, *unit);
        if (unit->flags.is_boss()) {
            note_arrival_time(system, *unit);
            system.population.tracked.push_back(unit);
        }
    }
    if (player)
        facade.driver_a()
            ->push(facade.set_player_actor(player->serial()))
            ->push(facade.look_at_unit(player->area()));
    if (partner != 0)
        make_walking_partner(system, partner, true, {}, spawn_mode::sequenced);
    for (const lower_ptr& lower : system.lowers.objects())
        add_lower_actor(system, *lower, false);
    if (system.sighting.marked_units)
        facade.driver_a()->push(facade.marker(*system.sighting.marked_units));
    restore_time_stop(system);
    if (player)
        facade.driver_a()->push(facade.set_tp(player->serial(), data::party_hunger(),
                                              data::party_hunger_max(), false));
    if (player && std::exchange(system.progress.player_setup_pending, false)) {
        // A restored battle gives back no point of MP: its set-up shows none coming back.
        system.progress.start.mp_restored = false;
        setup_player_hud(system, *player);
    }
    if (system.general.loss)
        facade.driver_a()->push(facade.loss(true, true));
    if (const std::optional<darkness_t>& dark = system.general.darkness) {
        facade.driver_a()->push(facade.dark(0, dark->party));
        facade.driver_a()->push(facade.dark(1, dark->others));
    }
}

} // namespace pellmar::battle
