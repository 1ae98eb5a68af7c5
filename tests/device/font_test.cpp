#include "corex/format.h"
#include "device/font/coverage.h"
#include "device/font/font.h"
#include "device/font/markup.h"
#include "device/graphics/application.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "support/device/graphics_fixture.h"

#include <algorithm>

namespace {

constexpr D3DCOLOR black = 0xFF000000;
constexpr D3DCOLOR white = 0xFFFFFFFF;
constexpr D3DCOLOR green = 0xFF00FF00;

D3DFont::SDesc description(int height, std::uint32_t flags = FontDesc::proportional)
{
    D3DFont::SDesc desc{};
    desc.lf.set_face(u"Noto Sans");
    desc.lf.lfHeight = height;
    desc.lf.lfCharSet = DEFAULT_CHARSET;
    desc.flags = flags;
    return desc;
}

std::shared_ptr<D3DFont> acquire(const D3DFont::SDesc& desc, std::uint32_t textureSize = 0)
{
    std::shared_ptr<D3DFont> font;
    EXPECT_EQ(D3DFont::Acquire(font, desc, textureSize), S_OK);
    return font;
}

class FontTest : public GraphicsTest {
protected:
    FontTest() : GraphicsTest(320, 120) {}

    platform::Image picture(D3DFont& font, std::u16string_view text, int x = 10)
    {
        clear();
        const pellmar::graphic::state_guard_t states;
        EXPECT_EQ(font.Draw(x, 20, text), S_OK);
        return frame();
    }

    /// The smallest rectangle around all that is not black.
    static RECT ink(const platform::Image& image)
    {
        RECT box{image.width, image.height, 0, 0};
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if ((image.at(x, y) | black) != black)
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
        return box;
    }

    /// Two icons: an empty one and a green one.
    std::shared_ptr<D3DFont_UserIcon> icon_sheet()
    {
        platform::Image image(32, 16, green);
        for (int y = 0; y < 16; ++y)
            std::fill_n(&image.at(0, y), 16, 0);
        auto sheet = std::make_shared<D3DFont_UserIcon>();
        sheet->texture = make_texture(image);
        sheet->columns = 2;
        return sheet;
    }
};

TEST_F(FontTest, EqualDescriptionsShareGlyphsUnlessTheCacheIsTooSmall)
{
    const auto font = acquire(description(20), 512);
    auto scaled = description(-10, FontDesc::pitch_from_font | D3DFont::kGreyIcons);
    scaled.scale = 2.05f;
    const auto twin = acquire(scaled, 256);
    EXPECT_EQ(twin->shared, font->shared);
    EXPECT_EQ(twin->drawFlags, D3DFont::kGreyIcons);
    EXPECT_NE(acquire(description(20), 1024)->shared, font->shared);

    auto bold = description(20);
    bold.lf.lfWeight = 700;
    EXPECT_EQ(acquire(bold)->emWidth(), font->emWidth() + 1);
}

TEST_F(FontTest, AFontWhoseGlyphCacheFailsIsStillHandedOutButNotShared)
{
    // No texture can be that large: the glyph cache fails, and the failure is told.
    const auto desc = description(20, FontDesc::ascii_atlas | FontDesc::proportional);
    std::shared_ptr<D3DFont> font;
    EXPECT_TRUE(FAILED(D3DFont::Acquire(font, desc, 1u << 20)));
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->Measure(u"Hi").cx, 0);
    const RECT box = ink(picture(*font, u"Hi"));
    EXPECT_LT(box.left, box.right) << "the letters of the atlas are drawn";

    std::shared_ptr<D3DFont> again;
    EXPECT_TRUE(FAILED(D3DFont::Acquire(again, desc, 1u << 20)));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->shared, font->shared) << "a font without its cache is not shared";
    EXPECT_NE(acquire(desc, 256)->shared, font->shared);
}

TEST_F(FontTest, MeasuresLinesThatHoldSomething)
{
    const auto fixed = acquire(description(20, 0));
    int lines = 0;
    EXPECT_EQ(fixed->Measure(u"a\n\n[ff0000]iWあ", &lines), (SIZE{40, 40}));
    EXPECT_EQ(lines, 3);

    fixed->userIcon = icon_sheet();
    EXPECT_EQ(fixed->Measure(u"{01}").cx, 0);
    EXPECT_EQ(fixed->Measure(u"{01}", D3DFont::kMeasureIcons).cx, 20);
    EXPECT_EQ(fixed->Measure(u"{01}", D3DFont::kNoMarkup).cx, 40);

    const auto atlas = acquire(description(20, FontDesc::ascii_atlas | FontDesc::proportional));
    EXPECT_EQ(atlas->Measure(u"Wig").cx, acquire(description(20))->Measure(u"Wig").cx + 2);
}

TEST_F(FontTest, InkLiesWithinTheMeasuredBoxInEveryScript)
{
    const auto font = acquire(description(40));
    for (const std::u16string_view text : {u"HIGH", u"灯の村"}) {
        const RECT box = ink(picture(*font, text));
        const SIZE size = font->Measure(text);
        EXPECT_NEAR(box.left, 10, 6);
        EXPECT_NEAR(box.right, 10 + size.cx, 6);
        EXPECT_NEAR(box.top, 20, 6);
        EXPECT_NEAR(box.bottom, 20 + size.cy - 4, 5);
    }
}

TEST_F(FontTest, ColourTagsReachIntoTheNextDrawOnlyWhenCarried)
{
    const auto font = acquire(description(40));
    const auto mixed = picture(*font, u"[ff4200]H[]H[00ff00]");
    EXPECT_GT(count_pixels(mixed, 0xFFFF4200), 50);
    EXPECT_GT(count_pixels(mixed, white), 50);

    font->carriedColor = font->lastColor;
    EXPECT_GT(count_pixels(picture(*font, u"H"), green), 50);
    EXPECT_EQ(count_pixels(picture(*font, u"H"), green), 0);

    font->drawFlags = D3DFont::kIgnoreColorTags;
    EXPECT_EQ(count_pixels(picture(*font, u"[00ff00]H"), green), 0);
}

TEST_F(FontTest, IconsTakeAnEmAndOffsetsRepeatGlyphs)
{
    const auto font = acquire(description(16));
    font->userIcon = icon_sheet();
    const auto icons = picture(*font, u"{00}{01}");
    EXPECT_EQ(count_pixels(icons, green), 16 * 16);
    EXPECT_EQ(ink(icons).left, 26);

    const RECT once = ink(picture(*font, u"H"));
    const D3DXVECTOR2 offsets[] = {{0, 0}, {30, 5}};
    const pellmar::graphic::state_guard_t states;
    clear();
    font->Draw(10, 20, offsets, u"H");
    EXPECT_EQ(ink(frame()), (RECT{once.left, once.top, once.right + 30, once.bottom + 5}));
}

TEST_F(FontTest, TransformsMoveAndTurnGlyphsAndTheEdgeCutsThem)
{
    const auto font = acquire(description(40, FontDesc::proportional | D3DFont::kTransformTags));
    const RECT upright = ink(picture(*font, u"I"));
    EXPECT_EQ(ink(picture(*font, u"<0:25,50>I")), upright.moved(10, 20));
    EXPECT_EQ(ink(picture(*font, u"<90><>I")), upright);
    EXPECT_NEAR(ink(picture(*font, u"<90>I")).width(), upright.height(), 2);
    EXPECT_EQ(ink(picture(*font, u"I", -5)).right, upright.right - 15);
}

TEST_F(FontTest, ACacheOfOneCellDrawsTheSamePicture)
{
    const auto cramped = acquire(description(30), 8);
    const auto roomy = acquire(description(30), 512);
    ASSERT_NE(cramped->shared, roomy->shared);
    EXPECT_EQ(picture(*cramped, u"abあab").pixels, picture(*roomy, u"abあab").pixels);
}

TEST_F(FontTest, GlyphsSurviveAReset)
{
    const auto font = acquire(description(30, FontDesc::ascii_atlas));
    const auto before = picture(*font, u"aあ");
    D3DPRESENT_PARAMETERS parameters{.BackBufferWidth = 320, .BackBufferHeight = 120};
    ASSERT_EQ(D3DApplication::Reset(&parameters), S_OK);
    EXPECT_EQ(picture(*font, u"aあ").pixels, before.pixels);
}

TEST(TextMarkup, TagsAreReadAndStripped)
{
    EXPECT_EQ(ParseColorTag(u"ff0000", 0x80FFFFFF), 0x80FF0000);
    EXPECT_EQ(ParseColorTag(u"8000ff00", 0x80FFFFFF), 0x4000FF00);
    EXPECT_EQ(ParseTransformTag(u"-90:+50", 20)->offset, D3DXVECTOR2(0, 10));
    EXPECT_EQ(D3DFont::FitText(4, u"ab[ff0000]cd", 0), u"abc");
    EXPECT_EQ(D3DFont::FitText(99, u"[[a{01}\r\n<5>", 0), u"[a\n<5>");
}

/// The pieces that a walk of `text` hands over, one letter for each kind, with the tags' contents.
std::u16string walked(std::u16string_view text, std::uint32_t flags)
{
    std::u16string seen;
    WalkMarkup(text, flags,
               {.cluster = [&](std::u16string_view) { seen += u'c'; },
                .lineBreak = [&] { seen += u'n'; },
                .tag = [&](char16_t closer, std::u16string_view content) {
                    seen += closer;
                    seen += content;
                }});
    return seen;
}

TEST(TextMarkup, AWalkKnownBeforeIsTheSameUnderItsOwnFlags)
{
    const std::u16string_view text = u"a[ff0000]b\r\n<5>";
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(walked(text, 0), u"c]ff0000cnccc");
        EXPECT_EQ(walked(text, D3DFont::kTransformTags), u"c]ff0000cn>5");
        EXPECT_EQ(walked(text, D3DFont::kNoMarkup), u"ccccccccccnccc");
    }
    // A handler may walk other texts, even so many that the walks known are forgotten.
    std::u16string inner;
    WalkMarkup(text, 0, {.cluster = [&](std::u16string_view) {
                             for (int other = 0; other < 1100; ++other)
                                 walked(format_text(u"x%d", other), 0);
                             inner += u'c';
                         },
                         .lineBreak = [&] { inner += u'n'; }});
    EXPECT_EQ(inner, u"ccnccc");
}

TEST(GlyphCoverage, SmallLightFontsAreThickened)
{
    LOGFONTW lf = description(25).lf;
    EXPECT_EQ(CoverageGammaPercent(lf), 60);
    lf.lfHeight = 35;
    EXPECT_EQ(CoverageGammaPercent(lf), 0);

    const platform::coverage_t coverage{{3, 1}, {3, 64, 255}};
    EXPECT_EQ(ConvertCoverage(coverage, 0).pixels,
              (std::vector<D3DCOLOR>{0x00FFFFFF, 0x43FFFFFF, white}));
    EXPECT_EQ(alpha_of(ConvertCoverage(coverage, 50).pixels[1]), 32 * 4 + 3);
}

} // namespace
