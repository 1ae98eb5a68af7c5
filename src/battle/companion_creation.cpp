#include "battle/companion_creation.h"

#include "battle/interface/interface.h"
#include "battle/logic/placement.h"
#include "battle/setup_steps.h"
#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/creation.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"

namespace pellmar::battle {
namespace {

/// A companion takes its place at the player's side: a quarter turn from where it looks.
constexpr std::int32_t side_turn = 2;

} // namespace

bool can_spawn_companion(const system_t& system, std::int32_t unit_id)
{
    return system.active_player() && info::find_unitinf(unit_id) &&
           !system.companions.find_unit(unit_id, false);
}

spawned_companion_t spawn_companion(system_t& system, std::int32_t valet_id,
                                    std::int32_t saved_word, horizontal_t origin,
                                    std::int32_t /*extra*/)
{
    if (!can_spawn_companion(system, valet_id))
        return {};
    const player_ptr player = system.active_player();
    const info::unitinf_t& row = *info::find_unitinf(valet_id);
    const stratum::dir_t dir = stratum::turn_dir(player->dir, side_turn);

    logic::placement_t rules = logic::placement_t::of(system, row);
    rules.category = info::unit_kind::creature;
    const logic::place_result_t place = logic::find_place_near(origin, dir, rules);
    if (!place.found)
        return {};

    unit::creation_t creation =
        unit::make_creation(system, row, place.position, dir, unit_flag::companion);
    const auto companion = std::make_shared<valet_unit_t>(creation, follow_key_t{}, saved_word);
    system.units.insert(companion);
    companion->get_ai();
    system.companions.add_to_order(companion);
    add_unit_actor(system, *companion);
    return {companion, current_chain(system)};
}

pending_companion_t make_pending_companion(system_t& system, std::int32_t unit_id, bool shown,
                                           const Interface::node_ptr& extra, std::int32_t mode)
{
    if (system.counterpart)
        return {};
    const player_ptr player = system.active_player();
    const info::unitinf_t* row = info::find_unitinf(unit_id);
    if (!player || !row)
        return {};

    const unit::creation_t creation =
        unit::make_creation(system, *row, player->position(), player->dir, unit_flag::bogey);
    const auto companion = std::make_shared<bogey_unit_t>(creation);

    const Interface::interface_t& facade = system.facade();
    const Interface::node_ptr arrival = make_unit_actor(system, *companion, mode);
    Interface::node_ptr last = facade.driver_b()->push(arrival);
    if (extra)
        last = last->push(extra);
    last = last->push(facade.connect({player->serial(), companion->serial()}));
    if (mode != spawn_mode::sequenced) {
        last->push(shown ? facade.show_actor(companion->serial(), {})
                         : facade.hide_actor(companion->serial(), {}));
    }
    system.counterpart = companion;
    return {companion, arrival};
}

} // namespace pellmar::battle
