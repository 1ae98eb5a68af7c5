#include "action_rig.h"

#include "battle/logic/actions/message_actions.h"
#include "battle/logic/actions/party_actions.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"
#include "data/item/item.h"
#include "data/state/dungeon.h"
#include "data/text/text_tables.h"
#include "support/corex/virtual_machine.h"

#include <limits>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class SmallActionsTest : public ActionTest {
protected:
    SmallActionsTest()
    {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
            writer.put(std::to_string(row_id::bun), "Bun");
            writer.put(std::to_string(row_id::potion), "Tonic");
            writer.put(std::to_string(row_id::sword), "Sword");
        }
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        writer.put("1", "Read <item>.");
        world.files.add(u"data\\btText.dat", writer.finish());
    }
    ~SmallActionsTest() override { clear_message_params(); }

    static std::u16string line_of(const act::action_t& presentation)
    {
        if (presentation.suborders.size() != 1)
            return u"?";
        const auto* line = dynamic_cast<const act::show_log_t<5>*>(presentation.suborders[0].get());
        return line ? std::u16string(line->text.begin(), line->text.end()) : u"?";
    }

    support::virtual_machine_t machine;
};

TEST_F(SmallActionsTest, ItemNamesWaitForTheirMessageButNotForever)
{
    const auto player = add_player({2, 2});
    const auto owner = static_cast<std::uint32_t>(player->base_id());
    push_message_param(owner, row_id::bun, data::item_t(*info::find_unitinf(row_id::bun)));
    push_message_param(
        owner, row_id::potion,
        data::item_t(*info::find_unitinf(row_id::potion), data::appraisal::appraised));
    machine.advance(31.0);

    info::skillinf_t row = effect_row(action_type::message);
    row.params[0] = 1;
    row.params[2] = 9; // No kind of line: the fifth is taken.
    const auto message_for = [&](std::int32_t item_id) {
        use_t use(player, row);
        use.context.item_id = item_id;
        use.run();
        return line_of(use.presentation);
    };
    // An old name is still used by the message that it was left for...
    EXPECT_NE(message_for(row_id::bun).find(u"Bun"), std::u16string::npos);
    // ...and the next message, for something else, forgets the other old one.
    EXPECT_EQ(message_for(row_id::firewood).find(u"Tonic"), std::u16string::npos);
    EXPECT_EQ(message_for(row_id::potion).find(u"Tonic"), std::u16string::npos);
}

TEST_F(SmallActionsTest, AnItemNamedInAMessageShowsHowFarItIsRefined)
{
    const auto player = add_player({2, 2});
    const auto owner = static_cast<std::uint32_t>(player->base_id());
    data::item_t sword(*info::find_unitinf(row_id::sword), data::appraisal::appraised);
    sword.refine = 3;
    push_message_param(owner, row_id::sword, sword);

    info::skillinf_t row = effect_row(action_type::message);
    row.params[0] = 1;
    row.params[2] = 5;
    use_t use(player, row);
    use.context.item_id = row_id::sword;
    use.run();
    const std::u16string line = line_of(use.presentation);
    EXPECT_NE(line.find(u"Sword+3"), std::u16string::npos) << std::string(line.begin(), line.end());
}

TEST_F(SmallActionsTest, AbsorbingHealsByEachTargetsLossAndTellsTheSumOnce)
{
    const auto player = add_player({2, 2});
    player->set_hp(5.0);
    const auto first = add_enemy({3, 2});
    const auto second = add_enemy({3, 3});
    info::skillinf_t row = effect_row(action_type::absorb);
    row.params[1] = no_int_value;
    row.reals[0] = 0.5f;
    use_t use(player, row);
    use.target(first).damage_taken = 7.0;
    use.target(second).damage_taken = 3.0;
    EXPECT_EQ(use.run(), (std::vector<bool>{true, true}));
    EXPECT_EQ(player->hp(), 9.0); // 3 and 1.
    EXPECT_EQ(use.presentation.absorbed, 4.0);
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);

    // Missed, and no damage: nothing to draw from.
    use_t missed(player, row);
    missed.target(first);
    EXPECT_EQ(missed.run(), std::vector<bool>{false});
}

TEST_F(SmallActionsTest, VitalBonusesMoveByWholeAmountsWithinTheirLimits)
{
    const auto player = add_player({2, 2});
    const auto companion = add_companion({2, 3});
    info::skillinf_t row = effect_row(action_type::append_vital);
    row.hit_tested = true;
    row.params[0] = no_int_value;

    const auto use_with = [&](float vital, std::int32_t limit, const unit_ptr& target) {
        row.reals[0] = vital;
        row.params[0] = limit;
        use_t use(player, row);
        use.target(target);
        return use.run();
    };
    EXPECT_EQ(use_with(0.4f, no_int_value, player), std::vector<bool>{true});
    EXPECT_EQ(data::dungeon_state().vital_bonus, 0.0);
    use_with(-3.75f, no_int_value, player);
    EXPECT_EQ(data::dungeon_state().vital_bonus, -3.75);
    EXPECT_EQ(use_with(5.0f, 7, companion), std::vector<bool>{false});
    EXPECT_EQ(data::dungeon_state().hunger_limit_bonus, 0);
    use_with(std::numeric_limits<float>::quiet_NaN(), 90000, player);
    use_with(std::numeric_limits<float>::quiet_NaN(), 90000, player);
    EXPECT_EQ(data::dungeon_state().hunger_limit_bonus, 99999);
    use_with(1e6f, no_int_value, player);
    EXPECT_EQ(data::dungeon_state().vital_bonus, 99999.0);
}

TEST_F(SmallActionsTest, FollowUpsQueueForThePlayerAndHandoversByPriority)
{
    const auto player = add_player({2, 2});
    const auto monster = add_enemy({3, 2});
    info::skillinf_t ensuite = effect_row(action_type::ensuite);
    ensuite.params[0] = blow_skill;
    use_t first(player, ensuite);
    first.run();
    use_t second(player, ensuite);
    second.run();
    use_t by_monster(monster, ensuite);
    by_monster.run();
    ensuite.params[0] = blow_skill + 1; // No such skill.
    use_t unknown(player, ensuite);
    unknown.run();
    const auto& queue = system->queues.follow_ups;
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_TRUE(queue[0].was_empty);
    EXPECT_FALSE(queue[1].was_empty);

    info::skillinf_t handover = effect_row(action_type::handover);
    handover.params[0] = blow_skill;
    for (const std::int32_t priority : {5, 3, 9, 3}) {
        handover.params[1] = priority;
        use_t use(monster, handover);
        use.run();
    }
    std::vector<std::int32_t> priorities;
    for (const handover_entry_t& entry : system->queues.handovers)
        priorities.push_back(entry.priority);
    EXPECT_EQ(priorities, (std::vector<std::int32_t>{3, 3, 5, 9}));
}

TEST_F(SmallActionsTest, AStepAfterATheftOnlyWhileNoBossStands)
{
    const auto monster = add_enemy({3, 2});
    const auto player = add_player({2, 2});
    use_t use(monster, effect_row(action_type::req_step));
    use.target(player).item_stolen = true;
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_TRUE(use.user.step_request);

    const auto boss = add_enemy({5, 5});
    boss->flags.bits = unit_flag::boss;
    system->population.tracked.push_back(boss);
    use_t guarded(monster, effect_row(action_type::req_step));
    guarded.target(player).money_taken = true;
    guarded.run();
    EXPECT_FALSE(guarded.user.step_request);

    system->turn.hunger_progress = 150;
    use_t reset(player, effect_row(action_type::reset_hunger));
    reset.run();
    EXPECT_EQ(system->turn.hunger_progress, 0);
    EXPECT_EQ(count_living_side_units(*monster, *system), 2);
    EXPECT_EQ(count_living_side_units(*player, *system), 1);
}

} // namespace
} // namespace pellmar::battle::logic::testing
