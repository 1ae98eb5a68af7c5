#include "battle/turn_warnings.h"

#include "battle/script_queries.h"

#include "battle/interface/interface.h"
#include "battle/system.h"
#include "core/nodes/driver.h"
#include "data/config/bt_config.h"
#include "data/text/bt_text.h"
#include "script/call.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

// The log texts of the levels follow one another from this one.
constexpr std::int32_t first_warning_text = 184;
constexpr int first_threshold_entry = 54;
constexpr int entries_per_level = 3;
// A next threshold of this value means that no level is to come.
constexpr std::uint32_t nothing_to_come = 0x7FFFFFFF;

std::uint32_t level_threshold(std::int32_t level)
{
    const std::int32_t turns = btconfig_int(first_threshold_entry + entries_per_level * level, 0);
    return static_cast<std::uint32_t>(std::max(turns, 0));
}

void announce_turn_warning(system_t& system, std::int32_t level, std::int32_t levels,
                           std::uint32_t elapsed, bool catch_up)
{
    turn_warnings_t& warnings = system.warnings;
    warnings.next_threshold = 0;
    warnings.last_threshold = elapsed;
    const Interface::interface_t& facade = system.facade();
    if (!catch_up) {
        const bt_text_t text = bt_text_expand(first_warning_text + level);
        facade.driver_a()->push(facade.log(0, text.text()));
    }
    facade.driver_a()->push(facade.miasma(level, catch_up));
    warnings.level = level;
    warnings.at_last_level = levels != 0 && level + 1 >= levels;
}

/// Looks for the next level from the highest down, announcing a level that has been reached.
void search_levels(system_t& system, std::int32_t levels, std::uint32_t elapsed, bool catch_up)
{
    turn_warnings_t& warnings = system.warnings;
    warnings.next_threshold = nothing_to_come;
    warnings.next_level = -1;
    for (std::int32_t level = levels - 1; level >= 0; --level) {
        const std::uint32_t threshold = level_threshold(level);
        if (threshold <= warnings.last_threshold)
            return;
        if (threshold > elapsed) {
            warnings.next_threshold = threshold;
            warnings.next_level = level;
            continue;
        }
        announce_turn_warning(system, level, levels, elapsed, catch_up);
        if (!catch_up)
            return;
    }
}

} // namespace

void check_turn_warnings(system_t& system, bool catch_up)
{
    turn_warnings_t& warnings = system.warnings;
    warnings.checked_steps = system.turn.steps;
    const auto elapsed = static_cast<std::uint32_t>(system.turn.steps - system.turn.stopped);
    if (system.floor_info.kind() == info::floor_kind::antechamber)
        return;

    const std::int32_t levels = btconfig_int(config::entry::miasma_levels, 0);
    if (warnings.next_threshold == 0) {
        search_levels(system, levels, elapsed, catch_up);
        return;
    }
    if (warnings.next_threshold != nothing_to_come && elapsed >= warnings.next_threshold)
        announce_turn_warning(system, warnings.next_level, levels, elapsed, catch_up);
}

std::int32_t stage_rank(system_t& system)
{
    std::int32_t& rank = system.floor_info.stage_rank;
    if (rank != 0)
        return rank;
    rank = 1;
    const info::floorinf_t* const row = system.floor_info.row;
    if (const std::optional<std::int32_t> asked =
            call_btl_get_stage_rank(system.script_state(), row ? row->stage_id : 0))
        rank = std::max(*asked, 1);
    return rank;
}

} // namespace pellmar::battle
