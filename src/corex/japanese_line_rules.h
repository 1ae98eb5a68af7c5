#pragma once

#include <string_view>
#include <vector>

/// Takes back the line breaks that ICU's phrase rules allow inside a Japanese word. `allowed` has
/// an entry for each offset of `text` from 0 to its length, true where a line may break.
///
/// The phrase rules know the words of their dictionary and guess at the rest, so they cut verbs and
/// names they do not know (見|つけた, 古|井戸, すまな|そうな). What follows a kanji or a katakana
/// letter belongs to it: okurigana, particles, suffixes and the rest of a compound. The honorific
/// ご and お belong to the word after them. Between two hiragana a line ends only after a particle
/// or an ending that closes a phrase, and never before a verb that only helps the one before it
/// (して|いる). A number keeps its counter, and a verb its ちゃ.
void KeepJapaneseWordsWhole(std::u16string_view text, std::vector<bool>& allowed);
