// The pieces that widgets share: how a gauge is cut, and how the image tables are read.

#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "ui/widget/drawing.h"
#include "ui/widget/image_tables.h"
#include "ui/widget/image_text.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace pellmar::widget {
namespace {

struct gauge_case_t {
    directional_t direction;
    double value;
    range_t<double> range;
    RECTF shown;
};

constexpr RECTF full{10, 20, 110, 60};
constexpr RECTF nothing{10, 20, 10, 20}; ///< Collapsed onto the top left corner.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(GaugeCutTest, AGaugeGrowsFromTheEdgeOppositeItsDirection)
{
    const gauge_case_t cases[] = {
        {directional_t::right, 0.25, {}, {10, 20, 35, 60}},
        {directional_t::left, 0.25, {}, {85, 20, 110, 60}},
        {directional_t::down, 0.5, {}, {10, 20, 110, 40}},
        {directional_t::up, 0.5, {}, {10, 40, 110, 60}},
        {directional_t::right, 150, {100, 300}, {10, 20, 35, 60}}, // a quarter of the way
        {directional_t::right, 0, {}, nothing},
        {directional_t::up, -3, {}, nothing},
        {directional_t::left, 1, {}, full},
        {directional_t::left, 7, {}, full},
        {directional_t::down, 5, {2, 2}, full}, // an empty range is full
        {directional_t::up, nan, {}, full},     // so is a ratio that is no number
    };
    for (const gauge_case_t& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "direction " << static_cast<int>(c.direction) << ", value " << c.value);
        const RECTF expected = c.shown;
        const RECTF cut = cut_gauge(full, c.direction, c.value, c.range);
        EXPECT_FLOAT_EQ(cut.left, expected.left);
        EXPECT_FLOAT_EQ(cut.top, expected.top);
        EXPECT_FLOAT_EQ(cut.right, expected.right);
        EXPECT_FLOAT_EQ(cut.bottom, expected.bottom);
    }
}

class ImageTablesTest : public testing::Test {
protected:
    ~ImageTablesTest() override { release_glyph_sets(); }

    static charcodeinf_t::entry_t glyph(std::int32_t code, float advance)
    {
        return {.code = code, .image = 100, .origin = 0, .advance = advance, .width = 8};
    }

    support::virtual_machine_t machine;
    support::test_files_t files;
};

TEST_F(ImageTablesTest, GlyphCodesOutsideTheirRangeAreSkipped)
{
    charcodeinf_t digits{.id = 7};
    digits.entries[0] = glyph(0, 10);
    digits.entries[1] = glyph(1, 6);
    digits.entries[2] = glyph(0x7FFFFFFF, 9); // far too high to index by
    digits.entries[3] = glyph(-20, 9);        // below the kerning marker
    digits.entries[4] = {.code = charcodeinf_t::kerning_marker, .image = 1 << 16 | 0, .origin = -2};
    charcodeinf_t more{.id = 7};
    more.entries[0] = glyph(0x10000, 9); // one above what kerning can name
    more.entries[1] = glyph(9, 11);
    files.add_table<charcodeinf_t>(u"btChCode", {digits, more});

    const auto set = find_glyph_set(7);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->glyph_table.size(), 10u);
    EXPECT_EQ(set->glyph_table[0].advance, 10);
    EXPECT_EQ(set->glyph_table[1].advance, 6);
    EXPECT_EQ(set->glyph_table[9].advance, 11);
    EXPECT_EQ(set->glyph_table[5].width, 0) << "a gap";
    EXPECT_EQ(set->kerning_table.at({0, 1}), -2);
    EXPECT_TRUE(find_glyph_set(8)->glyph_table.empty()) << "an id the table lacks";
}

TEST_F(ImageTablesTest, APictureNameThatFillsItsFieldEndsThere)
{
    imageinf_t full_name{.id = 1};
    std::memset(full_name.file, 'a', sizeof full_name.file);
    imageinf_t next{.id = 0x62626262}; // its bytes read "bbbb"
    std::strcpy(next.file, "next");
    files.add_table<imageinf_t>(u"btImage", {full_name, next});

    const imageinf_t* row = find_imageinf(1);
    ASSERT_TRUE(row);
    const std::u16string path = row->path();
    const std::u16string name(sizeof full_name.file, u'a');
    const std::size_t at = path.find(name);
    ASSERT_NE(at, std::u16string::npos);
    EXPECT_NE(path[at + name.size()], u'a');
    EXPECT_NE(path[at + name.size()], u'b') << "the name stops at its field's end";
    EXPECT_NE(find_imageinf(0x62626262)->path().find(u"next"), std::u16string::npos);
}

/// Glyphs 16 pixels tall whose positions are their bottom left corners, 10 apart, with the pair
/// (10, 7) kerned by -2.
class ImageTextTest : public ImageTablesTest {
protected:
    ImageTextTest()
    {
        imageinf_t picture{.id = 100, .pivot_x = 0, .pivot_y = -16, .right = 8, .bottom = 16};
        files.add_table<imageinf_t>(u"btImage", {picture});
        charcodeinf_t digits{.id = 7};
        charcodeinf_t more{.id = 7};
        for (int code = 0; code <= 10; ++code)
            (code < 6 ? digits : more).entries[code % 6] = glyph(code, 10);
        more.entries[5] = {
            .code = charcodeinf_t::kerning_marker, .image = 7 << 16 | 10, .origin = -2};
        files.add_table<charcodeinf_t>(u"btChCode", {digits, more});
    }

    std::vector<float> lefts(image_text_t& text)
    {
        text.prepare(draw::context_t());
        std::vector<float> xs;
        for (const image_text_t::item_t& item : text.items())
            xs.push_back(item.box->position().x);
        return xs;
    }
};

TEST_F(ImageTextTest, DigitsStandFromANudgedWholePixelByTheirAlignment)
{
    using testing::ElementsAre;
    using testing::FloatEq;
    image_text_t text(7, {10.0f, 50.0f});
    text.set_align(align::left, align::top).set_number(1203);
    EXPECT_THAT(lefts(text),
                ElementsAre(FloatEq(10.15f), FloatEq(20.15f), FloatEq(30.15f), FloatEq(40.15f)));
    EXPECT_FLOAT_EQ(text.items()[0].box->position().y, 66) << "the tops on the position";

    text.set_position({10.6f, 50.0f});
    EXPECT_FLOAT_EQ(lefts(text).front(), 10.85f) << "rounded up, so nudged back";

    text.set_align(align::centre, align::baseline).set_number(-1);
    EXPECT_EQ(lefts(text).size(), 10u) << "4294967295";
    // The row is 16 wide: two advances less the kerning, and the last glyph's width for its
    // advance.
    text.set_number(7).set_lead(10);
    EXPECT_THAT(lefts(text), ElementsAre(FloatEq(2.85f), FloatEq(10.85f)))
        << "a lead glyph, and the pair's kerning";
    text.set_align(align::right, align::bottom);
    EXPECT_THAT(lefts(text), ElementsAre(FloatEq(-5.15f), FloatEq(2.85f)));
    EXPECT_FLOAT_EQ(text.items()[0].box->position().y, 50);
}

} // namespace
} // namespace pellmar::widget
