#pragma once

#include "camp/facility.h"

#include <memory>

namespace pellmar::camp {

class balloon_viewer_t;

/// The description of a menu entry: text `id` as its title and the text's description under it.
/// It stands while the token lives.
std::shared_ptr<void> make_text_balloon(balloon_viewer_t& viewer, text_id id);

} // namespace pellmar::camp
