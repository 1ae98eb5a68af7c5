#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/level_actions.h"
#include "battle/logic/actions/oust_action.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/text/text_tables.h"

#include <limits>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class LevelAndOustTest : public ActionTest {
protected:
    static void put_on(unit_t& unit, std::int32_t condition)
    {
        unit.conditions_for_change().add(*info::find_conditioninf(condition), 5);
    }

    /// Puts a new sword into the bag, worn by `wearer` and cursed as asked; returns its index.
    static std::size_t wear_sword(std::int32_t wearer, bool cursed)
    {
        data::item_list_t& bag = data::party_items_for_change();
        data::item_t sword(*info::find_unitinf(row_id::sword));
        sword.wearer = wearer;
        sword.set_flag(data::item_flag::locked, cursed);
        bag.items.push_back(sword);
        return bag.size() - 1;
    }

    static bool cursed(std::size_t index)
    {
        return (data::party_items()[index].flags & data::item_flag::locked) != 0;
    }

    static info::skillinf_t curse_row(bool curses, float rate)
    {
        info::skillinf_t row = effect_row(action_type::curse);
        row.params[0] = curses ? 1 : 0;
        row.reals[0] = rate;
        row.hit_tested = true;
        return row;
    }
};

TEST_F(LevelAndOustTest, OustingTakesOnlyWhatCanPassToTheUser)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({2, 3});
    const auto enemy = add_enemy({3, 2});
    put_on(*enemy, condition_id::focus);
    put_on(*enemy, condition_id::attack_up);
    put_on(*enemy, condition_id::poison);
    put_on(*player, condition_id::focus);

    info::skillinf_t row = effect_row(action_type::oust);
    row.hit_tested = true;
    use_t use(companion, row);
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    // A companion cannot take what companions never bear.
    EXPECT_EQ(companion->collect_conditions(), std::vector<std::int32_t>{condition_id::focus});
    EXPECT_EQ(enemy->collect_conditions(),
              (std::vector<std::int32_t>{condition_id::poison, condition_id::attack_up}));
    EXPECT_TRUE(use.user.changed);
    EXPECT_TRUE(use.targets[0]->changed);

    // What is left can still pass to the player, who has focus already.
    use_t second(player, row);
    second.target(enemy);
    EXPECT_EQ(second.run(), std::vector<bool>{true});
    EXPECT_TRUE(player->has_condition(condition_id::attack_up));
    EXPECT_EQ(enemy->collect_conditions(), std::vector<std::int32_t>{condition_id::poison});

    // Nothing left to take: a miss, and the subject is marked as out of it.
    use_t third(player, row);
    third.target(enemy);
    EXPECT_EQ(third.run(), std::vector<bool>{false});
    EXPECT_EQ(third.subject(*enemy).hits, 1);
    EXPECT_EQ(oust_worth(*player, *enemy, row), worth::useless);
}

TEST_F(LevelAndOustTest, WhatIsOustedIsToldByTheSideOfTheOneWhoTakesIt)
{
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
        writer.put_array(std::to_string(condition_id::attack_up), std::vector<std::string>{"Might"});
    }
    {
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        writer.put("141", "taken from <unit> by a foe: <str>");
        writer.put("142", "taken from <unit> by the party: <str>");
    }
    world.files.add(u"data\\btText.dat", writer.finish());
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    info::skillinf_t row = effect_row(action_type::oust);
    row.hit_tested = true;
    const auto told = [&](const unit_ptr& user, const unit_ptr& target) {
        put_on(*target, condition_id::attack_up);
        use_t use(user, row);
        use.target(target);
        use.run();
        const std::vector<std::u16string> lines = log_lines(use.presentation);
        return lines.empty() ? std::u16string() : lines.front();
    };
    EXPECT_TRUE(told(player, enemy).find(u"by the party") != std::u16string::npos);
    const auto other = add_player({5, 5});
    EXPECT_TRUE(told(enemy, other).find(u"by a foe") != std::u16string::npos);
}

TEST_F(LevelAndOustTest, OustingOneselfChangesNothing)
{
    const auto player = add_player({2, 2});
    put_on(*player, condition_id::focus);
    use_t use(player, effect_row(action_type::oust));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(player->collect_conditions(), std::vector<std::int32_t>{condition_id::focus});
}

TEST_F(LevelAndOustTest, ARisingLevelRaisesHitPointsByTheWholeGain)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    enemy->set_hp(15);
    info::skillinf_t row = effect_row(action_type::level);
    row.params[0] = row.params[1] = row.params[2] = 1;
    row.hit_tested = true;
    use_t use(player, row);
    use.target(enemy);
    use.target(player);
    EXPECT_EQ(use.run(), (std::vector<bool>{true, false}));
    EXPECT_EQ(enemy->level(), 2);
    EXPECT_DOUBLE_EQ(enemy->hp(), 25);
    const auto shown = std::ranges::count_if(use.presentation.suborders, [](const auto& s) {
        return dynamic_cast<const act::show_levelup_t*>(s.get()) != nullptr;
    });
    EXPECT_EQ(shown, 1);
}

TEST_F(LevelAndOustTest, NoLevelFallsBelowOne)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    info::skillinf_t row = effect_row(action_type::level);
    row.params[0] = row.params[1] = row.params[2] = -3;
    use_t use(player, row);
    use.action = make_action(use.args());
    EXPECT_FALSE(dynamic_cast<has_is_hit_t&>(*use.action).is_hit(use.target(enemy)));
    // Not tested for a hit, it runs, but nothing changes and nothing is shown.
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(enemy->level(), 1);
    EXPECT_TRUE(use.presentation.suborders.empty());
}

TEST_F(LevelAndOustTest, TheWholeEquipmentOfTheTargetAloneIsCursed)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({2, 3});
    const auto enemy = add_enemy({3, 2});
    const std::size_t own = wear_sword(row_id::hero, false);
    const std::size_t other = wear_sword(row_id::slime, false);
    use_t use(enemy, curse_row(true, std::numeric_limits<float>::quiet_NaN()));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_TRUE(cursed(own));
    EXPECT_FALSE(cursed(other));
    EXPECT_EQ(curse_worth(*enemy, *player, use.row), worth::useless);
    EXPECT_EQ(curse_worth(*enemy, *companion, use.row), worth::useless);
}

TEST_F(LevelAndOustTest, AUserThatWearsNothingCursesWhatAnyoneWears)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    const std::size_t sword = wear_sword(row_id::slime, false);
    use_t use(enemy, curse_row(true, 1));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_TRUE(cursed(sword));
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);
}

TEST_F(LevelAndOustTest, WithNothingWornEveryoneIsSpared)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    use_t use(enemy, curse_row(true, 1));
    use.action = make_action(use.args());
    auto& curse = dynamic_cast<curse_t&>(*use.action);
    act::actor_state_t& target = use.target(player);
    EXPECT_EQ(curse.curse_spared(target), 1);
    // A rate that is no number curses whatever there is.
    use_t always(enemy, curse_row(true, std::numeric_limits<float>::quiet_NaN()));
    always.action = make_action(always.args());
    EXPECT_EQ(dynamic_cast<curse_t&>(*always.action).curse_spared(always.target(player)), 0);
    use_t never(enemy, curse_row(true, 0));
    wear_sword(row_id::hero, false);
    never.action = make_action(never.args());
    EXPECT_EQ(dynamic_cast<curse_t&>(*never.action).curse_spared(never.target(player)), 1);
}

TEST_F(LevelAndOustTest, UncursingOneselfIsToldOnceWhateverWasCursed)
{
    const auto player = add_player({2, 2});
    const std::size_t sword = wear_sword(row_id::hero, true);
    info::skillinf_t row = effect_row(action_type::decurse);
    row.params[0] = no_int_value;
    use_t use(player, row);
    use.run();
    EXPECT_FALSE(cursed(sword));
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);
    use_t again(player, row);
    again.run();
    EXPECT_EQ(log_lines(again.presentation).size(), 1u);
}

} // namespace
} // namespace pellmar::battle::logic::testing
