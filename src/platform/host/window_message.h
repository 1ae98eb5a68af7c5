#pragma once

#include "platform/basic_types.h"

#include <cstdint>

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;

// The life of the window.
inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_SIZE = 0x0005;     ///< wParam: SIZE_*; lParam: width, height.
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006; ///< wParam: 1 when the window got the focus.
inline constexpr std::uint32_t WM_PAINT = 0x000F;    ///< The window needs its picture again.
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;        ///< Ends the main loop; wParam: exit code.
inline constexpr std::uint32_t WM_ACTIVATEAPP = 0x001C; ///< As WM_ACTIVATE, for the whole program.
inline constexpr std::uint32_t WM_INPUTLANGCHANGE = 0x0051; ///< The keyboard layout changed.

/// A key or the mouse really changed; see `WindowMessage::input`. It comes before the matching
/// WM_KEY* or mouse message. The game posts those itself to act a click, but never this one.
inline constexpr std::uint32_t WM_INPUT = 0x00FF;

// Keys. wParam is the unsided virtual key (VK_SHIFT, VK_RETURN), for WM_CHAR a UTF-16 unit.
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_UNICHAR = 0x0109; ///< The last of the keyboard messages.

// The menu bar and the accelerators.
inline constexpr std::uint32_t WM_COMMAND = 0x0111; ///< wParam: command (low), notification (high).
inline constexpr std::uint32_t WM_INITMENU = 0x0116; ///< Sent just before a menu opens.
inline constexpr std::uint32_t WM_ENTERMENULOOP = 0x0211;
inline constexpr std::uint32_t WM_EXITMENULOOP = 0x0212;

// The mouse. wParam holds MK_* flags, lParam the position in client pixels.
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;  ///< High word of wParam: signed distance.
inline constexpr std::uint32_t WM_XBUTTONDOWN = 0x020B; ///< High word of wParam: 1 or 2.
inline constexpr std::uint32_t WM_XBUTTONUP = 0x020C;
inline constexpr std::uint32_t WM_MOUSEHWHEEL = 0x020E; ///< The last of the mouse messages.

/// The game's own messages begin here.
inline constexpr std::uint32_t WM_USER = 0x0400;

inline constexpr std::uint32_t SIZE_RESTORED = 0;
inline constexpr std::uint32_t SIZE_MINIMIZED = 1;

inline constexpr std::uint32_t MK_LBUTTON = 0x01;
inline constexpr std::uint32_t MK_RBUTTON = 0x02;
inline constexpr std::uint32_t MK_SHIFT = 0x04;
inline constexpr std::uint32_t MK_CONTROL = 0x08;
inline constexpr std::uint32_t MK_MBUTTON = 0x10;
inline constexpr std::uint32_t MK_XBUTTON1 = 0x20;
inline constexpr std::uint32_t MK_XBUTTON2 = 0x40;

/// One notch of the mouse wheel.
inline constexpr int WHEEL_DELTA = 120;

namespace platform {

/// Logical mouse buttons: the desktop has already swapped them for a left-handed player.
enum class MouseButton : std::uint8_t { left, right, middle, extra1, extra2 };

/// What a WM_INPUT message reports. A held key is reported once: nothing here repeats.
struct RawInput {
    enum class Kind : std::uint8_t { none, key, button, motion, wheel };

    Kind kind = Kind::none;
    /// For a key its sided virtual key (160 to 165, the keypad's Enter 195), for a button the
    /// number of its `MouseButton`.
    std::uint8_t code = 0;
    bool down = false;
    int dx = 0; ///< Motion in client pixels. Placing the pointer is no motion.
    int dy = 0;
    int wheel = 0; ///< `WHEEL_DELTA` a notch, positive away from the player.
};

/// Two 16-bit halves as one message parameter.
constexpr std::uint32_t make_words(int low, int high)
{
    return (static_cast<std::uint32_t>(low) & 0xFFFF) | (static_cast<std::uint32_t>(high) << 16);
}

/// A message to the game's one window.
struct WindowMessage {
    std::uint32_t id = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    RawInput input{}; ///< WM_INPUT only.

    /// Set in the lParam of a WM_KEYDOWN that the keyboard's auto-repeat made.
    static constexpr LPARAM key_repeat_flag = 1 << 30;

    /// The command of a WM_COMMAND, and the notification code sent with it.
    constexpr int command() const { return static_cast<int>(wParam & 0xFFFF); }
    constexpr int notification() const { return static_cast<int>((wParam >> 16) & 0xFFFF); }

    /// Where a mouse message happened, in client pixels.
    constexpr POINT position() const
    {
        return {static_cast<std::int16_t>(lParam), static_cast<std::int16_t>(lParam >> 16)};
    }

    constexpr int wheel_delta() const { return static_cast<std::int16_t>(wParam >> 16); }
};

constexpr WindowMessage command_message(int command, int notification = 0)
{
    return {WM_COMMAND, make_words(command, notification)};
}

constexpr WindowMessage mouse_message(std::uint32_t id, WPARAM flags, POINT position)
{
    return {id, flags, static_cast<LPARAM>(make_words(position.x, position.y))};
}

} // namespace platform

using platform::WindowMessage;
