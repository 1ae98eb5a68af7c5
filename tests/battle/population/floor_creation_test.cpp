// One new enemy or floor object: its level, its kind, its row and its place in the battle.

#include "battle/floor_creation.h"
#include "battle/interface/actor/actor_init.h"
#include "battle/setup_steps.h"
#include "battle/stratum/floor_model.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "data/config/entries.h"
#include "population_rig.h"
#include "support/corex/log_capture.h"

namespace pellmar::battle::testing {
namespace {

class FloorCreation : public PopulationTest {};

TEST_F(FloorCreation, LevelsTakeTheFirstOffsetWhoseThresholdIsReached)
{
    system_t& system = start_on_floor();
    system.floor_info.level = 12;
    // The first threshold that is at least 12 is 20, with +3.
    EXPECT_EQ(enemy_level(system, std::nullopt, level_mode::with_difficulty, false), 15);
    EXPECT_EQ(enemy_level(system, 4, level_mode::with_difficulty, false), 7);
    EXPECT_EQ(enemy_level(system, 4, level_mode::as_given, false), 4);
    EXPECT_EQ(enemy_level(system, std::nullopt, level_mode::with_difficulty, true), 19);
    system.floor_info.level = 30; // past every threshold
    EXPECT_EQ(enemy_level(system, std::nullopt, level_mode::with_difficulty, false), 30);
    EXPECT_EQ(enemy_level(system, std::numeric_limits<std::int32_t>::min() + 1,
                          level_mode::as_given, false),
              -2147483647);
}

TEST_F(FloorCreation, AnEnemyIsRegisteredWithItsFlagsAndLevel)
{
    system_t& system = start_on_floor();
    system.floor_info.level = 12;
    const info::unitinf_t& row = *info::find_unitinf(population_ids::crawler);
    const made_enemy_t made = make_enemy(system, row, {.position = {4, 5}, .dir = 2});
    ASSERT_NE(made.enemy, nullptr);
    EXPECT_NE(made.actor, nullptr);
    EXPECT_EQ(system.units.by_serial(made.enemy->serial()), made.enemy);
    EXPECT_EQ(made.enemy->serial() & 0xFF000000u, 0x20000000u);
    EXPECT_EQ(made.enemy->position(), (horizontal_t{4, 5}));
    EXPECT_EQ(made.enemy->dir, 2);
    EXPECT_EQ(made.enemy->flags.bits, unit_flag::enemy);
    EXPECT_EQ(made.enemy->level(), 15);

    const made_enemy_t boss =
        make_enemy(system, row, {.position = {6, 5}, .boss = true, .no_actor = true});
    ASSERT_NE(boss.enemy, nullptr);
    EXPECT_EQ(boss.actor, nullptr);
    EXPECT_EQ(boss.enemy->flags.bits, unit_flag::boss);
    EXPECT_EQ(boss.enemy->level(), 19);
    // Seeds follow the place where the unit is made.
    EXPECT_NE(made.enemy->seeds, boss.enemy->seeds);
}

TEST_F(FloorCreation, ABossMadeOnTheFloorIsWhatTheVictoryWaitsFor)
{
    system_t& system = start_on_floor();
    const info::unitinf_t& row = *info::find_unitinf(population_ids::crawler);
    ASSERT_NE(make_enemy(system, row, {.position = {4, 5}}).enemy, nullptr);
    EXPECT_FALSE(system.has_living_tracked_unit()) << "an ordinary enemy is not waited for";

    const enemy_ptr first = make_enemy(system, row, {.position = {6, 5}, .boss = true}).enemy;
    const enemy_ptr second = make_enemy(system, row, {.position = {8, 5}, .boss = true}).enemy;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(system.has_living_tracked_unit());
    second->set_hp(0.0);
    EXPECT_TRUE(system.has_living_tracked_unit()) << "the other boss still stands";
    first->set_hp(0.0);
    EXPECT_FALSE(system.has_living_tracked_unit());
}

TEST_F(FloorCreation, ARescueEnemyIsAMutantOfItsRescueFormAndHigherLevel)
{
    support::set_config(config::entry::mutant_level_bonus, 5);
    system_t& system = start_on_floor();
    system.floor_info.level = 12;
    const made_enemy_t made = make_enemy(system, *info::find_unitinf(population_ids::hopper),
                                         {.position = {4, 5}, .rescue = true});
    ASSERT_NE(made.enemy, nullptr);
    EXPECT_EQ(made.enemy->base_id(), population_ids::hopper_rescue);
    EXPECT_EQ(made.enemy->flags.bits,
              unit_flag::enemy | unit_flag::mutant | unit_flag::great_mutant);
    EXPECT_EQ(made.enemy->level(), 20);

    // A row that may not carry one keeps its own form.
    const made_enemy_t plain = make_enemy(system, *info::find_unitinf(population_ids::crawler),
                                          {.position = {6, 5}, .rescue = true});
    EXPECT_EQ(plain.enemy->base_id(), population_ids::crawler);
}

TEST_F(FloorCreation, ARescueFormThatCarriesARescueIsReplacedInTurnUntilTheChainLoops)
{
    using namespace population_ids;
    const struct {
        std::vector<std::pair<std::int32_t, std::int32_t>> forms; ///< Row and its rescue form.
        std::vector<std::int32_t> carriers;                       ///< Rows that may carry one.
        std::int32_t made;
        bool logged;
    } cases[] = {
        {{{hopper, hopper_rescue}, {hopper_rescue, crawler}},
         {hopper, hopper_rescue},
         crawler,
         false},
        {{{hopper, hopper_rescue}, {hopper_rescue, crawler}}, {hopper}, hopper_rescue, false},
        {{{hopper, hopper_rescue}, {hopper_rescue, hopper}},
         {hopper, hopper_rescue},
         hopper_rescue,
         true},
        {{{hopper, hopper}}, {hopper}, hopper, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        std::vector<info::unitinf_t> rows = {info::unit_rows().begin(), info::unit_rows().end()};
        for (info::unitinf_t& row : rows)
            row.may_carry_rescue =
                std::ranges::find(cases[i].carriers, row.id) != cases[i].carriers.end();
        std::vector<info::passiveinf_t> passives;
        for (const auto& [owner, form] : cases[i].forms)
            passives.push_back(
                {.owner_id = owner, .kind = info::passive::transforms, .subject = form});
        world.files.add_table(u"btUnit", rows);
        world.files.add_table(u"btPassive", passives);
        info::reset_tables();

        system_t& system = start_battle();
        support::log_capture_t log;
        const made_enemy_t made =
            make_enemy(system, *info::find_unitinf(hopper), {.position = {4, 5}, .rescue = true});
        ASSERT_NE(made.enemy, nullptr);
        EXPECT_EQ(made.enemy->base_id(), cases[i].made);
        EXPECT_EQ(log.contains("rescue forms"), cases[i].logged) << log.text();
    }
}

TEST_F(FloorCreation, FloorObjectsByKind)
{
    system_t& system = start_on_floor();
    EXPECT_EQ(make_lower(system, *info::find_unitinf(support::world::bun), {4, 4}, 0, 0), nullptr);

    const auto needle = std::dynamic_pointer_cast<ltrap_t>(
        make_lower(system, *info::find_unitinf(population_ids::needle), {4, 4}, 0, 0));
    ASSERT_NE(needle, nullptr);
    EXPECT_EQ(needle->remain, 3);
    EXPECT_FALSE(needle->hidden);
    EXPECT_EQ(system.lowers.find(needle->serial()), needle);

    struct case_t {
        std::int32_t hiding;
        bool hidden;
    };
    for (const case_t c : {case_t{0, true}, case_t{-1, true}, case_t{1, false}}) {
        const auto pit = std::dynamic_pointer_cast<ltrap_t>(
            make_lower(system, *info::find_unitinf(population_ids::pit), {5, 4}, 0, c.hiding));
        ASSERT_NE(pit, nullptr);
        EXPECT_EQ(pit->hidden, c.hidden) << c.hiding;
        EXPECT_EQ(pit->remain, ltrap_t::unlimited);
    }

    const auto exit = std::dynamic_pointer_cast<ltrap_t>(
        make_lower(system, *info::find_unitinf(object_ids::exit), {6, 4}, 1003, 0));
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->target, 1003);
    const lower_ptr mark = make_lower(system, *info::find_unitinf(object_ids::mark), {7, 4}, 0, 0);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->as<ltrap_t>(), nullptr);
}

TEST_F(FloorCreation, ZonesAndSceneryRefreshTheCachedCells)
{
    system_t& system = start_on_floor();
    system.floor_info.marker_object_cells.emplace();
    system.floor_info.blocking_unit_cells.emplace();
    make_lower(system, *info::find_unitinf(object_ids::zone), {4, 4}, 0, 0);
    EXPECT_FALSE(system.floor_info.marker_object_cells.has_value());
    EXPECT_TRUE(system.floor_info.blocking_unit_cells.has_value());
    make_enemy(system, *info::find_unitinf(object_ids::rock), {.position = {6, 6}});
    EXPECT_FALSE(system.floor_info.blocking_unit_cells.has_value());
}

TEST_F(FloorCreation, ActorsTakeTheShadowOfTheFloorsField)
{
    system_t& system = start_on_floor();
    system.floor->field.field_value = 2.5;
    const made_enemy_t made = make_enemy(system, *info::find_unitinf(population_ids::crawler),
                                         {.position = {4, 5}, .no_actor = true});
    ASSERT_NE(made.enemy, nullptr);
    EXPECT_EQ(make_unit_actor_record(system, *made.enemy)->shadow_param, 2.5);
    const lower_ptr mark = make_lower(system, *info::find_unitinf(object_ids::mark), {7, 4}, 0, 0);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(make_object_actor_record(system, *mark)->shadow_param, 2.5);
}

} // namespace
} // namespace pellmar::battle::testing
