#pragma once

#include <string>
#include <vector>

namespace support {

/// A text of the sample's sources, as UTF-8, and the file under sample/ that holds it.
struct sample_text_t {
    std::string file;
    std::string text;
};

/// Every Japanese text of the sample: the strings of its scripts and generators, of the Japanese
/// pack's tagged texts and tables and of the catalogs, the lines of the manual, the staff roll and
/// the desktop entry, and the words of the Japanese pictures. A file of the Japanese pack is
/// Japanese throughout; elsewhere a text is Japanese when it holds kana or kanji.
std::vector<sample_text_t> sample_japanese_texts();

/// Kana, kanji, and the full-width marks that stand among them.
bool is_japanese(char32_t c);

} // namespace support
