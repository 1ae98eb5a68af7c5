#pragma once

/// The shapes of the mouse cursor.
namespace mouse_cursor {
inline constexpr int hidden = 0;
inline constexpr int arrow = 1;
inline constexpr int pointing = 2; ///< Over something that can be clicked.
inline constexpr int target = 3;
inline constexpr int forced = 4;
} // namespace mouse_cursor

/// The shape that each frame shows.
inline int MouseCursorType = mouse_cursor::arrow;

inline void SetMouseCursorType(int type)
{
    MouseCursorType = type;
}
