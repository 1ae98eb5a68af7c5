// The valet menus: what a change reports, taking youkon back, building up and youriki ranks.

#include "battle/interface/hud/message_box.h"
#include "camp/balloon_viewer.h"
#include "camp/buildup_menu.h"
#include "camp/money_viewer.h"
#include "camp/record_menu.h"
#include "camp/valet_balloon.h"
#include "camp/valet_change.h"
#include "camp/valet_growth.h"
#include "camp/youkon_sub_menu.h"
#include "camp/youriki_menu.h"
#include "support/camp/camp_world.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/build_up.h"
#include "data/valet/valets.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"
#include "support/camp/camp_rig.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/menu_item.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

#include <map>

namespace pellmar::camp {
namespace {

namespace world = support::world;

class CampValets : public testing::Test {
protected:
    CampValets()
    {
        rig.texts.add(u"data\\btText.dat", support::battle_text_file(support::valet_menu_texts()));
        reset_text_tables();
        rig.open();
        data::add_valet(world::slime, 2);
        data::set_valet_youkon(world::slime, 2, 4);
        data::btl_set_valet_youriki(world::slime, 6);
        data::set_valet_youriki_rank(world::slime, 1);
    }

    data::valet_t& slime() { return *data::find_valet_for_change(world::slime); }

    std::shared_ptr<menu_node_t> command() const { return rig.facility->first.lock(); }

    static void decide(menu_node_t& menu, int row)
    {
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
        menu.decide(item, *menu.widget->user_data_of(item), state, false);
    }

    static std::vector<std::u16string> row_texts(const menu_node_t& menu)
    {
        std::vector<std::u16string> texts;
        for (int row = 0;; ++row) {
            const menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
            if (!item)
                return texts;
            texts.push_back(item->text);
        }
    }

    static void answer(const std::weak_ptr<Interface::query_msgbox_t>& box, bool yes)
    {
        const auto query = box.lock();
        ASSERT_TRUE(query);
        query->answered_yes = yes;
        query->suicide();
    }

    support::camp_rig_t rig;
};

TEST_F(CampValets, TheReportTellsWhatTheValetGained)
{
    struct case_t {
        const char* what;
        std::function<void(data::valet_t&)> change;
        std::u16string text;
    };
    const case_t cases[] = {
        {"nothing", [](data::valet_t&) {}, u""},
        {"youkon fell but not to zero", [](data::valet_t& v) { v.youkon[2] = 1; }, u""},
        {"youkon emptied", [](data::valet_t& v) { v.youkon[2] = 0; }, u"Slime has none.\n"},
        {"youkon steps in parts 1 and 3",
         [](data::valet_t& v) {
             v.youkon[1] = 2;
             v.youkon[3] = 2; // The second step's entry has a single text: no line.
         },
         u"Slime gains youkon.\n\nStep warm\nStep warmer\nStep bright\n"},
        {"several levels", [](data::valet_t& v) { v.state.level = 4; },
         u"Slime grows.\n\nLevel 4\n"},
        {"a level lost", [](data::valet_t& v) { v.state.level = 1; }, u""},
    };
    for (const case_t& c : cases) {
        const data::valet_t saved = slime();
        const valet_growth_t growth(world::slime);
        c.change(slime());
        EXPECT_EQ(growth.report_text().str(), c.text) << c.what;
        slime() = saved;
    }
}

TEST_F(CampValets, ARankThatTeachesASkillIsReportedWithIt)
{
    data::set_valet_youriki_rank(world::slime, 0);
    const valet_growth_t growth(world::slime);
    data::set_valet_youriki_rank(world::slime, 1);
    EXPECT_EQ(growth.report_text().str(), u"Slime ranks up.\n\nLearns Tough\n");
    EXPECT_EQ(valet_state_t(0).level, 0);
    EXPECT_TRUE(valet_state_t(0).skills.empty());
}

TEST_F(CampValets, TheHoldersGoWhenTheNoticeClosesOrAtOnceWithNothingToTell)
{
    int closed = 0;
    auto holder = std::make_shared<int>(1);
    std::weak_ptr<void> watched = holder;
    {
        valet_growth_t growth(world::slime);
        growth.holders.push_back(std::exchange(holder, nullptr));
        EXPECT_TRUE(growth
                        .report(
                            *rig.system, [&] { ++closed; }, valet_notice_offset)
                        .expired());
    }
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(watched.expired());

    holder = std::make_shared<int>(2);
    watched = holder;
    valet_growth_t growth(world::slime);
    growth.holders.push_back(std::exchange(holder, nullptr));
    slime().youkon[1] = 1;
    const auto notice = growth
                            .report(
                                *rig.system, [&] { ++closed; }, valet_notice_offset)
                            .lock();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(growth.holders.empty());
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(closed, 1);
    notice->suicide();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(closed, 2);
}

TEST_F(CampValets, TakingYoukonBackFillsThePoolUpToItsLimit)
{
    struct case_t {
        data::youkon_t parts;
        std::int32_t pool;
        std::int32_t expected_pool;
    };
    const case_t cases[] = {
        {{0, 2, 0, 3}, 10, 15},
        {{7, 2, 0, 3}, 997, 999}, // The excess is lost.
        {{0, 0, 0, 0}, 10, 10},
    };
    for (const case_t& c : cases) {
        slime().youkon = c.parts;
        data::set_ivalue(data::ivalue::youkon, c.pool);
        take_back_youkon(world::slime);
        EXPECT_EQ(slime().youkon, (data::youkon_t{c.parts[0], 0, 0, 0})) << c.pool;
        EXPECT_EQ(data::get_ivalue(data::ivalue::youkon), c.expected_pool) << c.pool;
    }
}

TEST_F(CampValets, TheYoukonCommandsGreyTakingBackWithoutYoukon)
{
    const auto menu =
        pre_shared::make<youkon_sub_menu_t>(*rig.system, command()->chain, world::slime);
    ASSERT_TRUE(menu->widget);
    EXPECT_EQ(row_texts(*menu),
              (std::vector<std::u16string>{u"  Distribute  ", u"  Take back  ", u"  Back  "}));
    EXPECT_EQ(menu->widget->grid().GetItemAt(0, 0)->colours[0], 0xFFFFFF00);
    EXPECT_EQ(menu->widget->grid().GetItemAt(0, 1)->colours[0], 0xFFFFFFFF);

    slime().youkon = {};
    const auto empty =
        pre_shared::make<youkon_sub_menu_t>(*rig.system, command()->chain, world::slime);
    EXPECT_EQ(empty->widget->grid().GetItemAt(0, 1)->colours[0], 0xFF808080);
    const data::youkon_t before = slime().youkon;
    decide(*empty, 1); // Refused with a notice; nothing changes.
    EXPECT_EQ(slime().youkon, before);
    EXPECT_TRUE(empty->is_attached());
}

TEST_F(CampValets, TakingBackPreviewsNoMoneyAndTheYoukonThatComesBackInTheCounter)
{
    rig.system->money_viewer = make_dynamic_youkon_viewer(*rig.system);
    auto& counter = dynamic_cast<dynamic_youkon_viewer_t&>(*rig.system->money_viewer);
    const data::youkon_t youkon = slime().youkon;
    ASSERT_GT(youkon[1] + youkon[2] + youkon[3], 0);
    const auto menu =
        pre_shared::make<youkon_sub_menu_t>(*rig.system, command()->chain, world::slime);
    menu_node_t::pieces_t pieces;
    menu->on_focus(menu->widget->grid().GetItemAt(0, 1), pieces);
    ASSERT_FALSE(counter.pending.empty()) << "the money row shows that it does not change";
    const auto money = counter.pending.back().lock();
    ASSERT_TRUE(money);
    EXPECT_EQ(money->delta, 0);
    ASSERT_FALSE(counter.pending_youkon.empty());
    const auto back = counter.pending_youkon.front().lock();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->delta, youkon[1] + youkon[2] + youkon[3]);
}

TEST_F(CampValets, TakingBackPreviewsTheValetWithTheYoukonItWouldLose)
{
    // The sheet's lines by their place: the youkon counter, and the guard now and after.
    const auto sheet = [this] {
        std::map<std::pair<std::int32_t, double>, std::u16string> lines;
        for (const auto& part : *rig.system->balloon_viewer->newest_parts())
            if (const auto* text = dynamic_cast<const balloon_viewer_t::text_part_t*>(part.get()))
                lines[{text->y, text->x}] = text->text.str();
        return lines;
    };
    const std::pair<std::int32_t, double> counter{1, 89.0}, guard{9, 27.0}, guard_after{9, 34.0};
    const auto without = [&] {
        const data::youkon_t kept = std::exchange(slime().youkon, {});
        const auto token = valet_balloon_plain(*rig.system->balloon_viewer, world::slime,
                                               valet_under_line::youkon);
        slime().youkon = kept;
        return sheet();
    }();
    ASSERT_EQ(without.at(counter), u"0[] / 50");

    const auto menu =
        pre_shared::make<youkon_sub_menu_t>(*rig.system, command()->chain, world::slime);
    const auto now = [&] {
        const auto token = valet_balloon_plain(*rig.system->balloon_viewer, world::slime,
                                               valet_under_line::youkon);
        return sheet();
    }();
    menu_node_t::pieces_t pieces;
    menu->on_focus(menu->widget->grid().GetItemAt(0, 1), pieces);
    const auto preview = sheet();
    // The four points would go: the counter falls to none, not below, and the guard falls from
    // what it is now to what it is without them.
    EXPECT_EQ(preview.at(counter), u"[ff3f3f]0[] / 50");
    EXPECT_EQ(preview.at(guard), now.at(guard));
    EXPECT_NE(now.at(guard), without.at(guard));
    EXPECT_EQ(preview.at(guard_after), u"[ff3f3f]" + without.at(guard));
    EXPECT_EQ(slime().youkon[2], 4);
}

TEST_F(CampValets, TheQuestionChangesTheValetOnlyOnYes)
{
    const auto menu =
        pre_shared::make<youkon_sub_menu_t>(*rig.system, command()->chain, world::slime);
    data::set_ivalue(data::ivalue::youkon, 10);
    const auto take = [&] { take_back_youkon(world::slime); };

    answer(confirm_valet_change(*menu, world::slime, 154, take, false), false);
    EXPECT_EQ(slime().youkon[2], 4);
    EXPECT_EQ(data::get_ivalue(data::ivalue::youkon), 10);
    EXPECT_TRUE(menu->is_attached());

    answer(confirm_valet_change(*menu, world::slime, 154, take, false), true);
    EXPECT_EQ(slime().youkon[2], 0);
    EXPECT_EQ(data::get_ivalue(data::ivalue::youkon), 14);
    EXPECT_TRUE(menu->is_attached()); // It builds again once the notice closes.

    slime().youkon[2] = 4;
    answer(confirm_valet_change(*menu, world::slime, 154, take, true), true);
    EXPECT_FALSE(menu->is_attached());
}

TEST_F(CampValets, TheQuestionKeepsItsMenuSoThatAYesIsCarriedOut)
{
    auto menu = pre_shared::make<youkon_sub_menu_t>(*rig.system, command()->chain, world::slime);
    data::set_ivalue(data::ivalue::youkon, 10);
    const std::weak_ptr<youkon_sub_menu_t> asked = menu;
    const auto box = confirm_valet_change(
        *menu, world::slime, 154, [] { take_back_youkon(world::slime); }, true);
    // The menu goes while the question stands; the question still holds it.
    menu->suicide();
    menu.reset();
    EXPECT_FALSE(asked.expired());

    answer(box, true);
    EXPECT_EQ(slime().youkon[2], 0);
    EXPECT_EQ(data::get_ivalue(data::ivalue::youkon), 14);
}

TEST_F(CampValets, BuildingUpOffersTheAffordableLevelsAndPaysForThem)
{
    const std::vector<std::int32_t> all = data::build_up_costs(world::slime, false);
    ASSERT_GE(all.size(), 2u);
    data::set_ivalue(data::ivalue::money, all.back());
    const buildup_menu_t::data_t row(rig.system.get(), nullptr, world::slime);
    const auto shown_level = [&row] {
        const std::u16string text(row.right_text().view());
        return std::stoi(std::string(text.begin(), text.end()));
    };
    const int level_before = shown_level();
    const std::int32_t own_level = data::valet_level(world::slime);
    const auto menu = pre_shared::make<buildup_menu_t>(*rig.system, command()->chain, row);
    EXPECT_TRUE(buildup_menu_t::rows_ready);
    EXPECT_EQ(menu->costs, all);
    const std::vector<std::u16string> rows = row_texts(*menu);
    ASSERT_EQ(rows.size(), all.size()); // The most levels first, one level, back.
    EXPECT_EQ(rows[all.size() - 2], u"  1 levels  ");
    EXPECT_EQ(rows.back(), u"  Back  ");

    decide(*menu, static_cast<int>(all.size()) - 2);
    EXPECT_FALSE(menu->is_attached());
    EXPECT_EQ(data::party_money(), all.back() - all[1]);
    EXPECT_LT(data::build_up_costs(world::slime, false).size(),
              all.size()); // A level nearer the top.
    // The list shows the trained level, although the valet's own one waits for the next rest.
    EXPECT_EQ(data::valet_level(world::slime), own_level);
    EXPECT_EQ(shown_level(), level_before + 1);
}

TEST_F(CampValets, ALevelRowPreviewsTheValetInTheBalloonWithOrWithoutACounter)
{
    const std::vector<std::int32_t> all = data::build_up_costs(world::slime, false);
    ASSERT_GE(all.size(), 2u);
    data::set_ivalue(data::ivalue::money, all.back());
    ASSERT_TRUE(rig.system->balloon_viewer);
    for (const bool counter : {false, true}) {
        rig.system->money_viewer =
            counter ? make_dynamic_youkon_viewer(*rig.system) : std::shared_ptr<money_viewer_t>{};
        const buildup_menu_t::data_t row(rig.system.get(), nullptr, world::slime);
        const auto menu = pre_shared::make<buildup_menu_t>(*rig.system, command()->chain, row);
        menu_node_t::pieces_t pieces;
        menu->on_focus(menu->widget->grid().GetItemAt(0, static_cast<int>(all.size()) - 2),
                       pieces);
        EXPECT_EQ(pieces.size(), counter ? 2u : 1u) << "the sheet a level higher, the price";
    }
}

TEST_F(CampValets, BuildingUpWithoutMeansShowsOneRowAndChangesNothing)
{
    data::set_ivalue(data::ivalue::money, 0);
    const buildup_menu_t::data_t row(rig.system.get(), nullptr, world::slime);
    const auto menu = pre_shared::make<buildup_menu_t>(*rig.system, command()->chain, row);
    EXPECT_FALSE(buildup_menu_t::rows_ready);
    ASSERT_EQ(row_texts(*menu).size(), 1u);
    const std::int32_t level = data::valet_level(world::slime);
    decide(*menu, 0); // The message row closes the menu without a sound.
    EXPECT_FALSE(menu->is_attached());
    EXPECT_EQ(data::valet_level(world::slime), level);
    EXPECT_EQ(data::party_money(), 0);
}

TEST_F(CampValets, YourikiRanksTellWhatStandsInTheirWay)
{
    using state = youriki_menu_t::skill_t;
    struct case_t {
        std::int32_t rank;
        std::int32_t points;
        std::int32_t money;
        std::vector<std::int32_t> states;
    };
    const case_t cases[] = {
        {1, 6, 1000, {state::acquired, state::lacks_points}},
        {1, 20, 0, {state::acquired, state::lacks_youkon}},
        {0, 20, 1000, {state::available, state::available}},
    };
    for (const case_t& c : cases) {
        data::set_valet_youriki_rank(world::slime, c.rank);
        data::btl_set_valet_youriki(world::slime, c.points);
        data::set_ivalue(data::ivalue::money, c.money);
        std::vector<std::int32_t> states;
        for (const state& rank : youriki_menu_t::list_ranks(world::slime))
            states.push_back(rank.state);
        EXPECT_EQ(states, c.states) << c.rank << " " << c.points << " " << c.money;
    }
}

TEST_F(CampValets, RaisingARankPaysAndClosesTheMenu)
{
    data::set_valet_youriki_rank(world::slime, 0);
    data::btl_set_valet_youriki(world::slime, 20);
    data::set_ivalue(data::ivalue::money, 1000);
    const youriki_menu_t::data_t row(rig.system.get(), nullptr, world::slime);
    const auto menu = pre_shared::make<youriki_menu_t>(*rig.system, command()->chain, row);
    EXPECT_TRUE(youriki_menu_t::rows_ready);
    ASSERT_EQ(row_texts(*menu).size(), 4u); // Two ranks, reset, back.
    EXPECT_EQ(row_texts(*menu)[0], u"  Open Tough  ");
    const std::int32_t cost = menu->ranks[1].cost;

    decide(*menu, 1); // Rank 2 at once.
    EXPECT_FALSE(menu->is_attached());
    EXPECT_EQ(data::valet_youriki_rank(world::slime), 2);
    EXPECT_EQ(data::party_money(), 1000 - cost);
}

TEST_F(CampValets, AnAcquiredRankIsRefusedAndKeepsTheMenu)
{
    const youriki_menu_t::data_t row(rig.system.get(), nullptr, world::slime);
    const auto menu = pre_shared::make<youriki_menu_t>(*rig.system, command()->chain, row);
    const std::int32_t money = data::party_money();
    decide(*menu, 0);
    EXPECT_TRUE(menu->is_attached());
    EXPECT_EQ(data::valet_youriki_rank(world::slime), 1);
    EXPECT_EQ(data::party_money(), money);
}

TEST_F(CampValets, TheYourikiBackRowIsDescribedAsTheGreyResetRowWithoutAHelpText)
{
    ASSERT_TRUE(rig.system->balloon_viewer);
    data::set_valet_youriki_rank(world::slime, 0);
    const youriki_menu_t::data_t row(rig.system.get(), nullptr, world::slime);
    const auto menu = pre_shared::make<youriki_menu_t>(*rig.system, command()->chain, row);
    const int rows = menu->widget->build_column_size();
    const auto pieces_at = [&](int at) {
        youriki_menu_t::pieces_t pieces;
        menu->on_focus(menu->widget->grid().GetItemAt(0, at), pieces);
        return pieces.size();
    };
    // The reset row is grey with nothing to reset; the back row follows it.
    EXPECT_EQ(pieces_at(rows - 1), pieces_at(rows - 2));
}

TEST_F(CampValets, AYourikiRowShowsThePriceOfTheNextRankInTheCounter)
{
    rig.system->money_viewer = make_dynamic_youkon_viewer(*rig.system);
    auto& counter = dynamic_cast<dynamic_youkon_viewer_t&>(*rig.system->money_viewer);
    const std::int32_t rank = data::valet_youriki_rank(world::slime);
    const std::int32_t price = data::plan_youriki_rank(world::slime, rank, rank + 1).cost;
    ASSERT_GT(price, 0);
    const youriki_menu_t::data_t row(rig.system.get(), nullptr, world::slime);
    menu_node_t::pieces_t parts;
    row.describe_parts(parts, nullptr);
    ASSERT_FALSE(counter.pending.empty());
    const auto shown = counter.pending.back().lock();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->delta, -price);
}

TEST_F(CampValets, PreviewsOfEveryRowLeaveTheValetAsItWas)
{
    data::set_ivalue(data::ivalue::money, 5000);
    data::btl_set_valet_youriki(world::slime, 20);
    const youriki_menu_t::data_t youriki_row(rig.system.get(), nullptr, world::slime);
    const buildup_menu_t::data_t buildup_row(rig.system.get(), nullptr, world::slime);
    const std::shared_ptr<menu_node_t> menus[] = {
        pre_shared::make<youriki_menu_t>(*rig.system, command()->chain, youriki_row),
        pre_shared::make<buildup_menu_t>(*rig.system, command()->chain, buildup_row),
        pre_shared::make<youkon_sub_menu_t>(*rig.system, command()->chain, world::slime),
    };
    const data::valet_t before = slime();
    const std::int32_t rank = data::valet_youriki_rank(world::slime);
    for (const auto& menu : menus)
        for (int row = 0; row < static_cast<int>(row_texts(*menu).size()); ++row) {
            menu_node_t::pieces_t pieces;
            menu->on_focus(menu->widget->grid().GetItemAt(0, row), pieces);
            EXPECT_EQ(slime().youkon, before.youkon) << row;
            EXPECT_EQ(slime().state.level, before.state.level) << row;
            EXPECT_EQ(slime().state.exp, before.state.exp) << row;
            EXPECT_EQ(data::valet_youriki_rank(world::slime), rank) << row;
        }
    EXPECT_EQ(data::party_money(), 5000);
}

TEST_F(CampValets, TheSortedRecordsListThePartyAndTheRecordedKindsOnce)
{
    data::valet_records_for_change()[3] = {40, 1, 5, {0, 1, 2, 3}};
    data::valet_records_for_change()[0] = {10, 0, 0, {}}; // No race: never listed.
    const record_menu_t::plugin_t plugin(*rig.system, true);
    ASSERT_EQ(plugin.rows.size(), 2u);
    // The recorded kind has no name here, so it sorts before "Slime".
    const record_menu_t::data_t& recorded = *plugin.rows[0];
    EXPECT_EQ(recorded.state, record_menu_t::data_t::has_data);
    EXPECT_TRUE(recorded.recorded);
    EXPECT_EQ(recorded.right.str(), u"       3       1       6");
    const record_menu_t::data_t& slime_row = *plugin.rows[1];
    EXPECT_EQ(slime_row.unit, world::slime);
    EXPECT_EQ(slime_row.state, record_menu_t::data_t::in_party);
    EXPECT_EQ(slime_row.text_colour(true), 0xFFFFFF00);
    EXPECT_EQ(slime_row.row_stats().youkon, 4);
}

// A party valet's row shows the level it fights at: its own level, or the one its best
// experience reaches when that is higher.
TEST_F(CampValets, APartyValetsRecordShowsTheLevelItFightsAt)
{
    struct case_t {
        std::int32_t level;
        std::int32_t best_level;
        std::int32_t shown;
    };
    for (const case_t c : {case_t{7, 1, 7}, case_t{2, 4, 4}}) {
        slime().state.level = c.level;
        data::set_best_experience(world::slime, info::level_exp_threshold(c.best_level));
        const record_menu_t::plugin_t plugin(*rig.system, true);
        ASSERT_EQ(plugin.rows.size(), 1u);
        EXPECT_EQ(plugin.rows[0]->row_stats().level, c.shown) << c.level << " " << c.best_level;
    }
}

TEST_F(CampValets, TheRecordMenuOffersBothListsAndBack)
{
    ASSERT_TRUE(open_record_menu(*command(), inputter::state_t{}));
    const auto menu = std::dynamic_pointer_cast<record_menu_t>(focus_stack().back().lock());
    ASSERT_TRUE(menu);
    EXPECT_EQ(row_texts(*menu).size(), 3u);
    decide(*menu, 2);
    EXPECT_FALSE(menu->is_attached());
}

} // namespace
} // namespace pellmar::camp
