#pragma once

#include "corex/code_page.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// One choice of font for a role, as a language file gives it.
struct font_entry_t {
    std::u16string face;           ///< Empty: the language's face.
    std::u16string alternate_face; ///< Empty: the same face in bold.
    std::u16string fixed_face;     ///< Empty: the built-in fixed-pitch face.
    std::int32_t weight = 400;
    float scale = 1.0f;
};

/// The settings of one language. The defaults are the built-in English.
struct language_t {
    std::uint16_t langid = 0x409;
    std::u16string name = u"en";         ///< Names the language's folder and pack.
    std::u16string caption = u"English"; ///< As the player sees it.
    std::string locale = "en-US";
    std::u16string ui_text; ///< The UI text file without ".bin"; empty for none.
    code_page_t code_page = CP_UTF8;
    bool word_wrap = true;  ///< Lines break between words, not between any two characters.
    bool halfwidth = false; ///< Menus measure closing punctuation at half width.
    float glyph_offset = 0; ///< Shifts each glyph sideways by this part of the font's height.
    float dialog_font_size = 9.0f; ///< In points.
    std::u16string face = u"Noto Sans";
    /// For each role's name the choices, best first.
    std::map<std::string, std::vector<font_entry_t>, std::less<>> fonts;
};

struct language_table_t {
    std::vector<language_t> languages; ///< Those installed, in the order of their files' names.
    language_t current;
};

/// Reads the "lang_*.bin" files of `folder` and makes current the language that the setting
/// "Language" names, else the first, else the built-in one: its code page, data folder and pack,
/// and UI texts. A bad file is logged and left out, and the result is then false.
///
/// All that was handed out about the language before, catalog texts included, ends here; so this
/// belongs to start-up, before other threads ask.
bool LoadLocalization(const std::filesystem::path& folder);

/// Back to the built-in language.
void UnloadLocalization();

namespace pellmar {

const language_table_t& get_language_table();

inline const language_t& current_language()
{
    return get_language_table().current;
}

bool is_japanese_language();

/// A text of the UI text file of each installed language but the current one, in the order of the
/// languages: a question asked before any language is chosen asks it in all of them. A language
/// whose file lacks the text is left out.
std::vector<std::u16string> ui_text_in_other_languages(std::string_view section,
                                                       std::string_view entry, int number);

} // namespace pellmar
