// The extra menu of a title item: the list of its scenes, of which those already seen can be
// chosen again.

#include "adv/choice_menu.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/language/font_desc.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/input/virtual_keys.h"
#include "system/title_data.h"
#include "system/title_screen.h"

#include <utility>

TitleExtraMenuState TitleExtraMenu;

namespace {

constexpr std::size_t most_entries = 8;
/// The list stands over the buttons that opened it, below the title's logo, low and wide enough to
/// cover them all, the last one too, whatever the length of its names.
constexpr D3DXVECTOR2 list_position{0.5f, 0.69f};
constexpr int list_width = 400;
constexpr D3DCOLOR seen_colour = 0xFFFFFFFF;
constexpr D3DCOLOR unseen_colour = 0xFF808080;

/// Choice windows are the scenario engine's: it may end them all, so these are only watched.
CMenu* extra_menu = nullptr;
/// A menu that ended in its own callback, deleted at the next chance.
CMenu* ending_menu = nullptr;

/// The keys and buttons that opened the menu must be let go before it takes any.
bool armed = false;

CMenu* live(CMenu* menu)
{
    return menu && CMenu::IsLive(menu) ? menu : nullptr;
}

/// Answers 1 to close the menu.
int on_choice(CMenu& menu, CMenu&, int kind, int index, void*)
{
    if (kind == 1) {
        if (index < 0 || index >= static_cast<int>(menu.items.size()) ||
            (menu.items[index]->flags & CMenu::kDisabled)) {
            pellmar::sound::play_se(u"se003");
            return 0;
        }
        ResetTitleExtraMenu();
        TitleExtraMenu.chosen = index;
        pellmar::sound::play_se(u"se001");
        if (TitleScreen)
            TitleScreen->left_held = true;
        return 0;
    }
    ResetTitleExtraMenu();
    pellmar::sound::play_se(u"se002");
    if (TitleScreen)
        TitleScreen->right_held = true;
    return 0;
}

/// Whether a key is down now. The key that closed the list must not reach the title until it is
/// let go; when none is down (the list was closed by the pointer, or the title has gone), the next
/// key is the player's and counts.
bool key_held()
{
    const InputSnapshot& input = input_snapshot();
    for (int key = VK_BACK; key < 256; ++key)
        if (input.keyDown(key))
            return true;
    return false;
}

} // namespace

bool TitleExtraMenuState::open() const
{
    return live(extra_menu) != nullptr;
}

void ResetTitleExtraMenu()
{
    // The menu may be the one calling back: it goes once the call is over.
    delete live(std::exchange(ending_menu, nullptr));
    if (CMenu* menu = live(std::exchange(extra_menu, nullptr))) {
        menu->callback = nullptr;
        menu->opened = false;
        ending_menu = menu;
    }
    TitleExtraMenu.count = 0;
    TitleExtraMenu.chosen = -1;
    TitleExtraMenu.key_mark = key_held();
}

bool TitleMeMenu(int item, const std::array<const char16_t*, 8>& texts)
{
    TitleExtraMenu.item = item;
    if (item < 0 || static_cast<std::size_t>(item) >= TitleNameList.size())
        return false;
    const std::vector<std::string_view> names = SplitTitleNames(TitleNameList[item]);
    if (names.size() <= 1) {
        TitleExtraMenu.chosen = 0;
        return true;
    }
    if (static_cast<std::size_t>(item) >= TitleFlagBytes.size())
        return false;
    ReleaseTitleBalloon();
    ResetTitleExtraMenu();
    if (names.size() > most_entries)
        return false;

    auto* menu = new CMenu;
    const int line_height = static_cast<int>(AppSettings.BaseFontHeight * 1.2);
    if (!menu->Setup(list_position, list_width, line_height, on_choice, nullptr)) {
        delete menu;
        return false;
    }
    // The cancel key, the right button and the pad's B close it again, as its callback expects.
    menu->windowFlags |= CMenu::kCancelable;
    menu->SetFrame(CreateFileName(file_row::picture, u"frame.png"));
    FontDesc font = GetLanguageFontDescB();
    font.lf.lfHeight = AppSettings.BaseFontHeight;
    menu->SetFont(font);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const bool seen = (TitleFlagBytes[item] >> i & 1) != 0;
        const char16_t* text = texts[i] ? texts[i] : u"";
        menu->AddItem(text, seen ? 0 : CMenu::kDisabled, seen ? seen_colour : unseen_colour);
    }
    menu->Open();
    TitleExtraMenu.count = static_cast<int>(names.size());
    extra_menu = menu;
    armed = false;
    return true;
}

void UpdateTitleExtraMenu()
{
    // A closed menu left alive would still count as the scenario's choice window: a system menu
    // opened over the title would make it the active one again, and the title would leave the
    // arrows to it.
    delete live(std::exchange(ending_menu, nullptr));
    CMenu* menu = live(extra_menu);
    if (!menu)
        return;
    const InputSnapshot& in = input_snapshot();
    armed = armed || !(in.keyDown(VK_RETURN) || in.keyDown(VK_SPACE) || in.keyDown(VK_ESCAPE) ||
                       in.mouseDown(mouse_button::left) || in.mouseDown(mouse_button::right) ||
                       in.padDown(pad_button::a) || in.padDown(pad_button::b));
    if (armed)
        menu->Update();
}

void DrawTitleExtraMenu()
{
    if (CMenu* menu = live(extra_menu))
        menu->Draw();
}
