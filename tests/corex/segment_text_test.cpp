#include "corex/segment_text.h"

#include "corex/code_page.h"
#include "corex/language/language.h"

#include <gtest/gtest.h>

#include <unicode/ubrk.h>

namespace {

using GRAPHEME::SSEGMENT;
using namespace std::literals;

char16_t brackets(char16_t unit)
{
    return unit == u'[' ? u']' : unit == u'{' ? u'}' : 0;
}

/// The calls in order: a grapheme as itself, a break as its length, a tag as closer and inside.
std::string walk(std::u16string_view text, HRESULT expected = S_OK)
{
    std::u16string calls;
    const auto note = [&](std::u16string_view call) {
        calls.append(call).append(u" ");
        return true;
    };
    const HRESULT result = SegmentText(
        text, [&](const SSEGMENT& s) { return note(s.of(text)); },
        [&](const SSEGMENT& s) { return note(s.size() == 2 ? u"CRLF" : u"BREAK"); }, brackets,
        [&](char16_t closer, const SSEGMENT& s) {
            return note(closer + std::u16string(s.of(text)));
        });
    EXPECT_EQ(result, expected) << wide_to_utf8(text);
    return wide_to_utf8(calls);
}

std::vector<std::size_t> our_ends(std::u16string_view text)
{
    std::vector<std::size_t> ends;
    SegmentGraphemes(text, [&](const SSEGMENT& segment) {
        ends.push_back(segment.end);
        return true;
    });
    return ends;
}

std::vector<std::size_t> icu_ends(std::u16string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBreakIteratorPointer iterator(
        ubrk_open(UBRK_CHARACTER, "en", text.data(), static_cast<int>(text.size()), &status));
    std::vector<std::size_t> ends;
    for (int end = 0; (end = ubrk_next(iterator.getAlias())) != UBRK_DONE;)
        ends.push_back(static_cast<std::size_t>(end));
    return ends;
}

/// The text with a bar at each place where a line may break, the end left out.
std::u16string marked_breaks(std::u16string_view text, const std::string& locale)
{
    const std::vector<bool> allowed = LineBreakOpportunities(text, locale);
    std::u16string marked;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (at > 0 && allowed[at])
            marked += u'|';
        marked += text[at];
    }
    return marked;
}

TEST(LineBreaks, JapaneseBreaksBetweenPhrasesAndKeepsANumberWithItsCounter)
{
    const struct {
        std::u16string_view text;
        std::string locale;
        std::u16string_view marked;
    } cases[] = {
        {u"柵に三回ぶつかった。", "ja@lw=phrase", u"柵に|三回ぶつかった。"},
        {u"気をつけるんだよ、トビン。", "ja@lw=phrase", u"気を|つけるんだよ、|トビン。"},
        {u"『葦のランタン』だよ。", "ja@lw=phrase", u"『葦の|ランタン』|だよ。"},
        {u"卵を8個と二十五まい。", "ja@lw=phrase", u"卵を|8個と|二十五まい。"},
        {u"消えちゃった！", "ja@lw=phrase", u"消えちゃった！"},
        {u"では、ちゃんとね", "ja@lw=phrase", u"では、|ちゃんとね"},
        // Other languages break as before: between words, and between any two kana.
        {u"three fences", "en_US", u"three |fences"},
        {u"三回ぶつかった", "en_US", u"三|回|ぶ|つ|かっ|た"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wide_to_utf8(marked_breaks(c.text, c.locale)), wide_to_utf8(c.marked))
            << c.locale;
}

TEST(LineBreaks, EachLanguageWrapsByItsOwnLocale)
{
    language_t japanese;
    japanese.name = u"ja";
    japanese.locale = "ja-JP";
    EXPECT_EQ(LineBreakLocale(japanese), "ja@lw=phrase");
    EXPECT_EQ(LineBreakLocale(language_t{}), "en_US");
}

TEST(SegmentText, ClustersAgreeWithIcu)
{
    std::u16string latin = u"\r\n\n\r\r\n";
    for (char16_t unit = 0; unit < 0x300; ++unit)
        latin += {u'a', unit, unit};
    const std::u16string mixed = u"e\u0301\u0323x\r\n"
                                 "\U0001F468\u200D\U0001F469\u200D\U0001F467"
                                 "\U0001F44D\U0001F3FD\U0001F1EF\U0001F1F5\U0001F1EB\U0001F1F7"
                                 "1\uFE0F\u20E3\u1112\u1161\u11AB";
    EXPECT_EQ(our_ends(latin), icu_ends(latin));
    EXPECT_EQ(our_ends(mixed), icu_ends(mixed));
    EXPECT_EQ(our_ends(mixed).size(), 9u);
}

TEST(SegmentText, SortsOutTagsAndLineBreaks)
{
    EXPECT_EQ(walk(u"a[ff]b{}"), "a ]ff b } ");
    EXPECT_EQ(walk(u"a\r\n\r\r\n\n"), "a CRLF BREAK CRLF BREAK ");
    EXPECT_EQ(walk(u"[[a]{{{b}"), "[ a ] { }b ");
    EXPECT_EQ(walk(u"[a]]b{]c"), "]a]]b{ c ");
    EXPECT_EQ(walk(u"[a\nb\r\nc]"), "CRLF ]a\nb\r\nc ");
    EXPECT_EQ(walk(u"a\0b"sv), "a b ");
    EXPECT_EQ(walk(u"[\u0301x{]\u0301}"), "[\u0301 x }]\u0301 ");
    EXPECT_EQ(walk(u"a{bc", GRAPHEME::unclosed_tag), "a }bc ");
    EXPECT_EQ(walk({}, E_INVALIDARG), "");
}

TEST(SegmentText, AHandlerMayStopTheWalkOrStartAnother)
{
    std::vector<SSEGMENT> seen;
    const auto second_is_last = [&](const SSEGMENT& segment) {
        our_ends(u"語語語語語語");
        seen.push_back(segment);
        return seen.size() < 2;
    };
    EXPECT_EQ(SegmentText(u"[[語\u0301語", second_is_last, {}, brackets), GRAPHEME::stopped);
    EXPECT_EQ(seen, (std::vector<SSEGMENT>{{1, 2}, {2, 4}}));
}

} // namespace
