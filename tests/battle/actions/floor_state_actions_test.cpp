#include "action_rig.h"

#include "battle/act/screen_suborders.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/floor_state_actions.h"
#include "corex/formats/binary_writer.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"

#include <limits>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

const std::pair<std::int32_t, const char*> state_texts[] = {
    {17, "<unit> is down to <num>"}, {101, "<unit> was sacrificed"},
    {147, "still alert"},           {148, "alert!"},
    {200, "lost for longer"},       {201, "<unit> lost the map"},
    {244, "still stopped"},         {245, "<unit> stopped time"},
    {262, "silence"},               {400, "an own line"},
};

class FloorStateTest : public ActionTest {
protected:
    FloorStateTest()
    {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
            writer.put(std::to_string(row_id::hero), "Hero");
            writer.put(std::to_string(row_id::fighter), "Ogre");
        }
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        for (const auto& [id, text] : state_texts)
            writer.put(std::to_string(id), text);
        world.files.add(u"data\\btText.dat", writer.finish());
    }
    ~FloorStateTest() override { data::set_ivalue(data::ivalue::sacrifice, 0); }

    static info::skillinf_t row(action_type type, std::int32_t turns, std::int32_t value = 0,
                                std::int32_t text = no_int_value, float real = 0.0f)
    {
        info::skillinf_t r = effect_row(type);
        r.params[0] = turns;
        r.params[1] = value;
        r.params[2] = text;
        r.reals[0] = real;
        return r;
    }

    /// Runs the action's step before the targets, and answers it.
    static bool before(use_t& use)
    {
        use.action = make_action(use.args());
        auto* global = dynamic_cast<has_global_before_compute_t*>(use.action.get());
        return global && global->before_compute(use.targets);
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

TEST_F(FloorStateTest, AnAlertIsProlongedNeverShortened)
{
    const auto enemy = add_enemy({2, 2});
    use_t first(enemy, row(action_type::alert, 5, 7, no_int_value, 2.0f));
    EXPECT_TRUE(before(first));
    EXPECT_EQ(log_lines(first.presentation), std::vector<std::u16string>{u"alert!"});
    use_t second(enemy, row(action_type::alert, 3, 9, no_int_value, 1.5f));
    EXPECT_TRUE(before(second));
    ASSERT_TRUE(system->general.alert);
    EXPECT_EQ(system->general.alert->turns, 5);
    EXPECT_EQ(system->general.alert->value, 9);
    EXPECT_FLOAT_EQ(system->general.alert->rate_bonus, 1.5f);
    EXPECT_EQ(log_lines(second.presentation), std::vector<std::u16string>{u"still alert"});
    const auto shown = suborders<act::show_alert_so>(second.presentation);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->on);
    use_t longer(enemy, row(action_type::alert, 8, 0, 400));
    before(longer);
    EXPECT_EQ(system->general.alert->turns, 8);
    EXPECT_EQ(log_lines(longer.presentation), std::vector<std::u16string>{u"an own line"});
}

TEST_F(FloorStateTest, EndingAStateNeedsOne)
{
    const auto player = add_player({2, 2});
    add_enemy({4, 4});
    use_t none(player, row(action_type::dealert, 0));
    EXPECT_FALSE(before(none));
    EXPECT_TRUE(none.presentation.suborders.empty());

    system->general.alert = alert_like_state_t{};
    use_t ends(player, row(action_type::dealert, 0));
    EXPECT_TRUE(before(ends));
    EXPECT_FALSE(system->general.alert);
    const auto shown = suborders<act::show_alert_so>(ends.presentation);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0]->on);

    // Without silence nothing ends, yet every unit shows its conditions anew.
    use_t quiet(player, row(action_type::deanacoustic, 0));
    EXPECT_FALSE(before(quiet));
    EXPECT_EQ(suborders<act::actor_condition_so>(quiet.presentation).size(), 2u);
}

TEST_F(FloorStateTest, AScriptedUseChangesTheFloorOnlyWhenItHits)
{
    const auto player = add_player({2, 2});
    const info::unitinf_t trap_row{.id = row_id::portal};
    use_t motions(player, row(action_type::anacoustic, 3));
    motions.context.scripted = &trap_row;
    motions.context.scripted_hits = false;
    EXPECT_FALSE(before(motions));
    EXPECT_FALSE(system->general.silence);
    EXPECT_EQ(suborders<act::actor_condition_so>(motions.presentation).size(), 1u);

    use_t hits(player, row(action_type::anacoustic, 3));
    hits.context.scripted = &trap_row;
    EXPECT_TRUE(before(hits));
    EXPECT_TRUE(system->general.silence);
    EXPECT_EQ(hits.presentation.user.voice_codes, std::vector<std::int32_t>{13});
}

TEST_F(FloorStateTest, TheAIRousesTheFloorAgainstThePartyNearby)
{
    const auto player = add_player({1, 1});
    const auto companion = add_companion({3, 3});
    const auto enemy = add_enemy({4, 3});
    const auto far = add_enemy({8, 5});
    const info::skillinf_t alert = row(action_type::alert, 3);
    EXPECT_EQ(action_worth(*enemy, *companion, alert), worth::useful);
    EXPECT_EQ(action_worth(*enemy, *far, alert), worth::useless);
    EXPECT_EQ(action_worth(*far, *companion, alert), worth::useless);
    far->flags.set(unit_flag::boss, true);
    EXPECT_EQ(action_worth(*far, *companion, alert), worth::useful);
    // Not when only one of the two stands on a barrier.
    const auto barrier = add_trap({3, 3}, row_id::shelter);
    EXPECT_EQ(action_worth(*enemy, *companion, alert), worth::useless);
    system->lowers.erase_id(barrier->serial());
    EXPECT_EQ(action_worth(*player, *enemy, alert), worth::useless);
    system->general.alert = alert_like_state_t{};
    EXPECT_EQ(action_worth(*enemy, *companion, alert), worth::useless);
    EXPECT_EQ(action_worth(*player, *enemy, row(action_type::dealert, 0)), worth::useful);
    EXPECT_EQ(action_worth(*enemy, *player, row(action_type::dealert, 0)), worth::useless);
    EXPECT_EQ(action_worth(*player, *enemy, row(action_type::deanacoustic, 0)), worth::useless);
}

TEST_F(FloorStateTest, LossAndTimeStopLastAtLeastAsLongAsBefore)
{
    const auto enemy = add_enemy({2, 2});
    use_t loss(enemy, row(action_type::loss, 4));
    EXPECT_TRUE(before(loss));
    EXPECT_EQ(log_lines(loss.presentation), std::vector<std::u16string>{u"[ff8000]Ogre[] lost the map"});
    EXPECT_EQ(suborders<act::show_loss_so>(loss.presentation).size(), 1u);
    use_t again(enemy, row(action_type::loss, 2));
    before(again);
    EXPECT_EQ(system->general.loss, 4);
    EXPECT_EQ(log_lines(again.presentation), std::vector<std::u16string>{u"lost for longer"});

    use_t stop(enemy, row(action_type::the_world, 2));
    EXPECT_TRUE(before(stop));
    use_t stop_again(enemy, row(action_type::the_world, 6));
    before(stop_again);
    ASSERT_TRUE(system->general.time_stop);
    EXPECT_EQ(system->general.time_stop->turns, 6);
    EXPECT_EQ(log_lines(stop.presentation), std::vector<std::u16string>{u"[ff8000]Ogre[] stopped time"});
    EXPECT_EQ(log_lines(stop_again.presentation), std::vector<std::u16string>{u"still stopped"});
    ASSERT_EQ(suborders<act::the_world_so>(stop.presentation).size(), 1u);
    EXPECT_EQ(suborders<act::the_world_so>(stop.presentation)[0]->owner, system.get());

    // A scripted use never stops time.
    const info::unitinf_t trap_row{.id = row_id::portal};
    use_t scripted(enemy, row(action_type::the_world, 9));
    scripted.context.scripted = &trap_row;
    EXPECT_FALSE(before(scripted));
    EXPECT_EQ(system->general.time_stop->turns, 6);
}

TEST_F(FloorStateTest, TheDarkestSideIsShown)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 4});
    use_t theirs(enemy, row(action_type::dark_qmz, 0, 0, 0, 0.8f));
    before(theirs);
    use_t ours(player, row(action_type::dark_qmz, 0, 0, 0, 0.5f));
    EXPECT_TRUE(before(ours));
    ASSERT_TRUE(system->general.darkness);
    EXPECT_FLOAT_EQ(system->general.darkness->party, 0.5f);
    const auto dark = suborders<act::show_dark_so>(ours.presentation);
    ASSERT_EQ(dark.size(), 1u);
    EXPECT_FLOAT_EQ(dark[0]->level, 0.8f);
}

TEST_F(FloorStateTest, ASacrificeLeavesTheLastHitPoint)
{
    const auto enemy = add_enemy({2, 2});
    const auto player = add_player({3, 2});
    player->set_hp(1.0);
    use_t use(enemy, row(action_type::sacrifice, 0));
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(player->hp(), 1.0000000000000002);
    EXPECT_GT(player->hp(), 1.0);
    ASSERT_TRUE(use.subject(*player).hp);
    EXPECT_EQ(use.subject(*player).hp->total, -std::numeric_limits<double>::min());
    EXPECT_EQ(log_lines(use.presentation),
              (std::vector<std::u16string>{u"[80ffff]Hero[] is down to 1",
                                           u"[80ffff]Hero[] was sacrificed"}));
    EXPECT_EQ(system->general.sacrifice, -1);
    EXPECT_EQ(data::get_ivalue(data::ivalue::sacrifice), 1);

    const auto rock = add_enemy({4, 4}, row_id::rock);
    use_t scenery(enemy, row(action_type::sacrifice, 0));
    scenery.target(rock);
    EXPECT_EQ(scenery.run(), std::vector<bool>{false});
}

TEST_F(FloorStateTest, TheAIBringsLossOnlyOnANeighbour)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 3});
    const auto other = add_enemy({4, 3});
    const info::skillinf_t loss = row(action_type::loss, 3);
    EXPECT_EQ(action_worth(*enemy, *player, loss), worth::useful);
    EXPECT_EQ(action_worth(*other, *player, loss), worth::useless);
    EXPECT_EQ(action_worth(*enemy, *other, loss), worth::useless);
    EXPECT_EQ(action_worth(*player, *enemy, loss), worth::useless);
    system->general.loss = 1;
    EXPECT_EQ(action_worth(*enemy, *player, loss), worth::useless);
}

} // namespace
} // namespace pellmar::battle::logic::testing
