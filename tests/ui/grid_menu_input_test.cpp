// The grid menu worked as a player works it: keys, the wheel and the mouse through the registry.

#include "core/input/mouse_cursor.h"
#include "grid_menu_rig.h"

namespace grid_test {
namespace {

using platform::MouseButton;
using testing::ElementsAre;
using testing::IsEmpty;

class GridMenuInputTest : public GridMenuTest {
protected:
    GridMenuInputTest()
    {
        AppSettings.CursorAutoMove = 0;
        DIApplication::instance()->repeatRate = {.delay = 0.25, .interval = 0.1};
    }

    /// A list that the registry has drawn, and so offers input to.
    std::shared_ptr<CMenu2> shown_list(int rows, D3DXVECTOR2 size = {120, 96},
                                       D3DXVECTOR2 position = {20, 20})
    {
        auto menu = make_list(rows, size, position);
        frame();
        return menu;
    }

    static Selection decided(GridT cell) { return {true, cell}; }
    static Selection cancelled() { return {false, std::nullopt}; }
};

TEST_F(GridMenuInputTest, KeysMoveTheCursorDecideAndCancel)
{
    auto menu = shown_list(10);
    tap(VK_DOWN);
    tap(VK_DOWN);
    tap(VK_UP);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 1}));
    tap(VK_RETURN);
    tap(VK_ESCAPE);
    EXPECT_THAT(selections, ElementsAre(decided({0, 1}), cancelled()));
}

TEST_F(GridMenuInputTest, AHeldKeyRepeatsButOnlyAFreshPressWrapsRound)
{
    auto menu = shown_list(4);
    menu->SetWrap(false, true);
    host.press_key(VK_DOWN);
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 3}));
    host.release_key(VK_DOWN);
    frame();
    tap(VK_DOWN);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 0}));
}

TEST_F(GridMenuInputTest, InOneColumnSidewaysTurnsThePage)
{
    auto menu = shown_list(20);
    tap(VK_RIGHT);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 4}));
    tap(VK_LEFT);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 0}));
}

TEST_F(GridMenuInputTest, ThePointerChoosesTheCellUnderIt)
{
    auto menu = shown_list(10);
    point(centre_of(*menu, {0, 2}));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 2}));
    EXPECT_EQ(MouseCursorType, mouse_cursor::pointing);

    click(centre_of(*menu, {0, 3}));
    EXPECT_THAT(selections, ElementsAre(decided({0, 3})));

    // Right-clicking cancels wherever it is.
    click({300, 230}, MouseButton::right);
    EXPECT_THAT(selections, ElementsAre(decided({0, 3}), cancelled()));
    EXPECT_EQ(MouseCursorType, mouse_cursor::arrow);
}

TEST_F(GridMenuInputTest, OnlyAPointerThePlayerMovedTakesTheCursorFromTheKeys)
{
    enum class Came { lying_still, placed_by_game, moved_by_player };
    struct Case {
        const char* name;
        Came came;
        bool menu_up; ///< The pointer comes while the menu is up, not before it comes up.
        GridT cursor;
    };
    const Case cases[] = {
        {"lying there since the last menu", Came::lying_still, false, {0, 0}},
        {"placed by the game while no menu is up", Came::placed_by_game, false, {0, 0}},
        {"placed by the game over the menu", Came::placed_by_game, true, {0, 0}},
        {"moved by the player while no menu is up", Came::moved_by_player, false, {0, 2}},
        {"moved by the player over the menu", Came::moved_by_player, true, {0, 2}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Where the third row will stand.
        D3DXVECTOR2 third;
        {
            auto probe = shown_list(10);
            third = centre_of(*probe, {0, 2});
            point(each.came == Came::lying_still ? third : D3DXVECTOR2{300, 230});
            menus.clear();
        }
        frames(2);
        const auto bring = [&] {
            const POINT at{static_cast<int>(third.x), static_cast<int>(third.y)};
            if (each.came == Came::placed_by_game)
                host.set_pointer_position(at);
            else if (each.came == Came::moved_by_player)
                host.move_pointer(at);
            frames(3);
        };
        if (!each.menu_up)
            bring();
        // Made while another screen updates, it is drawn before it next reads the input.
        auto menu = make_list(10);
        menu2::CWidgets::Instance().DrawAll();
        frames(3);
        if (each.menu_up)
            bring();
        EXPECT_EQ(menu->GetCursorCell(), each.cursor);
        point(centre_of(*menu, {0, 3}));
        EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 3})) << "a move of the player's own counts";
        menus.clear();
        frames(2);
    }
}

TEST_F(GridMenuInputTest, AClickCountsOnlyWhereItWasPressed)
{
    auto menu = shown_list(10);
    point(centre_of(*menu, {0, 1}));
    host.press_button(MouseButton::left);
    frame();
    point(centre_of(*menu, {0, 3}));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 1})); // a held button keeps the cursor
    host.release_button(MouseButton::left);
    frame();
    EXPECT_THAT(selections, IsEmpty());

    // Cancel on the cursor's cell alone, once the menu no longer takes it anywhere.
    menu->cancel_anywhere = false;
    click({300, 230}, MouseButton::right);
    EXPECT_THAT(selections, IsEmpty());
    click(centre_of(*menu, {0, 3}), MouseButton::right);
    EXPECT_THAT(selections, ElementsAre(Selection{false, GridT{0, 3}}));
}

TEST_F(GridMenuInputTest, AClickCountsAnywhereOnlyWhileThePointerStaysPut)
{
    auto menu = shown_list(10);
    menu->decide_anywhere = true;
    click({300, 230});
    EXPECT_THAT(selections, ElementsAre(Selection{true, std::nullopt}));

    point({300, 230});
    host.press_button(MouseButton::left);
    frame();
    point({250, 180});
    host.release_button(MouseButton::left);
    frame();
    EXPECT_EQ(selections.size(), 1u);
}

TEST_F(GridMenuInputTest, AButtonLetGoOutsideTheWindowDoesNotCount)
{
    auto menu = shown_list(10);
    point(centre_of(*menu, {0, 1}));
    host.press_button(MouseButton::left);
    frame();
    host.set_active(false); // the pointer now has no position, and the button is let go
    frame();
    host.set_active(true);
    frame();
    EXPECT_THAT(selections, IsEmpty());
}

TEST_F(GridMenuInputTest, ThePointerPassesOverSkippedItems)
{
    auto menu = make_list(0);
    menu->Append(CMenu2Item(0, u"entry"));
    menu->Append(CMenu2Item(menu2::item_flag::skipped, u"label"));
    frame();
    point(centre_of(*menu, {0, 1}));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 0}));
    EXPECT_EQ(MouseCursorType, mouse_cursor::arrow);
}

TEST_F(GridMenuInputTest, TheWheelStepsAndStopsAtTheEndUnlessItPauses)
{
    auto menu = shown_list(3);
    menu->SetWrap(false, true);
    point(centre_of(*menu, {0, 0}));
    for (int notch = 0; notch < 3; ++notch) {
        host.turn_wheel(-1);
        frame();
    }
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 2})); // the last notch came too soon to wrap
    frame(0.35);
    host.turn_wheel(-1);
    frame();
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 0}));
    // Turning back at once goes round, since the wheel did not stop at this end.
    host.turn_wheel(1);
    frame();
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 2}));
}

TEST_F(GridMenuInputTest, HoldingAnArrowButtonRepeatsItsStep)
{
    auto menu = shown_list(20);
    for (auto& button : menu->buttons)
        button.appearance = std::make_shared<SquareButton>();
    menu->Invalidate();
    ASSERT_TRUE(menu->IsButtonVisible(CMenu2::down_button));
    EXPECT_FALSE(menu->IsButtonVisible(CMenu2::up_button));
    const auto& down = menu->buttons[CMenu2::down_button].transform;

    point({down.x, down.y});
    host.press_button(MouseButton::left);
    frame();
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 1}));
    for (int i = 0; i < 30; ++i) // half a second
        frame();
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 4}));
    host.release_button(MouseButton::left);
    frame();
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_TRUE(menu->IsButtonVisible(CMenu2::up_button));
}

TEST_F(GridMenuInputTest, ThePadMovesPagesDecidesAndCancels)
{
    auto menu = shown_list(20);
    const auto press = [&](std::uint16_t buttons) {
        pads.state = XINPUT_GAMEPAD{.wButtons = buttons};
        frame();
        pads.state = XINPUT_GAMEPAD{};
        frame();
    };
    press(0);
    press(XINPUT_GAMEPAD_DPAD_DOWN);
    press(XINPUT_GAMEPAD_DPAD_DOWN);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 2}));
    press(XINPUT_GAMEPAD_RIGHT_SHOULDER);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 6}));
    press(XINPUT_GAMEPAD_A);
    press(XINPUT_GAMEPAD_B);
    EXPECT_THAT(selections, ElementsAre(decided({0, 6}), cancelled()));
}

TEST_F(GridMenuInputTest, AHeldDecideDoesNotRepeat)
{
    auto menu = shown_list(3);
    host.press_key(VK_RETURN);
    for (int i = 0; i < 40; ++i)
        frame();
    host.release_key(VK_RETURN);
    frame();
    EXPECT_THAT(selections, ElementsAre(decided({0, 0})));
}

TEST_F(GridMenuInputTest, WithALongCancelATapCountsWhenLetGoAndAHoldCancelsEveryFrame)
{
    auto menu = shown_list(3);
    menu2::AttachLongCancel(menu->long_cancel, true);
    frame();
    host.press_key(VK_ESCAPE);
    frame();
    EXPECT_THAT(selections, IsEmpty()) << "a press waits to see whether it is held";
    host.release_key(VK_ESCAPE);
    frame();
    EXPECT_THAT(selections, ElementsAre(cancelled()));

    selections.clear();
    host.press_key(VK_ESCAPE);
    frames(29);
    EXPECT_THAT(selections, IsEmpty());
    frames(3); // half a second after the press, and then every frame
    const std::size_t held = selections.size();
    EXPECT_GE(held, 2u);
    frame();
    EXPECT_EQ(selections.size(), held + 1);
    host.release_key(VK_ESCAPE);
    frames(2);
    EXPECT_EQ(selections.size(), held + 1) << "letting go of a hold adds nothing";
}

class ThumbDragTest : public GridMenuInputTest {
protected:
    /// Twenty rows, ten of them showing, so that as much is hidden as shows.
    ThumbDragTest() : menu(shown_list(20, {120, 240}, {20, 0}))
    {
        EXPECT_TRUE(menu->IsBarVisible(CMenu2::vertical_bar));
        const auto& bar = menu->bars[CMenu2::vertical_bar];
        const RECTF thumb = bar.appearance->GetThumbRect(bar.transform);
        grip = {(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
        // 120 pixels of the track show, and 240 are hidden; the thumb moves at half speed.
        track = bar.appearance->length * (1 - bar.appearance->thumb_fraction);
    }

    void drag(float distance, float sideways = 0)
    {
        point(grip);
        host.press_button(MouseButton::left);
        frame();
        point({grip.x + sideways, grip.y + distance});
    }

    std::shared_ptr<CMenu2> menu;
    D3DXVECTOR2 grip;
    float track = 0;
};

TEST_F(ThumbDragTest, DraggingTheThumbScrollsAndTheCursorFollows)
{
    ASSERT_FLOAT_EQ(track, 118);
    drag(59); // 120 pixels of content
    EXPECT_EQ(menu->GetScroll().y, 120);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 5}));

    // Pulled past the end of its track, the view stops at its end and the cursor goes on, by
    // 150 x 240 / 118 pixels of content (13 rows), and at most to the last row.
    point({grip.x, grip.y + 150});
    EXPECT_EQ(menu->GetScroll().y, 240);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 13}));
    point({grip.x, grip.y + 300});
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 19}));
    point({grip.x, grip.y + 59});

    // Straying far from the bar puts everything back as it was.
    point({grip.x + 120, grip.y + 59});
    EXPECT_EQ(menu->GetScroll().y, 0);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 0}));
    host.release_button(MouseButton::left);
    frame();
    EXPECT_THAT(selections, IsEmpty());
}

TEST_F(ThumbDragTest, AFilteredDragGoesByWholeCellsThatTheFilterAllows)
{
    std::vector<Input_ID> asked;
    menu->input_filter = [&](CMenu2&, Input_ID id, bool, bool, bool thumb_drag) {
        if (thumb_drag)
            asked.push_back(id);
        return Input_ID::none;
    };
    drag(5); // ten pixels of content, less than a row
    EXPECT_EQ(menu->GetScroll().y, 0);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 0}));
    EXPECT_THAT(asked, IsEmpty());

    point({grip.x, grip.y + 59});
    EXPECT_EQ(menu->GetScroll().y, 120);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 5}));
    EXPECT_EQ(asked.size(), 5u);

    // A filter that refuses every step keeps the view.
    menu->input_filter = [](CMenu2&, Input_ID, bool, bool, bool) { return Input_ID::swallowed; };
    point({grip.x, grip.y + 40});
    EXPECT_EQ(menu->GetScroll().y, 0);
}

TEST_F(GridMenuInputTest, DecideAndCancelMayNeedTheirOwnKeys)
{
    auto menu = shown_list(3);
    menu->decide_needs_key = true;
    const menu2::InputEvent decide{Input_ID::decide, menu2::input_flag::pressed, 0, 0};
    menu->HandleInput(decide, 0);
    EXPECT_THAT(selections, IsEmpty());
    host.press_key(VK_RETURN);
    rig.frame();
    menu->HandleInput(decide, 0);
    EXPECT_THAT(selections, ElementsAre(decided({0, 0})));
}

TEST_F(GridMenuInputTest, FiltersSeeEveryInputAndMayChangeIt)
{
    auto menu = shown_list(10);
    std::vector<Input_ID> mapped;
    menu->input_map = [&](CMenu2&, Input_ID id, bool, bool, bool) {
        mapped.push_back(id);
        return id == Input_ID::up ? Input_ID::bottom : Input_ID::none;
    };
    menu->input_filter = [&](CMenu2&, Input_ID id, bool, bool, bool) {
        return id == Input_ID::decide ? Input_ID::swallowed : Input_ID::none;
    };
    tap(VK_UP);
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 9}));
    tap(VK_RETURN);
    EXPECT_THAT(selections, IsEmpty());
    EXPECT_THAT(mapped, ElementsAre(Input_ID::up, Input_ID::decide));
}

TEST_F(GridMenuInputTest, AHandlerMayDropTheOwnersReferenceAndMakeAndEndMenus)
{
    auto first = shown_list(3);
    auto second = shown_list(3, {120, 96}, {160, 20});
    std::weak_ptr<CMenu2> watched = second;
    bool alive_in_call = false;
    bool destroyed = false;
    second->on_destroy = [&](CMenu2&) { destroyed = true; };
    second->on_select = [&](CMenu2&, bool, const GridT*, bool) {
        menus.clear(); // the owner lets go of both menus
        first.reset();
        second.reset();
        make_list(2, {100, 48}, {40, 150});
        alive_in_call = !watched.expired();
    };
    tap(VK_RETURN); // the newest menu is in front
    EXPECT_TRUE(alive_in_call);
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(watched.expired());

    // The menu made in the middle of the walk takes input once it has been drawn.
    ASSERT_EQ(menus.size(), 1u);
    tap(VK_DOWN);
    EXPECT_EQ(menus[0]->GetCursorCell(), (GridT{0, 1}));
}

TEST_F(GridMenuInputTest, ThePointerBringsAnotherMenuOfTheGroupToTheFront)
{
    auto left = shown_list(3);
    auto right = shown_list(3, {120, 96}, {160, 20});
    ASSERT_TRUE(right->IsFront());
    point(centre_of(*left, {0, 2}));
    EXPECT_TRUE(left->IsFront());
    EXPECT_EQ(left->GetCursorCell(), (GridT{0, 2}));
    EXPECT_TRUE(left->IsFocused());
    EXPECT_FALSE(right->IsFocused());

    // Tab goes on to the next menu of the group.
    tap(VK_TAB);
    EXPECT_TRUE(right->IsFront());
}

} // namespace
} // namespace grid_test
