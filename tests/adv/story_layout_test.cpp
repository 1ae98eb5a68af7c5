// The sample's Japanese lines, laid out in the message window as a Japanese player sees them, wrap
// only between phrases: no line ends inside a word, a name, or a number and its counter.

#include "adv/message_text.h"
#include "corex/code_page.h"
#include "corex/language/language.h"
#include "corex/registry.h"
#include "support/corex/sample_texts.h"
#include "support/corex/virtual_machine.h"
#include "support/platform/project_folders.h"

#include <set>
#include <unicode/ubrk.h>
#include <unicode/utypes.h>

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t japanese_language = 1041;
/// The message font's height at 1280 x 720, and the text's width beside a face and without one.
constexpr float font_height = 27;
constexpr float widths[] = {840, 1010};

/// A full-width character is as wide as the font is high; the rest, about half that.
float measure(std::u16string_view text, bool ruby)
{
    float width = 0;
    for (const char16_t unit : text)
        width += support::is_japanese(unit) ? font_height : font_height * 0.55f;
    return ruby ? width / 2 : width;
}

/// A Lua string as the game gets it.
std::u16string unescaped(std::string_view literal)
{
    std::string text;
    for (std::size_t at = 0; at < literal.size(); ++at) {
        if (literal[at] != '\\' || at + 1 == literal.size()) {
            text += literal[at];
            continue;
        }
        const char next = literal[++at];
        text += next == 'n' ? '\n' : next;
    }
    return utf8_to_wide(text);
}

/// Where ICU's phrase rules let a line of `text` end.
std::set<std::size_t> phrase_ends(std::u16string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUBreakIteratorPointer iterator(
        ubrk_open(UBRK_LINE, "ja@lw=phrase", text.data(), static_cast<int>(text.size()), &status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::set<std::size_t> ends;
    for (int end = ubrk_first(iterator.getAlias()); end != UBRK_DONE;
         end = ubrk_next(iterator.getAlias()))
        ends.insert(static_cast<std::size_t>(end));
    return ends;
}

enum class kana { kanji, katakana, hiragana, other };

kana kind_of(char16_t unit)
{
    if ((unit >= 0x4E00 && unit <= 0x9FFF) || unit == u'々')
        return kana::kanji;
    if ((unit >= u'ァ' && unit <= u'ヺ') || unit == u'ー')
        return kana::katakana;
    return unit >= u'ぁ' && unit <= u'ゖ' ? kana::hiragana : kana::other;
}

/// Why a typesetter would not end a line at `at`, or null where he would. Kanji and katakana
/// hold on to the letters and kana after them; ご and お to the kanji after them; two hiragana
/// part only after a particle, a conditional or the ending of a verb or an adjective, and a verb
/// after て holds on to it when it only helps it (して|いる).
const char* inside_a_word(std::u16string_view text, std::size_t at)
{
    const kana before = kind_of(text[at - 1]);
    const kana after = kind_of(text[at]);
    const bool letter = before == kana::kanji || before == kana::katakana;
    if (letter && after != kana::other)
        return "after a kanji or katakana";
    if ((text[at - 1] == u'ご' || text[at - 1] == u'お') && after == kana::kanji)
        return "after an honorific";
    constexpr std::u16string_view closing = u"をがにはへのでてともやかねよわいるたうくらりばどけ";
    if (before == kana::hiragana && after == kana::hiragana &&
        closing.find(text[at - 1]) == std::u16string_view::npos)
        return "inside a run of hiragana";
    const std::u16string_view rest = text.substr(at);
    if (text[at - 1] == u'て' && (rest.starts_with(u"いる") || rest.starts_with(u"いた") ||
                                  rest.starts_with(u"しま") || rest.starts_with(u"くる")))
        return "before a helping verb";
    return nullptr;
}

/// The places inside `text` where the layout wrapped a line, in its plain text.
std::vector<std::size_t> wraps(const MessageLayout& layout, std::u16string_view plain)
{
    std::vector<std::u16string> lines(static_cast<std::size_t>(std::max(layout.lines, 1)));
    for (const MessageGlyph& glyph : layout.glyphs)
        if (!glyph.ruby)
            lines[static_cast<std::size_t>(glyph.line)] += glyph.text;
    std::vector<std::size_t> found;
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        at += lines[i].size();
        if (at < plain.size() && plain[at] == u'\n')
            ++at;
        else
            found.push_back(at);
    }
    return found;
}

class StoryLayout : public testing::Test {
protected:
    void SetUp() override
    {
        RegWriteValue(u"main", u"Language", japanese_language);
        ASSERT_TRUE(LoadLocalization(support::bin_folder()));
        ASSERT_TRUE(pellmar::is_japanese_language());
    }
    void TearDown() override { UnloadLocalization(); }

    support::virtual_machine_t machine_;
};

TEST_F(StoryLayout, JapaneseLinesWrapBetweenPhrasesAtTheMessageWindowsWidth)
{
    std::vector<std::string> cut;
    int wrapped = 0;
    for (const support::sample_text_t& line : support::sample_japanese_texts()) {
        const std::u16string text = unescaped(line.text);
        const std::u16string plain = PlainMessageText(text);
        const std::set<std::size_t> allowed = phrase_ends(plain);
        for (const float width : widths) {
            for (const std::size_t at : wraps(LayOutMessage(text, width, measure, 0), plain)) {
                ++wrapped;
                const char* inside = inside_a_word(plain, at);
                if (!allowed.contains(at) || inside)
                    cut.push_back(line.file + ": " + wide_to_utf8(plain.substr(0, at)) + "|" +
                                  wide_to_utf8(plain.substr(at)) + " (" +
                                  (inside ? inside : "inside a phrase") + ")");
            }
        }
    }
    EXPECT_GT(wrapped, 20) << "the sample's long lines are laid out";
    std::string listed;
    for (const std::string& line : cut)
        listed += line + "\n";
    EXPECT_TRUE(cut.empty()) << listed;
}

// ICU's phrase rules cut words they do not know. Each line is laid out at the message window's
// width behind 0 to 40 blanks, so that the window's edge passes every place in it: '/' marks a
// place where no line may end, '|' one where some line still does.
TEST_F(StoryLayout, JapaneseWordsThePhraseRulesDoNotKnowStayWhole)
{
    constexpr std::u16string_view lines[] = {
        u"パン/屋のご/主人は、|まだ|知らない。",
        u"新しい|居場所を|見/つけた。",
        u"とても|すまな/そうな|声で",
        u"あたたかい|足/あとが|古/井戸へ|続/いてるって。",
        u"オーラ/ばあさんの|宝物/庫の|ランタン/掛け",
        u"気を|つけるんだよ、|トビン。",
        u"『葦の|ランタン』|だよ。",
        u"消え/ちゃった！",
        u"朝の|パンの|となりで|ぬくぬくして/いる。",
        u"手から|はじく|ことも|ある。",
    };
    for (const std::u16string_view marked : lines) {
        std::u16string plain;
        std::set<std::size_t> never, somewhere;
        for (const char16_t unit : marked) {
            if (unit == u'/' || unit == u'|')
                (unit == u'/' ? never : somewhere).insert(plain.size());
            else
                plain += unit;
        }
        std::set<std::size_t> ended;
        for (std::size_t blanks = 0; blanks <= 40; ++blanks) {
            const std::u16string text = std::u16string(blanks, u'\u3000') + plain;
            for (const std::size_t at : wraps(LayOutMessage(text, widths[0], measure, 0), text))
                if (at > blanks)
                    ended.insert(at - blanks);
        }
        for (const std::size_t at : never)
            EXPECT_FALSE(ended.contains(at))
                << wide_to_utf8(plain.substr(0, at)) << "|" << wide_to_utf8(plain.substr(at));
        for (const std::size_t at : somewhere)
            EXPECT_TRUE(ended.contains(at))
                << wide_to_utf8(plain.substr(0, at)) << "|" << wide_to_utf8(plain.substr(at));
    }
}

} // namespace
