// What depends on where the units stand: the player's view, trails, doorways, auras, the passives
// of approach, and the unit that the player carries.

#include "battle/logic/player_view.h"

#include "battle/act/action.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/look_orders.h"
#include "battle/act/order_makers.h"
#include "battle/act/screen_suborders.h"
#include "battle/act/sequence.h"
#include "battle/life_cycle.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/ai/visibility_marks.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/target_tests.h"
#include "battle/logic/use_context.h"
#include "battle/stratum/floor_model.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/chain.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit_registry.h"
#include "data/state/dungeon.h"

#include <algorithm>

namespace pellmar::battle::logic {

namespace {

/// The aura that the proximity passive shows.
constexpr std::int32_t proximity_aura_kind = 2;
/// The floor object that lights the aura of a unit standing on it.
constexpr std::int32_t aura_object_id = 1014;
/// How near an opponent must be for the passives of approach to look at it.
constexpr std::int32_t approach_distance = 5;

std::int32_t room_of_cell(const system_t& battle, stratum::grid_no cell)
{
    if (cell == stratum::no_grid || !battle.floor)
        return stratum::no_room;
    return battle.floor->room_of_cell(cell);
}

bool is_door_of(const system_t& battle, std::int32_t room, stratum::grid_no cell)
{
    const stratum::grid_list_t& doors = battle.floor->room_doors(room);
    return std::binary_search(doors.begin(), doors.end(), cell);
}

horizontal_t cell_position(stratum::grid_no cell)
{
    return cell == stratum::no_grid ? horizontal_t::none() : stratum::index_to_grid(cell);
}

stratum::grid_rect_t area_at_cell(const unit_t& unit, stratum::grid_no cell)
{
    return stratum::grid_rect_t::square(cell_position(cell), unit.size());
}

/// Whether `actor`'s reach takes in `area`, as the passives of approach measure it.
bool reaches(const unit_t& actor, const stratum::grid_rect_t& area)
{
    const offset_list_t cells = unit_reach_cells(actor);
    return target_in_reach(actor, area, true, cells);
}

/// An opponent that the passives of approach look at.
bool approach_candidate(const unit_t& unit, const stratum::grid_rect_t& around)
{
    return unit.is_hostile() && !unit.row().scenery && !unit.is_concealed() && !unit.is_hidden() &&
           !unit.is_lurking() && area_distance(unit.area(), around) <= approach_distance;
}

void remember_trail(log_t& record, stratum::grid_no old_cell, stratum::grid_no new_cell,
                    std::int32_t counter)
{
    if (record.repositioned_turn == counter) {
        record.repositioned_turn = -1;
        record.trail_stamp = counter;
        record.trail.clear();
    } else {
        remember_cell(old_cell, record.trail, trail_length);
        record.trail_recorded = true;
    }
    remember_cell(new_cell, record.trail, trail_length);
    record.trail_recorded = true;
}

/// The enemies of the room that the player left remember its other doorways.
void remember_doorways(system_t& battle, std::int32_t room, stratum::grid_no new_cell)
{
    const stratum::grid_list_t& doors = battle.floor->room_doors(room);
    for (const unit_ptr& unit : battle.units) {
        auto* enemy = unit->as<enemy_unit_t>();
        if (!enemy || !enemy->is_hostile() || room_of(battle, enemy->position()) != room)
            continue;
        for (const stratum::grid_no door : doors) {
            if (door != new_cell)
                remember_cell(door, enemy->get_ai().door_history, door_history_length);
        }
    }
}

/// Whether an opponent has come within reach of the player, or the player within its reach.
std::pair<bool, bool> approach_flags(player_unit_t& player, stratum::grid_no new_cell,
                                     stratum::grid_no old_cell)
{
    const player_support_flags_t has = active_player_passive_flags(player.system());
    const stratum::grid_rect_t now = area_at_cell(player, new_cell);
    const stratum::grid_rect_t before = area_at_cell(player, old_cell);
    bool approach = false;
    bool contact = false;
    for (const unit_ptr& unit : player.system().units.all()) {
        if (!approach_candidate(*unit, now))
            continue;
        if (has.on_approach && !approach)
            approach = reaches(*unit, now) && !reaches(*unit, before);
        if (has.on_contact && !contact) {
            if (reaches(player, unit->area())) {
                const position_override_t back(player, cell_position(old_cell));
                contact = !reaches(player, unit->area());
            }
        }
    }
    return {approach, contact};
}

/// The player's support skills of one kind of approach, each used at once.
void fire_approach_support(order_list_t& orders, player_unit_t& player, info::passive kind)
{
    SUPPORT::collect_hit_support(player, kind,
                                 [&](gameid::RACE_ID race, const info::passiveinf_t&,
                                     const info::skillinf_t& row,
                                     const SUPPORT::hit_support_passive_t&) {
                                     // Told as the partner's, as a support after a hit is.
                                     use_support_now(orders, player, race, row);
                                     return false;
                                 });
}

void fire_approach_passives(order_list_t& orders, player_unit_t& player, bool approach,
                            bool contact)
{
    if (approach)
        fire_approach_support(orders, player, info::passive::support_on_approach);
    if (contact)
        fire_approach_support(orders, player, info::passive::support_on_contact);
}

/// The carried unit stays on the player's cell.
void carry_along(system_t& battle, const player_unit_t& player)
{
    if (battle.counterpart)
        battle.counterpart->move_to(player.position());
}

template <class Orders>
void react_watchers(system_t& battle, Orders& orders, player_unit_t& player)
{
    for (const npc_ptr& watcher : battle.sighting.live_watchers()) {
        if constexpr (std::is_same_v<Orders, act::action_t>)
            watcher->reaction_step_sub(orders);
        else
            watcher->reaction_step(orders, true, &player);
    }
}

void add_scope_suborder(act::action_t& action, const unit_t& unit, std::int32_t range,
                        const std::shared_ptr<unsigned>& key)
{
    auto scope = std::make_unique<act::scope_so>();
    scope->unit = range;
    scope->subject = key;
    scope->flag = unit.is_player();
    action.suborders.push_back(std::move(scope));
}

void add_aura_suborder(act::action_t& action, const unit_t& unit, bool on)
{
    auto record = std::make_unique<act::change_aura_so>();
    const Interface::aura_entry_t aura = proximity_aura(unit);
    record->unit = unit.serial();
    record->aura = aura.kind;
    record->aura_a = aura.param.a;
    record->aura_b = aura.param.b;
    record->on = on;
    action.suborders.push_back(std::move(record));
}

/// Whether the expedition knows this much of every floor without exploring it.
bool revealed_by_dungeon(std::uint8_t bits)
{
    return data::has_dungeon_state() && (data::dungeon_state().reveal_mask & bits) != 0;
}

/// What the player sees of an npc unit that has moved.
void show_to_player(npc_unit_t& npc, player_unit_t& player, stratum::grid_no new_cell,
                    stratum::grid_no old_cell, std::int32_t new_room, std::int32_t old_room,
                    const std::function<void(scoped_t&&)>& scoped)
{
    system_t& battle = npc.system();
    pc_t& record = player.get_pc();
    scoped_t scope;
    scope.marker_state = &record;
    if (record.sight_token) {
        mark_visible_object(scope, player, static_cast<std::int32_t>(*record.sight_token), npc);
        scoped(std::move(scope));
        return;
    }
    const std::int32_t room = room_of(battle, player.position());
    if (room == stratum::no_room)
        return;
    const bool entered = room == new_room && new_room != old_room;
    const bool left = room == old_room && old_room != new_room;
    if (new_cell != old_cell && !entered && !left)
        return;
    const bool revealed = npc.row().kind == info::unit_kind::creature &&
                          revealed_by_dungeon(info::reveal::enemies) && npc.as<enemy_unit_t>() &&
                          !npc.has_passive(info::passive::undetectable);
    const bool visible =
        npc.is_on_floor() && (room_of(battle, npc.position()) == room ||
                              area_within(player, npc, player.sight().range) || revealed);
    enter_visible_object(scope, npc, 1, visible);
    scope.dirty = true;
    scoped(std::move(scope));
}

/// A unit that sets off explosives does so to those under it: they act at once.
void set_off_explosives(npc_unit_t& npc)
{
    system_t& battle = npc.system();
    for (const unit_ptr& unit : battle.units.all()) {
        if (unit->row().explosive && unit->area().overlaps(npc.area()))
            battle.queues.npc_queue.push_back(unit->serial());
    }
}

/// The cell of the unit that a companion follows.
stratum::grid_no leader_cell_of(const valet_unit_t& valet)
{
    const unit_ptr leader = chain_prev(valet);
    return leader ? leader->cell() : stratum::no_grid;
}

/// Whether an enemy's move brought it within reach of the player, or the player within its.
void test_npc_approach(npc_unit_t& npc, player_unit_t& player, stratum::grid_no new_cell,
                       stratum::grid_no old_cell,
                       const std::function<void(unit_t&, bool, bool)>& trigger)
{
    const player_support_flags_t has = active_player_passive_flags(npc.system());
    if (!has.on_approach && !has.on_contact)
        return;
    const stratum::grid_rect_t now = area_at_cell(npc, new_cell);
    const stratum::grid_rect_t before = area_at_cell(npc, old_cell);
    if (area_manhattan_distance(now, player.area()) > approach_distance)
        return;
    bool approach = false;
    if (has.on_approach && reaches(npc, player.area())) {
        const position_override_t back(npc, cell_position(old_cell));
        approach = !reaches(npc, player.area());
    }
    const bool contact = has.on_contact && reaches(player, now) && !reaches(player, before);
    if (approach || contact)
        trigger(player, approach, contact);
}

} // namespace

stratum::grid_no unit_cell(const unit_t& unit)
{
    return unit.cell();
}

// Auras

std::int32_t aura_state_for(const unit_t& unit)
{
    if (!unit.has_passive(info::passive::proximity_aura))
        return -1;
    const system_t& battle = unit.system();
    if (battle.floor_info.special.has(special_content_t::aura))
        return 1;
    const bool on_object = battle.lowers.any_lower_in_area(
        unit.area(), [](lower_t& object) { return object.info_id() == aura_object_id; });
    return on_object ? 1 : -1;
}

Interface::aura_entry_t proximity_aura(const unit_t& unit)
{
    return {proximity_aura_kind, aura_size(unit)};
}

void sees_with_passive79(unit_t& unit, log_t& record, const std::function<void(bool)>& on_change)
{
    if (!unit.has_passive(info::passive::proximity_aura) && record.aura_state <= 0)
        return;
    const std::int32_t state = aura_state_for(unit);
    if (state == record.aura_state)
        return;
    record.aura_state = state;
    on_change(state >= 1);
}

void present_aura_change(order_list_t& orders, const unit_t& unit, bool on, bool announce)
{
    auto order =
        std::make_shared<act::change_aura_t>(act::placement_t::unit(unit.serial(), !announce));
    const Interface::aura_entry_t aura = proximity_aura(unit);
    order->unit = unit.serial();
    order->aura = aura.kind;
    order->aura_a = aura.param.a;
    order->aura_b = aura.param.b;
    order->on = on;
    orders.push_back(std::move(order));
}

void present_scope(order_list_t& orders, const unit_t& unit, std::int32_t range,
                   const std::shared_ptr<unsigned>& key, bool announce)
{
    auto order = std::make_shared<act::scope_t>(
        announce ? act::placement_t::unit(unit.serial(), true) : act::placement_t::none(true));
    order->unit = range;
    order->subject = key;
    order->flag = announce;
    orders.push_back(std::move(order));
}

// Geometry

position_override_t::position_override_t(unit_t& unit, horizontal_t position)
    : unit_(unit), saved_(unit.position())
{
    unit.move_to(position);
}

position_override_t::~position_override_t()
{
    unit_.move_to(saved_);
}

std::int32_t area_manhattan_distance(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
{
    const std::int32_t ax[] = {a.x0, a.x1 - 1};
    const std::int32_t az[] = {a.z0, a.z1 - 1};
    const std::int32_t bx[] = {b.x0, b.x1 - 1};
    const std::int32_t bz[] = {b.z0, b.z1 - 1};
    // An area that is not set holds the lowest number as its corner: reckoned wide, its distance
    // is merely very far, not an overflow.
    std::int64_t least = std::numeric_limits<std::int32_t>::max();
    for (const std::int64_t x : ax)
        for (const std::int64_t z : az)
            for (const std::int64_t x2 : bx)
                for (const std::int64_t z2 : bz)
                    least = std::min(least, std::abs(x - x2) + std::abs(z - z2));
    return static_cast<std::int32_t>(least);
}

// The player's move

void track_player_move(player_unit_t& player, stratum::grid_no new_cell, stratum::grid_no old_cell,
                       unit::sight_t sight, const std::function<void(bool)>& on_aura,
                       const std::function<void(bool, bool)>& on_trigger)
{
    system_t& battle = player.system();
    const std::int32_t new_room = room_of_cell(battle, new_cell);
    const bool moved = new_cell != old_cell;
    pc_t& record = player.get_pc();

    sees_with_passive79(player, record, on_aura);
    if (battle.floor) {
        if (!sight.blind && new_room != stratum::no_room)
            battle.floor->enter_room(new_room);
        if (new_cell != stratum::no_grid)
            battle.floor->mark_seen(cell_position(new_cell), sight.blind ? 0 : 1);
    }
    remember_trail(record, old_cell, new_cell, battle.turn.player);

    const std::int32_t old_room = room_of_cell(battle, old_cell);
    if (new_room == stratum::no_room && moved && old_room != stratum::no_room &&
        is_door_of(battle, old_room, new_cell))
        record.exit_cell = new_cell;
    if (old_cell != stratum::no_grid && old_room != stratum::no_room && old_room != new_room)
        remember_doorways(battle, old_room, new_cell);

    if (!moved || !on_trigger)
        return;
    const player_support_flags_t has = active_player_passive_flags(battle);
    if (!has.on_approach && !has.on_contact)
        return;
    const auto [approach, contact] = approach_flags(player, new_cell, old_cell);
    if (approach || contact)
        on_trigger(approach, contact);
}

/// The list form of `update_player_view`, for a known player.
void update_player_view_of(order_list_t& orders, player_unit_t& player, stratum::grid_no old_cell,
                           stratum::grid_no new_cell, bool announce, bool force)
{
    system_t& battle = player.system();
    const unit::sight_t sight = player.sight();
    track_player_move(
        player, new_cell, old_cell, sight,
        [&](bool on) { present_aura_change(orders, player, on, announce); },
        [&](bool approach, bool contact) {
            fire_approach_passives(orders, player, approach, contact);
        });
    react_watchers(battle, orders, player);
    carry_along(battle, player);
    refresh_player_view(orders, player, new_cell, sight, announce, force);
}

void update_player_view(order_list_t& orders, stratum::grid_no old_cell, stratum::grid_no new_cell,
                        std::int32_t mode, bool flag)
{
    const std::shared_ptr<system_t> battle = current_battle();
    if (const player_ptr player = battle ? battle->active_player() : nullptr)
        update_player_view_of(orders, *player, old_cell, new_cell, mode != 0, flag);
}

namespace {

/// The radar's markers by what the player detects: an order when the marker mask changes.
void append_marker_refresh(order_list_t& orders, player_unit_t& player)
{
    marker_state_t& markers = player.system().general.markers;
    const std::uint32_t bits = player.detection_mask();
    if (bits == markers.by_passives)
        return;
    const std::uint32_t before = markers.combined;
    markers.by_passives = bits;
    markers.refresh_mask();
    if (markers.combined == before)
        return;
    auto refresh = std::make_shared<act::upd_marker_t>(act::placement_t::unit(player.serial(), true));
    refresh->set_mode = true;
    refresh->mode = static_cast<std::int32_t>(markers.combined);
    refresh->keep_radar = revealed_by_dungeon(info::reveal::map);
    orders.push_back(std::move(refresh));
}

} // namespace

order_list_t view_refresh_orders(player_unit_t& player)
{
    order_list_t orders;
    sees_with_passive79(player, player.get_pc(),
                        [&](bool on) { present_aura_change(orders, player, on, false); });
    const stratum::grid_no cell = player.cell();
    update_player_view_of(orders, player, cell, cell, false, true);
    append_marker_refresh(orders, player);
    return orders;
}

void refresh_view_now(player_unit_t& player)
{
    const order_list_t orders = view_refresh_orders(player);
    if (!orders.empty())
        act::run_orders(&player.system().facade(), orders);
}

void refresh_markers(unit_t& unit)
{
    auto* player = unit.as<player_unit_t>();
    if (!player)
        return;
    order_list_t orders;
    append_marker_refresh(orders, *player);
    if (!orders.empty())
        act::run_orders(&player->system().facade(), orders);
}

void update_player_view(act::action_t& action, player_unit_t& player, stratum::grid_no new_cell,
                        stratum::grid_no old_cell, bool announce, bool force)
{
    system_t& battle = player.system();
    if (new_cell != old_cell)
        mark_all_enemies(battle);
    const unit::sight_t sight = player.sight();
    track_player_move(player, new_cell, old_cell, sight,
                      [&](bool on) { add_aura_suborder(action, player, on); }, {});
    react_watchers(battle, action, player);
    carry_along(battle, player);
    refresh_player_view(action, player, new_cell, sight, announce, force);
}

// The player's view

void refresh_player_view_full(player_unit_t& player, stratum::grid_no cell, unit::sight_t sight,
                              bool announce, bool force, const scope_callback_t& on_scope,
                              const scoped_callback_t& on_scoped)
{
    system_t& battle = player.system();
    pc_t& record = player.get_pc();
    const std::int32_t room = room_of_cell(battle, cell);
    const auto range = static_cast<unsigned>(sight.range);
    scoped_t scope;
    scope.marker_state = &record;
    if (record.sight_token && *record.sight_token != range)
        scope.discards.push_back(std::exchange(record.sight_token, nullptr));
    if (!sight.blind && room != stratum::no_room) {
        const bool had_key = record.sight_token != nullptr;
        if (had_key)
            scope.discards.push_back(std::exchange(record.sight_token, nullptr));
        if (had_key || announce || force)
            mark_visible_in_room(battle, player, sight.range, record.room_marks, room, scope);
    } else {
        if (!record.sight_token) {
            record.sight_token = std::make_shared<unsigned>(range);
            on_scope(player, sight.range, record.sight_token, announce);
        }
        mark_visible_units(battle, player, sight.range, scope);
    }
    on_scoped(std::move(scope));
}

void refresh_player_view(order_list_t& orders, player_unit_t& player, stratum::grid_no cell,
                         unit::sight_t sight, bool announce, bool force)
{
    refresh_player_view_full(
        player, cell, sight, announce, force,
        [&](unit_t& unit, std::int32_t range, const std::shared_ptr<unsigned>& key, bool shown) {
            present_scope(orders, unit, range, key, shown);
        },
        [&](scoped_t&& scope) {
            flush_sight_scope(orders, player, announce, sight.blind, force, std::move(scope));
        });
}

void refresh_player_view(act::action_t& action, player_unit_t& player, stratum::grid_no cell,
                         unit::sight_t sight, bool announce, bool force)
{
    refresh_player_view_full(
        player, cell, sight, announce, force,
        [&](unit_t& unit, std::int32_t range, const std::shared_ptr<unsigned>& key, bool) {
            add_scope_suborder(action, unit, range, key);
        },
        [&](scoped_t&& scope) {
            const marker_mode_t mode = sight.blind ? marker_mode_t::blind : marker_mode_t::seeing;
            act::build_discard_objects(action, scope, announce, mode, force);
        });
}

void refresh_player_view_at_turn_end(order_list_t& orders, player_unit_t& player,
                                     stratum::grid_no cell, unit::sight_t sight,
                                     const unit_ptr& actor)
{
    std::vector<serial_t> units;
    if (actor)
        units.push_back(actor->serial());
    refresh_player_view_full(
        player, cell, sight, false, true,
        [&](unit_t& unit, std::int32_t range, const std::shared_ptr<unsigned>& key, bool shown) {
            act::build_scope(orders, unit, range, key, shown);
        },
        [&](scoped_t&& scope) {
            build_turn_end_scope(std::move(scope), orders, units, 0, sight.blind ? 1 : 2, 1);
        });
}

// A unit's move

void update_npc_view(npc_unit_t& npc, stratum::grid_no new_cell, stratum::grid_no old_cell,
                     bool with_player_view, const std::function<void(scoped_t&&)>& scoped,
                     const std::function<void(bool)>& aura,
                     const std::function<void(unit_t&, bool, bool)>& trigger)
{
    system_t& battle = npc.system();
    if (npc.row().scenery)
        battle.floor_info.blocking_unit_cells.reset();
    const std::int32_t new_room = room_of_cell(battle, new_cell);
    const std::int32_t old_room = room_of_cell(battle, old_cell);
    ai_t& ai = npc.get_ai();
    const player_ptr player = battle.active_player();

    if (with_player_view && player)
        show_to_player(npc, *player, new_cell, old_cell, new_room, old_room, scoped);
    sees_with_passive79(npc, ai, aura);
    if (npc.row().sets_off_explosives)
        set_off_explosives(npc);
    remember_trail(ai, old_cell, new_cell, battle.turn.round);
    if (npc.is_companion()) {
        if (auto* valet = npc.as<valet_unit_t>())
            ai.leader_cell = leader_cell_of(*valet);
    }
    if (old_cell != stratum::no_grid && new_room != stratum::no_room && new_room != old_room &&
        is_door_of(battle, new_room, old_cell))
        remember_cell(old_cell, ai.door_history, door_history_length);
    if (new_cell != old_cell && trigger && player && npc.is_hostile() && !npc.is_hidden())
        test_npc_approach(npc, *player, new_cell, old_cell, trigger);
}

void update_npc_view(order_list_t& orders, npc_unit_t& npc, stratum::grid_no cell, bool flag)
{
    update_npc_view(
        npc, npc.cell(), cell, flag,
        [&](scoped_t&& scope) { flush_move_scope(orders, npc, std::move(scope)); },
        [&](bool on) { present_aura_change(orders, npc, on, false); },
        [&](unit_t& player, bool approach, bool contact) {
            fire_approach_passives(orders, static_cast<player_unit_t&>(player), approach, contact);
        });
}

} // namespace pellmar::battle::logic
