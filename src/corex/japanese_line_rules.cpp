#include "corex/japanese_line_rules.h"

#include <cstddef>

namespace {

bool is_hiragana(char16_t unit)
{
    return unit >= u'ぁ' && unit <= u'ゖ';
}

/// Kanji, with the marks that repeat or stand for one (々, 〆, ヶ).
bool is_kanji(char16_t unit)
{
    return (unit >= 0x3400 && unit <= 0x4DBF) || (unit >= 0x4E00 && unit <= 0x9FFF) ||
           (unit >= 0xF900 && unit <= 0xFAFF) || unit == u'々' || unit == u'〆' || unit == u'ヶ';
}

/// Katakana and its long-vowel mark; the middle dot parts words and is left out.
bool is_katakana(char16_t unit)
{
    return (unit >= u'ァ' && unit <= u'ヺ') || unit == u'ー' || (unit >= u'ｦ' && unit <= u'ﾟ');
}

bool is_numeral(char16_t unit)
{
    constexpr std::u16string_view kanji_numerals = u"〇一二三四五六七八九十百千万";
    return (unit >= u'0' && unit <= u'9') || (unit >= u'０' && unit <= u'９') ||
           kanji_numerals.find(unit) != std::u16string_view::npos;
}

bool is_word_letter(char16_t unit)
{
    return is_kanji(unit) || is_katakana(unit);
}

/// Whether the hiragana before `at` close a phrase: a particle (を, が, の, て, から, まで), an
/// ending of a verb or an adjective (いる, した, 言う, 甘い, 強く), or a conditional (あったら,
/// 行けば). Elsewhere two hiragana belong to one word.
bool ends_a_phrase(std::u16string_view text, std::size_t at)
{
    constexpr std::u16string_view last_kana = u"をがにはへのでてともやかねよわいるたうく";
    constexpr std::u16string_view endings[] = {u"から", u"ながら", u"たり", u"だり", u"より",
                                               u"けど", u"ほど",   u"など", u"だけ", u"たら",
                                               u"だら", u"なら",   u"れば", u"えば", u"けば"};
    if (last_kana.find(text[at - 1]) != std::u16string_view::npos)
        return true;
    const std::u16string_view before = text.substr(0, at);
    for (const std::u16string_view ending : endings)
        if (before.ends_with(ending))
            return true;
    return false;
}

/// Kana that no word begins with: a break before them is always inside a word.
bool never_starts_a_word(char16_t unit)
{
    constexpr std::u16string_view inner = u"らりるれろをんゃゅょっぁぃぅぇぉゎ";
    return inner.find(unit) != std::u16string_view::npos;
}

/// Whether the verb after て or で at `at` only helps the one before it (している, 置いておく,
/// 来てください): the two are read as one.
bool helps_the_verb_before(std::u16string_view text, std::size_t at)
{
    constexpr std::u16string_view helpers[] = {u"い", u"く",   u"き",   u"しま", u"お",
                                               u"み", u"あげ", u"もら", u"ほし", u"ちょうだい"};
    if (text[at - 1] != u'て' && text[at - 1] != u'で')
        return false;
    const std::u16string_view after = text.substr(at);
    for (const std::u16string_view helper : helpers)
        if (after.starts_with(helper))
            return true;
    return false;
}

/// Whether a break at `at` would cut a word in two.
bool cuts_a_word(std::u16string_view text, std::size_t at)
{
    const char16_t before = text[at - 1];
    const char16_t after = text[at];
    if (is_word_letter(before))
        return is_word_letter(after) || is_hiragana(after);
    if ((before == u'ご' || before == u'お') && is_kanji(after))
        return true;
    if (is_hiragana(before) && is_hiragana(after))
        return !ends_a_phrase(text, at) || never_starts_a_word(after) ||
               helps_the_verb_before(text, at);
    return false;
}

/// A number reads as one word with the counter after it (三|回), and so does a number of several
/// numerals (二十|五).
bool parts_a_number(char16_t before, char16_t after)
{
    const bool letter = after > 0x2E80 && after != u'　' && !(after >= 0x3000 && after <= 0x303F) &&
                        !(after >= 0xFF00 && after <= 0xFF0F);
    return is_numeral(before) && (letter || is_numeral(after));
}

/// A verb and the ちゃ or じゃ that shortens what follows it are one word (消え|ちゃった,
/// 飲ん|じゃう); after a particle or a mark, ちゃ starts a word of its own (を|ちゃんと).
bool parts_a_contraction(std::u16string_view text, std::size_t at)
{
    constexpr std::u16string_view verb_endings = u"いきしちにひみりえけせてねべめれびぎじんっ";
    if (at + 1 >= text.size() || (text[at] != u'ち' && text[at] != u'じ') || text[at + 1] != u'ゃ')
        return false;
    const char16_t before = text[at - 1];
    return verb_endings.find(before) != std::u16string_view::npos || is_kanji(before);
}

} // namespace

void KeepJapaneseWordsWhole(std::u16string_view text, std::vector<bool>& allowed)
{
    for (std::size_t at = 1; at < text.size() && at < allowed.size(); ++at) {
        const char16_t before = text[at - 1];
        const char16_t after = text[at];
        if (cuts_a_word(text, at) || parts_a_number(before, after) || parts_a_contraction(text, at))
            allowed[at] = false;
    }
}
