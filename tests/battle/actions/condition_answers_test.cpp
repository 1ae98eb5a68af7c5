#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/condition_actions.h"
#include "battle/unit/hug.h"
#include "data/info/tables.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class ConditionAnswersTest : public ActionTest {
protected:
    static info::skillinf_t condition_row(std::int32_t id)
    {
        info::skillinf_t row = effect_row(action_type::condition);
        row.params[0] = id;
        row.params[1] = row.params[2] = row.params[3] = duration_from_table;
        row.params[4] = 0;
        row.reals[0] = row.reals[1] = 1;
        row.hit_tested = true;
        return row;
    }

    static void put_on(unit_t& unit, std::int32_t condition)
    {
        unit.conditions_for_change().add(*info::find_conditioninf(condition), 5);
    }

    template <class Suborder>
    static std::ptrdiff_t count_of(const act::action_t& presentation)
    {
        return std::ranges::count_if(presentation.suborders, [](const auto& s) {
            return dynamic_cast<const Suborder*>(s.get()) != nullptr;
        });
    }
};

TEST_F(ConditionAnswersTest, AGrabberFacesWhomItHoldsAndGainsWhatItsPassivesGive)
{
    const auto clinger = add_enemy({2, 2}, row_id::clinger);
    const auto player = add_player({3, 2});
    use_t use(clinger, condition_row(condition_id::hold));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_TRUE(player->has_condition(condition_id::hold));
    EXPECT_EQ(unit::carried_unit(*player), unit_ptr(clinger));
    EXPECT_EQ(clinger->dir, stratum::dir::east);
    EXPECT_TRUE(use.user.holder_mark);
    EXPECT_EQ(count_of<act::begin_hug_so>(use.presentation), 1);

    const auto answer = make_hug_condition(use.args());
    dynamic_cast<has_global_after_compute_t&>(*answer).after_compute(
        use.targets, use_progress::target_reached);
    EXPECT_TRUE(clinger->has_condition(condition_id::focus));
    EXPECT_EQ(use.subject(*clinger).hits, 2);
    EXPECT_EQ(count_of<act::actor_condition_so>(use.presentation), 1);
}

TEST_F(ConditionAnswersTest, WhatAUserInflictsLandsOnlyWhereItMayBeGiven)
{
    const auto poisoner = add_enemy({2, 2}, row_id::poisoner);
    const auto player = add_player({3, 2});
    const auto immune = add_enemy({2, 3}, row_id::immune);
    use_t use(poisoner, effect_row(action_type::inflict));
    use.target(player);
    use.target(immune);
    EXPECT_EQ(use.run(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(player->has_condition(condition_id::poison));
    EXPECT_FALSE(immune->has_condition(condition_id::poison));
}

TEST_F(ConditionAnswersTest, AMarkedConditionIsAnswered)
{
    const auto player = add_player({2, 2});
    const auto vengeful = add_enemy({3, 2}, row_id::vengeful);
    const auto plain = add_enemy({2, 3});
    use_t use(player, condition_row(condition_id::poison));
    use.target(vengeful);
    use.target(plain);
    use.run();
    EXPECT_EQ(use.targets[0]->lowest_flagged_condition, condition_id::poison);
    EXPECT_EQ(use.targets[0]->flagged_condition_count, 1);
    const auto answer = make_bad_condition(use.args());
    dynamic_cast<has_global_after_compute_t&>(*answer).after_compute(
        use.targets, use_progress::target_reached);
    EXPECT_TRUE(vengeful->has_condition(condition_id::haste));
    EXPECT_FALSE(plain->has_condition(condition_id::haste));
}

TEST_F(ConditionAnswersTest, ConditionsAreCopiedByWhichSideTheTargetIsOn)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({3, 2});
    const auto enemy = add_enemy({2, 3});
    put_on(*player, condition_id::focus);
    put_on(*player, condition_id::attack_up);
    EXPECT_EQ(copy_worth(*player, *companion, effect_row(action_type::copy_conditions)),
              worth::useful);
    use_t use(player, effect_row(action_type::copy_conditions));
    use.target(companion);
    use.target(enemy);
    use.target(player);
    EXPECT_EQ(use.run(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(companion->collect_conditions(), std::vector<std::int32_t>{condition_id::focus});
    EXPECT_EQ(enemy->collect_conditions(), std::vector<std::int32_t>{condition_id::attack_up});
    EXPECT_EQ(copy_worth(*player, *companion, use.row), worth::useless);
}

TEST_F(ConditionAnswersTest, BadgesAreShownForTheTargetAndOnAskingForTheUser)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    info::skillinf_t row = effect_row(action_type::balloon);
    row.params[0] = 1;
    use_t use(player, row);
    use.target(enemy).changed = true;
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_FALSE(use.targets[0]->changed);
    ASSERT_EQ(count_of<act::actor_condition_so>(use.presentation), 2);
    const auto& first = dynamic_cast<const act::actor_condition_so&>(*use.presentation.suborders[0]);
    EXPECT_EQ(first.unit, enemy->serial());
}

TEST_F(ConditionAnswersTest, ALargeHolderKeepsItsPartnerOnItsNearestCell)
{
    add_player({1, 1});
    const auto giant = add_enemy({3, 2}, row_id::giant);
    const auto grabber = add_enemy({6, 3});
    unit::hug_link(*giant, *grabber);
    stratum::grid_rect_t from;
    pull_hold_partner(*giant, [&](const stratum::grid_rect_t& old, unit_t&) { from = old; });
    EXPECT_EQ(grabber->position(), (horizontal_t{4, 3}));
    EXPECT_EQ(from, stratum::grid_rect_t::square({6, 3}));
}

TEST_F(ConditionAnswersTest, APartnerIsShownGoingAlongWithTheHolderThatUsesTheSkill)
{
    add_player({1, 1});
    const auto giant = add_enemy({3, 2}, row_id::giant);
    const auto grabber = add_enemy({6, 3});
    unit::hug_link(*giant, *grabber);
    use_t use(giant, effect_row(action_type::dash));
    pull_hold_partner_for(use.presentation, *giant);
    const auto rider = use.presentation.user.riders.find(grabber->serial());
    ASSERT_NE(rider, use.presentation.user.riders.end());
    EXPECT_EQ(rider->second.area, stratum::grid_rect_t::square({6, 3}));
    EXPECT_EQ(rider->second.shown_area, grabber->area());
}

} // namespace
} // namespace pellmar::battle::logic::testing
