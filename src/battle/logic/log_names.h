#pragma once

#include "battle/fwd.h"
#include "battle/unit/flags.h"
#include "data/text/bt_text.h"

namespace pellmar::battle::logic {

/// The colour tag of a unit's name.
std::u16string_view name_colour(unit_flags_t flags);
/// Its name in that colour.
std::u16string unit_name_text(const unit_t& unit);

/// Fills "<unit>".
bt_text_t& log_append_unit_name(bt_text_t& text, const unit_t& unit);
/// Fills the blank that suits the object: "<item>", "<trap>" or "<unit>".
bt_text_t& log_append_object_name(bt_text_t& text, const object_t& object);

/// A text of the log with the unit's name filled in.
bt_text_t unit_text(std::int32_t text_id, const unit_t& unit, std::size_t variant = 0);

} // namespace pellmar::battle::logic
