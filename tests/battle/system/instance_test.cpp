#include "battle/act/action.h"
#include "battle/scaled_rates.h"
#include "battle/state/distributer.h"
#include "battle/turn_warnings.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle_rig.h"
#include "data/config/entries.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "puppet/model_loading.h"
#include "support/corex/log_capture.h"
#include "support/script/script_rig.h"

#include <gmock/gmock.h>
#include <set>

namespace pellmar::battle::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr std::array<std::uint32_t, 4> some_seeds = {0x11111111, 0x22222222, 0x33333333,
                                                     0x44444444};

void set_seed_words(const std::array<std::uint32_t, 4>& words)
{
    for (std::uint32_t i = 0; i < 4; ++i)
        data::set_ivalue(data::ivalue::seed_0 + i, static_cast<std::int32_t>(words[i]));
}

using Seeds = BattleTest;

TEST_F(Seeds, ZeroWordsGiveTheFixedSeeds)
{
    set_seed_words({});
    data::set_ivalue(data::ivalue::floor_descriptor, 0);
    data::set_ivalue(data::ivalue::floor_id, 0);
    EXPECT_THAT(init_seeds().state, ElementsAre(123456789u, 362436069u, 521288629u, 0u));
}

TEST_F(Seeds, DrawnWordsGiveEachFloorOfADungeonItsOwnSeeds)
{
    data::btl_reset_game_data();
    std::set<std::array<std::uint32_t, 4>> seen;
    for (const std::int32_t floor : {1, 2, 3}) {
        data::set_ivalue(data::ivalue::floor_id, 1000 + floor);
        data::set_ivalue(data::ivalue::floor_descriptor, 0x00010000 | floor);
        EXPECT_TRUE(seen.insert(init_seeds().state).second) << "floor " << floor;
    }
    // A new draw lays the same floor out anew.
    const xorshift128_t before = init_seeds();
    data::btl_reset_game_data();
    EXPECT_NE(init_seeds(), before);
}

TEST_F(Seeds, AreTurnedByTheFloorAndTheIdExchangesWords)
{
    struct case_t {
        std::int32_t floor_id;
        std::optional<std::pair<int, int>> exchanged;
    };
    const case_t cases[] = {
        {14, std::nullopt}, {8, {{0, 1}}}, {9, {{0, 2}}}, {13, {{2, 3}}}, {-6, std::nullopt}};
    const std::int32_t descriptor = 0x00050003; // kind 5, floor 3
    for (const case_t& c : cases) {
        set_seed_words(some_seeds);
        data::set_ivalue(data::ivalue::floor_descriptor, descriptor);
        data::set_ivalue(data::ivalue::floor_id, c.floor_id);

        const std::uint32_t turns = ((5u ^ static_cast<std::uint32_t>(c.floor_id)) & 31u) + 3u;
        xorshift128_t expected(some_seeds);
        expected.discard(turns);
        if (c.exchanged)
            std::swap(expected.state[c.exchanged->first], expected.state[c.exchanged->second]);
        expected.discard(turns);
        EXPECT_EQ(init_seeds(), expected) << "floor id " << c.floor_id;
    }
}

TEST_F(Seeds, StreamsStartFromAWordOfTheSeeds)
{
    const xorshift128_t seeds(some_seeds);
    xorshift64_t placement(0xCBBF7A44u, some_seeds[0]);
    placement.discard(3);
    EXPECT_EQ(make_stream(seeds, 0, 3), placement);

    // The trap stream takes word 30 & 3, turned left by 30.
    xorshift64_t trap(0xCBBF7A44u, std::rotl(some_seeds[2], 30));
    trap.discard(13);
    EXPECT_EQ(battle_streams_t(seeds).trap, trap);
}

TEST_F(Seeds, OfABattleComeFromTheScriptIntegers)
{
    set_seed_words(some_seeds);
    const xorshift128_t expected = init_seeds();
    const system_t& system = start_battle();
    EXPECT_EQ(system.seeds, expected);
    EXPECT_EQ(system.streams.placement, make_stream(expected, 0, 3));
    EXPECT_EQ(data::get_ivalue(data::ivalue::boss_x), no_int_value);
    EXPECT_EQ(data::get_ivalue(data::ivalue::boss_direction), 4);
}

TEST_F(BattleTest, WithoutADifficultyRowTheBattleIsFoughtWithZeros)
{
    world.files.add_table<info::difficultyinf_t>(u"btDifficulty",
                                                 {{.id = 77, .experience_rate = 2}});
    info::reset_tables();
    const support::log_capture_t log;
    const system_t& system = start_battle();
    EXPECT_EQ(system.difficulty.experience_rate, 0.0f);
    EXPECT_FALSE(system.difficulty.reveals_floor);
    EXPECT_EQ(system.difficulty.level_offset(10, false), 0);
    EXPECT_TRUE(log.contains("btDifficulty")) << log.text();
    EXPECT_EQ(system.general.markers.combined, 0u);
}

TEST_F(BattleTest, ABattleNumbersItsPresentationAfreshAndForgetsTheStoredOne)
{
    act::action_counter = 500;
    data::StoredBattleState() = {1, 2, 3};
    system_t& system = start_battle();
    EXPECT_EQ(act::action_counter, 1u);
    EXPECT_TRUE(data::StoredBattleState().empty());

    // With nobody driving the battle, the skip input hurries it, and what it holds stays.
    system.progress.skip_handle = std::make_shared<int>(0);
    EXPECT_EQ(system.skip_speed(), 5.0);
    EXPECT_NE(system.progress.skip_handle, nullptr);
}

TEST_F(BattleTest, BodiesOfOneBattleShareOneLoadAcceleratorThatEndsWithIt)
{
    ASSERT_EQ(puppet::load_accelerator_storage_t::find(), nullptr);
    start_battle();
    const std::weak_ptr<puppet::load_accelerator_storage_t> held =
        puppet::load_accelerator_storage_t::find();
    EXPECT_FALSE(held.expired()) << "the battle holds one while it runs";
    end_battle();
    EXPECT_TRUE(held.expired());
    start_battle();
    EXPECT_NE(puppet::load_accelerator_storage_t::find(), nullptr) << "the next battle makes anew";
}

// The battle's scene plays the effects that its actions launch (in the second class) until they
// end, and holds them while its picture is frozen.
TEST_F(BattleTest, ItsSceneRunsTheEffectsThatItsActionsLaunch)
{
    system_t& scene = start_battle();
    const auto run = [&scene](int frames) {
        for (int i = 0; i < frames; ++i)
            scene.update(1.0 / 60);
    };
    EffectRequest request;
    request.effectId = 706; // a number over an actor, whose digits rise and fade
    {
        const SpawnClass2Scope battle_group(true);
        LaunchEffect(CreateEffect(request));
    }
    ASSERT_GT(live_effect_count(), 0);
    {
        const std::shared_ptr<void> frozen = scene.holder_3d().freeze();
        run(600);
        EXPECT_GT(live_effect_count(), 0);
    }
    run(600);
    EXPECT_EQ(live_effect_count(), 0);
}

TEST_F(BattleTest, ADifficultyThatRevealsTheFloorMarksEverythingFromTheStart)
{
    info::difficultyinf_t row{.id = 0, .experience_rate = 2};
    row.reveals_floor = true;
    world.files.add_table<info::difficultyinf_t>(u"btDifficulty", {row});
    info::reset_tables();
    const system_t& system = start_battle();
    EXPECT_EQ(system.difficulty.experience_rate, 2.0f);
    EXPECT_EQ(system.general.markers.by_difficulty, 0x7Fu);
    EXPECT_EQ(system.general.markers.combined, 0x7Fu);
}

TEST(Distributer, OneEntryIsNotShuffledAndAnEmptyTotalKeepsTheRange)
{
    race_distributer_t races{xorshift128_t(some_seeds)};
    races.entries = {{5.0, 77}};
    const xorshift64_t before = races.selection;
    races.prepare();
    EXPECT_EQ(races.selection, before);
    EXPECT_EQ(races.lower, 0.0);
    EXPECT_EQ(races.upper, 4.0);
    EXPECT_EQ(races.threshold, 0.1);

    races.entries.clear();
    races.lower = 3;
    races.upper = 9;
    races.prepare();
    EXPECT_EQ(races.lower, 3.0);
    EXPECT_EQ(races.upper, 9.0);
    EXPECT_EQ(races.threshold, 0.0);
}

TEST(Distributer, PutsTheLastOfTheHeaviestFirst)
{
    race_distributer_t races{xorshift128_t(some_seeds)};
    races.entries = {{1, 10}, {3, 11}, {2, 12}, {3, 13}, {1, 14}};
    race_distributer_t same = races;
    races.prepare();
    same.prepare();

    std::vector<std::int32_t> order;
    for (const auto& entry : races.entries)
        order.push_back(entry.value);
    EXPECT_THAT(order, UnorderedElementsAre(10, 11, 12, 13, 14));
    EXPECT_EQ(races.entries.front().weight, 3.0);
    EXPECT_EQ(races.upper, 9.0);
    // The same seeds mix them the same way.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(same.entries[i].value, order[i]);
}

class TurnWarnings : public BattleTest {
protected:
    void configure(std::initializer_list<std::int32_t> thresholds)
    {
        support::set_config(config::entry::miasma_levels, static_cast<double>(thresholds.size()));
        int level = 0;
        for (const std::int32_t threshold : thresholds) {
            support::set_config(54 + 3 * level, threshold);
            support::set_config(55 + 3 * level++, 0.25); // the haze of the level
        }
    }

    /// The levels that one check announces.
    std::vector<std::int32_t> check_at(std::int32_t steps, bool catch_up = false)
    {
        const std::int32_t before = system.warnings.level;
        const std::uint32_t last = system.warnings.last_threshold;
        system.turn.steps = steps;
        check_turn_warnings(system, catch_up);
        const bool announced =
            system.warnings.level != before || system.warnings.last_threshold != last;
        return announced ? std::vector<std::int32_t>{system.warnings.level}
                         : std::vector<std::int32_t>{};
    }

    system_t& system = start_battle();
};

TEST_F(TurnWarnings, AJumpAnnouncesOnlyTheHighestLevelReached)
{
    configure({10, 20, 30});
    EXPECT_THAT(check_at(25), ElementsAre(1));
    EXPECT_FALSE(system.warnings.at_last_level);
    EXPECT_THAT(check_at(26), ElementsAre());
    EXPECT_EQ(system.warnings.next_threshold, 30u);
    EXPECT_THAT(check_at(29), ElementsAre());
    EXPECT_THAT(check_at(30), ElementsAre(2));
    EXPECT_TRUE(system.warnings.at_last_level);
    EXPECT_THAT(check_at(31), ElementsAre());
    EXPECT_EQ(system.warnings.next_threshold, 0x7FFFFFFFu);
    EXPECT_THAT(check_at(500), ElementsAre());
    EXPECT_EQ(system.warnings.checked_steps, 500);
}

TEST_F(TurnWarnings, CountNoTurnInWhichTimeStood)
{
    configure({10, 20});
    system.turn.stopped = 12;
    EXPECT_THAT(check_at(21), ElementsAre());
    EXPECT_THAT(check_at(22), ElementsAre(0));
}

TEST_F(TurnWarnings, NeverComeWithoutLevelsOrBeforeABoss)
{
    EXPECT_THAT(check_at(1000), ElementsAre());
    EXPECT_EQ(system.warnings.next_threshold, 0x7FFFFFFFu);
    EXPECT_EQ(system.warnings.level, -1);

    configure({10});
    EXPECT_THAT(check_at(2000), ElementsAre());

    system.warnings = {};
    system.floor_info.descriptor.kind = info::floor_kind::antechamber;
    EXPECT_THAT(check_at(50), ElementsAre());
    EXPECT_EQ(system.warnings.checked_steps, 50);
    EXPECT_EQ(system.warnings.next_threshold, 0u);
}

TEST_F(BattleTest, RewardsGrowWhileABossStandsAndAsTheWarningsRise)
{
    world.files.add_table<info::difficultyinf_t>(u"btDifficulty", {{.id = 0, .dp_rate = 1.25f}});
    info::reset_tables();
    for (const int entry : {config::entry::dp_reward, config::entry::dp_reward_boss})
        support::set_config(entry, 10);
    support::set_config(config::entry::dp_tracked_factor, 2.0);
    support::set_config(56, 3.0); // the factor of the first warning level
    system_t& system = start_battle();
    const auto boss = std::make_shared<enemy_unit_t>(
        unit::make_creation(system, *info::find_unitinf(support::world::slime), {2, 2},
                            stratum::dir::south, unit_flag::boss),
        1);
    system.units.insert(boss);

    struct case_t {
        bool boss_stands;
        std::int32_t warning;
        std::int32_t plain, boss_reward, turn;
    };
    for (const case_t c : {case_t{false, -1, 13, 13, 1}, // 12.5 rounds up, 1.25 down
                           case_t{true, -1, 25, 13, 3},  // the boss's own reward is not raised
                           case_t{true, 0, 75, 38, 8}}) {
        system.population.tracked.clear();
        if (c.boss_stands)
            system.population.tracked.push_back(boss);
        system.warnings.level = c.warning;
        EXPECT_EQ(scaled_config_rate(system, config::entry::dp_reward), c.plain) << c.warning;
        EXPECT_EQ(scaled_config_rate(system, config::entry::dp_reward_boss), c.boss_reward);
        EXPECT_EQ(scaled_config_rate(system), c.turn);
    }
}

TEST_F(BattleTest, StageRankIsAskedOnceAndIsAtLeastOne)
{
    system_t& system = start_battle();
    support::script_rig_t scripts;
    scripts.run(
        "asked = 0 function BTL_GetStageRank(stage) asked = asked + 1 return stage - 5 end");
    system.floor_info.row = info::find_floorinf(floor_ids::first); // of stage 1
    EXPECT_EQ(stage_rank(system), 1);
    system.floor_info.stage_rank = 0;
    system.floor_info.row = nullptr;
    scripts.run("function BTL_GetStageRank(stage) asked = asked + 1 return 7 end");
    EXPECT_EQ(stage_rank(system), 7);
    EXPECT_EQ(stage_rank(system), 7);
    EXPECT_EQ(scripts.eval("asked"), "2");

    scripts.run("function BTL_GetStageRank() return 'high' end");
    system.floor_info.stage_rank = 0;
    EXPECT_EQ(stage_rank(system), 1);
}

} // namespace
} // namespace pellmar::battle::testing
