#include "grid_menu_rig.h"

namespace grid_test {
namespace {

using GridMenuCursorTest = GridMenuTest;
using menu2::item_flag::label;
using menu2::item_flag::skipped;

const CMenu2::Move kStep{.edge_scroll = true};

TEST_F(GridMenuCursorTest, TheCursorPassesOverSkippedItems)
{
    auto menu = make_list(0);
    for (const std::uint32_t flags : {label, 0u, skipped, 0u})
        menu->Append(CMenu2Item(flags, u"entry"));

    // A skipped first entry pushes the cursor on as soon as the menu looks.
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 1}));
    EXPECT_TRUE(menu->StepVertical(1, false, kStep));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 3}));
    EXPECT_EQ(menu->GetPreviousCursor(), (GridT{0, 1}));
    EXPECT_FALSE(menu->StepVertical(1, false, kStep));
    EXPECT_TRUE(menu->StepVertical(-1, false, kStep));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 1}));

    // Placing it on a skipped entry finds the nearest one the way it was going, then back.
    EXPECT_TRUE(menu->SetCursor({0, 2}));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 3}));
    EXPECT_TRUE(menu->SetCursor({0, -1}));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 1}));
}

TEST_F(GridMenuCursorTest, AColumnOfLabelsLeavesTheCursorWhereItWas)
{
    auto menu = make_list(2);
    menu->SetColumnCount(2);
    menu->SetBuildColumn(1);
    for (int row = 0; row < 2; ++row)
        menu->Append(CMenu2Item(skipped, u"label"));
    menu->SetCursorAt(0, 1);
    EXPECT_FALSE(menu->SetCursor({1, 1}));
    EXPECT_FALSE(menu->StepHorizontal(1, true, kStep));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 1}));
}

TEST_F(GridMenuCursorTest, InAShortColumnTheCursorMayStandBelowTheLastItem)
{
    auto menu = make_list(5);
    menu->SetColumnCount(2);
    menu->SetBuildColumn(1);
    menu->Append(CMenu2Item(0, u"one"));
    menu->SetCursorAt(1, 0);
    EXPECT_TRUE(menu->StepVertical(1, false, kStep));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{1, 1}));
    EXPECT_EQ(menu->GetCursorItem(), nullptr);
}

TEST_F(GridMenuCursorTest, WrappingGoesRoundOnlyWhereTheMenuSaysSo)
{
    auto menu = make_list(10); // four rows show
    std::vector<GridT> moves;
    menu->on_cursor_moved = [&](CMenu2&, const GridT& cell) { moves.push_back(cell); };

    menu->SetCursorAt(0, 9);
    EXPECT_FALSE(menu->StepVertical(1, true, kStep));
    menu->SetWrap(false, true);
    EXPECT_TRUE(menu->StepVertical(1, true, kStep));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 0}));
    EXPECT_EQ(menu->GetScroll().y, 0);
    EXPECT_TRUE(menu->StepVertical(-1, true, kStep));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 9}));
    EXPECT_EQ(menu->GetScroll().y, 240 - 96);
    EXPECT_THAT(moves, testing::ElementsAre(GridT{0, 9}, GridT{0, 0}, GridT{0, 9}));

    // A held key, which does not allow wrapping, stops at the end.
    EXPECT_FALSE(menu->StepVertical(1, false, kStep));

    auto grid = make_list(2);
    grid->SetColumnCount(3);
    grid->SetWrap(true, false);
    grid->SetCursorAt(2, 0);
    EXPECT_TRUE(grid->StepHorizontal(1, true, kStep));
    EXPECT_EQ(grid->GetCursorCell(), (GridT{0, 0}));
}

TEST_F(GridMenuCursorTest, PagesMoveTheViewAlongWithTheCursor)
{
    auto menu = make_list(20); // four rows show
    menu->SetCursorAt(0, 1);
    EXPECT_TRUE(menu->ProcessInput(Input_ID::page_down, false, true));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 5}));
    EXPECT_EQ(menu->GetScroll().y, 96);
    EXPECT_TRUE(menu->ProcessInput(Input_ID::bottom, false, true));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 19}));
    EXPECT_EQ(menu->GetScroll().y, 480 - 96);
    EXPECT_TRUE(menu->ProcessInput(Input_ID::page_up, false, true));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 15}));
    EXPECT_EQ(menu->GetScroll().y, 480 - 192);
}

TEST_F(GridMenuCursorTest, LabelsAboveTheFirstEntryComeIntoViewAtTheEdge)
{
    auto menu = make_list(0);
    menu->Append(CMenu2Item(label, u"Heading"));
    menu->Append(CMenu2Item(label, u"Note"));
    for (int row = 0; row < 8; ++row)
        menu->Append(CMenu2Item(0, row_text(row)));
    menu->SetCursorAt(0, 2);
    menu->SetScrollXY(0, 48);

    EXPECT_FALSE(menu->ProcessInput(Input_ID::up, false, true));
    EXPECT_EQ(menu->GetCursorCell(), (GridT{0, 2}));
    EXPECT_EQ(menu->GetScroll().y, 0);
}

TEST_F(GridMenuCursorTest, SetCursorCanLeaveTheViewAlone)
{
    auto menu = make_list(10);
    EXPECT_TRUE(menu->SetCursorAt(0, 8, false));
    EXPECT_EQ(menu->GetScroll().y, 0);
    EXPECT_TRUE(menu->SetCursorAt(0, 7, true));
    EXPECT_EQ(menu->GetScroll().y, 8 * 24 - 96);
}

} // namespace
} // namespace grid_test
