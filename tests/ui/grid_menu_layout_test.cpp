#include "grid_menu_rig.h"

#include <cmath>

namespace grid_test {
namespace {

using GridMenuLayoutTest = GridMenuTest;

TEST_F(GridMenuLayoutTest, ANewMenuHasOneEmptyColumnOfFontHighCells)
{
    CMenu2 menu;
    EXPECT_EQ(menu.GetColumnCount(), 1);
    EXPECT_EQ(menu.GetItem({0, 0}), nullptr);
    EXPECT_FALSE(menu.SetCursor({5, 5}));
    EXPECT_EQ(menu.GetCursorCell(), (GridT{0, 0}));
    // The default font is 20 pixels high; a line is a fifth more, rounded.
    EXPECT_EQ(menu.GetPitch().y, 24.0f);
}

TEST_F(GridMenuLayoutTest, AnAutomaticMenuTakesTheSizeOfItsTextsAndStandsInTheMiddle)
{
    auto menu = std::make_shared<CMenu2>();
    for (const char16_t* text : {u"A rather long entry", u"Two", u"Three"})
        menu->Append(CMenu2Item(0, text));
    const std::shared_ptr<D3DFont>& font = menu->GetFont();
    ASSERT_TRUE(font);
    const float widest = static_cast<float>(font->Measure(u"A rather long entry").cx);

    menu->ResolveAutoSizes();
    const D3DXVECTOR2 size = menu->GetSize();
    EXPECT_EQ(size.x, std::trunc(widest + 0.9f));
    EXPECT_EQ(size.y, 72.0f); // three lines of 24
    EXPECT_EQ(menu->GetPosition().x, std::trunc((kScreenWidth - size.x) * 0.5f + 0.5f));
    EXPECT_EQ(menu->GetPosition().y, 84.0f);

    // Once worked out, the size stays when content is added.
    menu->Append(CMenu2Item(0, u"A much, much longer entry than before"));
    menu->ResolveAutoSizes();
    EXPECT_EQ(menu->GetSize(), size);
}

TEST_F(GridMenuLayoutTest, ColumnsShareTheWidthAndAPageIsWhatShows)
{
    CMenu2 menu({0, 0}, {200, 250});
    menu.SetColumnCount(2);
    EXPECT_EQ(menu.GetPitch(), D3DXVECTOR2(100, 24));
    EXPECT_EQ(menu.GetPageSize(), (GridT{2, 10}));

    menu.page_size = {1, 3};
    EXPECT_EQ(menu.GetPageSize(), (GridT{1, 3}));
}

TEST_F(GridMenuLayoutTest, RowHeadersAndHeadingsTakeTheirRoomFromTheCells)
{
    CMenu2 menu({10, 10}, {200, 120});
    menu.SetColumnCount(2);
    {
        const CMenu2::BuildColumnScope headers(menu, CMenu2::kRowHeaders);
        menu.Append(CMenu2Item(0, u"Name"));
    }
    menu.SetColumnHead(CMenu2Item(0, u"Left"), 0);
    EXPECT_TRUE(menu.AnyColumnHeadText());
    EXPECT_EQ(menu.GetBuildColumn(), 0);

    // Without a width of their own, the row headers are one more column.
    const RECTF cells = menu.GetCellsRect();
    EXPECT_FLOAT_EQ(cells.left, 10 + 200.0f / 3);
    EXPECT_FLOAT_EQ(cells.top, 10 + 24);
    EXPECT_FLOAT_EQ(menu.GetPitch().x, 200.0f / 3);

    menu.SetHeaderSizes(50, 30);
    EXPECT_EQ(menu.GetCellsRect(), (RECTF{60, 40, 210, 130}));
    EXPECT_EQ(menu.GetPitch().x, 75.0f);
}

TEST_F(GridMenuLayoutTest, HitTestsFindCellsUnderTheScroll)
{
    auto menu = make_list(10); // 120 by 96 at (20, 20): four rows show
    EXPECT_EQ(menu->GetCellRect({0, 2}), (RECTF{20, 68, 140, 92}));
    EXPECT_EQ(menu->HitTest({25, 70}), (Hit{0, 2}));
    EXPECT_EQ(menu->HitTest({139, 115}), (Hit{0, 3}));
    EXPECT_EQ(menu->HitTest({140, 70}).code, Hit::nothing);
    EXPECT_EQ(menu->HitTest({5, 5}, true).code, Hit::anywhere);

    menu->SetScrollXY(0, 48);
    EXPECT_EQ(menu->HitTest({25, 70}), (Hit{0, 4}));

    // An owner may narrow what counts as the cell.
    menu->hit_filter = [](CMenu2&, GridT, const RECTF& rect, D3DXVECTOR2 point) {
        return point.x < rect.left + 10;
    };
    EXPECT_EQ(menu->HitTest({25, 70}), (Hit{0, 4}));
    EXPECT_EQ(menu->HitTest({35, 70}).code, Hit::nothing);
}

TEST_F(GridMenuLayoutTest, APointOnACellThatTheScrollCutsHitsThatCell)
{
    CMenu2 menu({0, 0}, {200, 24});
    menu.SetColumnCount(4);
    menu.SetCellSize({100, 24});
    for (int column = 0; column < 4; ++column) {
        const CMenu2::BuildColumnScope scope(menu, column);
        menu.Append(CMenu2Item(0, u"Cell"));
    }
    // More than half of the first column goes out of view, so the second counts as the first
    // one seen; what is left of the first still answers for itself.
    menu.SetScrollXY(60, 0);
    EXPECT_EQ(menu.GetCellRect({0, 0}), (RECTF{-60, 0, 40, 24}));
    EXPECT_EQ(menu.HitTest({10, 12}), (Hit{0, 0}));
    EXPECT_EQ(menu.HitTest({45, 12}), (Hit{1, 0}));
}

TEST_F(GridMenuLayoutTest, ScrollingIsHeldToTheContentAndSnapsToRows)
{
    auto menu = make_list(10);
    EXPECT_FALSE(menu->SetScrollXY(0, -5));
    EXPECT_TRUE(menu->SetScrollXY(50, 1000));
    EXPECT_EQ(menu->GetScroll(), D3DXVECTOR2(0, 240 - 96));

    // The request is kept as it is, and the view shows whole rows.
    menu->SetScrollXY(0, 30);
    EXPECT_EQ(menu->GetScroll().y, 30);
    EXPECT_EQ(menu->GetCellRect({0, 0}).top, 20 - 24);
    menu->SetScrollXY(0, 37);
    EXPECT_EQ(menu->GetCellRect({0, 0}).top, 20 - 48);

    // Content that fits does not scroll at all.
    auto short_list = make_list(3);
    EXPECT_FALSE(short_list->SetScrollXY(10, 10));
    EXPECT_EQ(short_list->GetScroll(), D3DXVECTOR2(0, 0));
}

TEST_F(GridMenuLayoutTest, ScrollIntoViewBringsACellJustInside)
{
    auto menu = make_list(10);
    EXPECT_TRUE(menu->ScrollIntoView({0, 6}));
    EXPECT_EQ(menu->GetScroll().y, 7 * 24 - 96);
    EXPECT_TRUE(menu->ScrollIntoView({0, 1}));
    EXPECT_EQ(menu->GetScroll().y, 24);
    EXPECT_FALSE(menu->ScrollIntoView({0, 2}));
}

TEST_F(GridMenuLayoutTest, ScrollingTowardsTheCentreMovesByHalfAView)
{
    auto menu = make_list(20, {120, 192}); // eight rows show
    menu->SetCursorAt(0, 7, false);
    EXPECT_TRUE(menu->ScrollTowardsCentre({0, 7}, 0.25f));
    EXPECT_EQ(menu->GetScroll().y, 96);
    EXPECT_FALSE(menu->ScrollTowardsCentre({0, 8}, 0.25f)); // now in the middle
}

TEST_F(GridMenuLayoutTest, ThePointerIsBroughtNearTheLowerRightOfTheCursorsCell)
{
    auto menu = make_list(10);
    menu->SetCursorAt(0, 2); // {20, 68} to {140, 92}
    menu->WarpPointerToCursor(true, true);
    EXPECT_EQ(host.pointer_position(), (POINT{134, 89}));

    // Where the player lets it move by itself, it glides there, and passes over the cells unseen.
    menu->SetCursorAt(0, 3);
    menu->WarpPointerToCursor(false, false);
    ASSERT_TRUE(PointerGlide.is_running());
    EXPECT_EQ(PointerGlide.target()->y, 113);
    EXPECT_EQ(menu->HitTest({25, 70}).code, Hit::nothing);

    PointerGlide.stop();
    AppSettings.CursorAutoMove = 0;
    menu->SetCursorAt(0, 0);
    menu->WarpPointerToCursor(false, false);
    EXPECT_FALSE(PointerGlide.is_running());
    EXPECT_EQ(host.pointer_position(), (POINT{134, 89}));
}

TEST_F(GridMenuLayoutTest, ItemsKeepTheirAddressesWhileOthersComeAndGo)
{
    auto menu = make_list(3);
    const CMenu2Item* first = menu->GetItem({0, 0});
    for (int row = 0; row < 1000; ++row)
        menu->Append(CMenu2Item(0, row_text(row)));
    menu->SetColumnCount(4);
    EXPECT_EQ(menu->GetItem({0, 0}), first);
    EXPECT_EQ(first->text, u"Row A");

    EXPECT_TRUE(menu->SetBuildColumn(3));
    EXPECT_FALSE(menu->SetColumnCount(2)); // that would drop the column being built
    EXPECT_FALSE(menu->SetBuildColumn(4));
    EXPECT_EQ(menu->GetBuildColumn(), 3);
    EXPECT_EQ(menu->GetItem({0, 0}), first);
    EXPECT_EQ(menu->GetMaxColumnLength(), 1003);
}

TEST_F(GridMenuLayoutTest, ClearingAColumnKeepsItsHeadAndTheOthers)
{
    auto menu = make_list(3);
    menu->SetColumnCount(2);
    menu->SetColumnHead(CMenu2Item(0, u"Head"), 0);
    menu->SetBuildColumn(1);
    menu->Append(CMenu2Item(0, u"Other"));
    menu->SetBuildColumn(0);
    menu->ClearBuildColumn();
    EXPECT_EQ(menu->GetBuildColumnSize(), 0);
    EXPECT_EQ(menu->GetColumnHead(0)->text, u"Head");
    EXPECT_EQ(menu->GetItem({1, 0})->text, u"Other");
    EXPECT_FALSE(menu->SetColumnHead(CMenu2Item(), 2));

    menu->Clear();
    EXPECT_EQ(menu->GetMaxColumnLength(), 0);
    EXPECT_FALSE(menu->AnyColumnHeadText());
}

} // namespace
} // namespace grid_test
