// The list menus of the camp over an item list: pages, the cursor across rebuilds, the organize
// row under each sort mode, choices and the number keys.

#include "camp/itemlike_menu.h"
#include "camp/packed_plugin.h"
#include "corex/app_settings.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "support/camp/camp_rig.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "ui/toolkit.h"
#include "ui/widget/images.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

using support::test_packed_plugin_t;
namespace world = support::world;

/// What the rows of a widget carry, in order: an item's id, or the text command's number.
struct shown_t {
    std::vector<std::int32_t> items;
    std::vector<std::int32_t> commands;
};

shown_t shown(widget::menu::menu_t& widget)
{
    shown_t result;
    widget.for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&, menu2::CMenu2Item*) {
        if (const auto* row = payload.get<row_payload_t>())
            result.items.push_back(
                static_cast<const item_data_t&>(*row->first).item.id);
        else if (payload.is_integer())
            result.commands.push_back(payload.integer());
        return true;
    });
    return result;
}

class CampListMenu : public testing::Test {
protected:
    CampListMenu()
    {
        AppSettings.BtlSortMode = 2;
        rig.open();
        data::set_ivalue(data::ivalue::active_player, world::hero);
    }

    std::shared_ptr<itemlike_menu_t> open_list(data::item_list_t& list)
    {
        auto plugin = std::make_unique<test_packed_plugin_t>(*rig.system, &list);
        plugin->back_row = true;
        plugin_ = plugin.get();
        const auto command = rig.facility->first.lock();
        return make_itemlike_menu(
            *rig.system, command->chain, std::move(plugin),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            });
    }

    /// Decides the widget row `row` as a press of the decide key would.
    void decide_row(itemlike_menu_t& menu, int row)
    {
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
        const any::CAny payload = *menu.widget->user_data_of(item);
        menu.decide(item, payload, state, false);
    }

    support::camp_rig_t rig;
    test_packed_plugin_t* plugin_ = nullptr;
};

TEST_F(CampListMenu, TwentyFiveItemsMakeThreePagesThatTurnRoundOrStopAtTheEnds)
{
    auto list = support::item_list_of(world::sword, 25);
    const auto menu = open_list(list);
    EXPECT_EQ(plugin_->page_count(), 3);
    EXPECT_FALSE(plugin_->balloon_battle_style(*menu));
    EXPECT_EQ(plugin_->subtitle(), u"Page 1 of 3");
    EXPECT_EQ(shown(*menu->widget).items.size(), 10u);
    EXPECT_EQ(plugin_->row_count(), 12); // Ten rows, the organize row and the back row.

    struct turn_t {
        int direction;
        bool clamp;
        int page;
        std::size_t rows;
    };
    const turn_t turns[] = {
        {1, false, 1, 10}, {1, false, 2, 5}, {1, true, 2, 5},  {1, false, 0, 10},
        {-1, true, 0, 10}, {-1, false, 2, 5}, {-1, false, 1, 10},
    };
    for (const turn_t& turn : turns) {
        SCOPED_TRACE(testing::Message() << turn.direction << (turn.clamp ? " clamped" : ""));
        EXPECT_TRUE(plugin_->turn_page(turn.direction, turn.clamp));
        EXPECT_EQ(plugin_->current_page(), turn.page);
        EXPECT_EQ(shown(*menu->widget).items.size(), turn.rows);
    }
    EXPECT_FALSE(plugin_->turn_page(0, false));
}

TEST_F(CampListMenu, PageKeysAndArrowsServeOnlyAListOfSeveralPages)
{
    auto list = support::item_list_of(world::sword, 25);
    const auto menu = open_list(list);
    const auto right = static_cast<std::int32_t>(menu2::Input_ID::right);
    EXPECT_EQ(menu->filter_command(right, 0, 0), -1);
    EXPECT_EQ(plugin_->current_page(), 1);
    using slot_t = widget::menu::menu_t::slot_t;
    EXPECT_NE(menu->widget->button(slot_t::left), nullptr);
    EXPECT_NE(menu->widget->button(slot_t::right), nullptr);

    auto short_list = support::item_list_of(world::sword, 10);
    const auto single = open_list(short_list);
    EXPECT_EQ(plugin_->page_count(), 1);
    EXPECT_EQ(single->filter_command(right, 0, 0), 0);
    EXPECT_EQ(plugin_->current_page(), 0);
    EXPECT_EQ(single->widget->button(slot_t::left), nullptr);
}

TEST_F(CampListMenu, AnArrowTurnsThePageByItsStepOnlyWhenPressed)
{
    using slot_t = widget::menu::menu_t::slot_t;
    auto list = support::item_list_of(world::sword, 35);
    const auto menu = open_list(list);
    const any::CAny back = menu->widget->button(slot_t::left)->data;
    const any::CAny on = menu->widget->button(slot_t::right)->data;
    ASSERT_TRUE(back.is_integer() && on.is_integer());
    EXPECT_EQ(back.integer(), -1);
    EXPECT_EQ(on.integer(), 1);
    inputter::state_t state;
    state.pending = true;
    // A turn builds the menu's rows again, so each press asks for the menu anew.
    const auto press = [&](const any::CAny* step, bool repeating, bool pressed) {
        return menu->widget->on_right(state, nullptr, step, repeating, pressed);
    };
    EXPECT_FALSE(press(&on, false, false)) << "not a press";
    EXPECT_EQ(plugin_->current_page(), 0);
    EXPECT_FALSE(press(nullptr, false, true)) << "no step";
    EXPECT_TRUE(press(&on, false, true));
    EXPECT_EQ(plugin_->current_page(), 1);
    EXPECT_TRUE(press(&back, false, true));
    EXPECT_EQ(plugin_->current_page(), 0);
    // Held, an arrow stops at the end instead of going round.
    EXPECT_TRUE(press(&back, true, true));
    EXPECT_EQ(plugin_->current_page(), 0);
    EXPECT_TRUE(press(&back, false, true));
    EXPECT_EQ(plugin_->current_page(), 3);
}

TEST_F(CampListMenu, HoldingAnArrowGoesOnTurningThePagesAsTheListIsBuiltAgain)
{
    HeadlessGraphics graphics{1280, 720};
    support::sample_files_t sample; // The arrows' pictures.
    DIApplication::instance()->repeatRate = {.delay = 0.5, .interval = 0.2};
    auto list = support::item_list_of(world::sword, 45);
    const auto menu = open_list(list);
    // The menus are drawn over the screen's own drawing: the arrows take their places then.
    const auto frame = [&] {
        rig.frame();
        ui::draw_toolkit();
    };
    frame();

    // The middle of the right arrow's picture, which hangs from the middle of the right edge.
    const RECTF cells = menu->widget->grid().GetCellsRect();
    const RECTF picture = widget::image_t(find_imageinf(1029)).local;
    const POINT on_right{
        static_cast<int>(cells.right + (picture.left + picture.right) / 2),
        static_cast<int>(std::round((cells.top + cells.bottom) / 2) +
                          (picture.top + picture.bottom) / 2)};
    rig.host.move_pointer(on_right);
    frame();
    rig.host.press_button(platform::MouseButton::left);
    for (int i = 0; i < 25; ++i)
        frame();
    EXPECT_EQ(plugin_->current_page(), 0) << "held, it waits for the repeat";
    // Each turn builds the list again; its new arrow goes on where the old one was.
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(plugin_->current_page(), 4) << "a turn every 0.2 s after 0.5 s, up to the end";
    rig.host.release_button(platform::MouseButton::left);
    frame();
    EXPECT_EQ(plugin_->current_page(), 4) << "the release after repeats turns no more";
}

TEST_F(CampListMenu, TheArrowsCanAlsoBeClickedBesideThePageLabel)
{
    using slot_t = widget::menu::menu_t::slot_t;
    struct case_t {
        int items;
        int turns;       ///< Pages turned forward before looking.
        float label;     ///< Half font sizes from the right edge to the left strip's right end.
    };
    // 6.25 and the digits of the page and of the page count.
    const case_t cases[] = {{25, 0, 8.25f}, {105, 0, 9.25f}, {105, 9, 10.25f}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, page " << c.turns + 1);
        auto list = support::item_list_of(world::sword, c.items);
        const auto menu = open_list(list);
        for (int i = 0; i < c.turns; ++i)
            plugin_->turn_page(1, false);
        const auto* left = menu->widget->button(slot_t::left);
        const auto* right = menu->widget->button(slot_t::right);
        ASSERT_TRUE(left && left->hit_area() && right && right->hit_area());
        for (const auto* arrow : {left, right}) {
            EXPECT_TRUE(arrow->hit_area()->from_right);
            EXPECT_FALSE(arrow->hit_area()->from_bottom);
            EXPECT_TRUE(arrow->hit_area()->row_units);
            EXPECT_FLOAT_EQ(arrow->hit_area()->rect.top, -1.25f);
            EXPECT_FLOAT_EQ(arrow->hit_area()->rect.bottom, 0.0f);
        }
        EXPECT_FLOAT_EQ(left->hit_area()->rect.left, -c.label - 3.5f);
        EXPECT_FLOAT_EQ(left->hit_area()->rect.right, -c.label);
        EXPECT_FLOAT_EQ(right->hit_area()->rect.left, -4.75f);
        EXPECT_FLOAT_EQ(right->hit_area()->rect.right, -1.25f);
    }
}

TEST_F(CampListMenu, AnEmptyListShowsOnlyTheEmptyListRowWhichCancels)
{
    data::item_list_t list;
    const auto menu = open_list(list);
    EXPECT_EQ(plugin_->page_count(), 1);
    EXPECT_EQ(plugin_->subtitle(), u"Page 1");
    const shown_t rows = shown(*menu->widget);
    EXPECT_TRUE(rows.items.empty());
    EXPECT_EQ(rows.commands,
              (std::vector<std::int32_t>{list_command::empty_list, list_command::back}));
    decide_row(*menu, 0);
    EXPECT_FALSE(menu->is_attached());
}

TEST_F(CampListMenu, AListThatLostItsLastPagePutsTheCursorOnTheNewLastRow)
{
    auto list = support::item_list_of(world::sword, 25);
    const auto menu = open_list(list);
    plugin_->turn_page(-1, false);
    ASSERT_EQ(plugin_->current_page(), 2);
    menu->widget->pending_cursor = 3;
    list.items.resize(20);
    menu->refresh();
    EXPECT_EQ(plugin_->current_page(), 1);
    // Row 0 is the organize row; the ten items follow it.
    EXPECT_EQ(menu->widget->pending_cursor, 10);
    EXPECT_EQ(menu->widget->pending_scroll, 0.0f);

    // Without a lost page the row stays where it was.
    menu->widget->pending_cursor = 4;
    menu->refresh();
    EXPECT_EQ(menu->widget->pending_cursor, 4);
}

TEST_F(CampListMenu, TheRowSearchFindsTheWantedRowOrNone)
{
    auto list = support::item_list_of(world::sword, 4);
    const auto menu = open_list(list);
    widget::menu::menu_t& widget = *menu->widget;
    // Rows: organize, four items, back.
    EXPECT_EQ(find_item_row(widget, false, 0), 0);
    EXPECT_EQ(find_item_row(widget, false, 2), 2);
    EXPECT_EQ(find_item_row(widget, false, 5), -1) << "the back row is no item row";
    EXPECT_EQ(find_item_row(widget, false, 9), -1) << "past the end";
    EXPECT_EQ(find_item_row(widget, false, -1), -1);
    EXPECT_EQ(find_item_row(widget, true, -1), 4);
}

TEST_F(CampListMenu, UnderACaptionLineARebuildKeepsTheCursorOnTheSameRow)
{
    auto list = support::item_list_of(world::sword, 4);
    auto plugin = std::make_unique<test_packed_plugin_t>(*rig.system, &list);
    plugin->caption_line = u"Storage 4/40";
    plugin->back_row = true;
    const auto menu = make_itemlike_menu(*rig.system, rig.facility->first.lock()->chain,
                                         std::move(plugin), {});
    widget::menu::menu_t& widget = *menu->widget;
    // Rows: the caption line, organize, four items, back.
    EXPECT_EQ(find_item_row(widget, false, 0), -1) << "the caption line is no row to stand on";
    EXPECT_EQ(find_item_row(widget, false, 1), 1);
    EXPECT_EQ(find_item_row(widget, true, -1), 5);
    for (const int row : {1, 2, 4, 5}) {
        menu->widget->pending_cursor = row; // a rebuild makes a new widget
        menu->refresh();
        EXPECT_EQ(menu->widget->pending_cursor, row) << "not drifting down past the caption line";
    }
}

TEST_F(CampListMenu, TheSaleListsRowSearchFallsBackToItsLastEnabledItemRow)
{
    auto list = support::item_list_of(world::sword, 1);
    const auto menu = open_list(list);
    widget::menu::menu_t& widget = *menu->widget;
    widget.clear_entries();
    const auto item = [](bool enabled) {
        return any::CAny::of(row_payload_t{nullptr, enabled});
    };
    constexpr D3DCOLOR white = widget::menu::menu_t::white;
    widget.add_pair_item(u"caption", u"", {}, white, menu2::item_flag::label);
    widget.add_pair_item(u"organize", u"", list_command::organize);
    widget.add_pair_item(u"a", u"", item(true));
    widget.add_pair_item(u"b", u"", item(false));
    widget.add_pair_item(u"c", u"", item(true));
    widget.add_pair_item(u"d", u"", item(true), white, menu2::item_flag::skipped);
    widget.add_pair_item(u"back", u"", list_command::back);
    const struct {
        bool last;
        int wanted;
        int row;
        const char* why;
    } cases[] = {
        {false, 2, 2, "an item row"},
        {false, 1, 1, "the organize row"},
        {false, 3, 4, "a refused item row: the last item row, not the one before it"},
        {false, 5, 4, "a row the cursor passes over"},
        {false, 6, 4, "the back row"},
        {false, 0, 4, "the caption line"},
        {false, 20, 4, "past the end"},
        {false, -1, -1, "no row wanted"},
        {true, -1, 4, "the last item row"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_item_row_or_last(widget, c.last, c.wanted), c.row) << c.why;

    widget.clear_entries();
    widget.add_pair_item(u"organize", u"", list_command::organize);
    EXPECT_EQ(find_item_row_or_last(widget, false, 0), 0);
    EXPECT_EQ(find_item_row_or_last(widget, false, 1), -1) << "no item row";
    EXPECT_EQ(find_item_row_or_last(widget, true, -1), -1);
}

TEST_F(CampListMenu, EachSortModeDecidesTheOrganizeRow)
{
    const data::item_t bun(*info::find_unitinf(world::bun));
    data::item_t sword(*info::find_unitinf(world::sword), data::appraisal::appraised);
    sword.wearer = world::hero;
    struct case_t {
        std::int32_t mode;
        int memory_mode;
        bool organize_row;
        std::int32_t first;
    };
    const case_t cases[] = {
        {0, 0, false, world::bun},  {1, 0, true, world::bun},   {2, 0, true, world::bun},
        {4, 0, true, world::bun},   {3, 0, false, world::sword}, {3, 2, false, world::sword},
        {3, 1, true, world::bun},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " memory " << c.memory_mode);
        AppSettings.BtlSortMode = c.mode;
        data::item_list_t list;
        list.items = {bun, sword};
        auto plugin = std::make_unique<test_packed_plugin_t>(*rig.system, &list);
        plugin->memory_mode = c.memory_mode;
        const auto command = rig.facility->first.lock();
        const auto menu = make_itemlike_menu(*rig.system, command->chain, std::move(plugin), {});
        const shown_t rows = shown(*menu->widget);
        const bool has_row = std::ranges::count(rows.commands, list_command::organize) == 1;
        EXPECT_EQ(has_row, c.organize_row);
        EXPECT_EQ(list.items.front().id, c.first);
        menu->suicide();
    }
}

TEST_F(CampListMenu, TheOrganizeRowSortsTheListAndIsMarked)
{
    data::item_list_t list;
    list.items = {data::item_t(*info::find_unitinf(world::bun)),
                  data::item_t(*info::find_unitinf(world::coat), data::appraisal::appraised)};
    list.items[1].wearer = world::hero;
    const auto menu = open_list(list);
    // The cursor starts on the organize row, which tells what it does in the balloon.
    EXPECT_EQ(menu->focus_pieces.size(), 1u);
    decide_row(*menu, 0);
    EXPECT_EQ(list.items.front().id, world::coat);
    const menu2::CMenu2Item* row = menu->widget->grid().GetItemAt(0, 0);
    EXPECT_EQ(row->colours[0], menu2::CMenu2Item::kMarkedColour);
    EXPECT_EQ(shown(*menu->widget).items.front(), world::coat);
}

TEST_F(CampListMenu, OnlyEnabledRowsReachTheirChoiceAndAMenuWithoutOneIgnoresAll)
{
    auto list = support::item_list_of(world::sword, 3);
    auto plugin = std::make_unique<test_packed_plugin_t>(*rig.system, &list);
    plugin->disabled = {1};
    test_packed_plugin_t* raw = plugin.get();
    const auto command = rig.facility->first.lock();
    const auto menu = make_itemlike_menu(
        *rig.system, command->chain, std::move(plugin),
        [](itemlike_menu_t& m, menu2::CMenu2Item& item, const itemlike_data_t& row,
           const inputter::state_t& state, bool flag) { return row.decide(m, item, state, flag); });
    decide_row(*menu, 1); // The first item.
    decide_row(*menu, 2); // Disabled.
    EXPECT_EQ(raw->chosen, 1);

    auto silent_plugin = std::make_unique<test_packed_plugin_t>(*rig.system, &list);
    test_packed_plugin_t* silent = silent_plugin.get();
    const auto ignoring =
        make_itemlike_menu(*rig.system, command->chain, std::move(silent_plugin), {});
    decide_row(*ignoring, 1);
    EXPECT_EQ(silent->chosen, 0);
    EXPECT_TRUE(ignoring->is_attached());
}

TEST_F(CampListMenu, TheCursorLookIsTheListsOwnUntilADisabledRowIsRefused)
{
    auto list = support::item_list_of(world::sword, 3);
    auto plugin = std::make_unique<test_packed_plugin_t>(*rig.system, &list);
    plugin->disabled = {1};
    plugin->alternate_cursor = true;
    const auto menu = make_itemlike_menu(
        *rig.system, rig.facility->first.lock()->chain, std::move(plugin),
        [](itemlike_menu_t& m, menu2::CMenu2Item& item, const itemlike_data_t& row,
           const inputter::state_t& state, bool flag) { return row.decide(m, item, state, flag); });
    EXPECT_EQ(menu->widget->cursor_style, 19);
    decide_row(*menu, 2); // Disabled.
    EXPECT_EQ(menu->widget->cursor_style, 18);
    menu->refresh();
    EXPECT_EQ(menu->widget->cursor_style, 19);
}

TEST_F(CampListMenu, ANumberKeyChoosesThatRow)
{
    auto list = support::item_list_of(world::sword, 3);
    auto plugin = std::make_unique<test_packed_plugin_t>(*rig.system, &list);
    plugin->picks_by_digit = true;
    test_packed_plugin_t* raw = plugin.get();
    const auto command = rig.facility->first.lock();
    const auto menu = make_itemlike_menu(
        *rig.system, command->chain, std::move(plugin),
        [](itemlike_menu_t& m, menu2::CMenu2Item& item, const itemlike_data_t& row,
           const inputter::state_t& state, bool flag) { return row.decide(m, item, state, flag); });
    // The keys act only while the cursor is on an item row.
    menu->widget->pending_cursor = 0;
    rig.frame();
    rig.host.press_key('1');
    rig.frame();
    rig.host.release_key('1');
    rig.frame();
    EXPECT_EQ(raw->chosen, 0);

    menu->widget->pending_cursor = 3;
    rig.frame();
    rig.host.press_key('2'); // Row 1: the first item, after the organize row.
    rig.frame();
    rig.host.release_key('2');
    rig.frame();
    EXPECT_EQ(raw->chosen, 1);
}

} // namespace
} // namespace pellmar::camp

namespace pellmar::camp {
namespace {

class CampListMenuInBattle : public testing::Test {
protected:
    CampListMenuInBattle()
    {
        rig.open(nullptr, std::make_shared<support::battle_io_t>());
        data::set_ivalue(data::ivalue::active_player, world::hero);
    }

    support::camp_rig_t rig;
};

TEST_F(CampListMenuInBattle, ABattleListHasNoBackRowAndTheCampOnlyOrganizeRowGoes)
{
    AppSettings.BtlSortMode = 1;
    auto list = support::item_list_of(world::sword, 3);
    auto plugin = std::make_unique<test_packed_plugin_t>(*rig.system, &list);
    plugin->back_row = true;
    test_packed_plugin_t* raw = plugin.get();
    const auto command = rig.facility->first.lock();
    const auto menu = make_itemlike_menu(*rig.system, command->chain, std::move(plugin), {});
    EXPECT_EQ(raw->row_count(), 10);
    // The close button stands for the back row.
    EXPECT_TRUE(shown(*menu->widget).commands.empty());
    EXPECT_NE(menu->widget->button(widget::menu::menu_t::slot_t::close), nullptr);
    EXPECT_TRUE(raw->balloon_battle_style(*menu));
}

} // namespace
} // namespace pellmar::camp
