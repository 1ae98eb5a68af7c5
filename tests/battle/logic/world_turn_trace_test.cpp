// Whole battles of many world turns on a generated floor: what happened in each turn is written
// down, and two battles from one seed must write the same.

#include "../population/population_rig.h"
#include "logic_rig.h"

#include "battle/act/action.h"
#include "battle/act/state_change.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/world_turn.h"
#include "battle/population.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/config/entries.h"
#include "data/state/game_data.h"
#include "data/state/status.h"

#include <sstream>

namespace pellmar::battle::testing {
namespace {

/// How a battle of the trace is played.
struct trace_options_t {
    std::uint32_t seed = 1;
    std::int32_t turns = 200;
    std::int32_t companions = 3;
    /// Enemies sit every turn out and no reinforcements come: the AI's own moves stay out.
    bool resting_enemies = false;
};

/// What the minds did over a battle, counted turn by turn.
struct trace_events_t {
    std::int32_t woke = 0;          ///< Enemy turns spent hunting.
    std::int32_t corridor_steps = 0; ///< Enemy moves onto corridor cells.
    std::int32_t fleeing = 0;       ///< Moves of fleeing enemies away from the player.
    std::int32_t reinforcements = 0; ///< Enemies that came at the end of a turn.
    std::set<std::uint32_t> reinforced_rounds; ///< The rounds in which they came.
    std::int32_t rusted_turns = 0;   ///< Turns at whose end the player was still rusted.
    std::int32_t first_hunger = 0;  ///< The party's hunger after the first turn and the last.
    std::int32_t last_hunger = 0;
    std::int32_t skills = 0;        ///< Uses of skills by the units around the player.
    std::int32_t enemy_skills = 0;  ///< Of those, the enemies'.
    std::int32_t supports = 0;      ///< Of those, the companions'.
    std::int32_t follows = 0;       ///< Companion moves.
    std::int32_t unstacked = 0;     ///< Companions that left a cell shared with another unit.
};

class WorldTurnTrace : public PopulationTest {
protected:
    WorldTurnTrace() { give_skills(); }

    /// Enemies strike the cell ahead; companions strike too, and mend a hurt neighbour.
    void give_skills()
    {
        world.files.add(u"data\\btRange.dat", logic::testing::shared_range_document());
        info::skillinf_t blow = info::skillinf_t::built_in(info::action_type::attack);
        blow.id = blow_skill;
        blow.range_id = logic::testing::shape::front;
        blow.attack = {};
        blow.attack.physical = true;
        blow.affects_opponents = true;
        blow.basic_attack = true;
        world.files.add_table(u"btSkill", std::vector{blow});
        std::vector<info::masterinf_t> masters;
        const std::int32_t fighters[] = {support::world::slime, population_ids::hopper,
                                         population_ids::hopper_rescue, population_ids::crawler,
                                         population_ids::crawler_blue};
        for (const std::int32_t id : fighters)
            masters.push_back({.id = id, .entries = {{blow_skill, 0, 99, 100.0f}}});
        world.files.add_table(u"btMaster", masters);
        // Crawlers run from what they see while no boss of the floor lives; rust only shows.
        world.files.add_table<info::passiveinf_t>(
            u"btPassive", {{.owner_id = population_ids::hopper,
                            .kind = info::passive::transforms,
                            .subject = population_ids::hopper_rescue},
                           {.owner_id = population_ids::crawler, .kind = info::passive::flees},
                           {.owner_id = condition_id::rust, .kind = info::passive::condition_mark}});
        info::reset_tables();
    }

    static constexpr std::int32_t blow_skill = 0x10000101;

    /// One line for each turn: the counters, and every unit's place, facing and hit points.
    std::vector<std::string> play(const trace_options_t& options)
    {
        events = {};
        end_battle();
        data::reset_game_data();
        describe_floor(*info::find_floorinf(floor_ids::first));
        for (std::uint32_t i = 0; i < 4; ++i)
            data::set_ivalue(data::ivalue::seed_0 + i,
                             static_cast<std::int32_t>(options.seed * 0x9E3779B1u + i));
        // One enemy a room at most, reinforcements included.
        support::set_config(config::entry::spawn_limit_per_room, 1.0);
        system_t& system = start_on_floor();
        const player_ptr player = place_player(system);
        for (std::int32_t i = 0; i < options.companions; ++i)
            add_companion(system, *player);
        EXPECT_TRUE(add_initial_enemy(system, 0, std::nullopt));
        // A crawler, which runs from the player, somewhere on the floor.
        EXPECT_NE(btl_add_any_unit(system, population_ids::crawler, no_int_value, no_int_value,
                                   stratum::dir::south, 0, 0),
                  0u);
        floor = *system.floor_info.row;
        floor.reinforcement_interval = 10;
        floor.reinforcements = {0, 1};
        system.floor_info.row = &floor;
        system.population.reinforcements_enabled = !options.resting_enemies;

        // A condition of eight turns, which the player's turns run down.
        player->conditions_for_change().add(*info::find_conditioninf(condition_id::rust), 8.0);

        std::vector<std::string> trace;
        const logic::stay_record_t stay{};
        for (std::int32_t turn = 0; turn < options.turns && player->is_alive(); ++turn) {
            logic::end_player_turn(system);
            if (options.resting_enemies)
                rest_enemies(system);
            const std::map<serial_t, horizontal_t> before = positions(system);
            const std::uint32_t round = system.turn.round;
            const order_list_t orders =
                logic::unit_turn_step({}, *player, logic::stay_callback(*player, stay), 0, false);
            count_events(system, *player, before, orders, round);
            events.rusted_turns += player->has_condition(condition_id::rust) ? 1 : 0;
            events.last_hunger = data::party_hunger();
            if (turn == 0)
                events.first_hunger = events.last_hunger;
            trace.push_back(describe(system, orders.size()));
        }
        return trace;
    }

    static void add_companion(system_t& system, const player_unit_t& player)
    {
        const horizontal_t at = player.position();
        auto companion = std::make_shared<valet_unit_t>(
            unit::make_creation(system, *info::find_unitinf(support::world::slime), at,
                                stratum::dir::south, unit_flag::companion),
            follow_key_t{}, 0);
        system.units.insert(companion);
        system.companions.register_unit(companion);
    }

    static void rest_enemies(system_t& system)
    {
        for (const unit_ptr& unit : system.units.all()) {
            if (auto* enemy = unit->as<enemy_unit_t>())
                enemy->get_ai().sits_out = true;
        }
    }

    static std::map<serial_t, horizontal_t> positions(const system_t& system)
    {
        std::map<serial_t, horizontal_t> out;
        for (const unit_ptr& unit : system.units.all())
            out.emplace(unit->serial(), unit->position());
        return out;
    }

    /// The player only stays, so every use of a skill in a turn is another unit's.
    void count_events(const system_t& system, const player_unit_t& player,
                      const std::map<serial_t, horizontal_t>& before, const order_list_t& orders,
                      std::uint32_t round)
    {
        const auto distance = [&](horizontal_t at) {
            const horizontal_t p = player.position();
            return (at.x - p.x) * (at.x - p.x) + (at.z - p.z) * (at.z - p.z);
        };
        for (const auto& order : orders) {
            if (dynamic_cast<const act::add_unit_actor_t*>(order.get())) {
                ++events.reinforcements;
                events.reinforced_rounds.insert(round);
            }
            const auto* action = dynamic_cast<const act::action_t*>(order.get());
            if (!action)
                continue;
            ++events.skills;
            const unit_ptr user = system.units.by_serial(action->user.id);
            if (user && user->as<enemy_unit_t>())
                ++events.enemy_skills;
            else if (user && user->is_companion())
                ++events.supports;
        }
        for (const unit_ptr& unit : system.units.all()) {
            const auto was = before.find(unit->serial());
            const bool moved = was != before.end() && was->second != unit->position();
            if (const auto* enemy = unit->as<enemy_unit_t>()) {
                const logic::ai_t& ai = enemy->get_ai();
                events.woke += ai.hunt_turns > 0 ? 1 : 0;
                if (moved && enemy->has_passive(info::passive::flees) &&
                    distance(unit->position()) > distance(was->second))
                    ++events.fleeing;
                if (moved && logic::is_corridor_cell(system, unit->position()))
                    ++events.corridor_steps;
            } else if (unit->is_companion() && moved) {
                ++events.follows;
                const bool shared = std::ranges::any_of(before, [&](const auto& other) {
                    return other.first != unit->serial() && other.second == was->second;
                });
                events.unstacked += shared ? 1 : 0;
            }
        }
    }

    static std::string describe(const system_t& system, std::size_t order_count)
    {
        std::ostringstream line;
        line << "round " << system.turn.round << " world " << system.turn.player << " orders "
             << order_count << " hunger " << data::party_hunger() << ':';
        for (const unit_ptr& unit : system.units.all()) {
            line << ' ' << unit->serial() << '@' << unit->position().x << ',' << unit->position().z
                 << '/' << unit->dir << '=' << unit->hp() << '#'
                 << unit->collect_conditions().size();
            if (const auto* npc = unit->as<npc_unit_t>()) {
                const logic::ai_t& ai = npc->get_ai();
                line << "[h" << ai.hunt_turns << " p" << ai.patrol_turns << " e"
                     << ai.escape_turns << " d" << ai.destination << ']';
            }
        }
        return line.str();
    }

    info::floorinf_t floor{};
    trace_events_t events;
};

TEST_F(WorldTurnTrace, RestingEnemiesLeaveTheSameTraceFromOneSeed)
{
    const trace_options_t options{.seed = 7, .turns = 60, .companions = 0, .resting_enemies = true};
    const std::vector<std::string> first = play(options);
    const std::vector<std::string> second = play(options);
    ASSERT_EQ(first.size(), 60u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first.front(), first.back()) << "the rounds go on, and the party grows hungry";
}

TEST_F(WorldTurnTrace, EnemiesStrikeAndCompanionsFightBesideThePlayerAlike)
{
    const trace_options_t options{.seed = 11};
    const std::vector<std::string> first = play(options);
    const trace_events_t seen = events;
    EXPECT_EQ(play(options), first);
    EXPECT_EQ(first.size(), 200u);
    EXPECT_GT(seen.enemy_skills, 0) << "enemies strike";
    EXPECT_GT(seen.supports, 0) << "companions fight beside the player";
}

TEST_F(WorldTurnTrace, TwoHundredTurnsFromOneSeedRepeat)
{
    const trace_options_t options{.seed = 11};
    const std::vector<std::string> first = play(options);
    const trace_events_t seen = events;
    const std::vector<std::string> second = play(options);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.size(), 200u);
    EXPECT_GT(seen.woke, 0) << "enemies wake and hunt";
    EXPECT_GT(seen.corridor_steps, 0) << "enemies cross corridors";
    EXPECT_GT(seen.follows, 0) << "companions follow";
    EXPECT_GT(seen.unstacked, 0) << "companions step off shared cells";
    const trace_options_t other{.seed = 12};
    EXPECT_NE(play(other), first) << "another seed, another battle";
}

TEST_F(WorldTurnTrace, EnemiesFleeReinforcementsComeAndConditionsRunOut)
{
    play({.seed = 11});
    EXPECT_GT(events.fleeing, 0) << "crawlers run from the player";
    EXPECT_GT(events.reinforcements, 0);
    EXPECT_EQ(events.rusted_turns, 8) << "the condition lasts its eight turns, and no more";
    EXPECT_LT(events.last_hunger, events.first_hunger) << "the party grows hungry";
    for (const std::uint32_t round : events.reinforced_rounds)
        EXPECT_EQ(round % 10, 0u) << round;
}

} // namespace
} // namespace pellmar::battle::testing
