#include "device/graphics/application.h"
#include "grid_menu_rig.h"
#include "support/corex/game_files.h"
#include "ui/menu2/drawing_state.h"

namespace grid_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct DrawnCell {
    int x;
    int y;
    float left;
    float top;

    bool operator==(const DrawnCell&) const = default;
};

/// A scroll bar that notes how the device filters it.
class NotingBar : public menu2::CStandardScrollBarAppearance {
public:
    explicit NotingBar(int orientation)
        : CStandardScrollBarAppearance(orientation, 0, {-2, 0}, {})
    {
    }

    void Draw(const menu2::STransform& transform) override
    {
        filters.push_back(D3DApp::Device().GetSamplerState(0, D3DSAMP_MAGFILTER));
        CStandardScrollBarAppearance::Draw(transform);
    }

    std::vector<std::uint32_t> filters;
};

class NotingCursor : public menu2::CCursorAppearance {
public:
    NotingCursor() : CCursorAppearance({}) {}
    void Rebuild() override {}
    void Draw(const menu2::STransform& transform) override { drawn_at.push_back(transform.x); }

    std::vector<float> drawn_at;
};

class GridMenuDrawingTest : public GridMenuTest {
protected:
    void record(CMenu2& menu)
    {
        menu.draw_item = [this](const CMenu2&, const CMenu2Item::SDrawParam& param) {
            drawn.push_back({param.x, param.y, param.left, param.top});
        };
    }

    std::vector<DrawnCell> drawn;
};

TEST_F(GridMenuDrawingTest, OnlyTheCellsInViewAreDrawn)
{
    auto menu = make_list(1000);
    {
        const CMenu2::BuildColumnScope headers(*menu, CMenu2::kRowHeaders);
        for (int row = 0; row < 1000; ++row)
            menu->Append(CMenu2Item(0, u"#"));
    }
    menu->SetHeaderSizes(20, 0);
    record(*menu);
    menu->SetScrollXY(0, 72);
    frame();
    // Four rows show, from row 3; the row headers count from the first drawn.
    EXPECT_THAT(drawn, ElementsAre(DrawnCell{0, 3, 40, 20}, DrawnCell{0, 4, 40, 44},
                                   DrawnCell{0, 5, 40, 68}, DrawnCell{0, 6, 40, 92},
                                   DrawnCell{-1, 0, 20, 20}, DrawnCell{-1, 1, 20, 44},
                                   DrawnCell{-1, 2, 20, 68}, DrawnCell{-1, 3, 20, 92}));
}

TEST_F(GridMenuDrawingTest, ColumnHeadsAreCountedFromTheFirstDrawn)
{
    auto menu = make_list(2, {100, 72});
    menu->SetColumnCount(3);
    menu->SetCellSize({60, 0});
    for (int column = 0; column < 3; ++column)
        menu->SetColumnHead(CMenu2Item(0, u"Head"), column);
    {
        const CMenu2::BuildColumnScope second(*menu, 1);
        for (int row = 0; row < 2; ++row)
            menu->Append(CMenu2Item(0, row_text(row)));
    }
    record(*menu);
    menu->SetScrollXY(60, 0);
    frame();
    EXPECT_THAT(drawn, ElementsAre(DrawnCell{1, 0, 20, 44}, DrawnCell{1, 1, 20, 68},
                                   DrawnCell{0, -1, 20, 20}, DrawnCell{1, -1, 80, 20}));
}

TEST_F(GridMenuDrawingTest, APreDrawThatTakesOverLeavesTheDeviceAsItWas)
{
    auto menu = make_list(3);
    bool post_drawn = false;
    menu->pre_draw = [](const CMenu2&, bool) { return false; };
    menu->post_draw = [&](const CMenu2&, bool) { post_drawn = true; };
    record(*menu);

    platform::GraphicsDevice& device = D3DApp::Device();
    const menu2::DrawingState state(false);
    const auto snapshot = [&] {
        return std::vector<std::uint32_t>{device.GetRenderState(D3DRS_ALPHAREF),
                                          device.GetRenderState(D3DRS_ALPHATESTENABLE),
                                          device.GetRenderState(D3DRS_SCISSORTESTENABLE),
                                          device.GetRenderState(D3DRS_ZWRITEENABLE),
                                          device.GetSamplerState(0, D3DSAMP_MAGFILTER)};
    };
    const auto before = snapshot();
    menu->Draw(false);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(post_drawn);
    EXPECT_THAT(drawn, IsEmpty());

    menu->pre_draw = [](const CMenu2&, bool) { return true; };
    menu->Draw(false);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(post_drawn);
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(GridMenuDrawingTest, TheMaskPassLaysTheFrameAndDecorationsButNoItems)
{
    auto menu = make_list(10);
    auto bar = std::make_shared<NotingBar>(0);
    menu->bars[CMenu2::vertical_bar].appearance = bar;
    record(*menu);
    menu->Draw(true);
    EXPECT_TRUE(menu->frame->backdrop_off);
    EXPECT_THAT(drawn, IsEmpty());
    EXPECT_EQ(bar->filters.size(), 1u);
    menu->Draw(false);
    EXPECT_FALSE(menu->frame->backdrop_off);
    EXPECT_EQ(drawn.size(), 4u);
}

TEST_F(GridMenuDrawingTest, DecorationsAreFilteredSmoothlyOnlyWhenScaled)
{
    auto menu = make_list(10);
    auto bar = std::make_shared<NotingBar>(0);
    menu->bars[CMenu2::vertical_bar].appearance = bar;
    menu->frame->SetScale(1.0f);
    menu->Draw(false);
    menu->frame->SetScale(1.01f);
    menu->Invalidate(CMenu2::frame_changed);
    menu->Draw(false);
    EXPECT_THAT(bar->filters, ElementsAre(D3DTEXF_POINT, D3DTEXF_LINEAR));
}

TEST_F(GridMenuDrawingTest, ArrowButtonsShowWhereTheViewCanGo)
{
    auto list = make_list(10);
    frame();
    EXPECT_TRUE(list->IsButtonVisible(CMenu2::down_button));
    EXPECT_FALSE(list->IsButtonVisible(CMenu2::up_button));
    list->SetWrap(false, true);
    EXPECT_TRUE(list->IsButtonVisible(CMenu2::up_button));
    EXPECT_FALSE(list->IsButtonVisible(CMenu2::left_button));

    auto empty = make_list(0);
    empty->SetColumnCount(3);
    empty->SetCellSize({60, 0});
    frame();
    EXPECT_FALSE(empty->IsBarVisible(CMenu2::vertical_bar));
    EXPECT_FALSE(empty->IsButtonVisible(CMenu2::down_button));
    EXPECT_TRUE(empty->IsBarVisible(CMenu2::horizontal_bar));
    EXPECT_TRUE(empty->IsButtonVisible(CMenu2::right_button));

    // A menu that another group covers shows its bars, and no buttons.
    auto cover = make_list(1, {50, 24}, {250, 200});
    menu2::CWidgets::Instance().NewTopGroup(*cover);
    frame();
    EXPECT_FALSE(list->IsButtonVisible(CMenu2::down_button));
    EXPECT_TRUE(list->IsBarVisible(CMenu2::vertical_bar));
}

TEST_F(GridMenuDrawingTest, AMirroredBarStandsAtTheOtherSide)
{
    auto menu = make_list(10);
    ASSERT_TRUE(menu->IsBarVisible(CMenu2::vertical_bar));
    const menu2::STransform right = menu->bars[CMenu2::vertical_bar].transform;
    menu->bars_mirrored_x = true;
    menu->Invalidate();
    ASSERT_TRUE(menu->IsBarVisible(CMenu2::vertical_bar));
    const menu2::STransform left = menu->bars[CMenu2::vertical_bar].transform;
    // The bar is four pixels wide; it stands that far outside the edge, on either side.
    EXPECT_EQ(right.x, std::round(20 + 120 + 4 + 0.5f));
    EXPECT_EQ(left.x, std::round(20 - 4 + 0.5f));
    EXPECT_EQ(left.y, right.y);
}

TEST_F(GridMenuDrawingTest, ABalloonIsAskedForOncePerCell)
{
    AppSettings.CursorAutoMove = 0;
    support::test_files_t files;
    files.add(u"bmp\\balloon.png",
              platform::EncodeImage(platform::Image(48, 48, 0xFFFFFFFF), platform::ImageFileFormat::Png));
    auto menu = make_list(4);
    std::vector<float> asked;
    menu->make_balloon = [&](const CMenu2&, const CMenu2Item::SBalloonParam& param) {
        asked.push_back(param.top);
        return menu2::CMenu2Item::CDefaultBalloon{}(*menus[0], param);
    };
    menu->GetItemAt(0, 1)->balloon_text = u"Help for the second row";
    frame();
    point(centre_of(*menu, {0, 1}));
    point(centre_of(*menu, {0, 1}) + D3DXVECTOR2(3, 0));
    EXPECT_THAT(asked, ElementsAre(44.0f));
    frames(40);
    EXPECT_NE(menu2::CWidgets::Instance().balloon.shown(), nullptr);

    point({300, 230});
    EXPECT_EQ(menu2::CWidgets::Instance().balloon.shown(), nullptr);
}

TEST_F(GridMenuDrawingTest, AWholeRowCursorSpansTheColumns)
{
    auto menu = make_list(3, {200, 72});
    menu->SetColumnCount(2);
    {
        const CMenu2::BuildColumnScope second(*menu, 1);
        for (int row = 0; row < 3; ++row)
            menu->Append(CMenu2Item(0, row_text(row)));
    }
    auto cursor = std::make_shared<NotingCursor>();
    cursor->whole_row = true;
    menu->SetCursorAppearance(cursor);
    menu->SetCursorAt(1, 1);
    frame();
    EXPECT_EQ(cursor->size, D3DXVECTOR2(199, 24)); // to the last pixel of the cells
    EXPECT_THAT(cursor->drawn_at, ElementsAre(20.0f));
}

TEST_F(GridMenuDrawingTest, TextsAndTheCursorStayInsideTheMenu)
{
    auto menu = make_list(10);
    frame();
    const platform::Image picture = graphics.frame();
    int lit_inside = 0;
    int lit_outside = 0;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inside = x >= 20 && x < 140 && y >= 20 && y < 116;
            const bool lit = picture.at(x, y) != 0xFF000000;
            (inside ? lit_inside : lit_outside) += lit;
        }
    EXPECT_GT(lit_inside, 200);
    // Without the frame's pictures only the scroll bar may lie outside.
    EXPECT_EQ(lit_outside, 0);
}

} // namespace
} // namespace grid_test
