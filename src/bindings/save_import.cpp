// Taking data over from the saves of the sibling products: the import screen, the sources and
// requests, and turning what they gathered into game data. Nothing is exported.

#include "bindings/families.h"
#include "corex/code_page.h"
#include "data/item/item_list.h"
#include "data/state/imported_data.h"
#include "save/import.h"
#include "system/system_menus.h"

namespace {

bool open_import_menu(std::uint32_t code_page)
{
    return OpenImportMenu(code_page != 0 ? code_page : ansi_code_page());
}

/// A nil product stands for no source.
void choose_import_source(const char* product, const char* folder, int slot,
                          std::uint32_t options)
{
    const std::u16string product_text = product ? utf8_to_wide(product) : std::u16string();
    const std::u16string folder_text = folder ? utf8_to_wide(folder) : std::u16string();
    set_import_source(product ? product_text.c_str() : nullptr,
                      folder ? folder_text.c_str() : nullptr, slot, options);
}

bool is_available_import()
{
    return !find_import_save_files(current_import_source()).empty();
}

} // namespace

void bindings::bind_save_import(script::Binder& bind)
{
    bind("_ImportMenu", open_import_menu);
    bind("_ExportMenu", [] { return false; });
    bind("_IsAvailableExport", [] { return false; });
    bind("_IsAvailableImport", is_available_import);
    bind("_SetImportSource", choose_import_source);
    bind("_ApplyImportData", apply_import_data);
    bind("_ResetImportData", reset_import_data);
    bind("BTL_ApplyImported", pellmar::data::btl_apply_imported);
    bind("BTL_ResetCannotImportItems",
         [] { pellmar::data::cannot_import_items_for_change().clear(); });
    bind("BTL_SalvageImported", [] {});
}
