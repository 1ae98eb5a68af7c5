#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/condition_actions.h"
#include "battle/unit/advance_conditions.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/hug.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"

#include <limits>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

constexpr std::int32_t unlimited = std::numeric_limits<std::int32_t>::max();

class ConditionGivingTest : public ActionTest {
protected:
    static double turns_of(const unit_t& unit, std::int32_t id)
    {
        for (const data::condition_entry_t& entry : unit.conditions().entries())
            if (entry.id() == id)
                return entry.turns;
        return -1;
    }

    static const info::conditioninf_t& row_of(std::int32_t id)
    {
        return *info::find_conditioninf(id);
    }

    /// A condition row of type 4 that lands next to the user at `near`, farther off at `far`.
    static info::skillinf_t condition_row(std::int32_t id, float near, float far)
    {
        info::skillinf_t row = effect_row(action_type::condition);
        row.params[0] = id;
        row.params[1] = row.params[2] = row.params[3] = duration_from_table;
        row.params[4] = 0;
        row.reals[0] = near;
        row.reals[1] = far;
        row.hit_tested = true;
        return row;
    }
};

TEST_F(ConditionGivingTest, DurationsComeFromTheTableAndSaturate)
{
    const auto player = add_player({2, 2});
    struct case_t {
        std::int32_t condition;
        std::int32_t index;
        std::int32_t duration;
        std::int32_t bonus;
        bool to_player;
        double turns;
    };
    const case_t cases[] = {
        {condition_id::poison, 0, duration_from_table, 0, false, 3},
        {condition_id::poison, 1, duration_from_table, 0, false, 5},
        // Only two rows of durations: a larger index takes the last, a negative one the first.
        {condition_id::poison, 7, duration_from_table, 0, false, 5},
        {condition_id::poison, -3, duration_from_table, 0, false, 3},
        {condition_id::poison, 0, duration_from_table, 2, false, 5},
        // A bonus never takes a duration below 1.
        {condition_id::poison, 0, duration_from_table, -9, false, 1},
        // What never ends stays so, whatever is added to it.
        {condition_id::sleep, 0, duration_from_table, 5, false, unlimited},
        {condition_id::slow, 0, unlimited, 3, false, unlimited},
        // Slowness lasts twice as long on anyone but the player.
        {condition_id::slow, 0, duration_from_table, 0, false, 4},
        {condition_id::slow, 0, duration_from_table, 0, true, 2},
        // A fixed duration takes neither the bonus nor the change for the other side.
        {condition_id::paralysis, 0, duration_from_table, 2, false, 4},
        // The other side: one turn less; the giver's own side: two more.
        {condition_id::haste, 0, duration_from_table, 0, false, 1},
    };
    for (const case_t& c : cases) {
        const auto enemy = add_enemy({5, 2});
        const unit_ptr target = c.to_player ? unit_ptr(player) : unit_ptr(enemy);
        target->conditions_for_change().clear();
        const add_result_t result = add_condition_to_unit(*player, *target, row_of(c.condition),
                                                          c.index, c.duration, c.bonus);
        EXPECT_TRUE(result.added);
        EXPECT_EQ(turns_of(*target, c.condition), c.turns)
            << std::hex << c.condition << std::dec << " index " << c.index;
    }
    const auto enemy = add_enemy({6, 2});
    const auto other = add_enemy({6, 3});
    add_condition_to_unit(*other, *enemy, row_of(condition_id::haste), 0, duration_from_table, 0);
    EXPECT_EQ(turns_of(*enemy, condition_id::haste), 4);
}

TEST_F(ConditionGivingTest, AnOpenRangeIsDrawnUpToTheLargestDuration)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({5, 2});
    add_condition_to_unit(*player, *enemy, row_of(condition_id::sleep), 1, duration_from_table, 0);
    const double turns = turns_of(*enemy, condition_id::sleep);
    EXPECT_GE(turns, 2);
    EXPECT_LE(turns, unlimited);
}

TEST_F(ConditionGivingTest, ResistanceDecidesWithoutADrawWhenItIsCertain)
{
    const auto player = add_player({2, 2});
    use_t use(player, effect_row(action_type::greed));
    const auto action = make_action(use.args());
    auto& adder = dynamic_cast<base_add_condition_t&>(*action);
    const xorshift32_t before = data::dungeon_stream(data::stream::rule_others);
    for (const std::int32_t row : {row_id::immune, row_id::resistant}) {
        act::actor_state_t& target = use.target(add_enemy({4, 4}, row));
        EXPECT_FALSE(resist_condition(adder, target, row_of(condition_id::poison), false));
    }
    EXPECT_EQ(data::dungeon_stream(data::stream::rule_others), before);
    act::actor_state_t& plain = use.target(add_enemy({5, 4}));
    EXPECT_TRUE(resist_condition(adder, plain, row_of(condition_id::poison), false));
}

TEST_F(ConditionGivingTest, AHoldIsNotGivenToOrByAUnitInAHold)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    const auto bystander = add_enemy({5, 5});
    use_t use(player, condition_row(condition_id::hold, 1, 1));
    const auto action = make_action(use.args());
    act::actor_state_t& target = use.target(enemy);
    EXPECT_TRUE(can_give_condition(*action, target, &row_of(condition_id::hold)));
    unit::hug_link(*bystander, *player);
    EXPECT_FALSE(can_give_condition(*action, target, &row_of(condition_id::hold)));
    EXPECT_FALSE(can_give_condition(*action, target, nullptr));
}

// A trap's skill is used with the player as its user: a hold it gives the player has no one to
// cling to, and runs down with its turns like any other condition.
TEST_F(ConditionGivingTest, AHoldGivenToTheUserItselfLinksNoHoldAndRunsOut)
{
    const auto player = add_player({2, 2});
    use_t use(player, condition_row(condition_id::hold, 1, 1));
    const auto action = make_action(use.args());
    act::actor_state_t& target = use.target(player);
    ASSERT_TRUE(give_condition(*action, nullptr, target, row_of(condition_id::hold), 0,
                               duration_from_table, 0, true)
                    .added);
    EXPECT_EQ(player->hug, nullptr);
    EXPECT_FALSE(player->is_in_hold());
    EXPECT_EQ(unit::hug_partner(*player), nullptr);

    for (int turn = 0; turn < 12 && player->has_condition(condition_id::hold); ++turn)
        player->advance_conditions();
    EXPECT_FALSE(player->has_condition(condition_id::hold));
    EXPECT_TRUE(can_act_unheld(*player));
}

TEST_F(ConditionGivingTest, AConditionMissingFromTheTableIsAMiss)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    use_t use(player, condition_row(condition::missing, 1, 1));
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{false});
    EXPECT_EQ(use.subject(*enemy).hits, 0);
    EXPECT_TRUE(enemy->conditions().empty());
}

TEST_F(ConditionGivingTest, TheNearRateServesNeighboursAndTheFarRateTheRest)
{
    const auto player = add_player({2, 2});
    const auto diagonal = add_enemy({3, 3});
    const auto away = add_enemy({4, 2});
    use_t use(player, condition_row(condition_id::poison, 1, 0));
    use.target(diagonal);
    use.target(away);
    EXPECT_EQ(use.run(), (std::vector<bool>{true, false}));
    EXPECT_TRUE(diagonal->has_condition(condition_id::poison));
    EXPECT_FALSE(away->has_condition(condition_id::poison));
    EXPECT_TRUE(use.targets[0]->affected);
    EXPECT_TRUE(use.targets[0]->changed);

    // Without a far rate the near one serves everyone; without either, only resistance decides;
    // a neighbour without a near rate is missed.
    const float none = std::numeric_limits<float>::quiet_NaN();
    struct case_t {
        float near, far;
        std::vector<bool> landed;
    };
    for (const case_t& c : {case_t{1, none, {true, true}}, case_t{none, none, {true, true}},
                            case_t{none, 1, {false, true}}}) {
        SCOPED_TRACE(::testing::Message() << c.near << " " << c.far);
        const auto next = add_enemy({3, 1});
        const auto far = add_enemy({5, 5});
        use_t again(player, condition_row(condition_id::poison, c.near, c.far));
        again.target(next);
        again.target(far);
        EXPECT_EQ(again.run(), c.landed);
    }
}

TEST_F(ConditionGivingTest, TheHitTestRollsOnceAndTheEffectAgrees)
{
    const auto player = add_player({2, 2});
    use_t use(player, condition_row(condition_id::poison, 0.5f, 0.5f));
    use.action = make_action(use.args());
    auto& tested = dynamic_cast<has_is_hit_t&>(*use.action);
    std::vector<bool> verdicts;
    for (int i = 0; i < 8; ++i) {
        act::actor_state_t& target = use.target(add_enemy({3 + i % 4, 3 + i / 4}));
        const bool hit = tested.is_hit(target);
        const xorshift32_t drawn = data::dungeon_stream(data::stream::rule_others);
        EXPECT_EQ(tested.is_hit(target), hit);
        EXPECT_EQ(data::dungeon_stream(data::stream::rule_others), drawn);
        verdicts.push_back(hit);
    }
    EXPECT_EQ(use.run(), verdicts);
    for (std::size_t i = 0; i < verdicts.size(); ++i)
        EXPECT_EQ(use.targets[i]->unit->has_condition(condition_id::poison), verdicts[i]);
}

TEST_F(ConditionGivingTest, AReflectedConditionFallsOnTheUserWithOneLinePerTarget)
{
    const auto player = add_player({2, 2});
    const auto hardened = add_enemy({3, 2}, row_id::hardened);
    use_t use(player, condition_row(condition_id::poison, 1, 1));
    use.target(hardened);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    use.action->apply(use.subject(*hardened), *use.targets[0]);
    EXPECT_FALSE(hardened->has_condition(condition_id::poison));
    EXPECT_TRUE(player->has_condition(condition_id::poison));
    EXPECT_TRUE(use.subject(*hardened).mark0);
    const auto reflections = std::ranges::count_if(use.presentation.suborders, [](const auto& s) {
        return dynamic_cast<const act::show_log_t<3>*>(s.get()) != nullptr;
    });
    EXPECT_EQ(reflections, 1);
}

TEST_F(ConditionGivingTest, WearStopsAtTheLimitOfRefining)
{
    support::set_config(10, 1);
    const auto player = add_player({2, 2});
    data::item_list_t& bag = data::party_items_for_change();
    bag.add(data::item_t(*info::find_unitinf(row_id::sword)));
    bag.equip(0, row_id::hero);
    use_t use(player, effect_row(action_type::greed));
    const auto action = make_action(use.args());
    act::actor_state_t& target = use.target(player);
    const info::conditioninf_t rust{.id = condition_id::rust};
    EXPECT_TRUE(can_give_condition(*action, target, &rust));
    EXPECT_TRUE(give_condition(*action, nullptr, target, rust, 0, 0, 0, true).added);
    EXPECT_EQ(data::party_items()[0].refine, -1);
    EXPECT_FALSE(can_give_condition(*action, target, &rust));
    give_condition(*action, nullptr, target, rust, 0, 0, 0, true);
    EXPECT_EQ(data::party_items()[0].refine, -1);
}

TEST_F(ConditionGivingTest, ACureOfAllLeavesWhatCannotBeCured)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    enemy->conditions_for_change().add(row_of(condition_id::sleep), 3);
    enemy->conditions_for_change().add(row_of(condition_id::poison), 3);
    info::skillinf_t row = effect_row(action_type::refresh);
    row.params[0] = no_int_value;
    row.params[1] = row.params[2] = 0;
    use_t use(player, row);
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(enemy->collect_conditions(), std::vector<std::int32_t>{condition_id::poison});
    EXPECT_EQ(refresh_worth(*player, *enemy, row), worth::useless);
}

TEST_F(ConditionGivingTest, ACuredConditionIsToldAsEnded)
{
    add_log_texts(world, {{"36", "<unit> wakes up"}});
    const auto player = add_player({2, 2});
    const auto near = add_enemy({3, 2});
    const auto far = add_enemy({7, 5});
    info::skillinf_t row = effect_row(action_type::refresh);
    row.params[0] = condition_id::sleep;
    // A cure of its targets, and one of everyone on the other side.
    for (const std::int32_t everyone : {0, 1}) {
        for (const auto& unit : {near, far})
            unit->conditions_for_change().add(row_of(condition_id::sleep), 3);
        row.params[1] = 0;
        row.params[2] = everyone;
        use_t use(player, row);
        use.target(near);
        use.run();
        EXPECT_EQ(count_lines_ending(use.presentation, u"wakes up"), everyone ? 2 : 1)
            << "everyone " << everyone;
        EXPECT_FALSE(near->has_condition(condition_id::sleep));
    }
}

TEST_F(ConditionGivingTest, GreedGivesTheNextConditionWhenTheFirstDrawnIsRefused)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    info::skillinf_t row = effect_row(action_type::greed);
    row.params[0] = duration_from_table;
    row.params[1] = condition::empty;
    row.params[2] = condition::missing;
    row.params[3] = condition_id::poison;
    use_t use(player, row);
    use.target(enemy);
    const auto greedy = add_enemy({2, 3}, row_id::greedy);
    use.target(greedy);
    // Only the greedy take anything; whichever comes first, it is poison that they get.
    EXPECT_EQ(use.run(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(enemy->conditions().empty());
    EXPECT_EQ(greedy->collect_conditions(), std::vector<std::int32_t>{condition_id::poison});
    EXPECT_TRUE(use.targets[1]->changed);
}

TEST_F(ConditionGivingTest, BlindnessTurnsItsTargetAnyWayButTheOneItFaced)
{
    const auto player = add_player({2, 2});
    for (int i = 0; i < 16; ++i) {
        const auto enemy = add_enemy({1 + i % 8, 4 + i / 8});
        enemy->dir = static_cast<stratum::dir_t>(i % 8);
        use_t use(player, condition_row(condition_id::blindness, 1, 1));
        use.target(enemy);
        use.run();
        ASSERT_TRUE(enemy->has_condition(condition_id::blindness));
        EXPECT_NE(enemy->dir, static_cast<stratum::dir_t>(i % 8));
        EXPECT_EQ(use.subject(*enemy).dir, enemy->dir);
    }
}

TEST_F(ConditionGivingTest, ACureOfOneSideCuresEveryoneThereButScenery)
{
    const auto player = add_player({2, 2});
    const auto near = add_enemy({3, 2});
    const auto far = add_enemy({7, 5});
    const auto rock = add_enemy({5, 5}, row_id::rock);
    for (const auto& unit : {unit_ptr(player), unit_ptr(near), unit_ptr(far), unit_ptr(rock)})
        unit->conditions_for_change().add(row_of(condition_id::sleep), 3);
    info::skillinf_t row = effect_row(action_type::refresh);
    row.params[0] = condition_id::sleep;
    row.params[1] = 0;
    row.params[2] = 1;
    use_t use(player, row);
    use.target(near);
    EXPECT_EQ(use.run(), std::vector<bool>{false});
    EXPECT_FALSE(near->has_condition(condition_id::sleep));
    EXPECT_FALSE(far->has_condition(condition_id::sleep));
    EXPECT_TRUE(rock->has_condition(condition_id::sleep));
    EXPECT_TRUE(player->has_condition(condition_id::sleep));
    EXPECT_EQ(use.targets.size(), 2u);
}

TEST_F(ConditionGivingTest, OnlyAPhysicalBlowOfTheSkillIsReflectedByAShell)
{
    const auto player = add_player({2, 2});
    const auto shell = add_enemy({3, 2}, row_id::shell);
    const auto hardened = add_enemy({2, 3}, row_id::hardened);
    use_t use(player, condition_row(condition_id::poison, 1, 1));
    use.action = make_action(use.args());
    EXPECT_EQ(reflect_state(*use.action, use.target(shell)), 0);
    EXPECT_EQ(reflect_state(*use.action, use.target(hardened)), 1);
    // Nothing reflects what is done to oneself.
    EXPECT_EQ(reflect_state(*use.action, use.user), 0);

    info::skillinf_t of_blow = use.row;
    of_blow.id = blow_skill;
    use_t blow(player, of_blow);
    blow.action = make_action(blow.args());
    EXPECT_EQ(reflect_state(*blow.action, blow.target(shell)), 2);
}

} // namespace
} // namespace pellmar::battle::logic::testing
