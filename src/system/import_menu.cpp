// The import screen: the slot list of another game's saves, of which a script takes one.

#include "corex/format.h"
#include "corex/language/catalog.h"
#include "corex/log.h"
#include "save/import.h"
#include "save/save_game.h"
#include "system/save_load_menu.h"
#include "system/system_menus.h"

#include <exception>

namespace {

constexpr int guidance_text_number = 55;

} // namespace

import_menu_t::~import_menu_t() = default;

bool fellow_menu_t::get_slot_info(int slot, SlotInfo& out)
{
    out = SlotInfo{};
    if (slot < 0 || slot >= save_slot::count)
        return false;
    return ReadSlotInfo(code_page_, save_file_path(save_slot::file_number(slot), true), out) &&
           out.valid;
}

// An import screen stands alone, outside the system menu's group, and keeps the first flag.
direct_import_menu_t::direct_import_menu_t(code_page_t code_page)
    : port_menu_t(false, code_page, true, save_load_mode::import_source, false, -1, 0),
      import_menu_t(false, code_page, true, save_load_mode::import_source, false, -1, 0),
      fellow_menu_t(false, code_page, true, save_load_mode::import_source, false, -1, 0)
{
}

direct_import_menu_t::~direct_import_menu_t() = default;

void direct_import_menu_t::build(const menu2::GridT* cursor)
{
    save_load_menu_t::build(cursor);
    result_ = std::make_shared<variable_writer_t>("Result", -1);
    caller()->queue.push_back(result_);
}

void direct_import_menu_t::execute(int slot)
{
    if (slot >= 0)
        pending_slot_ = slot;
    if (result_)
        result_->value = slot >= 0 ? slot : -1;
    close(false);
}

std::u16string direct_import_menu_t::guidance_text()
{
    return format_text(catalog_text(catalog_t::saveload, guidance_text_number),
                       import_source_name());
}

/// A save can be taken over when it loads as another game's data and was not saved in a battle.
bool direct_import_menu_t::is_selectable(int slot, const SlotInfo& info)
{
    if (!info.valid)
        return false;
    const log_silence_t quiet;
    // The test load reads the other game's data beside the running game and leaves the scenario
    // engine as it stands, so nothing of it has to be set up again afterwards.
    try {
        return LoadGameData(true, load_command_of(slot), true) == save_result::done &&
               LastImportedSave && !LastImportedSave->has_battle;
    } catch (const std::exception&) {
        return false; // a save that breaks the test load is only listed
    }
}

bool OpenImportMenu(std::uint32_t code_page)
{
    if (IsScriptSaveLoadMenuOpen())
        return false;
    select_import_folder(current_import_source());
    auto menu = std::make_shared<direct_import_menu_t>(code_page);
    menu->build(nullptr);
    toplevel_menus.push_front(menu);
    return true;
}
