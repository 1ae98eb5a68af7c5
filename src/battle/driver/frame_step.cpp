// One frame of the driver: the inputs are captured, the queued work goes to the rules one piece
// at a time, the turns settle, the control state is brought up to date, and then the player's
// commands are read and the first one is carried out.

#include "battle/act/sequence.h"
#include "battle/driver/main.h"
#include "battle/logic/placement.h"
#include "battle/logic/player_view.h"
#include "battle/logic/summons.h"
#include "battle/logic/use_context.h"
#include "battle/setup_steps.h"
#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/turn_warnings.h"
#include "battle/unit/passive_queries.h"
#include "core/input/input_mapping.h"
#include "core/nodes/driver.h"
#include "corex/clock.h"
#include "data/keys/key_config.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"

#include <deque>
#include <limits>
#include <optional>
#include <utility>

namespace pellmar::battle {

namespace {

/// How long the step counter must stand still before the units' condition badges are shown anew.
constexpr double condition_quiet_period = 0.25;

/// Takes entries off the front of a queue of skills for the player until one carries a skill,
/// which is answered; an entry without one, or every entry while there is no player, is dropped.
template <typename Entry>
std::optional<queued_use_t> take_next_use(std::deque<Entry>& queue, bool has_player)
{
    while (!queue.empty()) {
        const Entry entry = queue.front();
        queue.pop_front();
        if (entry.row && has_player)
            return queued_use_t{entry.source_id, entry.row, entry.text_id};
    }
    return std::nullopt;
}

} // namespace

void main_t::on_input(const inputter::state_t& state)
{
    assign_keys_while_on_top(state);
    capture_inputs(state);
    // A frame in which the units looked round for the player ends with what they did.
    if (pump_work(state))
        return;
    if (accepts_input(state)) {
        hand_off_script_events(state);
        system.queues.handed_off_cells.clear();
    }
    show_unguarded_player();
    show_held_weapons();
    refresh_control(state);
    const player_ptr player = system.active_player();
    update_pointer(state, player.get());
    if (in_control) {
        system.progress.held_presentation.reset();
        if (system.warnings.checked_steps != system.turn.steps)
            check_turn_warnings(system, false);
        // On the battle's first turn the units look round once the player has control.
        if (std::exchange(system.queues.turn_start_reaction, false) && system.turn.round == 1)
            react_to_player();
        refresh_conditions_when_quiet(state);
    }
    if (debug_console(state))
        return;
    // A result that the rules or the scripts have set ends the battle; the frame still finishes.
    if (in_control && data::latest_result().is_decided())
        suicide();
    read_held_keys(state);
    update_hover();
    if (in_control)
        react_pending();
    read_commands(state);
}

/// The battle's skip and direction keys are the input mapping's only while its process is on top
/// and the battle asks for them.
void main_t::assign_keys_while_on_top(const inputter::state_t& state)
{
    if (!state.on_top || !system.progress.assigns_keys) {
        key_assignment.reset();
        return;
    }
    if (key_assignment)
        return;
    data::key_config_t& keys = data::key_config_instance();
    data::rebuild_overlaps(keys);
    inputter::key_assignment_t assignment;
    assignment.skip_key = keys.skip.key();
    assignment.skip_pad = keys.skip.pad();
    const std::array<std::uint8_t, 4> first = keys.cursor_set(0);
    const std::array<std::uint8_t, 4> second = keys.cursor_set(1);
    std::copy(first.begin(), first.end(), assignment.directions.begin());
    std::copy(second.begin(), second.end(), assignment.second_directions.begin());
    key_assignment = inputter::assign_keys(assignment);
}

/// Those that looked round before the player had control look again, now that it has.
void main_t::react_pending()
{
    std::vector<npc_ptr> waiting;
    for (const auto& [serial, weak] : system.sighting.pending_reactions)
        if (npc_ptr unit = weak.lock())
            waiting.push_back(std::move(unit));
    system.sighting.pending_reactions.clear();
    order_list_t orders;
    for (const npc_ptr& unit : waiting)
        unit->reaction_step(orders, false, nullptr);
    if (!orders.empty())
        act::run_orders(&facade, orders);
}

/// The script events that the floor has gathered, one kind at a time while the player is idle.
void main_t::hand_off_script_events(const inputter::state_t& state)
{
    if (system.play_capture_events() && !accepts_input(state))
        return;
    if (system.play_youkon_events() && !accepts_input(state))
        return;
    system.play_kotodama_events();
}

/// Once the step counter has stood still for a moment, every unit's badges are shown anew.
void main_t::refresh_conditions_when_quiet(const inputter::state_t& state)
{
    if (condition_steps_seen != system.turn.steps) {
        condition_steps_seen = system.turn.steps;
        condition_quiet_time = 0.0;
        return;
    }
    condition_quiet_time += state.elapsed;
    if (condition_quiet_time <= condition_quiet_period)
        return;
    condition_quiet_time = -std::numeric_limits<double>::infinity();
    for (const unit_ptr& unit : system.units.all()) {
        if (unit->hp() < 1.0 || unit->is_concealed())
            continue;
        facade.driver_b()->push(
            facade.actor_condition(unit->serial(), badge_ids(*unit), condition_auras(*unit)));
    }
}

void main_t::show_held_weapons()
{
    if (figures_revision == data::revision())
        return;
    bool all_seen = true;
    const Interface::implement_t& actors = facade.implement();
    const auto match = [&](const unit_t& unit) {
        const std::shared_ptr<Interface::actor_t> figure = actors.find_actor(unit.serial());
        if (!figure || !figure->info()) {
            all_seen = false; // Its figure is still to come; it is matched once it is there.
            return;
        }
        const std::int32_t look = figure_look(unit);
        if (figure->info()->id != look)
            facade.driver_b()->push(facade.modify_actor(unit.serial(), look, unit_scale(unit),
                                                        1.0f, Interface::marker_kind::none));
    };
    // The partner at the leader's side, and the one that a switch back brings, walk apart from
    // the floor's other units.
    for (const unit_ptr& unit : system.units.all())
        if (unit->in_party())
            match(*unit);
    for (const bogey_ptr& member : {system.partner, system.counterpart})
        if (member && member->is_alive())
            match(*member);
    if (all_seen)
        figures_revision = data::revision();
}

/// Hands at most one piece of queued work to the rules, then lets the turn settle. True when the
/// units looked round for the player and the frame is over.
bool main_t::pump_work(const inputter::state_t& state)
{
    // Hand-overs are kept in order of priority, and equals in the order they came.
    if (pump_follow_ups(state) || pump_uses(state, system.queues.handovers) || pump_walk(state) ||
        pump_uses(state, system.queues.scheduled_uses))
        return false;
    join_pending_guest();
    if (state.stepping)
        while (settle_needed())
            settle_step(state);
    pump_scripted_uses(state);
    if (!std::exchange(system.queues.reaction_due, false))
        return false;
    return react_to_player();
}

/// The skill of a queued use or a hand-over, used by the player.
void main_t::use_queued(const inputter::state_t& state, player_unit_t& player,
                        const queued_use_t& use)
{
    logic::use_context_t context = logic::use_context_t::for_skill(*use.row);
    context.source_id = use.source_id;
    context.text_override = use.text_id;
    run_event_sequence(player, state, context);
}

template <typename Entry>
bool main_t::pump_uses(const inputter::state_t& state, std::deque<Entry>& queue)
{
    if (queue.empty())
        return false;
    if (busy())
        return true;
    const player_ptr player = system.active_player();
    const std::optional<queued_use_t> use = take_next_use(queue, player != nullptr);
    if (use)
        use_queued(state, *player, *use);
    return use.has_value();
}

void main_t::pump_scripted_uses(const inputter::state_t& state)
{
    std::deque<queued_use_t>& queue = system.queues.scripted_uses;
    if (queue.empty())
        return;
    refresh_control(state);
    if (!accepts_input(state))
        return;
    const player_ptr player = system.active_player();
    if (const std::optional<queued_use_t> use = take_next_use(queue, player != nullptr)) {
        use_queued(state, *player, *use);
        refresh_control(state);
    }
}

/// The watchers look round for the player. True when that gave orders, which then run.
bool main_t::react_to_player()
{
    const player_ptr player = system.active_player();
    if (system.sighting.watchers.empty() || !player)
        return false;
    system.queues.turn_start_reaction = false;
    order_list_t orders;
    for (const npc_ptr& unit : system.sighting.live_watchers())
        unit->reaction_step(orders, false, player.get());
    if (orders.empty())
        return false;
    logic::refresh_player_view(orders, *player, logic::unit_cell(*player), player->sight(), false,
                               false);
    act::run_orders(&facade, orders);
    return true;
}

/// Once nothing guards the cells that hid the player, it is shown at its cell again.
void main_t::show_unguarded_player()
{
    turn_queues_t& queues = system.queues;
    if (queues.guarded_cells.empty() || !queues.cell_guard.expired())
        return;
    queues.guarded_cells.clear();
    queues.handed_off_cells.clear();
    const player_ptr player = system.active_player();
    if (!player || !system.floor || !system.floor->cell(player->position()).is_corridor())
        return;
    facade.driver_b()->push(facade.locate(player->serial(), player->position()));
    extend_hold_off(0.7999999999999999);
}

/// True when the pump is over for this frame.
bool main_t::pump_follow_ups(const inputter::state_t& state)
{
    std::deque<follow_up_t>& queue = system.queues.follow_ups;
    if (queue.empty())
        return false;
    if (busy())
        return true;
    if (const player_ptr player = system.active_player()) {
        run_follow_up_uses(*player, state, queue);
        return true;
    }
    queue.clear();
    return false;
}

/// A guest that the party gained while the player had the turn joins at once.
void main_t::join_pending_guest()
{
    if (!data::has_dungeon_state() || !data::dungeon_state().pending_guest)
        return;
    data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
    const data::pending_guest_t guest = *dungeon.pending_guest;
    dungeon.pending_guest.reset();
    order_list_t orders;
    logic::add_guest_valet(system, orders, guest, nullptr);
    act::run_orders(&facade, orders);
}

/// The next step of a walk that a skill started, with the units that follow the player.
bool main_t::pump_walk(const inputter::state_t& state)
{
    if (!walk)
        return false;
    if (busy())
        return true;
    for (const auto& [serial, target] : walk->followers) {
        const unit_ptr unit = system.units.by_serial(serial);
        if (!unit)
            continue;
        const horizontal_t to{target.first, target.second};
        const horizontal_t from = unit->position();
        if (const stratum::dir_t way =
                stratum::vector_to_dir(horizontal_t{to.x - from.x, to.z - from.z});
            way != stratum::dir::none)
            unit->dir = way;
        unit->move_to(to);
        facade.driver_a()
            ->push(facade.settle_actor(unit->serial(), unit->dir))
            ->push(facade.locate(unit->serial(), to));
    }
    walk->followers.clear();
    const player_ptr player = system.active_player();
    // The walk goes on the way it began, though a blow on the way has turned the player, and
    // ends where that way is no longer open.
    const stratum::dir_t way = walk->dir >= 0 ? walk->dir
                               : player       ? player->dir
                                              : stratum::dir::none;
    if (walk->remaining > 0 && player && logic::can_step_dir(*player, way)) {
        --walk->remaining;
        const horizontal_t at = player->position();
        if (at.x != walk->last_x || at.z != walk->last_z) {
            walk->last_x = at.x;
            walk->last_z = at.z;
            const stratum::grid_rect_t area = player->area();
            met_areas.push_back({area.x0, area.z0, area.x1, area.z1, false});
        }
        last_step_time = GetElapsedSeconds();
        held_direction.reset();
        // The step submits its own orders.
        begin_step_turn(*player, false, state, way);
        return true;
    }
    walk.reset();
    settle_step(state);
    return false;
}

} // namespace pellmar::battle
