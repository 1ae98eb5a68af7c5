#pragma once

#include "data/item/item.h"
#include "data/text/bt_text.h"

namespace pellmar::data {

/// How much a name tells. An item that is not identified is always just its category.
struct item_name_style_t {
    bool long_appends = false; ///< The appends by name, not by their short marks.
    bool refine = true;        ///< "+3" after the name.
    bool lock_colour = true;   ///< In red while it is stuck on its wearer.
};

namespace item_name_style {
inline constexpr item_name_style_t row{};
inline constexpr item_name_style_t caption{.long_appends = true};
inline constexpr item_name_style_t plain{.refine = false, .lock_colour = false};
inline constexpr item_name_style_t title{
    .long_appends = true, .refine = false, .lock_colour = false};
} // namespace item_name_style

/// The item's icon and name, with markup; empty for no item.
wstring_t item_display_name(const item_t& item, item_name_style_t style = item_name_style::row);

/// Fills the next item blank of a log text with the name and, for several, the count.
bt_text_t& item_display_name_count(bt_text_t& text, const item_t& item);

/// The reading of the name, without markup; empty when it has none.
wstring_t item_alternate_name(const item_t& item);

/// Of its category while the item is not identified.
wstring_t item_description(const item_t& item);

} // namespace pellmar::data
