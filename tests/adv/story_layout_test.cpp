// The story's Japanese lines, laid out in the message window as a Japanese player sees them, wrap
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
    const icu::LocalUBreakIteratorPointer iterator(ubrk_open(
        UBRK_LINE, "ja@lw=phrase", text.data(), static_cast<int>(text.size()), &status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::set<std::size_t> ends;
    for (int end = ubrk_first(iterator.getAlias()); end != UBRK_DONE;
         end = ubrk_next(iterator.getAlias()))
        ends.insert(static_cast<std::size_t>(end));
    return ends;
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
        if (!line.file.starts_with("script/"))
            continue;
        const std::u16string text = unescaped(line.text);
        const std::u16string plain = PlainMessageText(text);
        const std::set<std::size_t> allowed = phrase_ends(plain);
        for (const float width : widths) {
            for (const std::size_t at : wraps(LayOutMessage(text, width, measure, 0), plain)) {
                ++wrapped;
                if (!allowed.contains(at))
                    cut.push_back(line.file + ": " + wide_to_utf8(plain.substr(0, at)) + "|" +
                                  wide_to_utf8(plain.substr(at)));
            }
        }
    }
    EXPECT_GT(wrapped, 20) << "the story's long lines are laid out";
    std::string listed;
    for (const std::string& line : cut)
        listed += line + "\n";
    EXPECT_TRUE(cut.empty()) << listed;
}

} // namespace
