#include "adv/message_text.h"
#include "adv/message_window.h"
#include "script/lua.h"

#include <gtest/gtest.h>

namespace {

/// Ten pixels a unit, five for ruby: widths are easy to reckon with.
float measure(std::u16string_view text, bool ruby)
{
    return static_cast<float>(text.size()) * (ruby ? 5.0f : 10.0f);
}

MessageLayout lay_out(std::u16string_view text, float width = 1000)
{
    return LayOutMessage(text, width, measure, 0xFFFFFFFF);
}

/// The base text of each line, readings left out.
std::vector<std::u16string> lines_of(const MessageLayout& layout)
{
    std::vector<std::u16string> lines(layout.lines);
    for (const MessageGlyph& glyph : layout.glyphs)
        if (!glyph.ruby)
            lines.at(glyph.line) += glyph.text;
    return lines;
}

TEST(MessageLayout, LinesBreakBetweenWordsAndInsideWordsTooLongForALine)
{
    const struct {
        std::u16string_view text;
        float width;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"the old well", 1000, {u"the old well"}},
        {u"the old well", 80, {u"the old ", u"well"}},
        {u"the old well", 60, {u"the ", u"old ", u"well"}},
        {u"lanterns", 50, {u"lante", u"rns"}},
        {u"one\ntwo", 1000, {u"one", u"two"}},
        {u"one\r\n\r\ntwo", 1000, {u"one", u"", u"two"}},
        // Japanese breaks between characters, but not before a closing mark.
        {u"あいう。えお", 30, {u"あい", u"う。え", u"お"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines_of(lay_out(c.text, c.width)), c.lines) << testing::PrintToString(c.width);
}

TEST(MessageLayout, BlanksThatStartAWrappedLineTakeNoRoom)
{
    const MessageLayout layout = lay_out(u"ab cd", 30);
    ASSERT_EQ(layout.lines, 2);
    for (const MessageGlyph& glyph : layout.glyphs) {
        if (glyph.text == u"c") {
            EXPECT_EQ(glyph.x, 0);
        }
    }
}

TEST(MessageLayout, RubyStandsCentredOverItsBaseAndAppearsWithIt)
{
    const MessageLayout layout = lay_out(u"a{炎/ほのお}b");
    EXPECT_EQ(layout.clusters, 3) << "readings are not counted";
    std::u16string reading;
    float left = 1e9f;
    int order = -1;
    for (const MessageGlyph& glyph : layout.glyphs) {
        if (!glyph.ruby)
            continue;
        reading += glyph.text;
        left = std::min(left, glyph.x);
        order = glyph.order;
    }
    EXPECT_EQ(reading, u"ほのお");
    // The base is 10 wide at x 10; the reading 15 wide, so it starts 2.5 to its left.
    EXPECT_FLOAT_EQ(left, 7.5f);
    EXPECT_EQ(order, 1) << "with the first cluster of its base";

    const MessageLayout plain = LayOutMessage(u"a{炎/ほのお}b", 1000, measure, 0, false);
    EXPECT_EQ(lines_of(plain), std::vector<std::u16string>{u"a炎b"});
}

TEST(MessageLayout, ARubyBaseIsNotBrokenInside)
{
    const MessageLayout layout = lay_out(u"ab {Heart Flame/reading}", 120);
    EXPECT_EQ(lines_of(layout), (std::vector<std::u16string>{u"ab ", u"Heart Flame"}));
}

TEST(MessageLayout, ColourTagsColourTheTextUntilTheyEnd)
{
    const MessageLayout layout =
        LayOutMessage(u"a[f6c453]b[]c[80ff0000]d[zz]", 1000, measure, 0xFFFBF1D9);
    std::vector<std::pair<std::u16string, D3DCOLOR>> seen;
    for (const MessageGlyph& glyph : layout.glyphs)
        seen.emplace_back(glyph.text, glyph.colour);
    const std::vector<std::pair<std::u16string, D3DCOLOR>> expected = {
        {u"a", 0xFFFBF1D9}, {u"b", 0xFFF6C453}, {u"c", 0xFFFBF1D9}, {u"d", 0x80FF0000},
        {u"[", 0x80FF0000}, {u"z", 0x80FF0000}, {u"z", 0x80FF0000}, {u"]", 0x80FF0000},
    };
    EXPECT_EQ(seen, expected) << "a tag that is no colour is text";
}

TEST(MessageLayout, OddMarkupIsTextOrNothingButNeverBreaks)
{
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"{unclosed", u"{unclosed"},
        {u"[ff0000", u"[ff0000"},
        {u"{/reading only}", u""},
        {u"{base/}", u"base"},
        {u"{}", u"{}"},
        {u"a]b}c", u"a]b}c"},
        {u"{a/b}{c/d}", u"ac"},
        {u"\r\r\n", u"\n\n"},
        {u"[][][]", u""},
        {u"\xD800 alone", u"\xD800 alone"},
    };
    for (const auto& [text, plain] : cases) {
        const MessageLayout layout = LayOutMessage(text, 25, measure, 0xFFFFFFFF);
        EXPECT_EQ(PlainMessageText(text), plain) << testing::PrintToString(std::u16string(text));
        for (const MessageGlyph& glyph : layout.glyphs)
            EXPECT_LT(glyph.line, std::max(1, layout.lines));
    }
}

TEST(MessageText, ClustersAndLengths)
{
    EXPECT_EQ(lay_out(u"e\u0301a").clusters, 2) << "a letter with its combining mark is one";
    EXPECT_EQ(GetMessageLength(u"e\u0301a", 2), 2);
    EXPECT_EQ(GetMessageLength(u"[ff0000]ab[]{x/y}", 1), 3) << "tags and readings have no bytes";
    EXPECT_EQ(GetMessageLength(u"", 2), 0);
    EXPECT_EQ(PlainMessageText(u"a[ff0000]b[]{c/d}\ne"), u"abc\ne");
}

TEST(MessageText, NumberSignsStandForNamesAndTwoForOne)
{
    EXPECT_EQ(PrepareMessageText(u"## and # alone"), u"# and # alone");
    EXPECT_EQ(PrepareMessageText(u"#99999 is nobody"), u" is nobody");
}

TEST(MessageText, TheSelectorOpensWhatIsSwitchedOn)
{
    struct Case {
        bool square, angle;
        char16_t opener, closer;
    };
    for (const Case c : {Case{false, false, u'{', u'}'}, Case{false, false, u'[', 0},
                         Case{false, true, u'<', 0}, Case{true, false, u'[', u']'},
                         Case{true, false, u'<', 0}, Case{true, true, u'<', u'>'},
                         Case{true, true, u'a', 0}}) {
        const Script_QualifySelector selector(c.square, c.angle);
        EXPECT_EQ(selector(c.opener), c.closer) << c.square << c.angle << char(c.opener);
    }
}

/// Walks `text` as the message functions do, markup opened by `selector`.
HRESULT walk(std::u16string_view text, const message_segments::MarkupHandler& handler,
             const Script_QualifySelector& selector = {true, false})
{
    return SegmentText(
        text, [&](const GRAPHEME::SSEGMENT& segment) { return handler(segment, 0); }, {},
        selector, [&](char16_t closer, const GRAPHEME::SSEGMENT& inside) {
            return handler(inside, closer);
        });
}

TEST(MessageSegments, LengthsTextsAndWidthsAddUpSegmentBySegment)
{
    using namespace message_segments;
    std::size_t length = 0, segments = 0;
    const std::u16string_view combined = u"e\u0301a";
    EXPECT_EQ(SegmentGraphemes(combined,
                               [&, sum = LengthSum(length)](const GRAPHEME::SSEGMENT& segment) {
                                   ++segments;
                                   return sum(segment);
                               }),
              S_OK);
    EXPECT_EQ(length, 3u) << "a letter with its combining mark, and one more";
    EXPECT_EQ(segments, 2u);

    const std::u16string_view text = u"a[ff0000]bc[]\nd";
    std::u16string appended, parts;
    EXPECT_EQ(SegmentText(text, Append(text, appended), AppendNewline(appended),
                          Script_QualifySelector(true, false)),
              S_OK);
    EXPECT_EQ(appended, u"abc\nd");
    float width = 0;
    walk(text, AppendTextPart(text, parts));
    walk(text, MeasureTextPart(text, measure, width));
    EXPECT_EQ(parts, u"abcd");
    EXPECT_EQ(width, 40.0f) << "the line break is no text of the walk";

    float x = 5;
    SegmentGraphemes(u"ab", MeasureAndAdvance(u"ab", measure, x));
    SegmentGraphemes(u"ab", MeasureAndAdvance(u"ab", measure, x, [](std::u16string_view piece) {
                         return std::u16string(piece) + u"  ";
                     }));
    EXPECT_EQ(x, 5.0f + 20 + 60);
}

TEST(MessageSegments, ColourMarkupChangesTheStyleAndTheEmptyTagRestoresIt)
{
    using namespace message_segments;
    TextStyle style{.own = 0xFF102030, .colour = 0xFF102030};
    std::vector<D3DCOLOR> seen;
    const std::u16string_view text = u"a[ff0000]b[zz]c{x/y}[]d";
    const MarkupHandler colour = MarkupColour(text, style);
    walk(text, [&](const GRAPHEME::SSEGMENT& segment, char16_t markup) {
        colour(segment, markup);
        if (markup == 0)
            seen.push_back(style.colour);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<D3DCOLOR>{0xFF102030, 0xFFFF0000, 0xFFFF0000, 0xFF102030}));
}

TEST(MessageSegments, TheGuardStopsATextThatRecursFarFromItsLastStart)
{
    using namespace message_segments;
    const std::u16string_view text = u"ab ab ab ab";
    struct Case {
        GRAPHEME::SSEGMENT first, second;
        bool stops;
    };
    // "ab" at 0 and again at 6: six units lie between, three lengths are only six.
    for (const Case c : {Case{{0, 2}, {6, 8}, false}, Case{{0, 2}, {9, 11}, true},
                         Case{{0, 2}, {3, 4}, false}}) {
        GuardedText guarded;
        const Handler guard = RepetitionGuard(text, guarded);
        EXPECT_TRUE(guard(c.first));
        EXPECT_EQ(guard(c.second), !c.stops);
        EXPECT_EQ(guarded.drawing, !c.stops);
        EXPECT_EQ(guarded.stop, c.stops);
    }
    // Each segment is remembered in turn: the walk compares with the last one only.
    GuardedText guarded;
    const Handler guard = RepetitionGuard(text, guarded);
    EXPECT_TRUE(guard({0, 2}) && guard({2, 3}) && guard({9, 11}));
    EXPECT_EQ(SegmentGraphemes(u"aaaa", RepetitionGuard(u"aaaa", guarded)), S_OK);
}

TEST(MessageSegments, ClassifyKeepsTextAndGroupsAndEndsAtAnUnclosedGroup)
{
    using namespace message_segments;
    std::vector<std::u16string> pending;
    HRESULT result = 0;
    const std::u16string_view text = u"a[ff0000]b{x/y}";
    EXPECT_EQ(walk(text, Classify(text, pending, result)), S_OK);
    EXPECT_EQ(pending, (std::vector<std::u16string>{u"a", u"[ff0000]", u"b", u"{x/y}"}));
    EXPECT_EQ(result, 0);

    pending.clear();
    const std::u16string_view open = u"a[ff00";
    EXPECT_EQ(walk(open, Classify(open, pending, result)), GRAPHEME::stopped);
    EXPECT_EQ(result, GRAPHEME::unclosed_tag);
    EXPECT_EQ(pending, std::vector<std::u16string>{u"a"});
}

TEST(MessageSegments, ATextSplitForScriptsFillsATableFromOne)
{
    lua_State* state = luaL_newstate();
    lua_newtable(state);
    int count = 0;
    const std::u16string_view text = u"\u3042e\u0301!";
    EXPECT_EQ(SegmentGraphemes(text, message_segments::TablePush(text, state, -1, count)), S_OK);
    EXPECT_EQ(count, 3);
    std::vector<std::string> pieces;
    for (int i = 1; i <= 4; ++i) {
        lua_rawgeti(state, 1, i);
        pieces.push_back(lua_isstring(state, -1) ? lua_tostring(state, -1) : "nil");
        lua_pop(state, 1);
    }
    EXPECT_EQ(pieces, (std::vector<std::string>{"\xE3\x81\x82", "e\xCC\x81", "!", "nil"}));
    lua_close(state);
}

TEST(MessageText, FasterSpeedsShowClustersSooner)
{
    for (int speed = 1; speed <= 12; ++speed)
        EXPECT_LT(SecondsPerCluster(speed), SecondsPerCluster(speed - 1));
    EXPECT_EQ(SecondsPerCluster(12), 0);
    EXPECT_EQ(SecondsPerCluster(99), 0);
}

} // namespace

namespace ruby_room {

/// The ink of a line of the message font reaches this far below the line's top, descenders and
/// all, in heights of the font; ruby's own ink starts a little below where it is drawn.
constexpr float line_ink = 1.1f;
constexpr float ruby_ink_top = 0.05f;

TEST(MessageLines, RubyOnALaterLineClearsTheLineAboveIt)
{
    // The reading of the second line's kanji needs room between the first line and the second.
    const MessageLayout page = lay_out(u"the old well\nthe {heart/hearth} flame\nand the hill", 1000);
    ASSERT_EQ(page.lines, 3);
    const std::vector<float> tops = MessageLineTops(page);
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_EQ(tops[0], 0.0f);
    const float ruby_top = tops[1] - kMessageRubyRise + ruby_ink_top;
    EXPECT_GE(ruby_top, tops[0] + line_ink + 0.05f) << "the ruby clear of the first line's ink";
    EXPECT_NEAR(tops[2] - tops[1], kMessageLinePitch, 1e-5f) << "a line without ruby";
}

TEST(MessageLines, FourLinesWithRubyStayInsideTheWindow)
{
    // Four lines, two of them with ruby, at the message font's own height in a window of
    // either place: the last line's ink ends clear of the frame's bottom edge.
    const MessageLayout page =
        lay_out(u"one\nthe {heart/hearth} flame\nthe {old/aged} well\nfour", 1000);
    ASSERT_EQ(page.lines, 4);
    const float height = static_cast<float>(MessageFontHeight());
    for (const int index : {0, 1}) {
        const MessageWindowLayout look = DefaultMessageLook(index);
        const float bottom =
            look.text.top + (MessageLineTops(page).back() + line_ink) * height;
        EXPECT_LE(bottom, static_cast<float>(look.frame.bottom) - 6.0f) << "window " << index;
        EXPECT_LE(look.frame.bottom, 720 - 20) << "window " << index;
    }
}

} // namespace ruby_room
