#include "battle/spawners.h"

#include "battle/floor_creation.h"
#include "battle/interface/interface.h"
#include "battle/logic/placement.h"
#include "battle/state/distributer.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "core/nodes/driver.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/valet/valets.h"

namespace pellmar::battle {
namespace {

// Reinforcements spread over the rooms more than the first enemies do.
constexpr double reinforcement_spread = 0.75;
// The first enemies keep this far from the player where the floor allows.
constexpr std::int32_t initial_radius = 6;

/// Runs the preload that a new floor asked for, once.
void preload_if_pending(system_t& system, const race_distributer_t& table)
{
    if (!system.population.preload_pending)
        return;
    system.population.preload_pending = false;
    preload_encounter_puppets(system, table);
}

struct spawn_plan_t {
    const info::unitinf_t* row = nullptr;
    horizontal_t position = horizontal_t::none();
    stratum::dir_t dir = stratum::dir::south;
    bool from_candidates = false;
};

/// Where an enemy of `row` goes: on the search round `position`, facing it, when there is room
/// there; else on a candidate, which the holder is filled with when empty.
std::optional<spawn_plan_t> plan_spawn(system_t& system, const info::unitinf_t& row,
                                       horizontal_t position, stratum::dir_t search_dir,
                                       candidate_holder_t& candidates, double spread)
{
    spawn_plan_t plan{.row = &row};
    if (position.has_value()) {
        const logic::placement_t rules = logic::placement_t::of(system, row);
        const logic::place_result_t found = logic::find_place_near(position, search_dir, rules);
        if (found.found) {
            plan.position = found.position;
            plan.dir = stratum::vector_to_dir(position - found.position);
            return plan;
        }
        if (!candidates)
            candidates = candidate_cells(system, {});
    } else if (!candidates) {
        candidates = candidate_cells(system, {.radius = initial_radius, .rooms_only = true});
    }
    plan.from_candidates = true;
    stratum::dir_t dir = stratum::dir::south;
    if (!choose_cell(system, placed_object_t::of(row), plan.position, dir, *candidates, spread))
        return std::nullopt;
    plan.dir = dir;
    return plan;
}

spawned_enemy_t create(system_t& system, const spawn_plan_t& plan, bool rescue, bool no_actor,
                       candidate_holder_t& candidates)
{
    const enemy_request_t request{
        .position = plan.position, .dir = plan.dir, .rescue = rescue, .no_actor = no_actor};
    const made_enemy_t made = make_enemy(system, *plan.row, request);
    if (made.enemy && plan.from_candidates && candidates)
        remove_candidate(*candidates, made.enemy->cell());
    return {made.enemy, made.actor};
}

/// The units that count towards the spawn limit: living enemies and mutants, but no scenery.
std::int32_t counted_enemies(const system_t& system)
{
    std::int32_t count = 0;
    for (const unit_ptr& unit : system.units.all()) {
        if (!unit->flags.has(unit_flag::mutant | unit_flag::enemy) || unit->row().scenery)
            continue;
        if (unit->is_alive())
            ++count;
    }
    return count;
}

} // namespace

bool spawn_limit_open(const system_t& system)
{
    const std::int32_t rooms = system.floor ? system.floor->room_count() : 0;
    const double per_room = btconfig_float(config::entry::spawn_limit_per_room, 0.0f);
    return counted_enemies(system) < round_half_even(per_room * rooms);
}

spawned_enemy_t spawn_initial_enemy(system_t& system, initial_population_t& population,
                                    horizontal_t position, candidate_holder_t& candidates,
                                    double spread)
{
    race_distributer_t& table = encounter_table(system);
    preload_if_pending(system, table);
    const picked_enemy_t picked = resolve_enemy_variant(pick_race(table));
    if (!picked.row)
        return {};
    const std::optional<spawn_plan_t> plan =
        plan_spawn(system, *picked.row, position, stratum::dir::south, candidates, spread);
    if (!plan)
        return {};
    const bool rescue = rescue_gate(system, population.rescue, *picked.row);
    return create(system, *plan, rescue, false, candidates);
}

spawned_enemy_t spawn_reinforcement(system_t& system, horizontal_t position, stratum::dir_t dir,
                                    bool override_limit, spawn_limit_t& limit, float rescue_chance,
                                    candidate_holder_t& candidates, double spread)
{
    race_distributer_t& table = encounter_table(system);
    preload_if_pending(system, table);
    if (!limit)
        limit = override_limit || spawn_limit_open(system);
    const picked_enemy_t picked = resolve_enemy_variant(*limit ? pick_race(table) : 0);
    if (!picked.row)
        return {};
    const std::optional<spawn_plan_t> plan =
        plan_spawn(system, *picked.row, position, dir, candidates, spread);
    if (!plan)
        return {};
    const bool rescue = chance_gate(rescue_chance);
    return create(system, *plan, rescue, true, candidates);
}

namespace {

std::vector<enemy_ptr> spawn_run(system_t& system, horizontal_t position, stratum::dir_t dir,
                                 std::int32_t count, bool override_limit, float rescue_chance,
                                 double spread)
{
    std::vector<enemy_ptr> arrived;
    candidate_holder_t candidates;
    spawn_limit_t limit;
    for (std::int32_t i = 0; i < count; ++i) {
        const spawned_enemy_t spawned = spawn_reinforcement(
            system, position, dir, override_limit, limit, rescue_chance, candidates, spread);
        if (spawned.enemy)
            arrived.push_back(spawned.enemy);
    }
    return arrived;
}

} // namespace

std::vector<enemy_ptr> call_reinforcements(system_t& system, horizontal_t position,
                                           stratum::dir_t dir, std::int32_t count,
                                           bool override_limit, float rescue_chance)
{
    return spawn_run(system, position, dir, count, override_limit, rescue_chance,
                     reinforcement_spread);
}

std::vector<enemy_ptr> spawn_near(system_t& system, horizontal_t position, stratum::dir_t dir,
                                  std::int32_t count, bool override_limit, double spread)
{
    return spawn_run(system, position, dir, count, override_limit, 0.0f, spread);
}

const info::unitinf_t* random_floor_kind(system_t& system)
{
    race_distributer_t& table = encounter_table(system);
    preload_if_pending(system, table);
    return pick_encounter(system).row;
}

void preload_encounter_puppets(system_t& system, const race_distributer_t& table)
{
    std::vector<std::int32_t> looks;
    for (const auto& entry : table.entries) {
        if (!(entry.weight > 0))
            continue;
        if (const info::unitinf_t* row = info::find_unitinf(entry.value))
            looks.push_back(row->look());
    }
    if (looks.empty())
        return;
    const Interface::interface_t& facade = system.facade();
    facade.driver_a()->push(facade.preload(std::move(looks)));
}

bool rescue_species_missing(const info::unitinf_t& row)
{
    return !data::active_valet_set().contains(row.id / 10 * 10);
}

bool rescue_condition(const system_t& /*system*/)
{
    return true;
}

bool rescue_target(const info::unitinf_t& row)
{
    return info::find_unitinf(row.id / 10 * 10) != nullptr;
}

} // namespace pellmar::battle
