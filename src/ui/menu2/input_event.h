#pragma once

#include "corex/numbers.h"

#include <cstdint>

namespace menu2 {

/// What a key, a button or the pointer means to a menu.
enum class Input_ID : std::int32_t {
    swallowed = -1, ///< A filter's answer for an input that is to do nothing.
    none = 0,
    up,
    down,
    left,
    right,
    scroll_up, ///< These four move the view along with the cursor. No device makes them.
    scroll_down,
    scroll_left,
    scroll_right,
    page_up,
    page_down,
    page_left,
    page_right,
    top,
    bottom,
    first_column,
    last_column,
    previous, ///< The menu before this one in its group.
    next,
    decide,
    cancel,
    left_button,
    right_button,
    wheel_up,
    wheel_down,
    pointer_moved,
};

static_assert(Input_ID::decide == Input_ID{19} && Input_ID::pointer_moved == Input_ID{25});

/// Bits of `InputEvent::flags`.
namespace input_flag {
inline constexpr std::uint32_t shift = 1;
inline constexpr std::uint32_t control = 2;
inline constexpr std::uint32_t alt = 4;
inline constexpr std::uint32_t left_button = 8;
inline constexpr std::uint32_t right_button = 16;
inline constexpr std::uint32_t middle_button = 32;
inline constexpr std::uint32_t pressed = 0x10000;  ///< Clear for a release.
inline constexpr std::uint32_t repeated = 0x20000; ///< Always with `pressed`.
inline constexpr std::uint32_t recheck = 0x40000;  ///< The pointer lies still; the menu has moved.
} // namespace input_flag

struct InputEvent {
    Input_ID id = Input_ID::none;
    std::uint32_t flags = 0;
    std::int32_t x = no_int_value; ///< The pointer in client pixels; no value while inactive.
    std::int32_t y = no_int_value;

    bool pressed() const { return flags & input_flag::pressed; }
    bool repeated() const { return flags & input_flag::repeated; }
    bool is_recheck() const { return flags & input_flag::recheck; }

    bool operator==(const InputEvent&) const = default;
};

/// What the widgets that were offered an event have made of it, as `input_result` bits.
using InputResult = std::uint32_t;

namespace input_result {
inline constexpr InputResult consumed = 1; ///< It goes no further.
inline constexpr InputResult taken = 2;    ///< A menu has dealt with it.
inline constexpr InputResult offered = 4;  ///< Some widget has seen it; the registry sets this.
inline constexpr InputResult pointer_over = 8;
} // namespace input_result

} // namespace menu2
