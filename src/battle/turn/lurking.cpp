// Enemies that lie in wait, and enemies that grow.

#include "battle/logic/actions/level_actions.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/stratum/floor_queries.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower_index.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/tables.h"

namespace pellmar::battle::logic {

namespace {

/// How long lurking lasts: until it is woken.
constexpr double lasting_turns = 0x7FFFFFFF;

/// How near a door of its room an enemy may be and still lie in wait: not at all.
constexpr std::int32_t door_margin = 2;

bool wakes_next_to(system_t& system, enemy_unit_t& enemy, order_list_t& orders, partner_t partner)
{
    if (const player_ptr player = system.active_player();
        player && areas_adjacent(player->area(), enemy.area()) &&
        wake_from_lurking(enemy, orders, partner))
        return true;
    return system.companions.any([&](valet_unit_t& companion) {
        return companion.is_alive() && areas_adjacent(companion.area(), enemy.area()) &&
               wake_from_lurking(enemy, orders, partner);
    });
}

/// Whether the player or a companion is in its room, or within its sight.
bool anyone_in_view(system_t& system, const enemy_unit_t& enemy, std::int32_t room)
{
    const player_ptr player = system.active_player();
    if (!player && !system.companions.any_companion_alive())
        return false;
    const unit::sight_t sight = enemy.sight();
    if (player && in_room_or_range(enemy, *player, room, sight))
        return true;
    return system.companions.any([&](valet_unit_t& companion) {
        return companion.is_alive() && in_room_or_range(enemy, companion, room, sight);
    });
}

bool near_a_door(const system_t& system, const enemy_unit_t& enemy, std::int32_t room)
{
    for (const stratum::grid_no door : system.floor.get()->room_doors(room)) {
        const horizontal_t cell = stratum::index_to_grid(door);
        const horizontal_t at = enemy.position();
        if (std::max(std::abs(cell.x - at.x), std::abs(cell.z - at.z)) < door_margin)
            return true;
    }
    return false;
}

bool may_begin_lurking(system_t& system, const enemy_unit_t& enemy)
{
    const stratum::implement_t* floor = system.floor.get();
    if (!floor)
        return false;
    const std::int32_t room = stratum::room_at(*floor, enemy.position());
    if (room == stratum::no_room || anyone_in_view(system, enemy, room))
        return false;
    for (const data::condition_entry_t& entry : enemy.conditions().entries()) {
        if (entry.condition->ends_lurking)
            return false;
    }
    if (system.lowers.any_lower_in_area(enemy.area(), {}))
        return false;
    return !near_a_door(system, enemy, room);
}

double lurk_chance(const enemy_unit_t& enemy)
{
    float best = 0;
    enemy.any_passive(info::passive::lurks, [&](const info::passiveinf_t& row) {
        if (row.rate > best)
            best = row.rate;
        return false;
    });
    return best;
}

} // namespace

bool wake_from_lurking(enemy_unit_t& enemy, order_list_t& orders, partner_t partner)
{
    data::condition_change_t change = enemy.conditions_for_change().remove(condition_id::lurking);
    if (!change.changed)
        return false;
    act::dispatch_unit_event(orders, enemy, change.ids_before, enemy.collect_conditions(), partner,
                             false, false);
    return true;
}

bool try_lurk(enemy_unit_t& enemy, order_list_t& orders, partner_t partner)
{
    system_t& system = enemy.system();
    if (enemy.has_condition(condition_id::lurking))
        return !wakes_next_to(system, enemy, orders, partner);
    if (!may_begin_lurking(system, enemy))
        return false;
    const double chance = lurk_chance(enemy);
    if (!enemy.lurk_record().stream.bernoulli(chance))
        return false;
    const info::conditioninf_t* lurking = info::find_conditioninf(condition_id::lurking);
    if (!lurking)
        return false;
    const std::vector<std::int32_t> before = enemy.collect_conditions();
    if (!grant_condition(enemy, *lurking, lasting_turns))
        return false;
    act::dispatch_unit_event(orders, enemy, before, enemy.collect_conditions(), partner, false,
                             false);
    return true;
}

void grow_enemy(enemy_unit_t& enemy, order_list_t& orders, partner_t partner)
{
    if (!enemy.has_condition(condition_id::growth) || enemy.has_condition(condition_id::stunted))
        return;
    // It grows as a level action raises it: its hit points gain what its maximum gains.
    if (change_level(enemy, 1).changed)
        act::present_growth(orders, enemy, partner);
}

} // namespace pellmar::battle::logic
