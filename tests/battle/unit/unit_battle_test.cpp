#include "unit_rig.h"

#include "battle/logic/ai_record.h"
#include "battle/logic/meddling.h"
#include "battle/logic/party_gauges.h"
#include "battle/logic/summons.h"
#include "battle/logic/unit_lists.h"
#include "battle/unit/complete_resist.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/state/status.h"

#include <gmock/gmock.h>

namespace pellmar::battle::unit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class CompanionTest : public UnitTest {
protected:
    valet_ptr join(horizontal_t at, std::int32_t summon_skill = 0)
    {
        auto companion = std::make_shared<valet_unit_t>(
            make_creation(*system, *info::find_unitinf(row_id::fighter), at, stratum::dir::south,
                          unit_flag::companion),
            follow_key_t{}, summon_skill);
        system->units.insert(companion);
        system->companions.register_unit(companion);
        return companion;
    }
};

TEST_F(CompanionTest, ASummonedCompanionAnswersForItsOwnSkill)
{
    const info::skillinf_t call{.id = 0x10000050};
    EXPECT_FALSE(logic::summon_query(*system, call).exists);
    const valet_ptr plain = join({2, 2});
    EXPECT_FALSE(logic::summon_query(*system, call).exists);

    const valet_ptr summoned = join({4, 4}, 0x10000050);
    const auto& summoned_row = rows.make({.kind = info::passive::summoned});
    summoned->conditions_for_change().insert({&summoned_row, info::find_conditioninf(condition_id::sleep), 1});
    ASSERT_TRUE(summoned->has_passive(info::passive::summoned));
    const logic::summon_query_t own = logic::summon_query(*system, call);
    EXPECT_TRUE(own.exists);
    EXPECT_TRUE(own.matched);
    const logic::summon_query_t other = logic::summon_query(*system, {.id = 0x10000051});
    EXPECT_TRUE(other.exists);
    EXPECT_FALSE(other.matched);
}

TEST_F(CompanionTest, AnyUnitOfTheFloorMayCountAsSummonedOrFleeting)
{
    const info::skillinf_t call{.id = 0x10000050};
    const auto stranger = enter(row_id::fighter, {6, 6}); // not a companion
    give(*stranger, {.kind = info::passive::summoned});
    const logic::summon_query_t query = logic::summon_query(*system, call);
    EXPECT_TRUE(query.exists);
    EXPECT_FALSE(query.matched) << "only a companion knows the skill that brought it";
    stranger->set_hp(0);
    EXPECT_FALSE(logic::summon_query(*system, call).exists) << "a fallen one counts no more";

    EXPECT_FALSE(logic::summon_blocked(*system));
    put_on(*enter(row_id::fighter, {8, 8}), condition_id::fleeting);
    EXPECT_TRUE(logic::summon_blocked(*system));
}

TEST_F(CompanionTest, FleetingAndFrenziedCompanionsAreFound)
{
    const valet_ptr first = join({2, 2});
    const valet_ptr second = join({4, 4});
    put_on(*enter(row_id::fighter, {6, 6}), condition_id::frenzy); // not a companion
    EXPECT_FALSE(logic::summon_blocked(*system));
    EXPECT_FALSE(logic::any_unit_with_conditions(*system));
    put_on(*second, condition_id::fleeting);
    put_on(*first, condition_id::frenzy);
    EXPECT_TRUE(logic::summon_blocked(*system));
    EXPECT_TRUE(logic::any_unit_with_conditions(*system));
}

TEST_F(CompanionTest, TheCellsOfConcealedUnitsOfEitherSideMakeAPath)
{
    const valet_ptr shown = join({2, 2});
    const valet_ptr hidden = join({5, 6});
    hidden->set_data_row(hidden->row(), false, true);
    const unit_ptr lurker = enter(row_id::fighter, {8, 3});
    lurker->set_data_row(lurker->row(), false, true);
    EXPECT_THAT(logic::concealed_unit_cells(*system),
                UnorderedElementsAre(stratum::grid_index({5, 6}), stratum::grid_index({8, 3})));
    EXPECT_EQ(logic::concealed_unit_cells(*system, true).size(), 3u);

    const auto context = logic::IS_MEDDLING_UNIT::meddle_on_path(logic::concealed_unit_cells(*system));
    EXPECT_TRUE(logic::IS_MEDDLING_UNIT::current().admits(hidden->area()));
    hidden->move_to({9, 9});
    EXPECT_FALSE(logic::IS_MEDDLING_UNIT::current().admits(hidden->area()));

    EXPECT_EQ(logic::collect_unit_centres(*system).size(), 2u);
}

TEST_F(CompanionTest, TheDeviltryMenuAsksForCompanionsAndDp)
{
    const auto user = enter(row_id::fighter, {1, 1}, unit_flag::player);
    const info::skillinf_t free_skill{.id = 0x10000060};
    EXPECT_TRUE(can_use_skill_now(*user, free_skill, true));
    EXPECT_FALSE(can_use_skill_now(*user, free_skill, false)); // nobody to use it on
    join({2, 2});
    EXPECT_TRUE(can_use_skill_now(*user, free_skill, false));

    const info::skillinf_t dear{.id = 0x10000060, .dp_cost = 5};
    logic::set_party_dp(4);
    ASSERT_LT(logic::party_dp(), 5);
    EXPECT_FALSE(can_use_skill_now(*user, dear, true));
}

TEST_F(UnitTest, ADisguiseIsDrawnFromTheRowsThatTheLurkingSpans)
{
    const auto unit = make(row_id::fighter);
    EXPECT_EQ(logic::pick_disguise(*unit).disguise_id, 0);
    EXPECT_EQ(logic::pick_disguise(*unit).stream, unit->seeds);

    give(*unit, {.kind = info::passive::lurks, .subject = row_id::fighter, .arg_a = row_id::bomb});
    const logic::lurk_record_t record = logic::pick_disguise(*unit);
    xorshift64_t stream = unit->seeds;
    stream.next();
    const std::int32_t candidates[] = {row_id::fighter, row_id::giant, row_id::rock, row_id::bomb};
    EXPECT_EQ(record.stream, stream);
    EXPECT_EQ(record.disguise_id, candidates[static_cast<std::uint32_t>(stream.state) % 4]);
}

TEST_F(UnitTest, AFamilySharesWhatItsRowsResistAltogether)
{
    const auto enemy = [&](std::int32_t row) {
        return std::make_shared<enemy_unit_t>(
            make_creation(*system, *info::find_unitinf(row), {3, 3}, stratum::dir::south,
                          unit_flag::enemy),
            1);
    };
    using group_t = npc_unit_t::complete_resist_passives_t;
    EXPECT_EQ(group_t::decade_of(200), std::nullopt);
    EXPECT_EQ(group_t::decade_of(300), std::nullopt);
    EXPECT_EQ(group_t::decade_of(119), 1);
    EXPECT_EQ(group_t::decade_of(399), 9);

    const auto a = enemy(row_id::family_a);
    const auto b = enemy(row_id::family_b);
    EXPECT_EQ(enemy(row_id::no_family)->complete_resist_passives(), nullptr);
    const auto group = a->complete_resist_passives();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(b->complete_resist_passives(), group);

    const complete_resists_t* of_a = group->get(row_id::family_a);
    ASSERT_NE(of_a, nullptr);
    EXPECT_EQ(of_a->conditions[0].size(), 1u);
    EXPECT_TRUE(of_a->conditions[1].empty());
    EXPECT_TRUE(of_a->elements[0].empty());
    const complete_resists_t* of_b = group->get(row_id::family_b);
    ASSERT_NE(of_b, nullptr);
    EXPECT_TRUE(of_b->elements[0].empty());
    EXPECT_EQ(of_b->elements[1].size(), 1u);
    EXPECT_EQ(of_b->elements[2].size(), 1u);
    EXPECT_EQ(group->get(row_id::family_a + 1), nullptr); // resists nothing
    EXPECT_EQ(group->get(row_id::no_family), nullptr);
    EXPECT_EQ(group->get(125), nullptr); // another family

    EXPECT_EQ(group.use_count(), 3); // the two units and the test
}

TEST_F(UnitTest, EveryEnemyIsRousedAndNobodyElse)
{
    const auto enemy = std::make_shared<enemy_unit_t>(
        make_creation(*system, *info::find_unitinf(row_id::fighter), {3, 3}, stratum::dir::south,
                      unit_flag::enemy),
        1);
    system->units.insert(enemy);
    enter(row_id::fighter, {5, 5});
    logic::mark_all_enemies(*system);
    EXPECT_TRUE(enemy->get_ai().roused);
}

} // namespace
} // namespace pellmar::battle::unit::testing
