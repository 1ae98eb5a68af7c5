#include "battle/floor_creation.h"

#include "battle/interface/interface.h"
#include "battle/system.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit_registry.h"
#include "core/nodes/driver.h"
#include "corex/log.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/passive_row.h"
#include "data/info/tables.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pellmar::battle {
namespace {

// Levels are kept above the smallest integer, which means "no value". Mend: the sums are made in
// 64 bits and stop at the largest integer too, where adding the offsets would wrap round.
constexpr std::int32_t lowest_level = -2147483647;
// The motion whose length is an enemy's entrance.
constexpr std::int32_t arrival_motion = 7;

/// The first existing unit that the transformation passives of `row` name.
const info::unitinf_t* rescue_substitute(const info::unitinf_t& row)
{
    for (const info::passiveinf_t& passive : info::passiveinf_equal_range(row.id)) {
        if (passive.kind != info::passive::transforms)
            continue;
        if (const info::unitinf_t* target = info::find_unitinf(passive.subject))
            return target;
    }
    return nullptr;
}

/// The row that a rescue-carrying enemy of `row` comes as. A substitute that may carry a rescue
/// itself is substituted in turn. Forms that lead back to one already passed are a fault of the
/// data: the chain stops at the last new one.
const info::unitinf_t& rescue_form(const info::unitinf_t& row)
{
    const info::unitinf_t* form = &row;
    std::vector<std::int32_t> passed{row.id};
    while (form->may_carry_rescue) {
        const info::unitinf_t* next = rescue_substitute(*form);
        if (!next)
            break;
        if (std::ranges::find(passed, next->id) != passed.end()) {
            debug_printf(u"btPassive: the rescue forms of unit %d lead back to unit %d", row.id,
                         next->id);
            break;
        }
        passed.push_back(next->id);
        form = next;
    }
    return *form;
}

/// The battle's seeds, turned by the low bytes of where the unit is made.
unit::seed_table_t seeds_at(const system_t& system, horizontal_t position)
{
    const std::uint32_t x = static_cast<std::uint32_t>(position.x) & 0xFF;
    const std::uint32_t z = static_cast<std::uint32_t>(position.z) & 0xFF;
    const std::array<std::uint32_t, 4> turns = {(x ^ z) & 31, x & 31, z & 31, (x + z) & 31};
    unit::seed_table_t table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = std::rotl(system.seeds.state[i], static_cast<int>(turns[i]));
    return table;
}

std::uint32_t enemy_flags(bool boss, bool marked)
{
    std::uint32_t flags = boss ? unit_flag::boss : unit_flag::enemy;
    if (marked)
        flags |= unit_flag::mutant | unit_flag::great_mutant;
    return flags;
}


/// The looks of the units that the enemy's passives call up, loaded before they are needed.
void preload_called_puppets(system_t& system, const unit_t& enemy)
{
    std::vector<std::int32_t> looks;
    for (const auto& [record, count] : enemy.collect_passives(info::passive::splits))
        for (const std::int32_t id : {record->subject, record->arg_a, record->arg_b})
            if (const info::unitinf_t* called = id != 0 ? info::find_unitinf(id) : nullptr)
                looks.push_back(called->look());
    if (looks.empty())
        return;
    const Interface::interface_t& facade = system.facade();
    facade.driver_a()->push(facade.preload(std::move(looks)));
}

} // namespace

std::int32_t enemy_level(const system_t& system, std::optional<std::int32_t> level, level_mode mode,
                         bool boss)
{
    const std::int32_t floor_level = system.floor_info.level;
    std::int64_t result = level.value_or(floor_level);
    if (mode == level_mode::with_difficulty)
        result += system.difficulty.level_offset(floor_level, boss);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(result, lowest_level, std::numeric_limits<std::int32_t>::max()));
}

made_enemy_t make_enemy(system_t& system, const info::unitinf_t& row,
                        const enemy_request_t& request)
{
    const info::unitinf_t* used = request.rescue ? &rescue_form(row) : &row;

    std::int64_t level = enemy_level(system, request.level, request.mode, request.boss);
    const bool marked = request.rescue || request.marked;
    if (marked)
        level += btconfig_int(config::entry::mutant_level_bonus, 0);
    level = std::clamp<std::int64_t>(level, lowest_level, std::numeric_limits<std::int32_t>::max());

    const unit::seed_table_t table = seeds_at(system, request.position);
    const unit::creation_t creation =
        unit::make_creation(system, *used, request.position, request.dir,
                            enemy_flags(request.boss, marked), &table);
    const enemy_ptr enemy =
        std::make_shared<enemy_unit_t>(creation, static_cast<std::int32_t>(level));
    system.units.insert(enemy);
    // Mend: a boss counts for the floor's victory from the start, as it does when a saved battle
    // comes back; otherwise a new floor's reserved win would not wait for its bosses while the
    // same floor restored from a save would.
    if (enemy->flags.is_boss())
        system.population.tracked.push_back(enemy);
    enemy->get_ai();
    // The units that stand in the way of routes are remembered by cell.
    if (used->scenery)
        system.floor_info.blocking_unit_cells.reset();
    preload_called_puppets(system, *enemy);

    made_enemy_t made{enemy, nullptr};
    if (request.no_actor)
        return made;
    made.actor = add_enemy_actor(system, *enemy, false);
    hold_back_actor(system, made.actor, enemy->serial(), request.actor_target);
    note_arrival_time(system, *enemy);
    return made;
}

enemy_ptr spawn_monster(system_t& system, const info::unitinf_t& row,
                        const monster_request_t& request)
{
    const enemy_request_t made{
        .position = request.cell,
        .dir = request.dir,
        .mode = request.difficulty ? level_mode::with_difficulty : level_mode::as_given,
        .level = request.level,
        .boss = request.third_side,
        .marked = request.marked,
        .no_actor = !request.with_actor,
        .actor_target = request.token};
    return make_enemy(system, row, made).enemy;
}

lower_ptr make_lower(system_t& system, const info::unitinf_t& row, horizontal_t position,
                     std::int32_t target, std::int32_t hiding, Interface::watch_t actor_target)
{
    if (row.is_item())
        return nullptr;
    const unit::creation_t creation = unit::make_creation(system, row, position);
    lower_ptr object;
    if (row.is_trap_like()) {
        const std::int32_t remain =
            row.trap == info::trap_kind::limited ? row.trap_uses : ltrap_t::unlimited;
        const auto trap = std::make_shared<ltrap_t>(
            creation, target != 0 ? target : row.trap_target, row.laid_hidden, remain);
        if (hiding != 0)
            trap->hidden = row.laid_hidden && hiding < 1;
        object = trap;
    } else {
        object = std::make_shared<lower_t>(creation);
    }
    system.lowers.insert(object);
    // The two zones are remembered by cell.
    if (row.id == zone_id::first || row.id == zone_id::second)
        system.floor_info.marker_object_cells.reset();

    const Interface::node_ptr actor = add_lower_actor(system, *object, false);
    hold_back_actor(system, actor, object->serial(), actor_target);
    return object;
}

void note_arrival_time(system_t& system, const unit_t& unit)
{
    const double length = system.facade().motion_length(unit.serial(), arrival_motion);
    if (!std::isfinite(length))
        return;
    double& longest = system.population.arrival_time;
    longest = std::isfinite(longest) ? std::max(longest, length) : length;
}

} // namespace pellmar::battle
