#include "platform/host/desktop/qt_keys.h"
#include "platform/input/virtual_keys.h"
#include "platform/qt_application.h"

#include <QKeyEvent>
#include <gtest/gtest.h>
#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace {

TEST(QtKeys, LettersFollowTheLayoutAndOtherKeysTheirPlace)
{
    platform::ensure_qt_application();
    struct Case {
        const char* what;
        int qt_key;
        int place;
        int expected;
        Qt::KeyboardModifiers modifiers = {};
        quint32 symbol = 0;
    };
    const Case cases[] = {
        {"French A", Qt::Key_A, KEY_Q, 'A'},
        {"French comma, where M is elsewhere", Qt::Key_Comma, KEY_M, VK_OEM_1},
        {"French digit row", Qt::Key_Eacute, KEY_2, '2'},
        {"Russian letter", 0x42F, KEY_Z, 'Z'},
        {"shifted digit", Qt::Key_Exclam, KEY_1, '1', Qt::ShiftModifier},
        {"shifted Tab", Qt::Key_Backtab, KEY_TAB, VK_TAB, Qt::ShiftModifier},
        {"keypad digit", Qt::Key_8, KEY_KP8, VK_NUMPAD8, Qt::KeypadModifier},
        {"keypad without Num Lock", Qt::Key_Up, KEY_KP8, VK_UP, Qt::KeypadModifier},
        {"keypad Enter", Qt::Key_Enter, KEY_KPENTER, VK_NUMPAD_ENTER, Qt::KeypadModifier},
        {"right Shift", Qt::Key_Shift, KEY_RIGHTSHIFT, VK_RSHIFT, {}, XKB_KEY_Shift_R},
        {"Caps Lock as Ctrl", Qt::Key_Control, KEY_CAPSLOCK, VK_LCONTROL, {}, XKB_KEY_Control_L},
        {"media key", Qt::Key_VolumeUp, KEY_VOLUMEUP, 0},
    };
    for (const Case& key : cases) {
        const QKeyEvent event(QEvent::KeyPress, key.qt_key, key.modifiers, key.place + 8,
                              key.symbol, 0);
        EXPECT_EQ(platform::virtual_key_of(event), key.expected) << key.what;
    }
}

} // namespace
