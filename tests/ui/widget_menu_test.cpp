#include "ui/widget/menu/menu.h"

#include "core/core.h"
#include "core/input/pointer_glide.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "device/font/font.h"
#include "device/font/user_icon.h"
#include "device/sound/sound_effects.h"
#include "platform/input/scripted_pads.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"
#include "support/device/sound_rig.h"
#include "ui/menu2/widgets.h"
#include "ui/toolkit.h"
#include "ui/widget/panels.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

namespace pellmar::widget::menu {
namespace {

using menu2::Input_ID;
using platform::MouseButton;
using testing::ElementsAre;

constexpr double dt = 1.0 / 60.0;

/// What reached the owner of a menu.
struct heard_t {
    bool decided;
    int payload; ///< -1 without user data.
    bool by_pointer;

    bool operator==(const heard_t&) const = default;
};

/// The game's frame around widget menus of a core of their own: the input, the widget registry,
/// the core's input nodes, and the drawing with the registry's pass over it.
class WidgetMenuTest : public testing::Test {
protected:
    WidgetMenuTest()
    {
        AppSettings = {};
        AppSettings.CursorAutoMove = 0; // The pointer stays where the test puts it.
    }
    ~WidgetMenuTest() override
    {
        core->release_nodes();
        ui::release_toolkit();
        PointerGlide.stop();
        AppSettings = {};
    }

    /// A menu of `count` entries, "Lantern N" worth N coins, whose payloads are their numbers.
    std::shared_ptr<menu_t> make_menu(int count = 30, bool two_columns = true, int rows = 10,
                                      D3DXVECTOR2 position = {automatic, automatic})
    {
        auto menu = std::make_shared<menu_t>(0, 24, two_columns, position, automatic, rows);
        for (int i = 0; i < count; ++i) {
            const std::u16string name = u"Lantern " + std::u16string(1, u'A' + i % 26);
            if (two_columns)
                menu->add_pair_item(name, u"{04}" + std::u16string(1, u'0' + i % 10), i);
            else
                menu->add_item(name, i);
        }
        listen_to(*menu);
        core->add(menu);
        return menu;
    }

    void listen_to(menu_t& menu)
    {
        const auto record = [this](bool decided) {
            return [this, decided](const inputter::state_t&, menu2::CMenu2Item*,
                                   const any::CAny* data, bool by_pointer) {
                heard.push_back({decided, data ? data->integer() : -1, by_pointer});
                sound::play_se(decided ? u"se003" : u"se002");
                return true;
            };
        };
        menu.on_decide = record(true);
        menu.on_cancel = record(false);
    }

    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            rig.frame(dt);
            ui::update_toolkit(dt);
            PointerGlide.update(dt);
            core->update(dt);
            graphics.clear(0xFF8FC7E8);
            core->draw();
            ui::draw_toolkit();
        }
    }

    void key(int virtual_key)
    {
        host.press_key(virtual_key);
        frames();
        host.release_key(virtual_key);
        frames();
    }

    void pad(std::string_view name)
    {
        pads.set(name, true);
        frames();
        pads.set(name, false);
        frames();
    }

    void click(POINT at, MouseButton button = MouseButton::left)
    {
        host.move_pointer(at);
        frames();
        host.press_button(button);
        frames();
        host.release_button(button);
        frames();
    }

    static POINT centre_of(const RECTF& rect)
    {
        return {static_cast<int>((rect.left + rect.right) / 2),
                static_cast<int>((rect.top + rect.bottom) / 2)};
    }

    static int cursor_row(menu_t& menu) { return menu.grid().GetCursorCell().y; }

    support::virtual_machine_t machine;
    HeadlessGraphics graphics{1280, 720};
    support::sample_files_t sample;
    platform::HeadlessHost host;
    platform::ScriptedPads pads;
    support::input_rig_t rig{host};
    support::sound_rig_t sound{machine};
    std::shared_ptr<core::core_t> core = pre_shared::make<core::core_t>();
    std::vector<heard_t> heard;
};

TEST_F(WidgetMenuTest, KeysPadAndWheelMoveTheCursorAndADecideReachesTheOwnerWithItsCue)
{
    frame_box_flag = true;
    const auto menu = make_menu();
    frame_box_flag = false;
    const auto* frame = dynamic_cast<menu2::CStandardFrameAppearance*>(menu->grid().frame.get());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->backdrop_on) << "menus made while the switch is on blur what is behind";
    const auto* cursor = dynamic_cast<const menu2::CStandardCursorAppearance*>(
        menu->grid().GetCursorAppearance().get());
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->colours, (menu2::CStandardCursorAppearance{}.colours))
        << "the cursor box keeps its own colours";
    frames(2);
    EXPECT_EQ(menu->grid().GetCursorCell(), (menu2::GridT{1, 0})) << "on the value column";

    key(VK_DOWN);
    key(VK_DOWN);
    pad("PadDown");
    host.turn_wheel(-1);
    frames();
    EXPECT_EQ(cursor_row(*menu), 4);
    key(VK_UP);
    EXPECT_EQ(menu->grid().GetCursorCell(), (menu2::GridT{1, 3}));

    sound.listen(0.5);
    key(VK_RETURN);
    pad("Pad1");
    EXPECT_THAT(heard, ElementsAre(heard_t{true, 3, false}, heard_t{true, 3, false}));
    const auto heard_sound = sound.listen(0.3);
    EXPECT_TRUE(std::ranges::any_of(heard_sound, [](std::int16_t s) { return std::abs(s) > 100; }))
        << "the decide cue is in the mixer's output";

    key(VK_ESCAPE);
    EXPECT_EQ(heard.back(), (heard_t{false, -1, false})) << "a cancel names no entry";
}

TEST_F(WidgetMenuTest, InTwoColumnsSidewaysPagesAndTheWholeRowIsTheCursor)
{
    const auto menu = make_menu();
    frames(2);
    EXPECT_TRUE(menu->grid().GetCursorAppearance()->whole_row);
    key(VK_RIGHT);
    EXPECT_EQ(menu->grid().GetCursorCell(), (menu2::GridT{1, 10}));
    key(VK_LEFT);
    EXPECT_EQ(menu->grid().GetCursorCell(), (menu2::GridT{1, 0}));
    menu->grid().SetCursorAt(0, 7, true);
    EXPECT_EQ(menu->grid().GetCursorCell(), (menu2::GridT{1, 7}));
}

TEST_F(WidgetMenuTest, ThePointerMovesTheCursorAndAClickDecidesOnThatEntry)
{
    const auto menu = make_menu();
    frames(2);
    const POINT row_six = centre_of(menu->grid().GetCellRect({1, 6}));
    host.move_pointer(row_six);
    frames(2);
    EXPECT_EQ(cursor_row(*menu), 6);
    click(row_six);
    EXPECT_THAT(heard, ElementsAre(heard_t{true, 6, true}));

    click({5, 5}, MouseButton::right);
    EXPECT_EQ(heard.back(), (heard_t{false, -1, true})) << "a right click anywhere cancels";
}

TEST_F(WidgetMenuTest, DraggingTheThumbScrollsAndTakesTheCursorAlong)
{
    const auto menu = make_menu();
    frames(2);
    menu2::CMenu2& grid = menu->grid();
    ASSERT_TRUE(grid.IsBarVisible(menu2::CMenu2::vertical_bar));
    const auto& bar = grid.bars[menu2::CMenu2::vertical_bar];
    const POINT thumb = centre_of(bar.appearance->GetThumbRect(bar.transform));
    const float pitch = grid.GetPitch().y;

    host.move_pointer(thumb);
    frames();
    host.press_button(MouseButton::left);
    frames();
    for (int step = 1; step <= 4; ++step) {
        host.move_pointer({thumb.x, thumb.y + step * 20});
        frames();
    }
    host.release_button(MouseButton::left);
    frames();

    // 80 pixels of a track of about 180 over 560 pixels of hidden rows.
    const float scrolled = menu->scroll_position();
    EXPECT_GT(scrolled, 6 * pitch);
    EXPECT_GE(cursor_row(*menu), 8);
    EXPECT_EQ(menu->visible_index(),
              cursor_row(*menu) - static_cast<int>(std::nearbyint(scrolled / pitch)));
    EXPECT_TRUE(heard.empty()) << "a drag decides nothing";
}

TEST_F(WidgetMenuTest, ASecondGroupMasksTheFirstAndTakesTheInput)
{
    const auto first = make_menu(30, true, 10, {500, 300});
    first->attach_shared_widgets();
    frames(2);
    const auto second = make_menu(6, false, -1, {620, 340});
    second->attach_shared_widgets();
    frames(2);

    EXPECT_TRUE(second->grid().IsInTopGroup());
    EXPECT_FALSE(first->grid().IsInTopGroup());
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(cursor_row(*second), 2);
    EXPECT_EQ(cursor_row(*first), 0);

    // Where the second lies over the first, only the second shows: its inside is the same colour
    // over the first as over the sky.
    const RECTF over = second->grid().GetCellsRect();
    const RECTF under = first->grid().GetCellsRect();
    const int y = static_cast<int>(over.bottom) - 2;
    ASSERT_LT(over.left + 3, under.right);
    ASSERT_GT(over.right - 3, under.right + 14) << "beyond the first one's border";
    const D3DCOLOR over_first = graphics.pixel(static_cast<int>(over.left) + 3, y);
    EXPECT_EQ(over_first, graphics.pixel(static_cast<int>(over.right) - 3, y));
    // And both are drawn: neither inside is the sky.
    constexpr D3DCOLOR sky = 0xFF8FC7E8;
    EXPECT_NE(over_first, sky);
    const D3DCOLOR first_alone = graphics.pixel(static_cast<int>(under.left) + 3, y);
    EXPECT_NE(first_alone, sky);

    key(VK_RETURN);
    EXPECT_THAT(heard, ElementsAre(heard_t{true, 2, false}));
}

TEST_F(WidgetMenuTest, ItIsPlacedAndSizedInDesignUnits)
{
    const auto centred = make_menu(4, true, -1);
    const auto single = make_menu(4, false, 1, {100, 100});
    single->set_align(align::left, align::top);
    frames(2);
    const D3DXVECTOR2 size = centred->grid().GetSize();
    const D3DXVECTOR2 at = centred->grid().GetPosition();
    EXPECT_NEAR(at.x + size.x / 2, 640, 1) << "a missing coordinate is the screen's middle";
    EXPECT_NEAR(at.y + size.y / 2, 360, 1);
    EXPECT_EQ(size.y, 4 * 28.0f) << "as tall as its entries, at 120 % of 24 pixels";
    EXPECT_GT(centred->width(), 0.0f);

    EXPECT_EQ(single->grid().GetPosition(), D3DXVECTOR2(100, 100))
        << "the rows start where the menu is placed; the frame's border lies around them";
    EXPECT_FALSE(single->grid().show_scroll_bars) << "one row has no room for a bar";
}

TEST_F(WidgetMenuTest, OnAScreenOfAnotherShapeItKeepsItsDesignSize)
{
    AppSettings.ScreenWidth = 1024;
    AppSettings.ScreenHeight = 768;
    AppSettings.fix_display(); // A scale of 0.8, with bands above and below.
    const auto menu = make_menu(8, true, 5);
    menu->set_width(400);
    frames(2);
    const D3DXVECTOR2 size = menu->grid().GetSize();
    const D3DXVECTOR2 at = menu->grid().GetPosition();
    EXPECT_EQ(size.x, 320.0f);
    EXPECT_EQ(size.y, 5 * 22.0f) << "rows of 120 % of a 19-pixel font";
    EXPECT_EQ(at, D3DXVECTOR2(512 - 160, 96 + 288 - 55));
    EXPECT_EQ(menu->width(), 400.0f) << "the rows' width, without the frame's border";
}

TEST_F(WidgetMenuTest, AMenuOfSetWidthKeepsItWhateverItsHeadings)
{
    // The owner that sets a width chooses one that its headings fit in; the menu does not
    // second-guess it.
    const auto plain = make_menu(3, true, 3);
    plain->set_width(200);
    plain->set_caption(u"Call");
    const auto headed = make_menu(3, true, 3);
    headed->set_width(200);
    headed->set_caption(u"Lantern Call", u"Who will answer the call?", menu_t::white);
    frames(2);
    for (const auto& menu : {plain, headed}) {
        EXPECT_EQ(menu->grid().GetSize().x, 200.0f);
        EXPECT_EQ(menu->grid().GetCellSize().x, 100.0f) << "two columns share it";
    }
}

TEST_F(WidgetMenuTest, AnAutomaticWidthKeepsTheGapBesideAWideCaption)
{
    const auto menu = make_menu(3, true, 3);
    menu->set_caption(u"The lanterns along the whole of the long night road");
    frames(2);
    const menu2::CMenu2Item* title = menu->grid().GetColumnHead(0);
    ASSERT_NE(menu->grid().GetColumnHead(1), nullptr) << "the value column has an empty heading";
    const D3DFont& font = *menu->grid().GetFont();
    const float wide = static_cast<float>(font.Measure(title->text, title->TextFlags(font)).cx);
    EXPECT_EQ(menu->grid().GetSize().x, wide + 24 / 2)
        << "the caption and the empty heading beside it stand half a letter apart, as a name "
           "and its value do";
}

TEST_F(WidgetMenuTest, AnOwnerMayLetGoOfItsMenuInsideACallback)
{
    auto menu = make_menu();
    menu->on_decide = [&](const inputter::state_t&, menu2::CMenu2Item*, const any::CAny* data,
                          bool) {
        heard.push_back({true, data->integer(), false});
        menu.reset();
        return true;
    };
    frames(2);
    key(VK_RETURN);
    EXPECT_FALSE(menu);
    EXPECT_THAT(heard, ElementsAre(heard_t{true, 0, false}));
    key(VK_RETURN);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(WidgetMenuTest, QueuedInputsMoveTheCursorFirstAndActLater)
{
    const auto menu = make_menu();
    frames(2);
    key(VK_DOWN);
    menu->queue_decide();
    frames();
    EXPECT_TRUE(heard.empty()) << "this pass only asks for the cursor";
    frames();
    EXPECT_THAT(heard, ElementsAre(heard_t{true, 0, false}));

    key(VK_DOWN);
    menu->queue_cancel();
    frames();
    EXPECT_EQ(heard.back(), (heard_t{false, -1, false}));
    EXPECT_EQ(cursor_row(*menu), 1) << "a cancel leaves the cursor where it is";
}

TEST_F(WidgetMenuTest, RequestsAreCarriedOutAtTheNextLayout)
{
    const auto menu = make_menu();
    frames(2);
    menu->pending_cursor = -1;
    EXPECT_EQ(menu->visible_index(), 31);
    frames();
    EXPECT_EQ(cursor_row(*menu), 29) << "any negative entry is the last";
    EXPECT_EQ(menu->visible_index(), 9);
    EXPECT_FALSE(menu->pending_cursor);

    menu->pending_scroll = 3 * menu->grid().GetPitch().y;
    EXPECT_EQ(menu->scroll_position(), *menu->pending_scroll);
    frames();
    EXPECT_EQ(cursor_row(*menu), 29);
    EXPECT_EQ(menu->scroll_position(), menu->grid().GetScroll().y);

    std::vector<menu2::GridT> placed;
    menu->place_cursor = [&](menu2::CMenu2&, const menu2::GridT& cell) { placed.push_back(cell); };
    int layouts = 0;
    menu->on_layout = [&](menu2::CMenu2&) { ++layouts; };
    menu->pending_cursor = 4;
    frames();
    EXPECT_THAT(placed, ElementsAre(menu2::GridT{1, 4})) << "the owner places the cursor itself";
    EXPECT_EQ(cursor_row(*menu), 29);
    EXPECT_EQ(layouts, 0) << "nothing moved, so nothing was laid out";
    menu->set_position({600, 300});
    frames();
    EXPECT_EQ(layouts, 1);
}

TEST_F(WidgetMenuTest, AnInputNodeInFrontCanTakeTheFramesInput)
{
    const auto menu = make_menu();
    struct taker_t : inputter::node_t {
        taker_t() : inputter::node_t(-1) {}
        void on_input(const inputter::state_t& state) override
        {
            if (taking)
                state.consume();
        }
        bool taking = false;
    };
    const auto taker = core->add(std::make_shared<taker_t>());
    frames(2);
    taker->taking = true;
    key(VK_DOWN);
    key(VK_RETURN);
    EXPECT_EQ(cursor_row(*menu), 0);
    taker->taking = false;
    frames();
    key(VK_RETURN);
    EXPECT_THAT(heard, ElementsAre(heard_t{true, 0, false})) << "nothing stale is replayed";
}

TEST_F(WidgetMenuTest, WithATriggerHeldThePadsFaceAndShoulderButtonsDoNothing)
{
    const auto menu = make_menu();
    frames(2);
    pads.set("PadRT", true);
    frames();
    pad("Pad1");
    pad("Pad6");
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(cursor_row(*menu), 0);
    pads.set("PadRT", false);
    frames();
    pad("Pad6");
    pad("Pad1");
    EXPECT_THAT(heard, ElementsAre(heard_t{true, 10, false})) << "a page down, and a decide";
}

TEST_F(WidgetMenuTest, TheCloseButtonCancelsAndMayTurnAClickAnywhereIntoACancel)
{
    const auto menu = make_menu();
    menu->set_close_button(std::u16string(u"closed")).decide_as_cancel = true;
    menu->on_cancel = [this](const inputter::state_t&, menu2::CMenu2Item* item,
                             const any::CAny* data, bool) {
        heard.push_back({false, item ? 1 : (data && data->text() ? 99 : -1), true});
        return true;
    };
    frames(2);
    const RECTF cells = menu->grid().GetCellsRect();
    const POINT on_close{static_cast<int>(cells.right) + 2, static_cast<int>(cells.top) - 6};
    click(on_close);
    EXPECT_THAT(heard, ElementsAre(heard_t{false, 99, true}));

    menu->grid().decide_anywhere = true;
    click(on_close);
    EXPECT_THAT(heard, ElementsAre(heard_t{false, 99, true}, heard_t{false, 99, true}))
        << "the click that ends on the close button is no decide";
}

TEST_F(WidgetMenuTest, TheInputHookMayRewriteOrDropAnInput)
{
    const auto menu = make_menu();
    menu->input_hook = [](const inputter::state_t&, menu2::CMenu2&, Input_ID& id, bool&, bool&) {
        if (id == Input_ID::up)
            id = Input_ID::swallowed;
        else if (id == Input_ID::down)
            id = Input_ID::bottom;
        return false;
    };
    frames(2);
    key(VK_DOWN);
    EXPECT_EQ(cursor_row(*menu), 29);
    key(VK_UP);
    EXPECT_EQ(cursor_row(*menu), 29);
    key(VK_RETURN);
    EXPECT_THAT(heard, ElementsAre(heard_t{true, 29, false})) << "the others pass as they came";
}

TEST_F(WidgetMenuTest, APageButtonOnTheFrameReachesItsCallback)
{
    const auto menu = make_menu();
    menu->set_aux_button(menu_t::slot_t::left, std::make_unique<left_traits_t>(),
                         left_traits_t::images, 41);
    std::vector<std::pair<int, bool>> pages;
    menu->on_left = [&](const inputter::state_t&, menu2::CMenu2Item* item, const any::CAny* data,
                        bool repeating, bool by_pointer) {
        EXPECT_FALSE(item);
        EXPECT_TRUE(by_pointer);
        pages.emplace_back(data->integer(), repeating);
        return true;
    };
    frames(2);
    const RECTF cells = menu->grid().GetCellsRect();
    click({static_cast<int>(cells.left) - 12, static_cast<int>((cells.top + cells.bottom) / 2)});
    EXPECT_THAT(pages, ElementsAre(std::pair(41, false)));
    EXPECT_TRUE(heard.empty()) << "the click was the button's, not the menu's";
}

TEST_F(WidgetMenuTest, EntriesKeepTheirDataAndTheirPieces)
{
    const auto menu = std::make_shared<menu_t>(0, 24, true);
    menu->add_pair_item(u"Herb`x3", u"12", std::u16string(u"herb"));
    menu->add_count_item(u"Tonic", 7);
    menu->set_caption(u"Satchel");
    menu2::CMenu2Item* herb = menu->grid().GetItemAt(0, 0);
    ASSERT_TRUE(herb);
    EXPECT_EQ(herb->text, u"  Herb`x3  ");
    EXPECT_TRUE(herb->flags & 0x40000000) << "marked for drawing in pieces";
    EXPECT_EQ(*menu->user_data_of(herb)->text(), u"herb");
    EXPECT_EQ(menu->grid().GetItemAt(1, 1)->text, u"-1  ");
    EXPECT_EQ(menu->user_data_at(1)->integer(), 7);
    EXPECT_EQ(menu->user_data_at(2), nullptr);

    menu2::CMenu2Item stray(0, u"stray", 5);
    EXPECT_EQ(menu->user_data_of(&stray), nullptr) << "an index beyond the entries";
    stray.payload = std::u16string(u"not an index");
    EXPECT_EQ(menu->user_data_of(&stray), nullptr);

    std::vector<std::u16string> visited;
    menu->for_each_entry([&](const any::CAny&, menu2::CMenu2Item& name, menu2::CMenu2Item*) {
        visited.push_back(name.text);
        return false;
    });
    EXPECT_THAT(visited, ElementsAre(u"  Herb`x3  "));

    menu->reset_outlines();
    EXPECT_EQ(menu->grid().GetItemAt(1, 1)->outline, 0xFF000000);
    EXPECT_EQ(menu->grid().GetColumnHead(0)->outline, 0xFF000000);
}

TEST_F(WidgetMenuTest, OnlyItsOwnIconPictureShowsInAMenu)
{
    ASSERT_TRUE(load_user_icon_texture(CreateFileName(file_row::picture, u"icons_sky"), 4, 1, 64));
    const auto plain = make_menu(3);
    const auto pictured = make_menu(3);
    pictured->set_icon_image(u"battle\\bt_icons16");
    frames();

    EXPECT_EQ(plain->grid().GetFont()->icons().texture, nullptr)
        << "the story's icons are not the menu's";
    EXPECT_NE(pictured->grid().GetFont()->icons().texture, nullptr);
    EXPECT_EQ(pictured->grid().GetFont()->icons().cellSize, 20);
    release_user_icon_texture();
}

TEST_F(WidgetMenuTest, LiveMenusAreCounted)
{
    const int before = live_menu_count();
    {
        const auto menu = make_menu(3);
        EXPECT_EQ(live_menu_count(), before + 1);
    }
    core->release_nodes();
    EXPECT_EQ(live_menu_count(), before);
}

} // namespace
} // namespace pellmar::widget::menu
