#pragma once

#include "camp/balloon_viewer.h"
#include "camp/facility.h"

#include <cstdint>
#include <memory>

namespace pellmar::data {
struct item_t;
}

namespace pellmar::camp {

/// The description of an item: its title, value, text, the effects of the skill it carries, its
/// figures with `preview_change` shown on them, its stack size or passive effects, and, unless
/// `extra_text` is 0, that text at the bottom. It stands while the token lives.
std::shared_ptr<void> make_item_balloon(balloon_viewer_t& viewer, const data::item_t& item,
                                        std::int32_t preview_change, text_id extra_text);

/// The value label and the value, right-aligned on the title line.
void item_value_heading(balloon_viewer_t& viewer, const balloon_viewer_t::content_t& content,
                        const data::item_t& item);

/// The figures of weapons, armour and missiles and the bonuses of equipment, on the line under
/// the description's two. Answers the y below them, that line's own when nothing was added.
std::int32_t item_figures_line(balloon_viewer_t& viewer,
                               const balloon_viewer_t::content_t& content,
                               const data::item_t& item, std::int32_t preview_change);

} // namespace pellmar::camp
