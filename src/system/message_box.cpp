#include "system/message_box.h"

#include "adv/adv_sound.h"
#include "adv/engine.h"
#include "core/app_state.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/language/catalog.h"
#include "corex/product.h"
#include "device/graphics/dialog_box.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"
#include "platform/input/virtual_keys.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/widgets.h"

#include <algorithm>

namespace {

namespace text {
constexpr int yes = 5;
constexpr int no = 6;
constexpr int restart_question = 7;
constexpr int quit_question = 8;
constexpr int cancel = 129;
constexpr int ok = 130;
constexpr int retry = 131;
constexpr int ignore = 132;
constexpr int try_again = 133;
constexpr int go_on = 134;
constexpr int abort = 135;
constexpr int information = 238;
} // namespace text

/// What a key means since the box opened. A key held while it opens is `unseen` until let go.
enum class key_state : int { pressed, held, released, up, unseen };

struct box_key_t {
    int result;
    int key;
    key_state state = key_state::unseen;
};

std::array<box_key_t, 8> box_keys{{
    {IDABORT, 'A'},
    {IDRETRY, 'R'},
    {IDIGNORE, 'I'},
    {IDYES, 'Y'},
    {IDNO, 'N'},
    {IDHELP, 'H'},
    {IDTRYAGAIN, 'T'},
    {IDCONTINUE, 'C'},
}};
box_key_t confirm_key{0, VK_SPACE};

void reset_keys()
{
    for (box_key_t& key : box_keys)
        key.state = key_state::unseen;
    confirm_key.state = key_state::unseen;
}

void advance(box_key_t& key)
{
    const bool down = input_snapshot().keyDown(key.key);
    const key_state was = key.state;
    if (down) {
        const bool still = was == key_state::pressed || was == key_state::held ||
                           was == key_state::unseen;
        key.state = still ? key_state::held : key_state::pressed;
    } else {
        const bool still = was == key_state::released || was == key_state::up ||
                           was == key_state::unseen;
        key.state = still ? key_state::up : key_state::released;
    }
}

struct button_t {
    int text;
    int result;
};

struct button_set_t {
    std::vector<button_t> buttons;
    int cancel; ///< What a cancel answers; 0 ignores it.
};

/// By the low four bits of the type.
const button_set_t& buttons_of(unsigned type)
{
    static const button_set_t sets[] = {
        {{}, IDOK},
        {{{text::ok, IDOK}, {text::cancel, IDCANCEL}}, IDCANCEL},
        {{{text::abort, IDABORT}, {text::retry, IDRETRY}, {text::ignore, IDIGNORE}}, 0},
        {{{text::yes, IDYES}, {text::no, IDNO}, {text::cancel, IDCANCEL}}, IDNO},
        {{{text::yes, IDYES}, {text::no, IDNO}}, IDNO},
        {{{text::retry, IDRETRY}, {text::cancel, IDCANCEL}}, IDCANCEL},
        {{{text::cancel, IDCANCEL}, {text::try_again, IDTRYAGAIN}, {text::go_on, IDCONTINUE}},
         IDCANCEL},
        {{{text::ok, IDOK}}, 0},
    };
    const unsigned kind = type & 0xF;
    return sets[std::min<unsigned>(kind, std::size(sets) - 1)];
}

constexpr D3DCOLOR button_colour = 0xFFFFFFFF;
constexpr D3DCOLOR button_disabled_colour = 0xFF7F7F7F;
constexpr D3DCOLOR question_colour = 0xFF7FF4FF;
constexpr std::uint32_t button_flags = menu2::item_flag::centre;
constexpr std::uint32_t plain_text_flags =
    menu2::item_flag::narrow_line_end | menu2::item_flag::no_cursor_box;
constexpr std::uint32_t question_text_flags = menu2::item_flag::narrow_line_end |
                                              menu2::item_flag::label;

std::u16string system_text(int number)
{
    return std::u16string(catalog_text(catalog_t::system, number));
}

std::vector<std::u16string_view> split_lines(std::u16string_view text)
{
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/// Button n (from 1) of MB_DEFBUTTONn; the first one is not the first button but the last row.
int default_row(unsigned type, int first_button, int last_row)
{
    const int choice = static_cast<int>((type & 0xF00) >> 8);
    const int row = choice == 0 ? last_row : first_button + choice;
    return std::clamp(row, first_button, last_row);
}

} // namespace

messagebox_t::messagebox_t(bool group, const char16_t* text, const char16_t* caption,
                           unsigned type, std::function<void(int)> callback)
    : toplevel_menu_ex(group), callback_(std::move(callback)), text_only_((type & 0xF) == MB_OK),
      silent_((type & silent_bit) != 0)
{
    const int cancel = buttons_of(type).cancel;
    cancel_is_cancel_ = cancel == IDCANCEL;
    cancel_is_no_ = cancel == IDNO;
    reset_keys();

    if (ShutdownFlag) {
        // No frame will draw a box now: ask with the host's own, and answer at the next dispatch.
        native_ = true;
        menu().Clear();
        menu().visible = false;
        menu().SetActive(false);
        const std::u16string shown_caption = caption ? caption : system_text(text::information);
        EnableDialogBox(true);
        native_result_ = platform::host().message_box(text ? text : u"", shown_caption,
                                                       type & ~silent_bit);
        EnableDialogBox(false);
        platform::host().post({window_message::native_box_answered});
        return;
    }
    build_rows(text ? std::u16string_view(text) : std::u16string_view(u" "), type);
}

void messagebox_t::build_rows(std::u16string_view text, unsigned type)
{
    menu2::CMenu2& grid = menu();
    grid.SetWrap(false, true);
    for (std::u16string_view line : split_lines(text)) {
        std::uint32_t flags = text_only_ ? plain_text_flags : question_text_flags;
        while (line.starts_with(u'+')) {
            line.remove_prefix(1);
            flags += 0x10000;
        }
        menu2::CMenu2Item row(flags, std::u16string(line),
                              text_only_ ? button_colour : question_colour, {});
        row.colours[2] = menu2::DimColour(row.colours[0]) | 0xFF000000;
        grid.Append(std::move(row));
    }
    if (text_only_) {
        grid.show_cursor = false;
        grid.decide_anywhere = true;
        return;
    }
    const int first_button = grid.GetBuildColumnSize();
    for (const button_t& button : buttons_of(type).buttons) {
        menu2::CMenu2Item row(button_flags, system_text(button.text), button_colour,
                              button.result);
        row.colours[2] = button_disabled_colour;
        grid.Append(std::move(row));
    }
    const int last_row = grid.GetBuildColumnSize() - 1;
    grid.SetCursorAt(0, default_row(type, first_button, last_row));
    // A question that opens under a pointer lying still keeps its own row lit: the pointer takes
    // a row only once the player moves it, so a click that came just before does not choose for
    // the keys.
    menu2::CWidgets::Instance().KeepPointer();
}

bool messagebox_t::offers(int result) const
{
    const menu2::CMenu2& grid = menu();
    for (int row = 0;; ++row) {
        const menu2::CMenu2Item* item = grid.GetItem({0, row});
        if (!item)
            return false;
        if (item->payload.is_integer() && item->GetValue() == result)
            return true;
    }
}

void messagebox_t::finish(int result)
{
    const std::shared_ptr<caller_t> held = caller();
    flush_menu_input();
    if (!silent_ && (result == IDCANCEL || result == IDNO))
        pellmar::sound::play_se(u"se002");
    const std::function<void(int)> callback = callback_;
    close(false);
    if (callback)
        callback(result);
}

void messagebox_t::on_decide(menu2::CMenu2& grid, bool decided, const menu2::GridT* cell,
                             bool /*alternate*/)
{
    if (text_only_)
        return finish(IDOK);
    if (!decided) {
        if (cancel_is_no_)
            finish(IDNO);
        else if (cancel_is_cancel_)
            finish(IDCANCEL);
        return;
    }
    if (native_ || !cell)
        return;
    if (const menu2::CMenu2Item* item = grid.GetItem({0, cell->y}))
        finish(item->GetValue());
}

int messagebox_t::pressed_key_answer()
{
    for (box_key_t& key : box_keys)
        advance(key);
    for (const box_key_t& key : box_keys) {
        if (key.state == key_state::pressed && offers(key.result))
            return key.result;
    }
    return 0;
}

int messagebox_t::confirmed_answer()
{
    advance(confirm_key);
    const int row = menu().GetCursorCell().y;
    if (confirm_key.state == key_state::pressed)
        pressed_row_ = row;
    if (confirm_key.state != key_state::released)
        return 0;
    const int pressed = std::exchange(pressed_row_, -1);
    const menu2::CMenu2Item* item = menu().GetItem({0, row});
    return pressed == row && item ? item->GetValue() : 0;
}

bool messagebox_t::on_message(const WindowMessage& message)
{
    // Only a box that asked through the host's own box takes its answer: another would answer
    // with 0 a question that it never put.
    if (message.id == window_message::native_box_answered && native_) {
        finish(native_result_);
        return false;
    }
    if (message.id != window_message::system_menu_update || native_)
        return true;
    if (const int answer = pressed_key_answer()) {
        finish(answer);
        return false;
    }
    if (const int answer = confirmed_answer()) {
        finish(answer);
        return false;
    }
    return true;
}

end_messagebox_t::~end_messagebox_t()
{
    // A quit question closed with every menu, unanswered, must not leave the window's Close
    // greyed for the rest of the run.
    platform::host().enable_close(true);
}

namespace {

/// After a yes to the quit question: a farewell voice is heard out before the game ends.
void quit_game(int answer)
{
    platform::host().enable_close(true);
    if (answer != IDYES)
        return;
    if (CallSystemVoice("post_quit", u"se001")) {
        const double seconds = GetVoiceTime(nullptr);
        // A window shrinks to one pixel while the farewell plays; a full screen stays dark.
        if (AppSettings.windowed)
            platform::host().set_window_region(RECT{0, 0, 1, 1});
        // Whole milliseconds, the part of one left over dropped.
        const WPARAM milliseconds =
            seconds > 0 ? static_cast<WPARAM>(static_cast<int>(seconds * 1000)) : 0;
        platform::host().post({window_message::sleep, milliseconds, 1});
    }
    KeepSystemMenuCaller();
    platform::host().post({window_message::quit_now});
}

void restart_game(int answer)
{
    if (answer != IDYES)
        return;
    KeepSystemMenuCaller();
    ExecScript();
    CallSystemVoice("post_restart", u"se001");
}

} // namespace

void ConfirmQuit()
{
    if (IsEndMessageBoxOpen())
        return;
    CallSystemVoice("pre_quit", u"se001");
    const std::u16string question = system_text(text::quit_question);
    const std::u16string title = GetVersionStrings().title;
    platform::host().enable_close(false);
    push_toplevel_menu<end_messagebox_t>(HasGroupMenu(), question.c_str(), title.c_str(),
                                         MB_YESNO, quit_game);
}

void ConfirmRestart()
{
    CallSystemVoice("pre_restart", nullptr);
    pellmar::sound::play_se(u"se001");
    const std::u16string question = system_text(text::restart_question);
    const std::u16string title = GetVersionStrings().title;
    push_toplevel_menu<messagebox_t>(HasGroupMenu(), question.c_str(), title.c_str(), MB_YESNO,
                                     restart_game);
}

bool IsMessageBoxOpen()
{
    return std::ranges::any_of(toplevel_menus, [](const auto& menu) {
        return dynamic_cast<const messagebox_t*>(menu.get()) != nullptr;
    });
}

bool IsEndMessageBoxOpen()
{
    return std::ranges::any_of(toplevel_menus, [](const auto& menu) {
        return dynamic_cast<const end_messagebox_t*>(menu.get()) != nullptr;
    });
}
