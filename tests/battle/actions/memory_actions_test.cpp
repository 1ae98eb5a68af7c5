#include "action_rig.h"

#include "battle/act/actor_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/memory_actions.h"
#include "battle/logic/ai_record.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"
#include "data/item/item.h"
#include "data/item/item_list.h"
#include "data/text/text_tables.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class MemoryTest : public ActionTest {
protected:
    MemoryTest()
    {
        binary_writer_t writer;
        writer.begin_object();
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        writer.put("108", "forgot items");
        writer.put("117", "forgot the floor");
        writer.put("118", "the map is gone");
        world.files.add(u"data\\btText.dat", writer.finish());
    }
    ~MemoryTest() override { data::party_items_for_change().items.clear(); }

    static info::skillinf_t item_row(std::int32_t low, std::int32_t high, float rate,
                                     std::int32_t shuffle_all = 0)
    {
        info::skillinf_t r = effect_row(action_type::forget_item);
        r.params[0] = low;
        r.params[1] = high;
        r.params[2] = shuffle_all;
        r.reals[0] = rate;
        return r;
    }

    /// `count` appraised swords in the bag.
    static void fill_bag(std::size_t count)
    {
        data::item_list_t& bag = data::party_items_for_change();
        bag.items.clear();
        for (std::size_t i = 0; i < count; ++i)
            bag.items.emplace_back(*info::find_unitinf(row_id::sword), data::appraisal::appraised);
    }

    static bool before(use_t& use)
    {
        use.action = make_action(use.args());
        return dynamic_cast<has_global_before_compute_t&>(*use.action).before_compute(use.targets);
    }

    template <class Suborder>
    static std::vector<const Suborder*> suborders(const act::action_t& presentation)
    {
        std::vector<const Suborder*> found;
        for (const auto& s : presentation.suborders)
            if (const auto* p = dynamic_cast<const Suborder*>(s.get()))
                found.push_back(p);
        return found;
    }
};

TEST_F(MemoryTest, AMapKnownOnlyForAWhileIsForgotten)
{
    const auto player = add_player({2, 2});
    marker_state_t& markers = system->general.markers;
    markers.by_skills = 0x41; // the map, and a kind that is no knowledge of the floor
    markers.timed = {{3, 0x02}};
    markers.refresh_mask();
    use_t use(player, effect_row(action_type::forget_map));
    EXPECT_TRUE(before(use));
    EXPECT_EQ(markers.by_skills, 0x40u);
    EXPECT_TRUE(markers.timed.empty());
    EXPECT_EQ(markers.combined, 0x40u);
    EXPECT_EQ(log_lines(use.presentation),
              (std::vector<std::u16string>{u"forgot the floor", u"the map is gone"}));
    // Nothing lies on the floor and nobody is scenery.
    const auto detect = suborders<act::update_detect_so>(use.presentation);
    ASSERT_EQ(detect.size(), 1u);
    EXPECT_EQ(detect[0]->mode, 0x40);

    markers.by_passives = 0x01;
    markers.refresh_mask();
    use_t again(player, effect_row(action_type::forget_map));
    before(again);
    EXPECT_EQ(log_lines(again.presentation), std::vector<std::u16string>{u"forgot the floor"});
}

TEST_F(MemoryTest, FoundTrapsHideAgainButTheOneThatFired)
{
    const auto player = add_player({2, 2});
    const auto fired = add_trap({2, 2}, row_id::portal);
    const auto found = add_trap({5, 4}, row_id::portal);
    const auto plain = add_trap({6, 4}, row_id::shelter);
    const_cast<info::unitinf_t&>(fired->row()).laid_hidden = true;
    use_t use(player, effect_row(action_type::forget_map));
    use.context.trigger_id = fired->serial();
    before(use);
    EXPECT_FALSE(fired->hidden);
    EXPECT_TRUE(found->hidden);
    EXPECT_FALSE(plain->hidden);
    const auto reset = suborders<act::reset_marker_t>(use.presentation);
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0]->units, (std::set<serial_t>{fired->serial(), found->serial(),
                                                   plain->serial()}));
    const auto ignitions = suborders<act::ignite_actor_t>(use.presentation);
    ASSERT_EQ(ignitions.size(), 1u);
    EXPECT_EQ(ignitions[0]->unit, found->serial());
    EXPECT_FALSE(ignitions[0]->on);
    const_cast<info::unitinf_t&>(fired->row()).laid_hidden = false;
}

TEST_F(MemoryTest, HalfOfTheAppraisalsGoWithoutACount)
{
    const auto enemy = add_enemy({2, 2});
    const auto player = add_player({3, 2});
    fill_bag(3);
    data::party_items_for_change().selected = 2;
    EXPECT_EQ(forget_item_usage_test(*enemy, *player, {}), worth::useful);
    EXPECT_EQ(forget_item_usage_test(*player, *enemy, {}), worth::useless);
    use_t use(enemy, item_row(-1, -1, 1.0f));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(data::party_items().selected, 0u) << "the bag's pick starts over";
    EXPECT_EQ(count_forgettable_items(data::party_items()), 1);
    EXPECT_EQ(log_lines(use.presentation), std::vector<std::u16string>{u"forgot items"});
}

TEST_F(MemoryTest, AScriptedUseForgetsOneAtLeast)
{
    const auto enemy = add_enemy({2, 2});
    const auto player = add_player({3, 2});
    fill_bag(4);
    const info::unitinf_t trap_row{.id = row_id::portal};
    use_t use(enemy, item_row(3, 3, 0.0f));
    use.context.scripted = &trap_row;
    use.target(player);
    use.run();
    EXPECT_EQ(count_forgettable_items(data::party_items()), 3);
}

TEST_F(MemoryTest, WornAndKnownItemsAreNeverForgotten)
{
    const auto enemy = add_enemy({2, 2});
    const auto player = add_player({3, 2});
    fill_bag(2);
    data::item_list_t& bag = data::party_items_for_change();
    bag.items[0].wearer = row_id::hero;
    bag.items[1].flags &= ~data::item_flag::appraised;
    use_t use(enemy, item_row(5, 5, 1.0f));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_TRUE(log_lines(use.presentation).empty());
    EXPECT_EQ(forget_item_usage_test(*enemy, *player, {}), worth::useless);
}

TEST_F(MemoryTest, AComputerDrivenUserTakesItsWarpValueIntoItsAction)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 3});
    enemy->get_ai().warped_player_value = 41;
    const info::skillinf_t row = effect_row(action_type::rev_log);
    EXPECT_EQ(act::make_user(*enemy, false, false, row).warp_arg, 41);
    EXPECT_EQ(act::make_user(*player, false, false, row).warp_arg, 0) << "the player has none";
}

TEST_F(MemoryTest, AnEnemyForgetsWhereItWasHeaded)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 3});
    enemy->get_ai().destination = 12;
    use_t use(player, effect_row(action_type::rev_log));
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(enemy->get_ai().destination, stratum::no_grid);
}

} // namespace
} // namespace pellmar::battle::logic::testing
