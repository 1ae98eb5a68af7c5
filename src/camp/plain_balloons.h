#pragma once

#include "camp/facility.h"
#include "corex/basic_string.h"

#include <memory>

namespace pellmar::data {
struct item_t;
}

namespace pellmar::camp {

class balloon_viewer_t;

/// The description of a menu entry: text `id` as its title and the text's description under it.
/// It stands while the token lives.
std::shared_ptr<void> make_text_balloon(balloon_viewer_t& viewer, text_id id);

/// A title and a text of the caller's own; each style flag lets its line read markup in angle
/// brackets.
std::shared_ptr<void> make_titled_balloon(balloon_viewer_t& viewer, const wstring_t& title,
                                          const wstring_t& text, bool title_style,
                                          bool text_style);

/// A title alone, with an empty line under it.
std::shared_ptr<void> make_title_balloon(balloon_viewer_t& viewer, const wstring_t& title);

/// The description of a command offered on an item; using, equipping and reading it also tell
/// what the item would do. The title is the command as its row names it, for member `race`.
std::shared_ptr<void> make_command_balloon(balloon_viewer_t& viewer, text_id command,
                                           std::int32_t race, const data::item_t& item);

/// `text` with every match of the pattern of text 0xa9 made one blank. The pattern is read once;
/// without a pattern, or with one that is no regular expression, the text stays as it is.
wstring_t blank_out_pattern(const wstring_t& text);

} // namespace pellmar::camp
