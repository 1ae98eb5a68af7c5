#include "platform/host/desktop/qt_keys.h"

#include "platform/host/desktop/x11_keyboard.h"
#include "platform/input/virtual_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <linux/input-event-codes.h>
#include <span>
#include <string_view>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace platform {
namespace {

/// X11 and Wayland both number a key as the kernel does, plus this.
constexpr int key_code_offset = 8;

struct KeyPair {
    int from;
    int virtual_key;
};

constexpr KeyPair sided_modifiers[] = {
    {XKB_KEY_Shift_L, VK_LSHIFT},
    {XKB_KEY_Shift_R, VK_RSHIFT},
    {XKB_KEY_Control_L, VK_LCONTROL},
    {XKB_KEY_Control_R, VK_RCONTROL},
    {XKB_KEY_Alt_L, VK_LMENU},
    {XKB_KEY_Alt_R, VK_RMENU},
    {XKB_KEY_Meta_L, VK_LMENU},
    {XKB_KEY_Meta_R, VK_RMENU},
    {XKB_KEY_Super_L, VK_LWIN},
    {XKB_KEY_Super_R, VK_RWIN},
    {XKB_KEY_ISO_Level3_Shift, VK_RMENU},
};

constexpr KeyPair keypad_keys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},      {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_DECIMAL}, {Qt::Key_Slash, VK_DIVIDE},
};

constexpr KeyPair function_keys[] = {
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},     {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_NUMPAD_ENTER},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Pause, VK_PAUSE},     {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Clear, VK_CLEAR},     {Qt::Key_Home, VK_HOME},
    {Qt::Key_End, VK_END},         {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},           {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Menu, VK_APPS},       {Qt::Key_Space, VK_SPACE},
    {Qt::Key_Henkan, VK_CONVERT},  {Qt::Key_Muhenkan, VK_NONCONVERT},
    {Qt::Key_Cancel, VK_CANCEL},
};

constexpr KeyPair punctuation_places[] = {
    {KEY_MINUS, VK_OEM_MINUS},  {KEY_EQUAL, VK_OEM_PLUS},  {KEY_LEFTBRACE, VK_OEM_4},
    {KEY_RIGHTBRACE, VK_OEM_6}, {KEY_SEMICOLON, VK_OEM_1}, {KEY_APOSTROPHE, VK_OEM_7},
    {KEY_GRAVE, VK_OEM_3},      {KEY_BACKSLASH, VK_OEM_5}, {KEY_COMMA, VK_OEM_COMMA},
    {KEY_DOT, VK_OEM_PERIOD},   {KEY_SLASH, VK_OEM_2},     {KEY_102ND, VK_OEM_102},
    {KEY_YEN, VK_OEM_5},        {KEY_RO, VK_OEM_102},
};

/// A row of neighbouring keys, by what a US keyboard prints on them.
struct KeyRow {
    int first_place;
    std::string_view keys;
};

constexpr KeyRow key_rows[] = {
    {KEY_1, "1234567890"},
    {KEY_Q, "QWERTYUIOP"},
    {KEY_A, "ASDFGHJKL"},
    {KEY_Z, "ZXCVBNM"},
};

int look_up(std::span<const KeyPair> table, int from)
{
    for (const KeyPair& pair : table) {
        if (pair.from == from)
            return pair.virtual_key;
    }
    return 0;
}

int keypad_key(int qt_key)
{
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
        return VK_NUMPAD0 + (qt_key - Qt::Key_0);
    return look_up(keypad_keys, qt_key);
}

int key_at_place(int place)
{
    for (const KeyRow& row : key_rows) {
        const int column = place - row.first_place;
        if (column >= 0 && column < std::ssize(row.keys))
            return row.keys[static_cast<std::size_t>(column)];
    }
    return look_up(punctuation_places, place);
}

_XDisplay* x11_display()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

int virtual_key_of(const QKeyEvent& event)
{
    const int key = event.key();
    if (const int modifier = look_up(sided_modifiers, static_cast<int>(event.nativeVirtualKey())))
        return modifier;
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const int on_keypad = keypad_key(key))
            return on_keypad;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    if (const int named = look_up(function_keys, key))
        return named;

    const int by_place = key_at_place(static_cast<int>(event.nativeScanCode()) - key_code_offset);
    // A Latin layout with punctuation in a letter's place has that letter somewhere else.
    const bool displaced_letter = by_place >= 'A' && by_place <= 'Z' && key < 0x80;
    return displaced_letter ? VK_OEM_1 : by_place;
}

std::u16string layout_key_name(int virtual_key)
{
    _XDisplay* display = x11_display();
    if (!display)
        return {};
    for (const KeyPair& pair : punctuation_places) {
        if (pair.virtual_key != virtual_key)
            continue;
        const char32_t character = x11::key_character(display, pair.from + key_code_offset);
        if (character > U' ' && !(character < 0x80 && QChar::isLetter(character)))
            return QString::fromUcs4(&character, 1).toUpper().toStdU16String();
    }
    return {};
}

KeyRepeat desktop_key_repeat()
{
    _XDisplay* display = x11_display();
    return display ? x11::key_repeat(display).value_or(KeyRepeat{}) : KeyRepeat{};
}

} // namespace platform
