#include "floor_view.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/stratum/grid.h"
#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "bindings/script_cells.h"
#include "puppet/implement.h"
#include "puppet/puppet.h"

#include <cmath>

namespace {

/// Whether a portal leads further into the dungeon rather than out of it.
bool leads_on(const pellmar::battle::unit::ltrap_t& portal)
{
    namespace exit_target = pellmar::battle::exit_target;
    const std::int32_t target = portal.target;
    return target != exit_target::exit && target != exit_target::second_exit &&
           target != exit_target::retreat && target != exit_target::rescue;
}

/// Whether the figure of `object` is drawn with any opacity, its name and plate with it.
bool figure_shows(const pellmar::Interface::implement_t& actors,
                  const pellmar::battle::lower_t& object)
{
    const std::shared_ptr<pellmar::Interface::actor_t> figure = actors.find_actor(object.serial());
    if (!figure || !figure->puppet)
        return false;
    double opacity = 1.0;
    for (const auto& value : figure->puppet->impl->alpha_sources.snapshot())
        opacity *= *value;
    return opacity > 0.0;
}

} // namespace

std::optional<playtest::floor_view_t> playtest::battle_floor(bool with_cells)
{
    using namespace pellmar;
    const std::shared_ptr<battle::system_t> running = battle::current_battle();
    if (!running || !running->floor.get())
        return std::nullopt;
    const auto spot = [](horizontal_t at) {
        return floor_spot_t{bindings::to_script(at.x), bindings::to_script(at.z)};
    };

    floor_view_t view;
    const stratum::implement_t& floor = *running->floor;
    if (with_cells) {
        for (const horizontal_t cell : floor.bounds()) {
            if (floor.cell(cell).paved)
                view.open.push_back(spot(cell));
        }
    }
    for (const battle::lower_ptr& object : running->lowers.objects()) {
        const auto* trap = dynamic_cast<const battle::unit::ltrap_t*>(object.get());
        if (trap && trap->row().kind == info::unit_kind::portal && leads_on(*trap))
            view.stairs.push_back(spot(trap->position()));
        if (dynamic_cast<const battle::unit::litem_t*>(object.get()))
            view.items.push_back(spot(object->position()));
        if (trap && trap->row().kind == info::unit_kind::trap)
            view.traps.push_back({spot(trap->position()), trap->hidden, trap->info_id(),
                                  figure_shows(running->facade().implement(), *trap)});
        if (trap && trap->row().kind == info::unit_kind::zone)
            view.zones.push_back(spot(trap->position()));
    }
    const battle::general_state_t& states = running->general;
    view.alarm_turns = states.alert ? states.alert->turns : 0;
    view.clouded_turns = states.loss.value_or(0);
    view.markers = states.markers.combined;
    for (const battle::unit_ptr& unit : running->units.all()) {
        if (!unit->is_alive() || unit->flags.is_player())
            continue;
        const char* side = unit->flags.is_boss()      ? "boss"
                           : unit->flags.is_hostile() ? (unit->row().scenery ? "scenery" : "enemy")
                           : unit->flags.in_party()   ? "friend"
                                                      : "scenery";
        view.units.push_back({spot(unit->position()), side, unit->size(), unit->info_id(),
                              unit->level(), unit->capped_value(), unit->collect_conditions()});
    }
    if (const battle::player_ptr player = running->active_player())
        view.conditions = player->collect_conditions();
    // The one at the leader's side: the counterpart while there is one, else the partner.
    if (const battle::bogey_ptr& partner =
            running->counterpart ? running->counterpart : running->partner) {
        const Interface::implement_t& actors = running->facade().implement();
        const std::shared_ptr<Interface::actor_t> figure = actors.find_actor(partner->serial());
        view.partner = floor_partner_t{partner->info_id(), figure != nullptr,
                                       figure && figure->info() ? figure->info()->id : 0};
        const battle::player_ptr leader = running->active_player();
        const std::shared_ptr<Interface::actor_t> leading =
            leader ? actors.find_actor(leader->serial()) : nullptr;
        if (figure && figure->puppet && leading && leading->puppet) {
            // Where the bodies are drawn, which a move or a hold may take away from the places
            // that the rules keep for them.
            const stratum::grid_point_t a = stratum::world_to_grid(figure->puppet->impl->position);
            const stratum::grid_point_t b = stratum::world_to_grid(leading->puppet->impl->position);
            view.partner->apart = std::hypot(a.x - b.x, a.z - b.z);
        }
    }
    return view;
}
