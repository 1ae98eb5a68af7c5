#include "kinds_rig.h"

#include "battle/unit/restore.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "data/state/party.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

#include <cfloat>

namespace pellmar::battle::unit::kinds_testing {
namespace {

class ValetUnitTest : public KindsTest {
protected:
    static double stored_hp(std::int32_t id) { return data::status().companions.at(id).hp; }
    static bool is_active(std::int32_t id) { return data::active_valet_set().contains(id); }
};

using UnfallingValetTest = UnfallingKindsTest;

TEST_F(ValetUnitTest, ACompanionComesWithWhatItHadAndFollowsTheParty)
{
    const std::int32_t generation = companion_generation();
    const valet_ptr fresh = add_companion(row_id::slime, {4, 2});
    EXPECT_EQ(companion_generation(), generation + 1);
    EXPECT_EQ(fresh->hp(), data::full_hp);
    EXPECT_EQ(fresh->capped_value(), fresh->max_hp());
    EXPECT_TRUE(is_active(row_id::slime));

    // One that had fallen comes back with 1 hit point.
    data::status_for_change().companions[row_id::pup].hp = 0.5;
    const valet_ptr weak = add_companion(row_id::pup, {4, 3}, {1}, 12);
    EXPECT_EQ(weak->hp(), 1.0);
    EXPECT_EQ(weak->summon_skill(), 12);
    EXPECT_EQ(data::status().companions.at(row_id::pup).summon_skill, 12);
}

TEST_F(ValetUnitTest, AMemberWalkingBesideTheLeaderIsAtThePartysLevel)
{
    data::player_record_for_change().set_level(5, data::player_max_level());
    data::exist_map_for_change().insert(row_id::pup);
    EXPECT_EQ(add_companion(row_id::pup, {4, 3})->level(), 5);
    // A creature that has no record yet starts at the first level.
    EXPECT_EQ(add_companion(row_id::slime, {4, 2})->level(), 1);
}

TEST_F(ValetUnitTest, AFallToNothingIsStillTold)
{
    const valet_ptr slime = add_companion(row_id::slime, {4, 2});
    const std::int32_t generation = companion_generation();
    slime->set_hp(12);
    slime->set_hp(8);
    EXPECT_EQ(companion_generation(), generation);

    EXPECT_FALSE(slime->set_hp(0.0));
    EXPECT_EQ(stored_hp(row_id::slime), DBL_MIN);
    EXPECT_EQ(slime->hp(), DBL_MIN);
    EXPECT_FALSE(slime->is_alive());
    EXPECT_EQ(companion_generation(), generation + 1);
    slime->set_companion_hp(5);
    EXPECT_EQ(companion_generation(), generation + 2);
}

TEST_F(UnfallingValetTest, ACompanionCannotFallEither)
{
    const valet_ptr slime = add_companion(row_id::slime, {4, 2});
    slime->set_hp(-5.0);
    EXPECT_EQ(data::status().companions.at(row_id::slime).hp, 1.0);
}

TEST_F(ValetUnitTest, OneThatFellStaysBehindAndIsWholeNextTime)
{
    const valet_ptr slime = add_companion(row_id::slime, {4, 2});
    slime->conditions_for_change().add(*info::find_conditioninf(condition_id::mutant), 3);
    slime->set_hp(0.0);
    slime->refresh_state();
    EXPECT_EQ(slime->hp(), 0.0);
    EXPECT_FALSE(is_active(row_id::slime));
    EXPECT_EQ(stored_hp(row_id::slime), data::full_hp);
    EXPECT_FALSE(slime->has_condition(condition_id::mutant));

    // One that is still standing keeps following when its unit goes.
    valet_ptr pup = add_companion(row_id::pup, {4, 3}, {1});
    pup->set_hp(7);
    system->units.erase(pup->serial());
    const std::int32_t generation = companion_generation();
    const std::weak_ptr<valet_unit_t> gone = pup;
    pup.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(companion_generation(), generation + 1);
    EXPECT_TRUE(is_active(row_id::pup));
    EXPECT_EQ(stored_hp(row_id::pup), 7);
}

TEST_F(ValetUnitTest, ItsLevelIsInTheCompanionTable)
{
    const valet_ptr slime = add_companion(row_id::slime, {4, 2});
    EXPECT_EQ(slime->add_exp(0).kind, info::level_change::none);
    EXPECT_EQ(slime->add_exp(65).kind, info::level_change::new_best);
    EXPECT_EQ(slime->level(), 4);
    EXPECT_EQ(data::best_experience(row_id::slime), data::find_valet(row_id::slime)->state.exp);

    // A lower level fits the experience to its band.
    EXPECT_EQ(slime->set_level(2).kind, info::level_change::fell);
    EXPECT_EQ(data::find_valet(row_id::slime)->state.exp, 10);
    EXPECT_EQ(slime->highest_level(), 4);

    // Without a record there is nothing to change.
    const valet_ptr pup = add_companion(row_id::pup, {4, 3}, {1});
    EXPECT_EQ(pup->level(), 1);
    EXPECT_EQ(pup->highest_level(), 1);
    EXPECT_EQ(pup->set_level(3).kind, info::level_change::none);
    EXPECT_EQ(pup->add_exp(100).kind, info::level_change::none);
    pup->normalize_exp(true);
    EXPECT_EQ(data::find_valet(row_id::pup), nullptr);
}

TEST_F(ValetUnitTest, ItKeepsThePassivesOfTheSkillsOfItsHighestLevel)
{
    const valet_ptr slime = add_companion(row_id::slime, {4, 2});
    EXPECT_FALSE(slime->has_passive(info::passive::detection)) << "not learned at level 1";
    slime->add_exp(65);
    ASSERT_EQ(slime->level(), 4);
    EXPECT_TRUE(slime->has_passive(info::passive::detection));

    slime->set_level(2);
    ASSERT_EQ(slime->highest_level(), 4);
    slime->drop_caches(); // as a change of form or of the game data does
    EXPECT_TRUE(slime->has_passive(info::passive::detection))
        << "a level lost does not take away what its highest level taught";
}

TEST_F(ValetUnitTest, ReadingConditionsMakesNoRecord)
{
    const valet_ptr pup = add_companion(row_id::pup, {4, 3});
    data::status_for_change().companions.erase(row_id::pup);
    EXPECT_TRUE(pup->conditions().empty());
    EXPECT_EQ(pup->hp(), 0.0);
    EXPECT_FALSE(data::status().companions.contains(row_id::pup));
    pup->conditions_for_change();
    EXPECT_TRUE(data::status().companions.contains(row_id::pup));
}

TEST_F(ValetUnitTest, ATransformedCompanionComesTransformed)
{
    data::status_for_change().companions[row_id::slime].conditions.add(
        *info::find_conditioninf(condition_id::mutant), 3);
    const valet_ptr slime = add_companion(row_id::slime, {4, 2});
    EXPECT_TRUE(slime->flags.has(unit_flag::companion_mutant));
    EXPECT_FALSE(slime->is_shrunk());
}

TEST_F(ValetUnitTest, ItIsRestoredWithItsPlaceInTheLine)
{
    const valet_ptr slime = add_companion(row_id::slime, {4, 2}, {3, true}, 0x22000099);
    binary_writer_t writer;
    writer.begin_object();
    slime->store(writer);
    const bytes_t bytes = writer.finish();

    const unit_ptr restored = restore_unit(tagged_value_t::parse(bytes), *system);
    ASSERT_NE(restored, nullptr);
    const auto* copy = restored->as<valet_unit_t>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->follow_key, (follow_key_t{3, true}));
    EXPECT_EQ(copy->summon_skill(), 0x22000099);
    EXPECT_EQ(copy->valet_id(), row_id::slime);
    EXPECT_EQ(copy->position(), slime->position());
    EXPECT_EQ(copy->hp(), slime->hp());
}

} // namespace
} // namespace pellmar::battle::unit::kinds_testing
