#include "kinds_rig.h"

#include "battle/logic/keyed_streams.h"
#include "battle/logic/step_behaviour.h"

namespace pellmar::battle::unit::kinds_testing {
namespace {

using namespace pellmar::battle::logic;
namespace dir = stratum::dir;

class StepBehaviourTest : public KindsTest {
protected:
    void next_round() { ++system->turn.round; }
    void put_to_sleep(unit_t& unit) { unit.conditions_for_change().add(sleep(), 3); }
    static const info::conditioninf_t& sleep()
    {
        return *info::find_conditioninf(condition_id::sleep);
    }
};

TEST_F(StepBehaviourTest, ASideStepFiresOnceARoundAgainstANeighbourInTheRoom)
{
    const enemy_ptr dancer = add_enemy(row_id::dancer, {3, 1});
    const player_ptr player = add_player({4, 1});
    side_step_t step;
    EXPECT_TRUE(step.is_pending());
    step.prepare(*dancer);
    ASSERT_TRUE(step.is_enabled());

    EXPECT_EQ(step.update(*dancer, *player), player);
    EXPECT_TRUE(step.fired());
    // Asked again in the same round, it stands by what it decided, even about another.
    const enemy_ptr other = add_enemy(row_id::fighter, {3, 2});
    EXPECT_EQ(step.update(*dancer, *other), player);

    // A fresh target outlasts one reset; the next lets it go.
    step.reset();
    EXPECT_FALSE(step.fired());
    EXPECT_EQ(step.target(), player);
    step.reset();
    EXPECT_EQ(step.target(), nullptr);

    // Out of the room, nobody is stepped round.
    next_round();
    player->move_to({6, 1});
    EXPECT_EQ(step.update(*dancer, *player), nullptr);
}

TEST_F(StepBehaviourTest, TheChanceDecidesAndAFruitlessTryCostsNothing)
{
    const player_ptr player = add_player({5, 3});

    const enemy_ptr shy = add_enemy(row_id::shy, {4, 3});
    side_step_t never;
    never.prepare(*shy);
    EXPECT_EQ(never.update(*shy, *player), nullptr);

    // Not next to the player, and no companion next to it either: the draw is taken back.
    const enemy_ptr waverer = add_enemy(row_id::waverer, {3, 1});
    side_step_t step;
    step.prepare(*waverer);
    const xorshift64_t before = step_stream(waverer->serial());
    EXPECT_EQ(step.update(*waverer, *player), nullptr);
    EXPECT_EQ(step_stream(waverer->serial()), before);

    // A companion next to it is taken instead of the player.
    next_round();
    const valet_ptr companion = add_companion(row_id::slime, {4, 1});
    EXPECT_EQ(step.update(*waverer, *player), companion);
    EXPECT_NE(step_stream(waverer->serial()), before);
}

TEST_F(StepBehaviourTest, AUnitWithoutThePassiveNeverSteps)
{
    const enemy_ptr fighter = add_enemy(row_id::fighter, {3, 1});
    const player_ptr player = add_player({4, 1});
    side_step_t step;
    step.prepare(*fighter);
    EXPECT_FALSE(step.is_pending());
    EXPECT_FALSE(step.is_enabled());
    EXPECT_EQ(step.update(*fighter, *player), nullptr);
}

TEST_F(StepBehaviourTest, ABackStepGoesAwayFromTheOpponentWhenThereIsRoom)
{
    const enemy_ptr skipper = add_enemy(row_id::skipper, {4, 2});
    const valet_ptr slime = add_companion(row_id::slime, {4, 1});
    add_player({9, 1});
    EXPECT_EQ(back_direction(*slime, *skipper), dir::south);

    back_step_t step;
    step.prepare(*skipper);
    EXPECT_EQ(step.update(*skipper, *slime), slime);

    // With its back to a unit it stays.
    next_round();
    const enemy_ptr behind = add_enemy(row_id::fighter, {4, 3});
    EXPECT_EQ(step.update(*skipper, *slime), nullptr);
    behind->move_to({0, 0});

    // Nor does it bother with an opponent that sleeps, and asleep itself it does nothing.
    next_round();
    put_to_sleep(*slime);
    EXPECT_EQ(step.update(*skipper, *slime), nullptr);
    slime->conditions_for_change().remove(condition_id::sleep);
    next_round();
    put_to_sleep(*skipper);
    EXPECT_EQ(step.update(*skipper, *slime), nullptr);
}

TEST_F(StepBehaviourTest, ABackStepIsPointlessBesideAMemberWhoStrikesFromAfar)
{
    const enemy_ptr skipper = add_enemy(row_id::skipper, {4, 2});
    const valet_ptr slime = add_companion(row_id::slime, {4, 1});
    add_player({3, 2}); // Its attack reaches past its neighbours.
    back_step_t step;
    step.prepare(*skipper);
    EXPECT_EQ(step.update(*skipper, *slime), nullptr);
}

TEST_F(StepBehaviourTest, UnitsWithOneCentreHaveNoWayBack)
{
    const enemy_ptr a = add_enemy(row_id::skipper, {4, 2});
    const enemy_ptr b = add_enemy(row_id::fighter, {4, 2});
    EXPECT_EQ(back_direction(*a, *b), dir::none);
    const enemy_ptr giant = add_enemy(row_id::giant, {3, 1});
    const enemy_ptr west = add_enemy(row_id::fighter, {2, 2});
    EXPECT_EQ(back_direction(*west, *giant), dir::east);
}

} // namespace
} // namespace pellmar::battle::unit::kinds_testing
