// How the title is played: the pointer moves and clicks over its items, and the keys and the pad
// are turned into pointer moves and clicks.

#include "adv/choice_menu.h"
#include "core/app_state.h"
#include "core/input/mouse_cursor.h"
#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "corex/registry.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"
#include "platform/input/virtual_keys.h"
#include "script/variables.h"
#include "system/title_screen.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

constexpr int fast_key_entry = 6;
constexpr int time_speed_up = 10;

/// The built-in key table of the "KeyCustom" settings: what a player who never chose gets.
constexpr std::array<std::int32_t, 12> default_custom_keys = {
    VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN, VK_ESCAPE, VK_CONTROL,
    VK_PRIOR, VK_NEXT, VK_SPACE, VK_BACK, VK_TAB,
};

/// The pad's buttons as the title takes them.
namespace pad {
constexpr int decide = pad_button::a;
constexpr int cancel = pad_button::b;
constexpr int pointer_left = pad_button::x;
constexpr int pointer_right = pad_button::y;
constexpr int fast = pad_button::back;
constexpr int page_up = pad_button::left_shoulder;
constexpr int page_down = pad_button::right_shoulder;
} // namespace pad

bool inside(const RECTF& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

/// The topmost item under the pointer, optionally only those with a result of that button.
int item_under(POINT point, bool left_only = false, bool right_only = false)
{
    const auto& items = TitleScreen->items;
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const TitleItem& item = *items[i];
        if ((left_only && item.left_result == -1) || (right_only && item.right_result == -1))
            continue;
        if (inside(item.screen, point))
            return i;
    }
    return -1;
}

bool clickable(int index)
{
    return index >= 0 && TitleScreen->items[index]->left_result != -1;
}

void set_hovered(int index)
{
    TitleScreenObject& title = *TitleScreen;
    if (title.hovered == index)
        return;
    title.hovered = index;
    title.hover_time = 0;
    ReleaseTitleBalloon();
}

int hover_for_move(POINT point)
{
    const TitleScreenObject& title = *TitleScreen;
    if (title.pressed >= 0)
        return inside(title.items[title.pressed]->screen, point) ? title.pressed : -1;
    return item_under(point);
}

void on_mouse_move(POINT point)
{
    TitleScreenObject& title = *TitleScreen;
    const int before = title.hovered;
    const bool was_clickable = clickable(before);
    set_hovered(hover_for_move(point));
    const bool now_clickable = clickable(title.hovered);
    SetMouseCursorType(now_clickable ? mouse_cursor::pointing : mouse_cursor::arrow);
    if (now_clickable && (!was_clickable || before != title.hovered))
        pellmar::sound::play_se(u"se004");
}

void on_left_up(POINT point)
{
    TitleScreenObject& title = *TitleScreen;
    const int found = item_under(point, true);
    if (found < 0) {
        title.pressed = -1;
        set_hovered(hover_for_move(point));
    } else if (found != title.pressed) {
        title.hovered = found;
        title.pressed = -1;
    } else {
        title.decided = title.hovered = title.to_run = found;
        title.pressed = -1;
        SetScriptVar("Result", title.items[found]->left_result);
        pellmar::sound::play_se(u"se001");
    }
}

/// Whether every button has come in.
bool buttons_in_place(const TitleScreenObject& title)
{
    return std::ranges::none_of(title.items, [](const auto& item) {
        return item->left_result >= 0 &&
               std::ranges::any_of(item->frames,
                                   [](const TitleKeyFrame& frame) { return frame.duration != 0; });
    });
}

/// While the buttons still slide in, as the title fades up, the keys move the lit row but choose
/// nothing: a key that would choose was meant for what came before the title.
bool key_may_choose_yet(const TitleScreenObject& title, int key)
{
    if (buttons_in_place(title))
        return true;
    const auto found = std::ranges::find(title.keys, key);
    const auto which = found - title.keys.begin();
    return found != title.keys.end() && which >= title_key::left && which <= title_key::down;
}

int on_message(const WindowMessage& message)
{
    TitleScreenObject& title = *TitleScreen;
    const POINT point = platform::host().pointer_position();
    switch (message.id) {
    case WM_MOUSEMOVE: on_mouse_move(point); return 0;
    case WM_LBUTTONDOWN:
        if (TitleInputHeld)
            return 1;
        if (!std::exchange(title.left_held, true)) {
            const int found = item_under(point);
            if (found >= 0)
                title.hovered = found;
            title.pressed = found;
        }
        return 0;
    case WM_LBUTTONUP:
        title.left_held = false;
        if (TitleInputHeld)
            return 1;
        on_left_up(point);
        return 0;
    case WM_RBUTTONDOWN: {
        if (TitleInputHeld)
            return 1;
        if (std::exchange(title.right_held, true))
            return 0;
        const int found = item_under(point, false, true);
        if (found >= 0) {
            title.to_run = found;
            SetScriptVar("Result", title.items[found]->right_result);
            pellmar::sound::play_se(u"se002");
        }
        return 0;
    }
    case WM_RBUTTONUP: title.right_held = false; return 0;
    case WM_KEYUP: TitleExtraMenu.key_mark = false; return 1;
    case WM_KEYDOWN: {
        const int key = static_cast<int>(message.wParam);
        const bool choice_keys = CMenu::Active() && (key == VK_UP || key == VK_DOWN);
        if (!TitleInputHeld && !choice_keys && !TitleExtraMenu.key_mark &&
            key_may_choose_yet(title, key))
            TitleCursorKey(key == VK_APPS ? VK_ESCAPE : key);
        return 1;
    }
    default: return 1;
    }
}

void post_click(std::uint32_t down, std::uint32_t up)
{
    platform::Host& host = platform::host();
    host.post(platform::mouse_message(down, 0, host.pointer_position()));
    host.post(platform::mouse_message(up, 0, host.pointer_position()));
}

/// The pointer goes to the middle of the entry, a pixel above its bottom edge.
void move_to(const CCursor::entry_t& entry)
{
    platform::Host& host = platform::host();
    AdvMouseTracking.Reset();
    host.set_pointer_position({entry.centre.x, wrapping_sub(entry.rect.bottom, 1)});
}

void post_key(int key, bool down)
{
    platform::host().post({static_cast<std::uint32_t>(down ? WM_KEYDOWN : WM_KEYUP),
                           static_cast<WPARAM>(key), 0});
}

const std::array<std::int32_t, 12>& custom_keys()
{
    static const std::array<std::int32_t, 12> keys = [] {
        std::array<std::int32_t, 12> stored = default_custom_keys;
        if (!RegReadValue(u"KeyCustom", u"custom", stored))
            stored = default_custom_keys;
        return stored;
    }();
    return keys;
}

/// The stick and the hat as arrow keys, the stronger axis only; repeated as a held key is.
void post_directions(const InputSnapshot& input)
{
    const bool horizontal_stronger = std::abs(input.pad.stickX) >= std::abs(input.pad.stickY);
    const struct {
        StickDirection direction;
        int key;
        bool horizontal;
    } directions[] = {
        {StickDirection::left, VK_LEFT, true},
        {StickDirection::right, VK_RIGHT, true},
        {StickDirection::up, VK_UP, false},
        {StickDirection::down, VK_DOWN, false},
    };
    const bool both = (input.stickDown(StickDirection::left) ||
                       input.stickDown(StickDirection::right)) &&
                      (input.stickDown(StickDirection::up) ||
                       input.stickDown(StickDirection::down));
    for (const auto& d : directions) {
        const bool dropped = both && d.horizontal != horizontal_stronger;
        if (input.stickFires(d.direction) && !dropped)
            post_key(d.key, true);
        const bool was = input.stickPushed(input.padPrevious, d.direction);
        if (was && !input.stickDown(d.direction))
            post_key(d.key, false);
    }
}

void post_buttons(const InputSnapshot& input)
{
    const struct {
        int button;
        std::uint32_t down;
        std::uint32_t up;
        int key; ///< 0 for a mouse button.
    } buttons[] = {
        {pad::pointer_left, WM_LBUTTONDOWN, WM_LBUTTONUP, 0},
        {pad::pointer_right, WM_RBUTTONDOWN, WM_RBUTTONUP, 0},
        {pad::decide, WM_KEYDOWN, WM_KEYUP, VK_RETURN},
        {pad::cancel, WM_KEYDOWN, WM_KEYUP, VK_ESCAPE},
        {pad::page_up, WM_KEYDOWN, WM_KEYUP, VK_PRIOR},
        {pad::page_down, WM_KEYDOWN, WM_KEYUP, VK_NEXT},
    };
    platform::Host& host = platform::host();
    for (const auto& b : buttons) {
        const bool pressed = input.padPressed(b.button);
        const bool released = input.padReleased(b.button);
        if (!pressed && !released)
            continue;
        if (b.key)
            post_key(b.key, pressed);
        else
            host.post(platform::mouse_message(pressed ? b.down : b.up, 0, host.pointer_position()));
    }
    for (const int key : {VK_BACK, VK_SPACE}) {
        if (input.keyPressed(key))
            post_key(VK_ESCAPE, true);
        else if (input.keyReleased(key))
            post_key(VK_ESCAPE, false);
    }
}

bool anything_held(const InputSnapshot& input)
{
    for (int button = 0; button < input.padButtonCount; ++button)
        if (input.padDown(button))
            return true;
    for (const StickDirection d : {StickDirection::left, StickDirection::right,
                                   StickDirection::up, StickDirection::down})
        if (input.stickDown(d))
            return true;
    return std::ranges::any_of(TitleScreen->keys, [&](int key) { return input.keyDown(key); });
}

} // namespace

int CTitleProcess::on_message(const WindowMessage& message)
{
    if (!TitleScreen || AppState.paused || TitleExtraMenu.open())
        return 1;
    return ::on_message(message);
}

bool TitleCursorKey(int key)
{
    TitleScreenObject& title = *TitleScreen;
    const CCursor& cursor = title.cursor;
    if (cursor.entries.empty())
        return false;
    for (const CCursor::entry_t& entry : cursor.entries) {
        if (entry.key != 0 && entry.key == key) {
            move_to(entry);
            post_click(WM_LBUTTONDOWN, WM_LBUTTONUP);
            return true;
        }
    }
    const auto found = std::ranges::find(title.keys, key);
    if (found == title.keys.end())
        return false;
    const int which = static_cast<int>(found - title.keys.begin());
    if (which == title_key::cancel) {
        post_click(WM_RBUTTONDOWN, WM_RBUTTONUP);
        return true;
    }
    if (which == title_key::decide) {
        post_click(WM_LBUTTONDOWN, WM_LBUTTONUP);
        return true;
    }
    const POINT pointer = platform::host().pointer_position();
    for (const CCursor::entry_t& entry : cursor.entries) {
        if (pointer.x >= entry.rect.left && pointer.x < entry.rect.right &&
            pointer.y >= entry.rect.top && pointer.y < entry.rect.bottom) {
            move_to(cursor.entries[entry.neighbours[which]]);
            return true;
        }
    }
    int target = nearest_cursor_entry(cursor, pointer, which, -1, nullptr);
    if (target < 0) {
        double best = -1;
        for (int i = 0; i < static_cast<int>(cursor.entries.size()); ++i) {
            const double distance = cursor_distance2(cursor.entries[i].centre, pointer);
            if (best < 0 || distance < best) {
                best = distance;
                target = i;
            }
        }
    }
    move_to(cursor.entries[target]);
    return true;
}

void TitleRelightPointer(int opened_by)
{
    if (!TitleScreen || !platform::has_host())
        return;
    // Keys that walked the pointer about on the screen that stood over the title leave it where
    // they last put it, over no button as often as not: the button that opened that screen is
    // the keys' place on the title again, so that the next key moves on from it. A right click
    // that closed it over none of the buttons does the same while the game moves the pointer.
    const CCursor& cursor = TitleScreen->cursor;
    const POINT pointer = platform::host().pointer_position();
    const bool over_none = std::ranges::none_of(cursor.entries, [&](const CCursor::entry_t& e) {
        return pointer.x >= e.rect.left && pointer.x < e.rect.right && pointer.y >= e.rect.top &&
               pointer.y < e.rect.bottom;
    });
    if (opened_by != -1 &&
        (platform::host().pointer_placed_by_game() || (AppSettings.CursorAutoMove && over_none))) {
        std::size_t entry = 0;
        for (const auto& item : TitleScreen->items) {
            if (item->left_result == -1)
                continue;
            if (item->left_result == opened_by && entry < TitleScreen->cursor.entries.size()) {
                move_to(TitleScreen->cursor.entries[entry]);
                break;
            }
            ++entry;
        }
    }
    const POINT point = platform::host().pointer_position();
    set_hovered(hover_for_move(point));
    SetMouseCursorType(clickable(TitleScreen->hovered) ? mouse_cursor::pointing
                                                       : mouse_cursor::arrow);
}

void TitleOfferCursor()
{
    const int return_result = std::exchange(TitleReturnResult, -1);
    if (!TitleScreen || !AppSettings.CursorAutoMove || !platform::has_host())
        return;
    const CCursor& cursor = TitleScreen->cursor;
    const POINT pointer = platform::host().pointer_position();
    const auto under_pointer = [&](const CCursor::entry_t& entry) {
        return pointer.x >= entry.rect.left && pointer.x < entry.rect.right &&
               pointer.y >= entry.rect.top && pointer.y < entry.rect.bottom;
    };
    // Mend: a pointer that the game itself left over a button (the keys moved it there on an
    // earlier screen) is not the player's choice; a title opened under it would otherwise light
    // that button, Quit too, for the next Enter.
    if (cursor.entries.empty())
        return;
    // Back from a scene watched again, the button of the list it was chosen from is lit: an Enter
    // more, meant for the scene's last page, opens that list again instead of the first button's
    // New Game.
    if (return_result >= 0) {
        std::size_t entry = 0;
        for (const auto& item : TitleScreen->items) {
            if (item->left_result == -1)
                continue;
            if (item->left_result == return_result && entry < cursor.entries.size()) {
                move_to(cursor.entries[entry]);
                TitleScreen->offered_entry = static_cast<int>(entry);
                return;
            }
            ++entry;
        }
    }
    if (platform::host().pointer_placed_by_game() ||
        std::ranges::none_of(cursor.entries, under_pointer))
        move_to(cursor.entries.front());
}

void TitleSettlePointer()
{
    if (!TitleScreen || TitleScreen->offered_entry < 0 || !platform::has_host())
        return;
    TitleScreenObject& title = *TitleScreen;
    if (!buttons_in_place(title))
        return;
    // The clicks that read the last page of a scene go on as the title comes in, and leave the
    // pointer where the page was, over no button: the one the title lit stays the keys' place
    // and the mouse's.
    const auto entry = static_cast<std::size_t>(std::exchange(title.offered_entry, -1));
    const CCursor& cursor = title.cursor;
    const POINT pointer = platform::host().pointer_position();
    const bool over_none = std::ranges::none_of(cursor.entries, [&](const CCursor::entry_t& e) {
        return pointer.x >= e.rect.left && pointer.x < e.rect.right && pointer.y >= e.rect.top &&
               pointer.y < e.rect.bottom;
    });
    if (!over_none || entry >= cursor.entries.size() || !AppSettings.CursorAutoMove)
        return;
    move_to(cursor.entries[entry]);
    set_hovered(hover_for_move(platform::host().pointer_position()));
    SetMouseCursorType(clickable(title.hovered) ? mouse_cursor::pointing : mouse_cursor::arrow);
}

double TitlePollInput(double dt)
{
    const InputSnapshot& input = input_snapshot();
    TitleScreenObject& title = *TitleScreen;
    if (TitleInputHeld) {
        title.left_held = title.right_held = false;
        if (!anything_held(input))
            TitleInputHeld = false;
    }
    const int fast_key = custom_keys()[fast_key_entry];
    if (input.controlDown() || input.keyDown(fast_key) || input.padDown(pad::fast))
        dt *= time_speed_up;
    post_directions(input);
    post_buttons(input);
    return dt;
}
