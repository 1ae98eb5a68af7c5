#include "../actions/action_rig.h"

#include "battle/act/condition_orders.h"
#include "battle/act/condition_report.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/state_change.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/hug.h"
#include "battle/unit/passive_queries.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"
#include "data/text/text_tables.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

/// The log texts that the reports read, each naming its unit.
const std::pair<std::int32_t, const char*> log_texts[] = {
    {0x15, "<unit> calmed down"},     {0x17, "<unit> settled"},
    {0x1b, "<unit> is well again"},   {0x24, "<unit> woke up"},
    {0x2a, "<unit> can see again"},   {0x32, "<unit> lost its focus"},
    {0x54, "<unit> flew into a rage"}, {0x9f, "<unit> was let go"},
    {0x18, "<trap> is gone"},         {0xa0, "<unit> broke free"},      {142, "<str> was taken from <unit>"},
};

/// What the hooks of one report were told, one line a call.
struct told_t {
    std::vector<std::string> calls;
    bool leaves = false;

    condition_hooks_t hooks()
    {
        condition_hooks_t hooks;
        hooks.on_condition_end = [this](const wstring_t& text, std::int32_t timing, bool emphasis) {
            note("end " + plain(text) + " at " + std::to_string(timing) + (emphasis ? " !" : ""));
        };
        hooks.on_sight = [this](bool on) { note(on ? "blind" : "sees"); };
        hooks.on_hug = [this](unit_t& partner, bool released) {
            note((released ? "released " : "grabbed ") + std::to_string(partner.serial()));
        };
        hooks.on_leave = [this] {
            note("leave?");
            return leaves;
        };
        hooks.on_log = [this](const wstring_t& text) { note("log " + plain(text)); };
        hooks.on_passive = [this](std::int32_t kind, bool on) {
            note("passive " + std::to_string(kind) + (on ? " on" : " off"));
        };
        return hooks;
    }

    void note(std::string what) { calls.push_back(std::move(what)); }

    static std::string plain(const wstring_t& text) { return std::string(text.begin(), text.end()); }
};

class ConditionReportTest : public ActionTest {
protected:
    ConditionReportTest()
    {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
            writer.put(std::to_string(row_id::fighter), "Ogre");
            writer.put(std::to_string(row_id::hero), "Hero");
            writer.put(std::to_string(condition_id::focus), "Focus");
        }
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        for (const auto& [id, text] : log_texts)
            writer.put(std::to_string(id), text);
        world.files.add(u"data\\btText.dat", writer.finish());
    }

    std::vector<std::string> report(unit_t& unit, const std::vector<std::int32_t>& before,
                                    const std::vector<std::int32_t>& after,
                                    const std::set<std::int32_t>& excluded = {},
                                    std::int32_t end_text_flag = 0, std::int32_t removal_mode = 0,
                                    bool leaves = false)
    {
        told_t told{.leaves = leaves};
        report_condition_change(unit, before, after, excluded, end_text_flag, removal_mode,
                                told.hooks());
        return told.calls;
    }
};

/// A log line among the suborders: its moment N of `show_log_t<N>`, and its text.
struct line_t {
    int moment = -1;
    std::u16string text;

    bool operator==(const line_t&) const = default;
};

template <std::size_t... N>
line_t line_of(const act::suborder_t* suborder, std::index_sequence<N...>)
{
    line_t line;
    const auto take = [&](const auto* shown, int moment) {
        if (shown)
            line = {moment, std::u16string(shown->text.begin(), shown->text.end())};
    };
    (take(dynamic_cast<const act::show_log_t<N>*>(suborder), static_cast<int>(N)), ...);
    return line;
}

/// Every suborder, as a line; those that are no line have moment -1.
std::vector<line_t> lines(const act::action_t& presentation)
{
    std::vector<line_t> found;
    for (const auto& suborder : presentation.suborders)
        found.push_back(line_of(suborder.get(), std::make_index_sequence<9>{}));
    return found;
}

std::vector<int> moments(const act::action_t& presentation)
{
    std::vector<int> found;
    for (const line_t& line : lines(presentation))
        found.push_back(line.moment);
    return found;
}

void PrintTo(const line_t& line, std::ostream* out)
{
    *out << line.moment << " " << std::string(line.text.begin(), line.text.end());
}

TEST_F(ConditionReportTest, EachChangeIsToldThroughItsHook)
{
    const auto enemy = add_enemy({4, 2});
    using ids = std::vector<std::int32_t>;
    struct case_t {
        const char* what;
        ids before;
        ids after;
        std::set<std::int32_t> excluded;
        std::int32_t end_text_flag;
        std::int32_t removal_mode;
        std::vector<std::string> told;
    };
    const case_t cases[] = {
        {"nothing changed", {condition_id::poison}, {condition_id::poison}, {}, 0, 0, {}},
        {"an end", {condition_id::poison}, {}, {}, 0, 0,
         {"end [ff8000]Ogre[] is well again at 0"}},
        {"an end told otherwise", {condition_id::poison}, {}, {condition_id::poison}, 0, 0, {}},
        {"a gain has no end line", {}, {condition_id::poison}, {}, 0, 0, {}},
        {"waking is worth following", {condition_id::sleep}, {}, {}, 0, 0,
         {"end [ff8000]Ogre[] woke up at 0 !"}},
        {"focus ends late", {condition_id::focus}, {}, {}, 0, 0,
         {"end [ff8000]Ogre[] lost its focus at 2"}},
        {"blindness", {}, {condition_id::blindness}, {}, 0, 0, {"blind"}},
        {"sight again", {condition_id::blindness}, {}, {}, 0, 0,
         {"sees", "end [ff8000]Ogre[] can see again at 0"}},
        {"rage", {}, {condition_id::enraged}, {}, 0, 0, {"log [ff8000]Ogre[] flew into a rage"}},
        {"rage passes with time", {condition_id::enraged}, {}, {}, 0, 1,
         {"log [ff8000]Ogre[] calmed down"}},
        {"rage is ended", {condition_id::enraged}, {}, {}, 0, 0, {"log [ff8000]Ogre[] settled"}},
        {"growth ends", {condition_id::growth}, {}, {}, 0, 0, {"log [ff8000]Ogre[] settled"}},
        {"ends in ascending order", {condition_id::poison, condition_id::blindness}, {}, {}, 0, 0,
         {"sees", "end [ff8000]Ogre[] is well again at 0", "end [ff8000]Ogre[] can see again at 0"}},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(report(*enemy, c.before, c.after, c.excluded, c.end_text_flag, c.removal_mode),
                  c.told)
            << c.what;
}

TEST_F(ConditionReportTest, RageIsNotToldOfThePlayer)
{
    const auto player = add_player({2, 2});
    EXPECT_THAT(report(*player, {}, {condition_id::enraged}), ::testing::IsEmpty());
}

TEST_F(ConditionReportTest, AHoldTellsItsPartnerAndHowItEnded)
{
    const auto enemy = add_enemy({4, 2});
    const auto grabber = add_enemy({4, 2});
    unit::hug_link(*enemy, *grabber);
    const std::string partner = std::to_string(grabber->serial());
    EXPECT_EQ(report(*enemy, {}, {condition_id::hold}),
              std::vector<std::string>{"grabbed " + partner});
    EXPECT_EQ(report(*enemy, {condition_id::hold}, {}),
              (std::vector<std::string>{"released " + partner,
                                        "end [ff8000]Ogre[] was let go at 0"}));
    // A hold that has ended parts the two, so that neither is kept from stepping away.
    EXPECT_EQ(unit::hug_partner(*enemy), nullptr);
    EXPECT_EQ(unit::hug_partner(*grabber), nullptr);
    unit::hug_link(*enemy, *grabber);
    EXPECT_EQ(report(*enemy, {condition_id::hold}, {}, {}, 1),
              (std::vector<std::string>{"released " + partner,
                                        "end [ff8000]Ogre[] broke free at 0"}));
    // From the grabber's end the partner is the one that it clings to.
    unit::hug_link(*enemy, *grabber);
    EXPECT_EQ(report(*grabber, {}, {condition_id::hold}),
              std::vector<std::string>{"grabbed " + std::to_string(enemy->serial())});
    unit::break_hold(*enemy);
    EXPECT_EQ(report(*enemy, {condition_id::hold}, {}),
              std::vector<std::string>{"end [ff8000]Ogre[] was let go at 0"});
}

// A flitter that clings is carried on the cell of the one it clings to; when the hold runs out
// it lets go onto the cell it latched on from, and the end is shown there.
TEST_F(ConditionReportTest, AGrabberLetsGoOntoACellOfItsOwn)
{
    const auto player = add_player({2, 2});
    const auto grabber = add_enemy({3, 2});
    unit::hug_link(*player, *grabber);
    grabber->move_to({2, 2});
    order_list_t orders;
    act::dispatch_unit_event(orders, *player, {condition_id::hold}, {}, nullptr, true, false);
    EXPECT_EQ(grabber->area().first().x, 3);
    EXPECT_EQ(grabber->area().first().z, 2);
    EXPECT_EQ(player->area().first().x, 2);
    const auto end = std::ranges::find_if(orders, [](const auto& order) {
        return dynamic_cast<const act::end_hug_t*>(order.get()) != nullptr;
    });
    ASSERT_NE(end, orders.end());
    EXPECT_EQ(dynamic_cast<const act::end_hug_t&>(**end).cell.x, 3);
    EXPECT_EQ(unit::hug_partner(*player), nullptr);
}

// A flitter latched on and was sent home before its hold ran out: when the hold ends, nothing
// is left to keep the player from stepping away.
TEST_F(ConditionReportTest, AHoldWhoseGrabberHasLeftEndsWithNothingLeftOfIt)
{
    const auto player = add_player({2, 2});
    auto grabber = add_enemy({3, 2});
    unit::hug_link(*player, *grabber);
    system->units.erase(grabber->serial());
    grabber.reset();
    EXPECT_FALSE(can_act_unheld(*player)) << "held fast while the hold lasts";

    EXPECT_EQ(report(*player, {condition_id::hold}, {}),
              std::vector<std::string>{"end [80ffff]Hero[] was let go at 0"});
    EXPECT_EQ(player->hug, nullptr);
    EXPECT_TRUE(can_act_unheld(*player));
}

TEST_F(ConditionReportTest, AUnitThatLeavesStillHasItsEndsTold)
{
    const auto enemy = add_enemy({4, 2});
    const std::vector<std::int32_t> before{condition_id::poison, condition_id::blindness,
                                           condition_id::fleeting, condition_id::enraged};
    EXPECT_EQ(report(*enemy, before, {}, {}, 0, 0, true),
              (std::vector<std::string>{"leave?", "end [ff8000]Ogre[] is well again at 0",
                                        "end [ff8000]Ogre[] can see again at 0"}));
    EXPECT_EQ(report(*enemy, before, {}, {}, 0, 0, false),
              (std::vector<std::string>{"leave?", "sees", "log [ff8000]Ogre[] settled",
                                        "end [ff8000]Ogre[] is well again at 0",
                                        "end [ff8000]Ogre[] can see again at 0"}));
}

TEST_F(ConditionReportTest, OnlyConditionsThatTheRowListsMoveTheActorsDisplays)
{
    info::conditioninf_t sleep{.id = condition_id::sleep};
    sleep.actor_rests = true;
    info::conditioninf_t paralysis{.id = condition_id::paralysis};
    paralysis.actor_stilled = true;
    info::conditioninf_t both{.id = condition_id::confusion};
    both.actor_rests = both.actor_stilled = true;
    world.files.add_table<info::conditioninf_t>(u"btCondition", {sleep, paralysis, both});
    const auto enemy = add_enemy({4, 2});
    using ids = std::vector<std::int32_t>;
    using changes = std::vector<std::pair<std::int32_t, bool>>;
    // A row that does not show all its conditions shows sleep alone.
    EXPECT_EQ(passive_flag_changes(*enemy, {}, {condition_id::paralysis}), changes{});
    EXPECT_EQ(passive_flag_changes(*enemy, {}, {condition_id::sleep}), (changes{{2, true}}));
    EXPECT_EQ(passive_flag_changes(*enemy, ids{condition_id::sleep}, ids{condition_id::sleep}),
              changes{});
    info::unitinf_t row = enemy->row();
    row.shows_all_conditions = true;
    enemy->set_data_row(row, false, false);
    EXPECT_EQ(passive_flag_changes(*enemy, {condition_id::sleep}, {condition_id::confusion}),
              (changes{{4, true}}));
    EXPECT_EQ(passive_flag_changes(*enemy, {condition_id::confusion}, {}),
              (changes{{2, false}, {4, false}}));
}

TEST_F(ConditionReportTest, AnEndLineGoesToTheMomentOfItsTiming)
{
    const auto player = add_player({2, 2});
    const wstring_t text = u"over";
    struct case_t {
        std::int32_t timing;
        std::int32_t default_timing;
        std::vector<int> moments;
    };
    const case_t cases[] = {
        {0, -4, {0}}, {0, 0, {4}},  {2, -4, {6}},  {2, 0, {6}}, {-4, 0, {0}},
        {4, 0, {8}},  {5, 0, {}},   {0, 5, {}},    {9, 0, {4}}, {-5, 0, {4}},
    };
    for (const case_t& c : cases) {
        use_t use(player, effect_row(action_type::condition));
        act::push_log_by_timing(use.presentation, c.default_timing, text, c.timing);
        EXPECT_EQ(moments(use.presentation), c.moments)
            << "timing " << c.timing << " by default " << c.default_timing;
    }
}

TEST_F(ConditionReportTest, InAUseTheHooksBecomeSuborders)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 2});
    use_t use(player, effect_row(action_type::condition));
    act::report_condition_change_suborders(use.presentation, *enemy,
                                           {condition_id::poison, condition_id::enraged},
                                           {condition_id::focus}, {}, 0, -4);
    // The rage's line waits for the end of the motion, the end of the poison for the default.
    EXPECT_EQ(lines(use.presentation), (std::vector<line_t>{{8, u"[ff8000]Ogre[] settled"},
                                                            {0, u"[ff8000]Ogre[] is well again"}}));
}

TEST_F(ConditionReportTest, ALostSightIsLookedAtAgainLater)
{
    const auto enemy = add_enemy({4, 2});
    take_view_refreshes();
    use_t use(enemy, effect_row(action_type::condition));
    act::report_condition_change_suborders(use.presentation, *enemy, {}, {condition_id::blindness},
                                           {}, 0, 0);
    queue_view_refresh(*enemy);
    EXPECT_TRUE(use.presentation.suborders.empty());
    EXPECT_EQ(take_view_refreshes(), std::vector<unit_ptr>{enemy});
    EXPECT_TRUE(take_view_refreshes().empty());
}

TEST_F(ConditionReportTest, AWarpThatEndsAHoldDropsTheGrabberWithALine)
{
    const auto player = add_player({1, 1});
    const auto enemy = add_enemy({4, 3});
    const auto grabber = add_enemy({4, 3});
    unit::hug_link(*enemy, *grabber);
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::hold), 5);
    info::skillinf_t row = effect_row(action_type::warp);
    row.params[0] = 0;
    row.params[1] = 0;
    row.hit_tested = true;
    use_t use(player, row);
    use.target(grabber);
    use.run();
    const auto end = std::ranges::find_if(use.presentation.suborders, [](const auto& s) {
        return dynamic_cast<const act::end_hug_so*>(s.get()) != nullptr;
    });
    ASSERT_NE(end, use.presentation.suborders.end());
    EXPECT_EQ(dynamic_cast<const act::end_hug_so&>(**end).unit, grabber->serial());
    // The grabber drops first; then the broken hold is told at the impact, before the warp's
    // own line.
    const std::vector<line_t> shown = lines(use.presentation);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0].moment, -1);
    EXPECT_EQ(shown[1], (line_t{3, u"[ff8000]Ogre[] was let go"}));
}

TEST_F(ConditionReportTest, OustedConditionsAreNotToldAsEndingToo)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::focus), 5);
    info::skillinf_t row = effect_row(action_type::oust);
    row.hit_tested = true;
    use_t use(player, row);
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    ASSERT_TRUE(player->has_condition(condition_id::focus));
    // The line of the move tells it all: focus does not end on the enemy in another line.
    const std::vector<line_t> moved{{4, u"Focus was taken from [ff8000]Ogre[]"}};
    EXPECT_EQ(lines(use.presentation), moved);
}

/// How an order is bound: to one unit, or to a pair, and on which driver.
struct binding_t {
    serial_t target = 0;
    std::vector<serial_t> targets;
    bool second = false;

    bool operator==(const binding_t&) const = default;
};

binding_t binding_of(const act::toppable_t& order)
{
    return {order.target, order.targets, order.second};
}

std::u16string text_of(const act::order_t& order)
{
    const auto& line = dynamic_cast<const act::log_t&>(order);
    return {line.log_text.begin(), line.log_text.end()};
}

TEST_F(ConditionReportTest, OutsideAUseEachLineIsAnOrderOfTheUnitOrOfThePair)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 2});
    const binding_t alone{enemy->serial(), {}, true};
    // The one on whose behalf the change is told comes first.
    const binding_t pair{0, {player->serial(), enemy->serial()}, false};
    for (const unit_t* partner : std::vector<const unit_t*>{nullptr, player.get()}) {
        order_list_t orders;
        const std::uint64_t counter = act::action_counter;
        act::dispatch_unit_event(orders, *enemy, {condition_id::poison, condition_id::enraged}, {},
                                 partner, false, true);
        ASSERT_EQ(orders.size(), 2u);
        const auto& rage = dynamic_cast<const act::log_t&>(*orders[0]);
        const auto& poison = dynamic_cast<const act::log_t&>(*orders[1]);
        EXPECT_EQ(text_of(rage), u"[ff8000]Ogre[] calmed down");
        EXPECT_EQ(text_of(poison), u"[ff8000]Ogre[] is well again");
        // Only the line of a condition told as it goes moves the counter on.
        EXPECT_EQ(rage.serial, counter);
        EXPECT_EQ(poison.serial, counter + 1);
        EXPECT_EQ(act::action_counter, counter + 1);
        EXPECT_EQ(binding_of(rage), partner ? pair : alone);
        EXPECT_EQ(binding_of(poison), partner ? pair : alone);
    }
}

TEST_F(ConditionReportTest, AnEnemyWakingBeforeThePartyIsFollowed)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 2});
    order_list_t orders;
    act::dispatch_unit_event(orders, *enemy, {condition_id::sleep}, {}, player.get(), true, false);
    act::dispatch_unit_event(orders, *player, {condition_id::sleep}, {}, enemy.get(), true, false);
    ASSERT_EQ(orders.size(), 2u);
    const auto& woke = dynamic_cast<const act::toppable_t&>(*orders[0]);
    EXPECT_EQ(binding_of(woke),
              (binding_t{0, {player->serial(), enemy->serial()}, true}));
    EXPECT_EQ(binding_of(dynamic_cast<const act::toppable_t&>(*orders[1])),
              (binding_t{0, {enemy->serial(), player->serial()}, false}));
}

TEST_F(ConditionReportTest, ADroppedGrabberIsPlacedByItsOrder)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({4, 2});
    unit::hug_link(*enemy, *player);
    order_list_t orders;
    act::dispatch_unit_event(orders, *enemy, {condition_id::hold}, {}, nullptr, true, false);
    ASSERT_EQ(orders.size(), 2u);
    const auto& end = dynamic_cast<const act::end_hug_t&>(*orders[0]);
    EXPECT_EQ(end.unit, player->serial());
    EXPECT_EQ(end.cell.x, 2);
    EXPECT_EQ(end.cell.z, 2);
    EXPECT_EQ(end.direction, player->dir);
    EXPECT_EQ(binding_of(end), (binding_t{enemy->serial(), {}, false}));
    EXPECT_EQ(text_of(*orders[1]), u"[ff8000]Ogre[] broke free");
    EXPECT_EQ(unit::carried_unit(*enemy), nullptr);
    EXPECT_EQ(unit::carrier_of(*player), nullptr);
}

TEST_F(ConditionReportTest, ATurnShowsWhatEndedAndTheBadgesLeft)
{
    const auto enemy = add_enemy({4, 2});
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 0);
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::paralysis), 4);
    order_list_t orders;
    advance_unit_conditions(*enemy, orders, nullptr, false);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(text_of(*orders[0]), u"[ff8000]Ogre[] is well again");
    const auto& badges = dynamic_cast<const act::actor_condition_t&>(*orders[1]);
    EXPECT_EQ(badges.unit, enemy->serial());
    EXPECT_EQ(badges.conditions, battle::badge_ids(*enemy));
    EXPECT_EQ(binding_of(badges), (binding_t{enemy->serial(), {}, true}));
}

TEST_F(ConditionReportTest, EachObjectTakenOffTheFloorLosesItsActorWithALine)
{
    const auto player = add_player({2, 2});
    const auto first = add_trap({3, 3}, row_id::shelter);
    const auto second = add_trap({4, 4}, row_id::shelter);
    order_list_t orders;
    act::build_unit_removal(orders, *player, {first, nullptr, second}, nullptr);
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(dynamic_cast<const act::del_unit_actor_t&>(*orders[0]).unit, first->serial());
    EXPECT_EQ(dynamic_cast<const act::del_unit_actor_t&>(*orders[2]).unit, second->serial());
    EXPECT_EQ(text_of(*orders[1]), text_of(*orders[3]));
    EXPECT_NE(text_of(*orders[1]).find(u" is gone"), std::u16string::npos);
    for (const auto& order : orders)
        EXPECT_EQ(binding_of(dynamic_cast<const act::toppable_t&>(*order)),
                  (binding_t{player->serial(), {}, true}));
}

TEST_F(ConditionReportTest, ReleasingAHoldDropsTheGrabberWithoutTheHoldsOwnLine)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    unit::hug_link(*enemy, *player);
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::hold), 5);
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 5);
    order_list_t orders;
    act::present_hold_release(orders, nullptr, *player);
    EXPECT_EQ(enemy->collect_conditions(), std::vector<std::int32_t>{condition_id::poison});
    ASSERT_EQ(orders.size(), 1u);
    const auto& end = dynamic_cast<const act::end_hug_t&>(*orders[0]);
    EXPECT_EQ(end.unit, player->serial());
    EXPECT_EQ(binding_of(end), (binding_t{enemy->serial(), {}, false}));
    // Nothing is left to release.
    act::present_hold_release(orders, nullptr, *player);
    EXPECT_EQ(orders.size(), 1u);

    unit::hug_link(*enemy, *player);
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::hold), 5);
    use_t use(player, effect_row(action_type::condition));
    act::present_hold_release_log(use.presentation, *player);
    ASSERT_EQ(use.presentation.suborders.size(), 1u);
    EXPECT_EQ(dynamic_cast<const act::end_hug_so&>(*use.presentation.suborders[0]).unit,
              player->serial());
}

} // namespace
} // namespace pellmar::battle::logic::testing
