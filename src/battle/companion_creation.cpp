#include "battle/companion_creation.h"

#include "battle/interface/interface.h"
#include "battle/logic/placement.h"
#include "battle/setup_steps.h"
#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/chain.h"
#include "battle/unit/creation.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"
#include "data/state/status.h"

namespace pellmar::battle {
namespace {

/// A companion takes its place at the player's side: a quarter turn from where it looks.
constexpr std::int32_t side_turn = 2;

} // namespace

bool walks_as_member(const system_t& system, std::int32_t unit_id)
{
    const player_ptr player = system.active_player();
    return (player && player->row().id == unit_id) ||
           (system.counterpart && system.counterpart->info_id() == unit_id) ||
           (system.partner && system.partner->info_id() == unit_id);
}

bool can_spawn_companion(const system_t& system, std::int32_t unit_id)
{
    return system.active_player() && info::find_unitinf(unit_id) &&
           !walks_as_member(system, unit_id) && !system.companions.find_unit(unit_id, true);
}

namespace {

/// Where a new companion looks: as the player does when asked, else a quarter turn on.
stratum::dir_t companion_dir(const player_unit_t& player, bool exact)
{
    return exact ? player.dir : stratum::turn_dir(player.dir, side_turn);
}

/// The given cell, or the first free place round `origin`.
std::optional<horizontal_t> companion_cell(const system_t& system, const info::unitinf_t& row,
                                           horizontal_t origin, stratum::dir_t dir,
                                           const companion_request_t& request)
{
    if (request.cell.has_value())
        return request.cell;
    if (!origin.has_value())
        return std::nullopt;
    logic::placement_t rules = logic::placement_t::of(system, row);
    rules.category = info::unit_kind::creature;
    const logic::place_result_t place = logic::find_place_near(origin, dir, rules);
    return place.found ? std::optional(place.position) : std::nullopt;
}

/// The actor is held back until the target has gone, and the sequence, when there is one,
/// waits for it and gains the companion's panel.
void present_companion(system_t& system, valet_unit_t& companion, const Interface::node_ptr& actor,
                       const companion_request_t& request)
{
    const Interface::interface_t& facade = system.facade();
    hold_back_actor(system, actor, companion.serial(), request.hide_target);
    if (!request.sequence || !*request.sequence)
        return;
    if (actor)
        request.sequence->push(facade.wait_watch(actor));
    request.sequence->push(facade.add_valet_cockpit(
        companion.serial(), companion.info_id(), companion.level(), companion.capped_value(),
        companion.max_hp(), companion.follow_key.order, companion.follow_key.late));
}

} // namespace

spawned_companion_t spawn_companion(system_t& system, std::int32_t valet_id,
                                    std::int32_t saved_word, horizontal_t origin,
                                    std::int32_t /*extra*/, const companion_request_t& request)
{
    if (!can_spawn_companion(system, valet_id))
        return {};
    const player_ptr player = system.active_player();
    const info::unitinf_t& row = *info::find_unitinf(valet_id);
    const stratum::dir_t dir = companion_dir(*player, request.facing_exact);
    const std::optional<horizontal_t> cell = companion_cell(system, row, origin, dir, request);
    if (!cell)
        return {};

    unit::creation_t creation = unit::make_creation(system, row, *cell, dir, unit_flag::companion);
    const follow_key_t key{system.companions.next_order(), request.group};
    const auto companion = std::make_shared<valet_unit_t>(creation, key, saved_word);
    // Mend: a companion called by a skill comes with full hit points rather than those it kept;
    // one that had fallen would otherwise stand on the floor with none.
    if (!request.keep_hp)
        companion->set_companion_hp(data::full_hp);
    system.units.insert(companion);
    system.companions.add_to_order(companion);
    // A companion knows from the start where the one it follows stands, as it learns again with
    // each of its own moves; until then it would keep looking for them and never act.
    if (const unit_ptr leader = chain_prev(*companion))
        companion->get_ai().leader_cell = leader->cell();
    else
        companion->get_ai();
    const Interface::node_ptr actor = add_unit_actor(system, *companion);
    present_companion(system, *companion, actor, request);
    return {companion, current_chain(system)};
}

std::int32_t partner_form(std::int32_t unit_id)
{
    constexpr std::int32_t pair[] = {10, 20};
    return unit_id == pair[0] ? pair[1] : unit_id == pair[1] ? pair[0] : 0;
}

namespace {

/// The figure of `unit_id` beside the active player, held in `slot`.
pending_companion_t make_side_bogey(system_t& system, bogey_ptr& slot, std::int32_t unit_id,
                                    bool shown, const Interface::node_ptr& extra,
                                    std::int32_t mode)
{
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
    // Shown is how a new actor comes anyway; hidden lasts while the partner waits.
    if (mode != spawn_mode::sequenced && !shown)
        last->push(facade.hide_actor(companion->serial(), {.tie = companion, .fade = true}));
    slot = companion;
    return {companion, arrival};
}

} // namespace

pending_companion_t make_pending_companion(system_t& system, std::int32_t unit_id, bool shown,
                                           const Interface::node_ptr& extra, std::int32_t mode)
{
    if (system.counterpart)
        return {};
    // Mend: one who walks the floor already, as the leader or as the partner at the leader's
    // side, does not come a second time as the counterpart.
    if (walks_as_member(system, unit_id))
        return {};
    return make_side_bogey(system, system.counterpart, unit_id, shown, extra, mode);
}

pending_companion_t make_walking_partner(system_t& system, std::int32_t unit_id, bool shown,
                                         const Interface::node_ptr& extra, std::int32_t mode)
{
    if (system.partner || walks_as_member(system, unit_id))
        return {};
    return make_side_bogey(system, system.partner, unit_id, shown, extra, mode);
}

} // namespace pellmar::battle
