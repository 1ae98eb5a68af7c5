#include "unit_rig.h"

#include "battle/unit/passive_queries.h"
#include "data/config/bt_config.h"

#include <gmock/gmock.h>

namespace pellmar::battle::unit::testing {
namespace {

using ::testing::ElementsAre;

TEST_F(UnitTest, SeedsAreCutFromTheTableByTheSerial)
{
    const seed_table_t table{0x11111111u, 0x80000001u, 0x00000003u, 0x00000000u};
    // Serial 9: 9 / 7 = 1, so the high word is word 1 rotated by 1; the low word is word 1
    // rotated by 9.
    const xorshift64_t seeds = unit_seeds(9, table);
    EXPECT_EQ(seeds.state >> 32, 0x00000003u);
    EXPECT_EQ(seeds.state & 0xFFFFFFFFu, 0x00000300u | 0x00000100u);
    EXPECT_EQ(unit_seeds(0x2000000B, {0, 0, 0, 0}).state, 0x0139408DCBBF7A44u);
}

TEST_F(UnitTest, AUnitTakesItsSquareAndDirectionFromTheCreation)
{
    const auto giant = make(row_id::giant, {4, 5});
    EXPECT_EQ(giant->size(), 2);
    EXPECT_EQ(giant->area(), (stratum::grid_rect_t{4, 5, 6, 7}));
    EXPECT_EQ(giant->dir, stratum::dir::south);
    EXPECT_NE(make(row_id::fighter)->serial(), giant->serial());
    EXPECT_TRUE(giant->is_hostile());
    EXPECT_FALSE(giant->in_party());
}

TEST_F(UnitTest, StatisticsAddPassiveAndEquipmentBonusesToTheBlock)
{
    const auto unit = make(row_id::fighter);
    unit->levels.level = 3;
    EXPECT_THAT(unit->total_stats(), ElementsAre(40, 7, 4, 5));

    // Attack: 7 * 0.5 + 1 = 4.5 more, twice over; a statistic index past the four is ignored.
    give(*unit, {.kind = info::passive::stat_bonus, .subject = 1, .amount = 1, .rate = 0.5f});
    give(*unit, {.kind = info::passive::stat_bonus, .subject = 1, .amount = 1, .rate = 0.5f});
    give(*unit, {.kind = info::passive::stat_bonus, .subject = 4, .amount = 50});
    give(*unit, {.kind = info::passive::stat_bonus, .subject = -1, .amount = 50});
    unit->equipment_rate = 0.25;
    EXPECT_THAT(unit->total_stats(), ElementsAre(50, 16, 4, 5));

    // The block follows the level and the transformation bits.
    unit->levels.level = 1;
    EXPECT_THAT(unit->compute_stat_block(), ElementsAre(20, 5, 2, 3));
    unit->set_mutant_flag(unit_flag::mutant, true);
    EXPECT_NE(unit->compute_stat_block()[0], 20);
}

TEST_F(UnitTest, MaximumHitPointsAreAtLeastOne)
{
    const auto unit = make(row_id::fighter);
    give(*unit, {.kind = info::passive::stat_bonus, .subject = 0, .amount = -100});
    EXPECT_EQ(unit->max_hp(), 1);
}

TEST_F(UnitTest, HitPointQueriesTreatAFallenUnitAsHavingNone)
{
    const auto unit = make(row_id::fighter);
    unit->life = 0.5;
    EXPECT_FALSE(unit->is_alive());
    EXPECT_EQ(unit->clamp_to_hp(10), 0);
    EXPECT_EQ(unit->capped_value(), 0);
    EXPECT_TRUE(unit->is_in_pinch());

    unit->life = 4;
    EXPECT_TRUE(unit->is_in_pinch()); // 4 / 20 is the default ratio, 0.2
    unit->life = 5;
    EXPECT_FALSE(unit->is_in_pinch());
    EXPECT_EQ(unit->clamp_to_hp(3), 3);
    unit->life = 30;
    EXPECT_EQ(unit->capped_value(), 20);
}

TEST_F(UnitTest, APinchIsMeasuredAgainstAtLeastOneHitPoint)
{
    const auto unit = make(row_id::fighter);
    give(*unit, {.kind = info::passive::stat_bonus, .subject = 0, .amount = -19.5f});
    unit->life = 1;
    // Against a maximum of 0.5 the unit would be in no pinch at all; against 1 it is whole.
    EXPECT_FALSE(unit->is_in_pinch());
    support::set_config(config::entry::pinch_ratio, 1.0);
    EXPECT_TRUE(unit->is_in_pinch());
}

TEST_F(UnitTest, TheGeneralAccumulatorResetsOnAChangeOfSignAndYieldsWholePoints)
{
    const auto unit = make(row_id::fighter);
    const struct {
        std::int32_t start, amount, result;
    } cases[] = {{7, -3, -3}, {7, 2, 9}, {0, -3, -3}, {-5, -1, -6}, {-5, 4, 4}};
    for (const auto& c : cases) {
        unit->general = c.start;
        unit->add_general(c.amount);
        EXPECT_EQ(unit->general, c.result) << c.start << " " << c.amount;
    }

    unit->general = -25003;
    EXPECT_EQ(unit->take_general_points(), -2);
    EXPECT_EQ(unit->general, -5003);
    EXPECT_EQ(unit->take_general_points(), 0);
    EXPECT_EQ(unit->general, -5003);
}

TEST_F(UnitTest, APointSizeBelowOneFallsBackToTheDefault)
{
    const auto unit = make(row_id::fighter);
    for (const double size : {0.0, -4.0}) {
        support::set_config(config::entry::general_point_size, size);
        unit->general = 25000;
        EXPECT_EQ(unit->take_general_points(), 2) << size;
        EXPECT_EQ(unit->general, 5000);
    }
    support::set_config(config::entry::general_point_size, 100);
    unit->general = 250;
    EXPECT_EQ(unit->take_general_points(), 2);
    EXPECT_EQ(unit->general, 50);
}

TEST_F(UnitTest, TheAttackBandFollowsTheBestLevelAndThePassiveThatReplacesIt)
{
    const auto unit = make(row_id::fighter);
    const std::pair<std::int32_t, std::int32_t> bands[] = {
        {1, row_id::bite}, {2, row_id::bite}, {3, row_id::slam}, {5, row_id::missing_skill}};
    for (const auto& [level, skill] : bands) {
        unit->levels.best_level = level;
        unit->drop_caches();
        EXPECT_EQ(unit->attack_band().skill_id, skill) << level;
    }
    // A skill that the table lacks is aimed as a plain attack.
    EXPECT_EQ(unit->attack_band().row, nullptr);
    EXPECT_EQ(unit->attack_band().range_id, logic::range_id::adjacent);

    // Kept until the caches are dropped, or until a replacing passive comes or goes.
    unit->levels.best_level = 1;
    EXPECT_EQ(unit->attack_band().skill_id, row_id::missing_skill);
    give(*unit, {.kind = info::passive::basic_attack, .subject = 0});
    give(*unit, {.kind = info::passive::basic_attack, .subject = row_id::slam});
    EXPECT_EQ(unit->attack_band().skill_id, row_id::slam);
    EXPECT_EQ(unit->attack_band().range_id, 0x22000011);
}

TEST_F(UnitTest, TheBandIsMadeAnewWheneverTheReplacingPassiveComesOrGoes)
{
    const auto unit = make(row_id::fighter);
    unit->levels.best_level = 1;
    EXPECT_EQ(unit->attack_band().skill_id, row_id::bite);
    give(*unit, {.kind = info::passive::basic_attack, .subject = row_id::missing_skill});
    EXPECT_EQ(unit->attack_band().skill_id, row_id::missing_skill);

    // The best level rises while the passive is in force, and nothing drops the caches.
    unit->levels.best_level = 3;
    unit->own = {};
    EXPECT_EQ(unit->attack_band().skill_id, row_id::slam);
    give(*unit, {.kind = info::passive::basic_attack, .subject = row_id::bite});
    EXPECT_EQ(unit->attack_band().skill_id, row_id::bite);
}

TEST_F(UnitTest, TheBasicAttackIsAimedByTheBandsSkill)
{
    const auto unit = make(row_id::fighter);
    const auto& growth =
        give(*unit, {.kind = info::passive::range_growth, .subject = 1, .amount = 2});
    unit->levels.best_level = 1;
    basic_attack_t attack = unit->basic_attack();
    EXPECT_FALSE(attack.widen);
    EXPECT_EQ(attack.key.id, 0x22000010);
    EXPECT_EQ(attack.area_id, 7);
    EXPECT_TRUE(attack.key.growth.empty()); // bite's range does not grow

    unit->levels.best_level = 3;
    unit->drop_caches();
    attack = unit->basic_attack();
    EXPECT_TRUE(attack.widen);
    EXPECT_EQ(attack.key.growth, (data::passive_counts_t{{&growth, 1}}));

    unit->levels.best_level = 5;
    unit->drop_caches();
    attack = unit->basic_attack();
    EXPECT_TRUE(attack.widen);
    EXPECT_EQ(attack.key.id, logic::range_id::self);
    EXPECT_EQ(attack.area_id, 0);
}

TEST_F(UnitTest, ANewRowOrShrinkingDropsTheCachesAndTheSameDoesNothing)
{
    const auto unit = make(row_id::fighter);
    unit->levels.best_level = 1;
    EXPECT_EQ(unit->attack_band().skill_id, row_id::bite);
    unit->levels.best_level = 3; // not seen while the band is cached

    EXPECT_FALSE(unit->set_data_row(unit->row(), false, false));
    EXPECT_EQ(unit->attack_band().skill_id, row_id::bite);

    EXPECT_TRUE(unit->set_data_row(unit->row(), false, true));
    EXPECT_TRUE(unit->is_shrunk());
    EXPECT_EQ(unit->attack_band().skill_id, row_id::slam);

    EXPECT_TRUE(unit->set_data_row(*info::find_unitinf(row_id::giant), false, true));
    EXPECT_EQ(unit->info_id(), row_id::giant);
    EXPECT_EQ(unit->base_id(), row_id::fighter);
    EXPECT_EQ(unit->attack_band().skill_id, 0); // the giant has no master row
}

TEST_F(UnitTest, ANamelessUnitShowsItsFirstRowEvenWhenTransformed)
{
    const auto unit = make(row_id::fighter);
    unit->set_data_row(*info::find_unitinf(support::world::hero), false, false);
    EXPECT_EQ(std::u16string_view(unit->name()), u"Hero");
    unit->set_data_row(*info::find_unitinf(row_id::giant), false, false);
    EXPECT_TRUE(unit->name().empty());
    EXPECT_EQ(std::u16string_view(unit->display_name()), u"R(500)");
}

TEST_F(UnitTest, AConcealedUnitIsRevealedWhileAnyoneHoldsItsToken)
{
    const auto unit = make(row_id::fighter);
    unit->set_data_row(unit->row(), false, true);
    EXPECT_TRUE(unit->is_concealed());
    token_t first = unit->reveal_token();
    token_t second = unit->reveal_token();
    EXPECT_EQ(first, second);
    EXPECT_FALSE(unit->is_concealed());
    first.reset();
    EXPECT_FALSE(unit->is_concealed());
    second.reset();
    EXPECT_TRUE(unit->is_concealed());
}

TEST_F(UnitTest, AUnitSpeaksOnlyWhileItMay)
{
    const auto unit = make(row_id::fighter);
    EXPECT_EQ(unit->voices(voice_kind::hurt).size(), 1u);
    put_on(*unit, condition_id::silence);
    EXPECT_TRUE(unit->voices(voice_kind::hurt).empty());
    EXPECT_EQ(unit->voices(voice_kind::muffled).size(), 1u);
    EXPECT_TRUE(unit->voices(voice_kind::death).empty());

    unit->conditions_for_change().clear();
    unit->life = 0;
    EXPECT_EQ(unit->voices(voice_kind::death).size(), 1u);
    EXPECT_TRUE(unit->voices(voice_kind::muffled).empty());
    EXPECT_TRUE(unit->voices(voice_kind::hurt).empty());
    EXPECT_TRUE(make(row_id::trap)->voices(voice_kind::hurt).empty());
}

TEST_F(UnitTest, TheRestingMarkLapsesWhenTheUnitIsNoLongerSlow)
{
    const auto unit = make(row_id::fighter);
    unit->log->resting = 2;
    give(*unit, {.kind = info::passive::slow});
    EXPECT_EQ(unit->logic_mark(), 2);
    unit->own = {};
    EXPECT_EQ(unit->logic_mark(), 0);
    EXPECT_EQ(unit->log->resting, 0);
}

TEST_F(UnitTest, TheSeedStreamBeginsFourStepsOnAndIsKept)
{
    const auto unit = make(row_id::fighter);
    xorshift64_t expected = unit->seeds;
    expected.discard(4);
    EXPECT_EQ(unit->seed_stream(), expected);
    unit->seed_stream().next();
    EXPECT_NE(unit->seed_stream(), expected);
}

TEST_F(UnitTest, ConditionsAreCopiedUnlessBothTablesAreOne)
{
    const auto from = make(row_id::fighter);
    const auto to = make(row_id::fighter);
    put_on(*from, condition_id::sleep, 3);
    put_on(*from, condition_id::sleep, 2);
    put_on(*from, condition_id::paralysis, 1);
    to->copy_conditions_from(*from);
    EXPECT_THAT(to->collect_conditions(),
                ElementsAre(condition_id::paralysis, condition_id::sleep));
    EXPECT_EQ(to->conditions().entries()[0].turns, 3);
    to->copy_conditions_from(*to);
    EXPECT_EQ(to->conditions().entries().size(), 2u);
}

TEST_F(UnitTest, ConditionsAreCountedDownAndTakenOffByTheirRows)
{
    const auto unit = make(row_id::fighter);
    EXPECT_FALSE(unit->conditions_for_change().add(*info::find_conditioninf(without_rows), 3).changed);
    EXPECT_TRUE(unit->conditions().empty());

    // A turn less each time; it ends below -0.1, so a half turn left ends at the next tick.
    put_on(*unit, counted_down, 1.5);
    put_on(*unit, condition_id::sleep, 0);
    EXPECT_THAT(unit->collect_conditions(), ElementsAre(condition_id::sleep, counted_down));
    data::condition_change_t change = unit->conditions_for_change().tick(counted_down);
    EXPECT_FALSE(change.changed);
    for (const data::condition_entry_t& entry : unit->conditions().entries())
        EXPECT_EQ(entry.turns, entry.id() == counted_down ? 0.5 : 0.0);
    change = unit->conditions_for_change().tick(counted_down);
    EXPECT_TRUE(change.changed);
    EXPECT_THAT(change.ids_before, ElementsAre(condition_id::sleep, counted_down));
    EXPECT_THAT(unit->collect_conditions(), ElementsAre(condition_id::sleep));

    put_on(*unit, counted_down, 2);
    unit->conditions_for_change().remove_curable();
    EXPECT_EQ(unit->conditions().entries().size(), 2u); // the curable row is gone
    EXPECT_TRUE(unit->has_condition(counted_down));
    EXPECT_FALSE(unit->has_passive(info::passive::badge));
    EXPECT_TRUE(unit->conditions_for_change().remove(counted_down).changed);
    EXPECT_THAT(unit->collect_conditions(), ElementsAre(condition_id::sleep));
}

} // namespace
} // namespace pellmar::battle::unit::testing
