// The Japanese texts of the sample are written as a Japanese player reads them: full-width ！ ？ and
// ×, 「」 for quotations, no ASCII hyphen inside a sentence, one word for one thing, no name run
// into a はは, and no hint that names the mouse without a key. The test reads the sources
// themselves: the scripts, the tagged texts and tables of the Japanese pack, the catalogs, the
// manual, the staff roll and the pictures' words. A number put in counts with 個 or a counter
// of its own, never with つ: ひとつ to ここのつ stop at nine, and 「14つ」 is no Japanese.

#include "corex/code_page.h"
#include "support/corex/sample_texts.h"

#include <gtest/gtest.h>

namespace {

using support::is_japanese;

std::u32string to_utf32(std::string_view utf8)
{
    const std::u16string wide = utf8_to_wide(utf8);
    std::u32string out;
    for (std::size_t at = 0; at < wide.size(); ++at) {
        const char16_t unit = wide[at];
        if (unit >= 0xD800 && unit < 0xDC00 && at + 1 < wide.size()) {
            out += static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (wide[++at] - 0xDC00));
            continue;
        }
        out += unit;
    }
    return out;
}

std::string to_utf8(std::u32string_view text)
{
    std::u16string wide;
    for (const char32_t c : text) {
        if (c < 0x10000) {
            wide += static_cast<char16_t>(c);
            continue;
        }
        wide += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        wide += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    return wide_to_utf8(wide);
}

/// Kana, kanji, and the full-width marks that stand among them.

constexpr char32_t edge = 0;
constexpr char32_t line_end = U'\n';

/// The nearest character on one side of `at` that is no blank: `edge` past the text's ends, and
/// `line_end` past a line's.
char32_t neighbour(std::u32string_view text, std::size_t at, int side)
{
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(at) + side;
         i >= 0 && i < static_cast<std::ptrdiff_t>(text.size()); i += side) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        if (c == U'\n' || c == U'\r')
            return line_end;
        if (c != U' ')
            return c;
    }
    return edge;
}

bool is_ascii_letter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool is_digit(char32_t c)
{
    return (c >= U'0' && c <= U'9') || (c >= U'０' && c <= U'９');
}

/// Words that the sample writes one way only: the other form, and what it is written as.
const std::pair<std::u32string_view, std::string_view> one_word[] = {
    {U"ランプ", "ランプ for the lantern, which is ランタン"},
    {U"タイトルへ戻る", "タイトルへ戻る, which the menus write タイトルに戻る"},
    {U"罠", "罠, which is わな"},
    {U"お金", "お金 for the coins, which are コイン"},
    {U"財布", "財布, which is さいふ"},
    {U"持ち物", "持ち物 for the bag, which is かばん"},
    {U"袋から", "袋 for the bag, which is かばん"},
    {U"袋の中", "袋 for the bag, which is かばん"},
    // A skill may be named by a verb (もぐる): its name stands in 「」 before a particle.
    {U"<skill>を", "a skill's name before を without 「」"},
    {U"%sを覚えた", "a skill's name before を without 「」"},
    {U"<num>のダメージ", "a number of damage without ポイント"},
    {U"苔", "苔, which is コケ"},
    {U"<num>の経験値", "a number before の経験値, which reads 経験値を<num>"},
    {U"のぼって戻", "のぼって戻る, which says one way twice"},
};

/// A hint in parentheses that tells the player to click leaves out the players of keys and pads.
bool speaks_only_of_the_mouse(std::u32string_view text)
{
    constexpr std::u32string_view keys[] = {U"キー", U"Enter", U"Space", U"パッド", U"ボタン"};
    const auto names = [&](std::u32string_view key) { return text.find(key) != text.npos; };
    return text.starts_with(U"（") && names(U"クリック") && std::ranges::none_of(keys, names);
}

/// What is written in a form that Japanese does not use, or an empty string.
std::string fault_in(std::u32string_view text)
{
    if (speaks_only_of_the_mouse(text))
        return "a hint that names the mouse and no key";
    for (const auto& [word, fault] : one_word)
        if (text.find(word) != text.npos)
            return std::string(fault);
    // A name put in before は and a word that begins with は reads as はは: write が, or another word.
    if (text.find(U">はは") != text.npos || text.find(U"%sはは") != text.npos)
        return "a name followed by はは";
    if (text.find(U"<num>つ") != text.npos || text.find(U"%dつ") != text.npos)
        return "a number put in before つ";
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char32_t c = text[at];
        const char32_t left = neighbour(text, at, -1);
        const char32_t right = neighbour(text, at, +1);
        const bool beside_japanese = is_japanese(left) || is_japanese(right);
        const bool alone = (is_japanese(left) || left == edge) && (is_japanese(right) || right == edge);
        // An image of the manual's Markdown is no exclamation.
        if ((c == U'!' || c == U'?') && beside_japanese && !(c == U'!' && right == U'['))
            return "a half-width " + std::string(1, static_cast<char>(c));
        // A menu's access key stands in half-width parentheses, as a Japanese desktop writes it.
        const bool access_key = at + 1 < text.size() && text[at + 1] == U'&';
        if ((c == U'(' && is_japanese(left) && !access_key) ||
            (c == U')' && is_japanese(right)))
            return "a half-width parenthesis";
        const bool quotes_format = std::u32string_view(text.substr(at + 1)).starts_with(U"%s\"");
        if (c == U'"' && (beside_japanese || quotes_format))
            return "an ASCII quotation mark";
        if (c == U'-' && alone)
            return "an ASCII hyphen";
        const bool in_word = (at > 0 && is_ascii_letter(text[at - 1])) ||
                             (at + 1 < text.size() && is_ascii_letter(text[at + 1]));
        const bool after_count = is_japanese(left) || is_digit(left) || left == U'(' ||
                                 left == U')' || left == U'%' || left == edge;
        const bool number_follows = is_digit(right) || is_japanese(right) ||
                                    std::u32string_view(text.substr(at + 1)).starts_with(U"%d");
        if (c == U'x' && !in_word && after_count && number_follows)
            return "x for ×";
    }
    return {};
}

/// Texts that stand as a Japanese desktop writes them: a window's title names the document and
/// the program with a hyphen.
const std::u32string_view kept_as_written[] = {U"無題 - メモ帳"};

TEST(JapaneseForms, TheFaultFinderSeesEachForm)
{
    const std::pair<std::u32string_view, bool> cases[] = {
        {U"トゲが飛びだした!", true},  {U"トゲが飛びだした！", false},
        {U"本当? ", true},            {U"丸パン x2", true},
        {U"ちからx100%", true},        {U"(ちから×100%)x175%", true},
        {U"丸パン ×2", false},         {U"101 \"古井戸にて\"", true},
        {U"101 「古井戸にて」", false}, {U"  - いっしょに行く", true},
        {U"ヒカリガ ― いっしょに", false}, {U"ランプがともる", true},
        {U"マックス Max!", false},     {U"![ロゴ](bmp/logo.png)", false},
        {U"Ctrl-Xで", false},          {U"HP-1", false},
        {U"x%d", true},                {U"×%d", false},
        {U"異方性(x2)", true},          {U"異方性（×2）", false},
        {U"%03d \"%s\"を", true},       {U"%03d 「%s」を", false},
        {U"タイトルへ戻る(&T)", true},  {U"タイトルに戻る(&T)", false},
        {U"<unit>ははじけた！", true},  {U"<unit>がはじけた！", false},
        {U"%sははずせない", true},      {U"ははは、と笑った", false},
        {U"（クリックしてたたこう！）", true}, {U"（クリックかEnterでたたこう！）", false},
        {U"右クリック", false},            {U"系統べつの効果 (1/3)", true},
        {U"系統べつの効果（1/3）", false}, {U"回復(318)", true},
        {U"セーブ(&S)", false},            {U"(Lv%d)です", true},
        {U"妖魂を<num>つ集めた。", true},  {U"妖魂を<num>個集めた。", false},
        {U"%dつ目の部屋", true},           {U"妖魂をひとつ集めた。", false},
        {U"<unit>は<skill>を覚えた！", true}, {U"<unit>は「<skill>」を覚えた！", false},
        {U"<unit>は<num>のダメージを受けた。", true},
        {U"<unit>は<num>ポイントのダメージを受けた。", false},
        {U"罠をしかける", true},           {U"わなをしかける", false},
    };
    for (const auto& [text, faulty] : cases)
        EXPECT_EQ(!fault_in(text).empty(), faulty) << to_utf8(text);
}

TEST(JapaneseForms, EveryJapaneseTextOfTheSampleIsWrittenInJapaneseForms)
{
    const std::vector<support::sample_text_t> texts = support::sample_japanese_texts();
    ASSERT_GT(texts.size(), 2000u) << "the sample's Japanese texts are all read";
    std::vector<std::string> faults;
    for (const support::sample_text_t& text : texts) {
        const std::u32string wide = to_utf32(text.text);
        if (std::ranges::find(kept_as_written, wide) != std::end(kept_as_written))
            continue;
        if (const std::string fault = fault_in(wide); !fault.empty())
            faults.push_back(text.file + ": " + fault + " in " + text.text);
    }
    std::string listed;
    for (const std::string& fault : faults)
        listed += fault + "\n";
    EXPECT_TRUE(faults.empty()) << listed;
}

} // namespace
