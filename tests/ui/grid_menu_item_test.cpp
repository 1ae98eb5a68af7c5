#include "device/graphics/state_guards.h"
#include "grid_menu_rig.h"
#include "ui/menu2/drawing_state.h"
#include "ui/menu2/font_cache.h"

namespace grid_test {
namespace {

using menu2::DrawItemText;
using menu2::SubstituteLineEnd;
namespace item_flag = menu2::item_flag;

TEST(GridMenuItemTest, MovingAnItemCountsAsAChangeOnBothSides)
{
    CMenu2Item source(item_flag::centre, u"Potion", 0xFF2040FF, 7);
    EXPECT_EQ(source.colours, (std::array<D3DCOLOR, 3>{0xFF2040FF, 0xFF2040FF, 0xFF10207F}));
    EXPECT_EQ(source.GetValue(), 7);

    CMenu2Item moved(std::move(source));
    EXPECT_EQ(moved.revision, 1u);
    EXPECT_EQ(moved.text, u"Potion");
    EXPECT_EQ(moved.GetValue(), 7);
    EXPECT_TRUE(source.text.empty());
    EXPECT_TRUE(source.payload.empty());
    EXPECT_EQ(source.revision, 2u);

    CMenu2Item target;
    target = std::move(moved);
    EXPECT_EQ(target.revision, 2u);

    // Each colour that changes counts once; an unchanged one not at all.
    target.SetColour(0xFF2040FF);
    EXPECT_EQ(target.revision, 2u);
    target.SetMarkedColour();
    EXPECT_EQ(target.revision, 5u);
    target.revision = 0xFFFFFFFF;
    target.SetText(u"Ether");
    EXPECT_EQ(target.revision, 1u); // never 0

    target.SetValue(3);
    EXPECT_EQ(target.GetValue(), 3);
    target.payload = std::u16string(u"not a number");
    EXPECT_EQ(target.GetValue(), 0);
}

TEST(GridMenuItemTest, ALineEndIsMeasuredInItsNarrowFormAndFoundLiterally)
{
    struct Case {
        std::u16string_view text;
        std::u16string_view find;
        std::u16string_view replace;
        std::u16string_view measured;
    };
    const Case cases[] = {
        {u"Done\u3002  ", u"\u3002", u".", u"Done.  "},
        {u"A\u3002B", u"\u3002", u".", u"A\u3002B"},
        {u"Call(", u"(", u")", u"Call)"}, // no pattern to break
        {u"abc", u".", u"!", u"abc"},     // nor one that matches anything
        {u"a\u3001b\u3002", u"\u3001\u3002", u",.", u"a\u3001b."},
        {u"one\ntwo\u3002", u"\u3002", u".", u"one\ntwo\u3002"}, // only a single line counts
        {u"", u"\u3002", u".", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubstituteLineEnd(c.text, c.find, c.replace), c.measured)
            << std::string(c.text.begin(), c.text.end());
}

class ItemDrawingTest : public GridMenuTest {
protected:
    ItemDrawingTest() : font(menu2::GetFont({.height = 20, .role = font_role_t::menu})) {}

    CMenu2Item::SDrawParam cell(CMenu2Item& item, float width, float height)
    {
        return {font.get(), &item, CMenu2Item::focused, 0, 0, 10, 10, width, height, nullptr};
    }

    std::shared_ptr<D3DFont> font;
};

TEST_F(ItemDrawingTest, ATextIsAlignedAndSqueezedIntoItsCell)
{
    ASSERT_TRUE(font);
    CMenu2Item item(item_flag::shrink_x,
                    u"A text that is far too long for the narrow cell it stands in");
    const SIZE size = font->Measure(item.text, D3DFont::kMeasureIcons);
    ASSERT_GT(size.cx, 200);
    const pellmar::graphic::state_guard_t states;

    CMenu2Item::LayoutCache* cache = item.GetLayoutCache();
    ASSERT_NE(cache, nullptr);
    DrawItemText(cell(item, 200, 40), *font, 0xFFFFFFFF, 0, {}, item.text,
                 item.flags & item_flag::alignment, cache);
    EXPECT_FLOAT_EQ(cache->draw_scale.x, 198.0f / size.cx);
    EXPECT_EQ(cache->draw_scale.y, 1.0f);
    EXPECT_EQ(cache->offset, D3DXVECTOR2(0, (40 - size.cy) * 0.5f));
    EXPECT_EQ(font->scaleX, 1.0f); // put back after drawing

    // The drawing flags come back without the bits that describe how the font was made.
    font->drawFlags |= FontDesc::proportional | D3DFont::kGreyIcons;
    DrawItemText(cell(item, 200, 40), *font, 0xFFFFFFFF, 0, {}, item.text,
                 item.flags & item_flag::alignment, cache);
    EXPECT_EQ(font->drawFlags & (FontDesc::creation_flags | D3DFont::kGreyIcons),
              D3DFont::kGreyIcons);

    item.flags |= item_flag::centre;
    item.Touch();
    DrawItemText(cell(item, 200, 40), *font, 0xFFFFFFFF, 0, {}, item.text,
                 item.flags & item_flag::alignment, cache);
    EXPECT_EQ(cache->offset.x, 1.0f);

    CMenu2Item top_left(item_flag::top, u"Plain");
    EXPECT_EQ(top_left.GetLayoutCache(), nullptr);
}

TEST_F(ItemDrawingTest, AnInvisibleColourDrawsNeitherTextNorOutline)
{
    ASSERT_TRUE(font);
    CMenu2Item item(0, u"Ghost");
    item.SetOutline(0xFFFF0000);
    const auto lit = [&] {
        const platform::Image picture = graphics.frame();
        return std::ranges::count_if(picture.pixels, [](D3DCOLOR p) { return p != 0xFF000000; });
    };
    {
        const menu2::DrawingState state(false);
        CMenu2Item::CDefaultDraw{}(*make_list(0), cell(item, 100, 24));
    }
    const auto with_text = lit();
    EXPECT_GT(with_text, 0);

    graphics.clear();
    item.colours = {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF};
    {
        const menu2::DrawingState state(false);
        CMenu2Item::CDefaultDraw{}(*make_list(0), cell(item, 100, 24));
    }
    EXPECT_EQ(lit(), 0);
}

TEST_F(ItemDrawingTest, AnOutlineRingsTheText)
{
    ASSERT_TRUE(font);
    CMenu2Item item(item_flag::top, u"Ringed");
    const auto red_pixels = [&] {
        const platform::Image picture = graphics.frame();
        return std::ranges::count_if(picture.pixels, [](D3DCOLOR p) {
            return ((p >> 16) & 0xFF) > (p & 0xFF) + 0x20; // redder than grey
        });
    };
    const auto draw = [&] {
        graphics.clear();
        const menu2::DrawingState state(false);
        CMenu2Item::CDefaultDraw{}(*make_list(0), cell(item, 100, 24));
    };
    draw();
    EXPECT_EQ(red_pixels(), 0);
    item.SetOutline(0xFFFF0000);
    draw();
    EXPECT_GT(red_pixels(), 20);
}

TEST_F(ItemDrawingTest, TheDefaultBalloonPointsBelowTheTopOfItsCell)
{
    AppSettings.BalloonTime = 0;
    CMenu2Item item(0, u"Sword");
    const CMenu2Item::SBalloonParam param{&item, CMenu2Item::focused, 10, 20, 100, 60};
    auto menu = make_list(0);
    EXPECT_EQ(CMenu2Item::CDefaultBalloon{}(*menu, param), 0u);
    item.balloon_text = u"Sharp";
    EXPECT_NE(CMenu2Item::CDefaultBalloon{}(*menu, param), 0u);
    AppSettings.BalloonEnable = 0;
    EXPECT_EQ(CMenu2Item::CDefaultBalloon{}(*menu, param), 0u);
}

} // namespace
} // namespace grid_test
