// One frame of the driver: the queued work goes to the rules one piece at a time, the turns
// settle, the control state is brought up to date, and a battle with a result ends.

#include "battle/act/sequence.h"
#include "battle/driver/main.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "data/state/party.h"

namespace pellmar::battle {

void main_t::on_input(const inputter::state_t& state)
{
    pump_work(state);
    hand_off_script_events(state);
    refresh_control(state);
    if (!in_control)
        return;
    // A result that the rules or the scripts have set ends the battle; the frame still finishes.
    if (data::latest_result().is_decided())
        suicide();
    react_pending();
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

/// Hands at most one piece of queued work to the rules, then lets the turn settle.
void main_t::pump_work(const inputter::state_t& state)
{
    if (pump_follow_ups(state) || pump_handovers(state))
        return;
    if (state.stepping)
        while (settle_needed())
            settle_step(state);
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

bool main_t::pump_handovers(const inputter::state_t& state)
{
    std::deque<handover_entry_t>& heap = system.queues.handovers;
    while (!heap.empty()) {
        if (busy())
            return true;
        // The queue is kept in order of priority, and equals in the order they came.
        const handover_entry_t entry = heap.front();
        heap.pop_front();
        const player_ptr player = system.active_player();
        if (!entry.row || !player)
            continue;
        logic::use_context_t context = logic::use_context_t::for_skill(*entry.row);
        context.source_id = entry.source_id;
        context.text_override = entry.text_id;
        run_event_sequence(*player, state, context);
        return true;
    }
    return false;
}

} // namespace pellmar::battle
