#include "corex/language/ui_text.h"

#include "corex/format.h"
#include "corex/language/language.h"

const char16_t* ui_text_table_t::find(std::u16string_view key) const
{
    const auto found = texts.find(key);
    return found != texts.end() ? found->second.c_str() : nullptr;
}

const char16_t* ui_text_table_t::find(int number) const
{
    return find(format_text(u"%d", number));
}

bool ReadUITextEntry(std::string_view section, std::string_view entry, ui_text_table_t& table)
{
    if (table.font_size <= 0)
        table.font_size = pellmar::current_language().dialog_font_size;
    const ui_text_table_t* found = find_ui_text_entry(section, entry);
    if (!found)
        return false;
    for (const auto& [key, text] : found->texts)
        table.texts[key] = text;
    if (!found->caption.empty())
        table.caption = found->caption;
    if (found->font_size > 0)
        table.font_size = found->font_size;
    return true;
}
