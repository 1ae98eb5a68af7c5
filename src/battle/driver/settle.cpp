// The settling after the player has moved: the floor objects on the cells it passed or stopped
// on are met one by one, then the turn closes. The frame calls it again while it has more to do.

#include "battle/driver/settle.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "core/input/input_mapping.h"
#include "data/info/unit_row.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle {

namespace {

using found_t = std::pair<std::shared_ptr<lower_t>, bool>;

enum phase : std::int32_t { collect = 0, meet = 1, turn_end = 2, finish = 3, done = 4 };

stratum::grid_rect_t to_rect(const met_area_t& area)
{
    return {area.x0, area.z0, area.x1, area.z1};
}

met_area_t to_met(const stratum::grid_rect_t& area, bool stopped)
{
    return {area.x0, area.z0, area.x1, area.z1, stopped};
}

/// The radar's picture of the floor is drawn again from what is known of it; a floor in full light
/// is known whole.
void refresh_field_display(system_t& system)
{
    if (!system.floor)
        return;
    if (data::dungeon_state().lighting & 1)
        system.floor->reveal_all_floor_cells();
    else
        system.floor->radar().redraw_open_map();
}

bool same_area(const met_area_t& a, const stratum::grid_rect_t& b)
{
    return a.x0 == b.x0 && a.z0 == b.z0 && a.x1 == b.x1 && a.z1 == b.z1;
}

/// From the player's centre. Nowhere counts as farther than anywhere, which keeps the order of
/// the sort strict.
float distance_from(const lower_t& object, stratum::grid_point_t centre)
{
    const horizontal_t cell = object.position();
    if (!cell.has_value())
        return std::numeric_limits<float>::infinity();
    return std::hypot(static_cast<float>(cell.x) - centre.x, static_cast<float>(cell.z) - centre.z);
}

/// Whether the settling passes the object by: it asks for nothing, or traps are sealed off.
bool passed_by(const system_t& system, const lower_t& object)
{
    const info::unitinf_t& row = object.row();
    if (row.unobtrusive)
        return true;
    return object.as<ltrap_t>() && system.is_time_stopped() && row.kind != info::unit_kind::portal;
}

} // namespace

main_t::lowers_t::lowers_t(const std::vector<found_t>& found)
{
    for (const auto& [object, stopped] : found)
        if (object)
            entries.push_back({object, stopped});
    std::stable_sort(entries.begin(), entries.end(), [](const entry_t& a, const entry_t& b) {
        return a.object.lock()->row().kind > b.object.lock()->row().kind;
    });
}

void main_t::settle_step(const inputter::state_t& /*state*/)
{
    ++logic::use_serial;
    system.progress.settle_flag = 1;
    const bool advances = settle_phase < done;
    bool restarted = false;
    switch (settle_phase) {
    case collect: settle_collect(); break;
    case meet: restarted = settle_meet(); break;
    case turn_end:
        player_turn_end();
        if (lowers == nullptr && (player_phase() || busy())) {
            if (settle_phase < done)
                ++settle_phase;
            settle_finish();
        }
        break;
    case finish: settle_finish(); break;
    default:
        // Something moved the counters on since the last settling: it starts over.
        if (settle_needed())
            settle_phase = collect;
        return;
    }
    // The objects still pending are met first, one a call.
    if (advances && !restarted && (settle_phase != meet || lowers == nullptr))
        ++settle_phase;
}

void main_t::settle_collect()
{
    refresh_field_display(system);
    const player_ptr player = system.active_player();
    if (!player) {
        met_areas.clear();
        return;
    }
    const stratum::grid_no cell = player->cell();
    if (cell != system.progress.last_settled_cell) {
        system.progress.last_settled_cell = cell;
        if (data::get_ivalue(data::ivalue::skip_stop_record) != 0) {
            data::set_ivalue(data::ivalue::skip_stop_record, 0);
        } else {
            std::erase_if(met_areas,
                          [&](const met_area_t& met) { return same_area(met, player->area()); });
            met_areas.push_back(to_met(player->area(), true));
        }
    }
    std::vector<found_t> found;
    for (const met_area_t& met : met_areas)
        for (const lower_ptr& object : system.lowers.collect_in_rect(to_rect(met)))
            found.emplace_back(object, met.stopped);
    met_areas.clear();
    if (found.empty())
        return;
    const stratum::grid_point_t centre = stratum::rect_center(player->area());
    std::sort(found.begin(), found.end(), [&](const found_t& a, const found_t& b) {
        return distance_from(*a.first, centre) > distance_from(*b.first, centre);
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    lowers = std::make_shared<lowers_t>(found);
    if (lowers->entries.empty())
        lowers.reset();
}

bool main_t::settle_meet()
{
    if (!lowers)
        return false;
    std::vector<lowers_t::entry_t>& pending = lowers->entries;
    const player_ptr player = system.active_player();
    if (!player)
        pending.clear();
    bool restarted = false;
    while (!pending.empty()) {
        const lowers_t::entry_t entry = pending.front();
        pending.erase(pending.begin());
        // Taken off the floor meanwhile: gone, even if something still holds it.
        const lower_ptr object = entry.object.lock();
        if (!object || system.lowers.find(object->serial()) != object)
            break;
        if (passed_by(system, *object))
            continue;
        log_batch_t batch(system);
        batch.add_object_lines(*object);
        lower_event_result_t result;
        if (auto* item = object->as<litem_t>()) {
            if (entry.stopped && !IsSkipInput())
                result = item_event(*item, *player, batch);
        } else if (auto* trap = object->as<ltrap_t>()) {
            const info::unit_kind kind = trap->row().kind;
            if (entry.stopped || kind == info::unit_kind::trap ||
                kind == info::unit_kind::fixture)
                result = trap_event(*trap, *player, batch, !entry.stopped);
        }
        batch.queue(result.chain, result.box);
        if (result.restart) {
            pending.clear();
            settle_phase = collect;
            restarted = true;
        }
        break;
    }
    if (pending.empty())
        lowers.reset();
    return restarted;
}

void main_t::settle_finish()
{
    data::set_ivalue(data::ivalue::skip_stop_record, 0);
    auto_save(false, false, false);
    refresh_field_display(system);
}

} // namespace pellmar::battle
