#include "battle/unit_registry.h"

#include "battle/act/condition_report.h"
#include "battle/act/sequence.h"
#include "battle/companion_creation.h"
#include "battle/interface/actor/actor_init.h"
#include "battle/interface/interface.h"
#include "battle/logic/party_gauges.h"
#include "battle/logic/player_view.h"
#include "battle/setup_steps.h"
#include "battle/system.h"
#include "battle/turn/turn_orders.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "core/nodes/driver.h"
#include "corex/clock.h"
#include "data/info/ids.h"
#include "data/info/passive_row.h"
#include "data/info/tables.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

#include <algorithm>
#include <limits>
#include <set>

namespace pellmar::battle {
namespace {

// Arrival speech: not again within this many seconds, nor within the longer one for the same
// speaker.
constexpr double speech_gap = 3.0;
constexpr double same_speaker_gap = 5.0;
constexpr std::int32_t arrival_voice = 1;

struct last_speech_t {
    std::int32_t speaker = 0;
    double time = -std::numeric_limits<double>::max();
};

last_speech_t& last_speech()
{
    static last_speech_t speech;
    return speech;
}

/// Whether enough time has passed since the last arrival speech for `speaker` to speak; notes
/// the speech when it has.
bool take_speech_turn(std::int32_t speaker, double now)
{
    last_speech_t& last = last_speech();
    const double gap = last.speaker == speaker ? same_speaker_gap : speech_gap;
    if (now - last.time <= gap)
        return false;
    last = {speaker, now};
    return true;
}

/// Where an actor step goes: the first driver during the set-up, afterwards the second when
/// asked for, else the current chain.
Interface::node_ptr queue_actor_step(system_t& system, Interface::node_ptr step, bool second)
{
    const Interface::interface_t& facade = system.facade();
    if (system.progress.in_setup())
        return facade.driver_a()->push(std::move(step));
    if (second)
        return facade.driver_b()->push(std::move(step));
    return current_chain(system)->push(std::move(step));
}

std::int32_t actor_mode(const system_t& system)
{
    return system.progress.in_setup() ? spawn_mode::setup : spawn_mode::play;
}

} // namespace

std::optional<horizontal_t> start_position(const system_t& system, horizontal_t given)
{
    if (given.has_value())
        return given;
    const std::int32_t rooms = system.floor ? system.floor->room_count() : 0;
    if (rooms <= 0)
        return std::nullopt;
    xorshift64_t peek = system.streams.placement;
    const std::uint32_t room = peek.next() % static_cast<std::uint32_t>(rooms);
    const stratum::grid_rect_t rect = system.floor->room_rect(static_cast<std::int32_t>(room));
    horizontal_t centre = given;
    if (centre.x == no_int_value)
        centre.x = rect.x0 + (rect.x1 - rect.x0) / 2;
    if (centre.z == no_int_value)
        centre.z = rect.z0 + (rect.z1 - rect.z0) / 2;
    return centre;
}

std::vector<std::int32_t> arriving_companions()
{
    const std::set<std::int32_t>& active = data::active_valet_set();
    std::vector<std::int32_t> order;
    std::set<std::int32_t> handled;
    for (const auto& [id, valet] : data::valet_map()) {
        if (active.contains(id) && handled.insert(id).second)
            order.push_back(id);
    }
    for (const std::int32_t id : active) {
        if (handled.insert(id).second)
            order.push_back(id);
    }
    return order;
}

namespace {

/// Behind the sequence when there is one, else on the current chain.
void queue_step(const system_t& system, sequence_t& sequence, Interface::node_ptr step)
{
    if (sequence)
        sequence.push(std::move(step));
    else
        current_chain(system)->push(std::move(step));
}

std::int32_t saved_companion_word(std::int32_t id)
{
    if (!data::has_status())
        return 0;
    const auto& companions = data::status().companions;
    const auto found = companions.find(id);
    return found == companions.end() ? 0 : found->second.summon_skill;
}

/// The partner who waited beside the player that came before goes; when the two take turns as
/// the player, the other one comes into the party in its place.
void exchange_partner(system_t& system, const player_unit_t& player, sequence_t& sequence)
{
    // The counterpart that waited is the one exchanged; the partner who walked beside the leader
    // goes with it, or is exchanged when no counterpart waited.
    bogey_ptr old = std::exchange(system.counterpart, {});
    bogey_ptr walked = std::exchange(system.partner, {});
    if (!old)
        old = std::exchange(walked, {});
    if (!old)
        return;
    const Interface::interface_t& facade = system.facade();
    if (walked)
        queue_step(system, sequence, facade.erase_actor(walked->serial()));
    const std::int32_t partner = partner_form(old->info_id());
    if (!sequence) {
        current_chain(system)->push(facade.erase_actor(old->serial()));
        if (partner != 0)
            spawn_companion(system, partner, saved_companion_word(partner), player.position(), 0);
        return;
    }
    sequence.push(facade.erase_actor(old->serial()));
    if (partner == 0)
        return;
    const spawned_companion_t made =
        spawn_companion(system, partner, saved_companion_word(partner), player.position(), 0);
    sequence.push(facade.place_body(player.serial(), false, player.centre()));
    if (made.companion)
        sequence.push(facade.place_body(made.companion->serial(), false, made.companion->centre()));
}

/// With the partners' passive, the other one of the pair walks at the player's side, from a
/// floor's start as on a floor that a save brings back. A companion of that member goes first, so
/// that nobody walks the floor twice.
void bring_partner(system_t& system, const player_unit_t& player)
{
    if (system.partner || !player.has_passive(info::passive::counterpart))
        return;
    const std::int32_t partner = partner_form(player.row().id);
    if (partner == 0 || !data::exist_map().contains(partner))
        return;
    if (const valet_ptr joined = system.companions.find_unit(partner, false)) {
        // Nor does it come along to the next floor as a companion.
        data::set_valet_active(joined->valet_id(), false);
        system.units.erase(joined->serial());
        current_chain(system)->push(system.facade().erase_actor(joined->serial()));
    }
    make_walking_partner(system, partner, true, {}, spawn_mode::sequenced);
}

/// The conditions that the party carries over to the new leader are shown on it once more; the
/// changes of form that they make are shown without a word.
void show_carried_conditions(system_t& system, player_unit_t& player)
{
    std::vector<std::int32_t> ids = player.collect_conditions();
    std::ranges::sort(ids);
    constexpr std::pair<std::int32_t, std::int32_t> quiet[] = {
        {condition_id::polymorph, logic::quiet_marker::form},
        {condition_id::mutant, logic::quiet_marker::mutant},
        {condition_id::shrink, logic::quiet_marker::shrink},
    };
    // Mend: each mark goes beside the condition it quiets, not in its place. The report takes
    // the form from the conditions it is given, so a list without them would leave the new
    // leader in its own form while it carries another.
    const std::vector<std::int32_t> carried = ids;
    for (const auto& [id, mark] : quiet)
        if (std::ranges::binary_search(carried, id))
            ids.push_back(mark);
    std::ranges::sort(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Mend: a swap of forms that the party carries is not shown again. Shown, it would call the
    // new leader's other half to its side, and the exchange of partners below would then bring a
    // second body of the leader itself into the party.
    std::erase(ids, condition_id::form_swap);
    order_list_t orders;
    act::dispatch_unit_event(orders, player, {}, ids, nullptr, false, false);
    act::run_orders(&system.facade(), orders);
}

} // namespace

void sequence_t::push(Interface::node_ptr step)
{
    last = last->push(std::move(step));
}

sequence_t open_sequence(system_t& system, std::int32_t mode)
{
    if (mode != spawn_mode::setup && mode != spawn_mode::sequenced)
        return {};
    const Interface::interface_t& facade = system.facade();
    return {facade.driver_a()->push(facade.callback([] {})), std::make_shared<int>(1)};
}

chain_ptr current_chain(const system_t& system)
{
    return system.facade().driver_a();
}

Interface::node_ptr make_unit_actor(system_t& system, unit_t& unit, std::int32_t mode)
{
    const Interface::interface_t& facade = system.facade();
    Interface::node_ptr chain = facade.add_actor(make_unit_actor_record(system, unit));
    if (!chain)
        return facade.callback([] {});
    decorate_unit_actor(system, unit, chain, mode);
    return chain;
}

Interface::node_ptr make_object_actor(system_t& system, lower_t& object, std::int32_t mode)
{
    const Interface::interface_t& facade = system.facade();
    Interface::node_ptr chain = facade.add_actor(make_object_actor_record(system, object));
    if (!chain)
        return facade.callback([] {});
    decorate_object_actor(system, object, chain, mode);
    return chain;
}

Interface::node_ptr add_unit_actor(system_t& system, unit_t& unit)
{
    return queue_actor_step(system, make_unit_actor(system, unit, actor_mode(system)), false);
}

Interface::node_ptr add_enemy_actor(system_t& system, enemy_unit_t& enemy, bool second_driver)
{
    return queue_actor_step(system, make_unit_actor(system, enemy, actor_mode(system)),
                            second_driver);
}

Interface::node_ptr add_lower_actor(system_t& system, lower_t& object, bool second_driver)
{
    return queue_actor_step(system, make_object_actor(system, object, actor_mode(system)),
                            second_driver);
}

Interface::node_ptr add_item_actor(system_t& system, litem_t& item)
{
    return queue_actor_step(system, make_object_actor(system, item, actor_mode(system)), false);
}

void hold_back_actor(const system_t& system, const Interface::node_ptr& chain, serial_t serial,
                     const Interface::watch_t& target)
{
    if (!chain || target.expired())
        return;
    const Interface::interface_t& facade = system.facade();
    chain->push(facade.hide_actor(serial, {.tie = target, .fade = true}))
        ->push(facade.wait_watch(target));
}

void remove_actor_with(const system_t& system, serial_t serial, const Interface::watch_t& token)
{
    if (token.expired())
        return;
    const Interface::interface_t& facade = system.facade();
    current_chain(system)->push(facade.wait_watch(token))->push(facade.erase_actor(serial));
}

spawned_player_t spawn_player(system_t& system, std::int32_t unit_id, horizontal_t position,
                              stratum::dir_t dir, std::int32_t mode)
{
    const info::unitinf_t* row = info::find_unitinf(unit_id);
    if (!row)
        return {};
    const player_ptr old = system.active_player();
    const double old_hp = old ? old->capped_value() : std::numeric_limits<double>::max();

    unit::creation_t creation = unit::make_creation(system, *row, position, dir, unit_flag::player);
    if (old)
        creation.inherit(*old);
    const player_ptr player = std::make_shared<player_unit_t>(creation);

    player->set_party_hp(std::max(1.0, std::min(player->capped_value(), old_hp)));
    system.set_active_player(player);
    system.units.insert(player);

    const Interface::interface_t& facade = system.facade();
    const serial_t serial = player->serial();
    const Interface::node_ptr arrival = add_unit_actor(system, *player);
    // The camera's snaps and the effects aimed at the player look for this actor.
    current_chain(system)->push(facade.set_player_actor(serial));
    sequence_t sequence = open_sequence(system, mode);
    // While the sequence runs up to the arrival, the new actor is out of sight.
    auto out_of_sight = std::make_shared<int>(0);
    if (sequence)
        sequence.push(facade.hide_actor(serial, {.tie = out_of_sight, .fade = true}));
    // Behind the arrival, the player's panel shows the face of who leads now.
    queue_step(system, sequence, facade.set_pc_portrait(player->base_id()));

    const bool speech_allowed = mode == spawn_mode::setup || mode == spawn_mode::play;
    if (speech_allowed && row->voiced && take_speech_turn(row->id, GetElapsedSeconds()) &&
        player->can_voice(voice_kind::arrival))
        queue_step(system, sequence, facade.speak(row->id, arrival_voice));

    // A hold that the player was in goes on with the new unit in the old one's place.
    if (player->hug) {
        unit::serial_map_t serials;
        if (old)
            serials.emplace(old->serial(), serial);
        player->relink(serials);
    }
    show_carried_conditions(system, *player);

    exchange_partner(system, *player, sequence);
    // The new player takes the old one's place: the one who led steps off the floor, or every
    // change of leader would leave a body behind on its cell.
    if (old && old != player) {
        system.units.erase(old->serial());
        queue_step(system, sequence, facade.erase_actor(old->serial()));
    }

    if (sequence) {
        sequence.push(facade.place_body(serial, false, player->centre()));
        sequence.push(facade.release(std::move(out_of_sight)));
    }

    data::set_ivalue(data::ivalue::active_player, unit_id);
    // The passives are the new leader's from here on.
    bring_partner(system, *player);
    const chain_ptr chain = current_chain(system);
    chain->push(facade.set_pc_hp(player->capped_value(), player->max_hp(), true));
    chain->push(facade.set_tp(serial, logic::party_hunger(), logic::party_hunger_max(), false));
    // The radar's markers follow the new leader's detection as soon as it stands on the floor.
    chain->push(facade.callback([weak = std::weak_ptr<player_unit_t>(player)] {
        if (const player_ptr seeing = weak.lock())
            logic::refresh_markers(*seeing);
    }));
    return {player, std::move(sequence)};
}

player_setup_t set_player(system_t& system, std::int32_t unit_id, horizontal_t position,
                          stratum::dir_t dir, std::int32_t extra)
{
    // A floor that failed to load has no room to start in: then nobody arrives.
    const std::optional<horizontal_t> start = start_position(system, position);
    if (!start)
        return {};
    position = *start;
    if (dir == stratum::dir::none)
        dir = stratum::dir::south;

    spawned_player_t spawned = spawn_player(system, unit_id, position, dir, spawn_mode::silent);
    if (!spawned.player)
        return {};
    player_setup_t setup{true, spawned.player, {}, std::move(spawned.sequence)};
    system.floor_info.settled_cell = spawned.player->cell();

    unit_t* reference = spawned.player.get();
    for (const std::int32_t id : arriving_companions()) {
        // One who leads, or waits beside the leader, is on the floor already.
        if (walks_as_member(system, id)) {
            data::set_valet_active(id, false);
            continue;
        }
        spawned_companion_t made =
            spawn_companion(system, id, saved_companion_word(id), reference->position(), extra);
        if (!made.companion)
            continue;
        reference = made.companion.get();
        setup.companion_chains.emplace(made.companion, std::move(made.chain));
    }
    if (system.progress.player_setup_pending) {
        system.progress.player_setup_pending = false;
        setup_player_hud(system, *spawned.player);
    }
    return setup;
}

} // namespace pellmar::battle
