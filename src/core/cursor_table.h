#pragma once

#include "corex/bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// One look of the mouse cursor, as "mainCursor.dat" stores it.
struct cursor_record_t {
    struct shape_t {
        char16_t picture[26]; ///< A picture name; empty for the desktop's own shape.
        std::int32_t hot_x;
        std::int32_t hot_y;

        std::u16string picture_name() const;
    };

    char16_t name[60];
    std::array<shape_t, 4> shapes; ///< For the cursor types 1 to 4.

    std::u16string display_name() const;
};
static_assert(sizeof(cursor_record_t) == 360);

/// The looks that the setting "CursorImage" chooses from.
const std::vector<cursor_record_t>& CursorRecords();

/// Reads the table and limits "CursorImage" to it. Without the file the table is empty.
void LoadCursorRecords();
