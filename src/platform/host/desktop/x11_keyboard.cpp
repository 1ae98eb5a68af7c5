// Kept apart from everything that includes Qt, with whose names Xlib's macros collide.
#include "platform/host/desktop/x11_keyboard.h"

#include <X11/XKBlib.h>
#include <xkbcommon/xkbcommon.h>

namespace platform::x11 {

char32_t key_character(_XDisplay* display, unsigned key_code)
{
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return 0;
    const KeySym symbol =
        XkbKeycodeToKeysym(display, static_cast<KeyCode>(key_code), state.group, 0);
    return xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(symbol));
}

std::optional<KeyRepeat> key_repeat(_XDisplay* display)
{
    unsigned delay_ms = 0;
    unsigned interval_ms = 0;
    if (!XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay_ms, &interval_ms) || interval_ms == 0)
        return std::nullopt;
    return KeyRepeat{delay_ms / 1000.0, interval_ms / 1000.0};
}

} // namespace platform::x11
