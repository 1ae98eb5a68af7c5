#pragma once

/// What callers say to a puppet, and hear from it, about its animations.

#include "corex/basic_string.h"

#include <any>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace pellmar::puppet {

/// The place of a face in a model's face table.
using face_id = std::int32_t;
inline constexpr face_id no_face = -1;
/// Shown when no face is asked for.
inline constexpr face_id usual_face = 5;

struct face_ex {
    face_id id = no_face;
    bool exclusive = false;

    bool operator==(const face_ex&) const = default;
};

/// For a face, those to try in its place.
using face_fallbacks_t = std::unordered_map<face_id, std::vector<face_id>>;

/// The moments of an animation that the battle times itself by, in seconds from its start.
struct anime_timing_t {
    double lead = 0;      ///< The definition's L: the wind-up.
    double hit = 0;       ///< Its H: when the blow lands.
    double end = 0;       ///< Its D: when the action is over; `hit` when there is none.
    double total = 0;     ///< The length of the timeline; infinite for one that holds for ever.
    bool has_hit = false; ///< The definition gives H or D.
};

/// A wish for an animation that fills the time between plays. It stands for as long as it is held;
/// the one with the highest priority is played, and of equals the newest.
struct passive_t {
    string_t name;
    face_ex face;
    std::any callback; ///< The requester's. A request with one is like no other.
    std::int32_t priority = 0;
    bool idle = false;    ///< It starts at a random phase.
    bool restart = false; ///< It starts again when it ends.
};

} // namespace pellmar::puppet
