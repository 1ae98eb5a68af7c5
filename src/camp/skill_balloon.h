#pragma once

#include "camp/balloon_viewer.h"

#include <cstdint>
#include <memory>

namespace pellmar::info {
struct skillinf_t;
}

namespace pellmar::camp {

/// The description of a skill: its name with its reading and the keys it lies on (or, for a
/// partner's support, what it is open to), its text, its effect lines and the battle's note.
/// `shortcut_entry` is the pair that the shortcut table would hold; `skill` may be null.
std::shared_ptr<void> make_skill_balloon(balloon_viewer_t& viewer, std::int32_t id,
                                         const std::int32_t* shortcut_entry,
                                         const info::skillinf_t* skill);

} // namespace pellmar::camp
