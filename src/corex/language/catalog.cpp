#include "corex/language/catalog.h"

#include "corex/language/catalog_defaults.h"
#include "corex/language/ui_text.h"

#include <algorithm>

namespace {

template <class Key>
const char16_t* translation(catalog_t catalog, Key key)
{
    const ui_text_table_t* table = find_ui_text_entry("catalog", catalog_name(catalog));
    return table ? table->find(key) : nullptr;
}

} // namespace

std::string_view catalog_name(catalog_t catalog)
{
    constexpr std::string_view names[] = {"app",      "system",     "config",    "saveload",
                                          "keyboard", "pad_dinput", "pad_xinput"};
    return names[static_cast<int>(catalog)];
}

const char16_t* GetCatalogText(catalog_t catalog, int number)
{
    if (const char16_t* text = translation(catalog, number))
        return text;
    const std::span<const default_text_t> defaults = default_texts(catalog);
    const auto found = std::ranges::find(defaults, number, &default_text_t::number);
    return found != defaults.end() ? found->text : nullptr;
}

const char16_t* GetKeyedCatalogText(catalog_t catalog, std::u16string_view key)
{
    if (const char16_t* text = translation(catalog, key))
        return text;
    return catalog == catalog_t::keyboard ? default_key_name(key) : nullptr;
}

std::u16string_view catalog_text(catalog_t catalog, int number)
{
    const char16_t* text = GetCatalogText(catalog, number);
    return text ? text : u"";
}
