#include "platform/host/key_names.h"

#include "platform/input/virtual_keys.h"

#include <string_view>

namespace platform {
namespace {

struct NamedKey {
    int virtual_key;
    std::u16string_view name;
};

constexpr NamedKey named_keys[] = {
    {VK_CANCEL, u"Break"},
    {VK_BACK, u"Backspace"},
    {VK_TAB, u"Tab"},
    {VK_CLEAR, u"Clear"},
    {VK_RETURN, u"Enter"},
    {VK_PAUSE, u"Pause"},
    {VK_CAPITAL, u"Caps Lock"},
    {VK_ESCAPE, u"Esc"},
    {VK_SPACE, u"Space"},
    {VK_PRIOR, u"Page Up"},
    {VK_NEXT, u"Page Down"},
    {VK_END, u"End"},
    {VK_HOME, u"Home"},
    {VK_LEFT, u"Left"},
    {VK_UP, u"Up"},
    {VK_RIGHT, u"Right"},
    {VK_DOWN, u"Down"},
    {VK_SNAPSHOT, u"Print Screen"},
    {VK_INSERT, u"Insert"},
    {VK_DELETE, u"Delete"},
    {VK_LWIN, u"Left Super"},
    {VK_RWIN, u"Right Super"},
    {VK_APPS, u"Application"},
    {VK_MULTIPLY, u"Num *"},
    {VK_ADD, u"Num +"},
    {VK_SUBTRACT, u"Num -"},
    {VK_DECIMAL, u"Num Del"},
    {VK_DIVIDE, u"Num /"},
    {VK_NUMLOCK, u"Num Lock"},
    {VK_SCROLL, u"Scroll Lock"},
    {VK_LSHIFT, u"Left Shift"},
    {VK_RSHIFT, u"Right Shift"},
    {VK_LCONTROL, u"Left Ctrl"},
    {VK_RCONTROL, u"Right Ctrl"},
    {VK_LMENU, u"Left Alt"},
    {VK_RMENU, u"Right Alt"},
    {VK_OEM_1, u";"},
    {VK_OEM_PLUS, u"="},
    {VK_OEM_COMMA, u","},
    {VK_OEM_MINUS, u"-"},
    {VK_OEM_PERIOD, u"."},
    {VK_OEM_2, u"/"},
    {VK_OEM_3, u"`"},
    {VK_NUMPAD_ENTER, u"Num Enter"},
    {VK_OEM_4, u"["},
    {VK_OEM_5, u"\\"},
    {VK_OEM_6, u"]"},
    {VK_OEM_7, u"'"},
    {VK_OEM_102, u"<"},
};

std::u16string numbered(std::u16string prefix, int number)
{
    for (const char digit : std::to_string(number))
        prefix += static_cast<char16_t>(digit);
    return prefix;
}

} // namespace

std::u16string standard_key_name(int virtual_key)
{
    const auto within = [&](int first, int last) {
        return first <= virtual_key && virtual_key <= last;
    };
    if (within('0', '9') || within('A', 'Z'))
        return {static_cast<char16_t>(virtual_key)};
    if (within(VK_NUMPAD0, VK_NUMPAD9))
        return numbered(u"Num ", virtual_key - VK_NUMPAD0);
    if (within(VK_F1, VK_F24))
        return numbered(u"F", virtual_key - VK_F1 + 1);
    for (const NamedKey& key : named_keys) {
        if (key.virtual_key == virtual_key)
            return std::u16string(key.name);
    }
    return {};
}

} // namespace platform
