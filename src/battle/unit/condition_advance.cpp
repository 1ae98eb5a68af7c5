// What one turn does to a unit's conditions, and for the player to the floor's timers as well.

#include "battle/system.h"
#include "battle/unit/advance_conditions.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "data/info/ids.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"

namespace pellmar::battle::unit {

namespace {

/// Counts the player's turns for the scripts.
constexpr std::uint32_t turn_count_ivalue = 32;

/// Runs the table down by a turn and records what ended.
void tick_conditions(unit_t& unit, advance_conditions_result_t& result)
{
    if (unit.conditions().empty())
        return;
    const data::condition_tick_t tick{
        .speeds = unit.collect_passives(info::passive::condition_speed),
        .halved = unit.has_condition(condition_id::haste),
        .frozen = unit.is_companion(),
    };
    // Only the player's conditions end on the companions as well.
    std::vector<std::int32_t>* reported = unit.is_player() ? &result.reported : nullptr;
    data::condition_change_t change = unit.conditions_for_change().advance(tick, reported);
    result.changed = change.changed;
    result.before_ids = std::move(change.ids_before);
}

/// A slow unit sits out every other turn: the mark is set in one and cleared in the next.
void alternate_rest(unit_t& unit)
{
    const int tempo = slow_tempo(unit);
    logic::log_t& log = unit.get_logic_log();
    log.resting = tempo == 0 ? 0 : log.resting == 0 ? tempo : 0;
}

/// The traps that last for some turns lose one, unless time stands still.
void count_traps_down(system_t& system, advance_conditions_result_t& result)
{
    for (const lower_ptr& object : system.lowers.objects()) {
        auto* trap = dynamic_cast<ltrap_t*>(object.get());
        if (!trap || trap->remain == ltrap_t::unlimited)
            continue;
        if (--trap->remain > 0) {
            result.counted_traps.push_back(object);
            continue;
        }
        result.removed_traps.push_back(object);
        system.lowers.erase_id(trap->serial());
    }
}

/// Timed markers end below 0 turns; the mask in force is worked out anew when any did.
void count_markers_down(marker_state_t& markers, advance_conditions_result_t& result)
{
    bool erased = false;
    for (auto marker = markers.timed.begin(); marker != markers.timed.end();) {
        if (--marker->turns >= 0) {
            ++marker;
            continue;
        }
        if (!result.markers_expired) {
            result.markers_expired = true;
            result.old_marker_mask = markers.timed_mask();
        }
        erased = true;
        marker = markers.timed.erase(marker);
    }
    if (erased)
        markers.refresh_mask();
}

} // namespace

advance_conditions_result_t unit_t::advance_conditions()
{
    advance_conditions_result_t result;
    tick_conditions(*this, result);
    alternate_rest(*this);
    return result;
}

advance_conditions_result_t player_unit_t::advance_conditions()
{
    system_t& battle = system();
    const bool stopped = battle.is_time_stopped();

    advance_conditions_result_t result;
    tick_conditions(*this, result);

    ++battle.turn.steps;
    if (stopped)
        ++battle.turn.stopped;
    data::set_ivalue(turn_count_ivalue, data::get_ivalue(turn_count_ivalue) + 1);

    // What the companions remember of this turn's rearranging ends with it.
    if (const data::dungeon_state_t& seen = data::dungeon_state();
        seen.repositioned || !seen.companion_stands.empty()) {
        data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
        dungeon.repositioned = false;
        dungeon.companion_stands.clear();
    }

    // A fast player acts twice: every other turn gives it the extra one.
    get_pc().extra_turn = fast_tempo(*this) != 0 && !get_pc().extra_turn;

    if (!stopped)
        count_traps_down(battle, result);
    count_markers_down(battle.general.markers, result);
    return result;
}

bool player_unit_t::alternate_turn() const
{
    // Without the passive that makes it fast any longer, the extra turn is forgotten.
    logic::pc_t& pc = get_pc();
    if (pc.extra_turn && !has_passive(info::passive::fast))
        pc.extra_turn = false;
    return pc.extra_turn;
}

} // namespace pellmar::battle::unit
