// Turning a chosen slot into a save or a load: the confirmations, the story's system-voice hooks
// and the notices of the outcome, shared by the screens and the window menu's slot commands.

#include "adv/system_flags.h"
#include "corex/code_page.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "corex/product.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"
#include "save/save_game.h"
#include "save/import.h"
#include "save/slots.h"
#include "system/message_box.h"
#include "system/save_failure.h"
#include "system/save_load_menu.h"
#include "system/system_menus.h"

namespace {

namespace text {
constexpr int ask_overwrite = 1;
constexpr int saved = 2;
constexpr int ask_load = 31;
constexpr int loaded = 32;
constexpr int load_failed = 33;
constexpr int no_saving = 50;
constexpr int no_loading = 51;
constexpr int ask_transfer = 60;
constexpr int warning = 0xEC;
constexpr int information = 0xEE;
} // namespace text

constexpr unsigned ask_type = 0x10000004; // yes or no, without the sound of declining
constexpr unsigned notice_type = 0;
constexpr int yes = 6;

void play(const char16_t* cue)
{
    pellmar::sound::play_se(cue);
}

std::u16string saveload_text(int number)
{
    return std::u16string(catalog_text(catalog_t::saveload, number));
}

std::u16string system_text(int number)
{
    return std::u16string(catalog_text(catalog_t::system, number));
}

void notice(bool group, const std::u16string& body, int caption,
            std::function<void(SAVELOAD_RESULT)> closed = {})
{
    const std::u16string title = system_text(caption);
    push_toplevel_menu<messagebox_t>(group, body.c_str(), title.c_str(), notice_type,
                                     closed ? std::move(closed) : [](int) {});
}

void ask(bool group, const std::u16string& question, std::function<void(SAVELOAD_RESULT)> answer)
{
    // Asked under the game's own name, as the questions of quitting and returning are.
    const std::u16string title = GetVersionStrings().title;
    push_toplevel_menu<messagebox_t>(group, question.c_str(), title.c_str(), ask_type,
                                     std::move(answer));
}

void run_save(int slot, int command, bool group, int result_box,
              const std::function<void(SAVELOAD_RESULT)>& notify, int answer)
{
    if (answer != yes) {
        if (notify)
            notify(-1);
        play(u"se002");
        return;
    }
    const int result = SaveGameData(command != 0 ? command : save_command_of(slot), true);
    if (notify)
        notify(result);
    if (result == save_result::done) {
        CallSystemVoice("post_save", u"se001");
        if (result_box >= 0)
            notice(group, saveload_text(text::saved), text::information);
        return;
    }
    play(u"se003");
    notice(group, save_failure_text(), text::warning);
}

void run_load(int slot, int command, bool group, int result_box,
              const std::function<void(SAVELOAD_RESULT)>& notify, load_and_notify_t source, int answer)
{
    if (answer != yes) {
        if (notify)
            notify(-1);
        play(u"se002");
        return;
    }
    const int result = LoadGameData(source.other_folder,
                                    command != 0 ? command : load_command_of(slot), false);
    // A load reads and checks the whole save before the running game gives way to it, so only one
    // that went through has left the game below.
    if (result == save_result::done)
        KeepSystemMenuCaller();
    if (notify)
        notify(result);
    if (result == save_result::done) {
        CallSystemVoice("post_load", nullptr);
        if (result_box > 0)
            notice(group, saveload_text(text::loaded), text::information);
        return;
    }
    play(u"se003");
    notice(group, saveload_text(text::load_failed), text::warning);
}

/// A save that the game took by itself and could not write is told as a manual one is.
class automatic_save_notices_t final : public save_notices_t {
public:
    void automatic_save_failed() override
    {
        play(u"se003");
        notice(false, save_failure_text(), text::warning);
    }
};

} // namespace

void InstallSaveNotices()
{
    static automatic_save_notices_t notices;
    set_save_notices(&notices);
}

void SaveAndNotify(int slot, int command, bool group, int ask_mode, int result_box,
                   bool /*from_window*/, std::function<void(SAVELOAD_RESULT)> notify)
{
    const bool overwrite = save_slot::is_manual(slot) && SlotTable.slots[slot].valid;
    if (ask_mode >= 0 && overwrite) {
        CallSystemVoice("pre_save", nullptr);
        play(u"se001");
        const std::u16string question = format_text(
            saveload_text(text::ask_overwrite), MainSaveImage.header.title_text(), slot + 1,
            PlainSlotTitle(SlotTable.slots[slot].header.title_text()));
        ask(group, question, [=](int answer) {
            run_save(slot, command, group, result_box, notify, answer);
        });
        return;
    }
    CallSystemVoice("pre_save_no_ask", nullptr);
    run_save(slot, command, group, result_box, notify, yes);
}

void LoadAndNotify(int slot, int command, bool group, int ask_mode, int result_box,
                   bool /*from_window*/, std::function<void(SAVELOAD_RESULT)> notify, load_and_notify_t source)
{
    const bool kept_slot = save_slot::is_automatic(slot) || slot == save_slot::suspend;
    if (ask_mode < 0 ||
        (slot >= save_slot::manual_count && (source.other_folder || !kept_slot))) {
        CallSystemVoice("pre_load_no_ask", nullptr);
        run_load(slot, command, group, result_box, notify, source, yes);
        return;
    }
    SlotInfo info;
    const bool read = ReadSlotInfo(source.code_page,
                                   save_file_path(save_slot::file_number(slot), source.other_folder),
                                   info) &&
                      info.valid;
    CallSystemVoice("pre_load", nullptr);
    play(u"se001");
    const std::u16string question =
        source.other_folder
            ? format_text(saveload_text(text::ask_transfer), import_source_name())
            : format_text(saveload_text(text::ask_load), slot + 1,
                          read ? PlainSlotTitle(info.header.title_text()) : std::u16string());
    ask(group, question, [=](int answer) {
        run_load(slot, command, group, result_box, notify, source, answer);
    });
}

bool save_load_menu2_t::get_slot_info(int slot, SlotInfo& out)
{
    if (slot < 0 || slot >= save_slot::count) {
        out = SlotInfo{};
        return false;
    }
    out = SlotTable.slots[static_cast<std::size_t>(slot)];
    return out.valid;
}

void save_menu_t::execute(int slot)
{
    if (slot < 0)
        return close(false);
    pending_slot_ = slot;
    const std::weak_ptr<save_load_menu_t> weak =
        std::static_pointer_cast<save_load_menu_t>(shared_from_this());
    const bool grouped = group();
    SaveAndNotify(slot, 0, grouped, 0, 0, false, [weak, grouped](int result) {
        const auto screen = std::static_pointer_cast<save_menu_t>(weak.lock());
        if (!screen)
            return;
        if (result != save_result::done) {
            screen->pending_slot_ = -1;
            screen->SetOperation(slot_operation::none, true, -1);
        } else if (grouped) {
            CloseSystemMenuGroup(false);
        } else {
            screen->close(false);
        }
    });
}

bool save_menu_t::is_selectable(int slot, const SlotInfo& /*info*/)
{
    return save_slot::is_manual(slot);
}

void load_menu_t::execute(int slot)
{
    if (slot < 0)
        return close(false);
    pending_slot_ = slot;
    const std::weak_ptr<save_load_menu_t> weak =
        std::static_pointer_cast<save_load_menu_t>(shared_from_this());
    LoadAndNotify(slot, 0, group(), 0, 0, false, [weak](int result) {
        const auto screen = std::static_pointer_cast<load_menu_t>(weak.lock());
        if (result != save_result::done) {
            if (screen)
                screen->pending_slot_ = -1;
            return;
        }
        CloseSystemMenuGroup(true);
        // A screen that a script opened stands outside the group; the game it was opened over
        // is gone all the same.
        if (screen)
            screen->close(true);
    }, {code_page_, false});
}

bool load_menu_t::is_selectable(int slot, const SlotInfo& info)
{
    return info.valid && slot >= 0 && slot <= save_slot::suspend;
}

void save_load_menu_t::switch_mode()
{
    const bool to_load = mode() == save_load_mode::save;
    if (!GetSystemFlag(to_load ? system_flag::load_enable : system_flag::save_enable)) {
        notice(group(), saveload_text(to_load ? text::no_loading : text::no_saving),
               text::information);
        play(u"se001");
        return;
    }
    const std::shared_ptr<toplevel_menu_t> self = shared_from_this();
    menu2::GridT cursor{0, 0};
    if (menu2::CMenu2* grid = page_grid())
        cursor = grid->GetCursorCell();
    close(false);
    const std::shared_ptr<save_load_menu_t> next =
        to_load ? make_load_menu(group(), first_kept_, current_page(), last_manual_page_, &cursor,
                                 second_kept_)
                : make_save_menu(group(), first_kept_, second_kept_, last_manual_page_,
                                 last_manual_page_, &cursor);
    toplevel_menus.push_front(next);
    play(u"se001");
}

std::shared_ptr<save_load_menu_t> make_save_menu(bool group, bool first_kept, bool second_kept,
                                                 int initial_page, int last_manual_page,
                                                 const menu2::GridT* cursor)
{
    auto menu = std::make_shared<save_menu_t>(group, ansi_code_page(), first_kept,
                                              save_load_mode::save, second_kept, initial_page,
                                              last_manual_page);
    menu->build(cursor);
    return menu;
}

std::shared_ptr<save_load_menu_t> make_load_menu(bool group, bool first_kept, int initial_page,
                                                 int last_manual_page, const menu2::GridT* cursor,
                                                 bool second_kept)
{
    auto menu = std::make_shared<load_menu_t>(group, ansi_code_page(), first_kept,
                                              save_load_mode::load, second_kept, initial_page,
                                              last_manual_page);
    menu->build(cursor);
    return menu;
}

bool OpenSaveMenu(bool standalone, bool option)
{
    if (IsScriptSaveLoadMenuOpen())
        return false;
    toplevel_menus.push_front(make_save_menu(!standalone, true, option));
    return true;
}

bool OpenLoadMenu(bool standalone)
{
    if (IsScriptSaveLoadMenuOpen())
        return false;
    toplevel_menus.push_front(make_load_menu(!standalone, true));
    return true;
}
