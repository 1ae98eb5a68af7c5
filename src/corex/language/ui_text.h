#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

/// One entry of the UI text file: the texts of a dialog, a menu or a catalog.
struct ui_text_table_t {
    std::map<std::u16string, std::u16string, std::less<>> texts;
    std::u16string caption; ///< Of the window; empty when none is given.
    float font_size = 0;    ///< In points; 0 when none is given.

    /// Null when the table has no such text.
    const char16_t* find(std::u16string_view key) const;
    /// The text of a control, command or catalog number.
    const char16_t* find(int number) const;
};

/// Lays an entry of the current language's UI text file, such as "dialog", "144", over what `table`
/// holds; false when there is no such entry. A table without a font size gets the language's.
/// The entry "" holds the texts that stand directly in the section.
bool ReadUITextEntry(std::string_view section, std::string_view entry, ui_text_table_t& table);

/// The entry in place, or null.
const ui_text_table_t* find_ui_text_entry(std::string_view section, std::string_view entry);
