#include "corex/product.h"

#include "corex/language/ui_text.h"

namespace {

constexpr char16_t program_name[] = u"Wendrel";

std::u16string product_text(std::u16string_view key, std::u16string_view otherwise)
{
    const ui_text_table_t* table = find_ui_text_entry("product", "");
    const char16_t* text = table ? table->find(key) : nullptr;
    return std::u16string(text && *text ? text : otherwise);
}

} // namespace

version_strings_t GetVersionStrings()
{
    std::u16string product = product_text(u"product", {});
    const std::u16string edition = product_text(u"edition", {});
    if (product.empty())
        product = program_name;
    else if (!edition.empty())
        product += u' ' + edition;
    return {product, product_text(u"title", program_name), product_text(u"brand", company_key)};
}
