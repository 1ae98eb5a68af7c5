#pragma once

#include "battle/gameid.h"
#include "battle/stratum/direction.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <variant>

// The small records that the rules hand to the presentation.

namespace pellmar::driver {
class node_t;
}

namespace pellmar::Interface {

using gameid::UNIT_ID;
using stratum::dir_t;
using stratum::grid_point_t;
using stratum::grid_rect_t;

using node_ptr = std::shared_ptr<driver::node_t>;
using unit_set_t = std::set<UNIT_ID>;

/// Any object, held for no other reason than that it should live.
using token_t = std::shared_ptr<const void>;
/// A token that is only watched: what is tied to it lasts until its last holder lets go.
using watch_t = std::weak_ptr<const void>;

/// For a real argument that is left out.
inline constexpr float not_given = std::numeric_limits<float>::quiet_NaN();

/// How a unit or an object is marked on the radar, and which footer it has.
using marker_kind_t = std::int32_t;

namespace marker_kind {
enum : marker_kind_t {
    none,
    trap,
    item,
    fixture,
    portal,
    scenery,
    neutral,
    enemy,
    mutant,
    boss,       ///< Of one cell.
    large_boss, ///< Two cells a side.
    huge_boss,
    companion,
    player,
    count
};
}

/// What the party can detect, whether it is in sight or not.
namespace reveal {
enum : std::int32_t {
    map = 0x01,
    units = 0x02,
    traps = 0x04,
    portals = 0x08,
    fixtures = 0x10,
    items = 0x20, ///< Their footers too.
    scenery = 0x40,
};
}

/// The motions that are asked for by number.
namespace motion_no {
enum : std::int32_t {
    none = 0,
    stand = 1,
    weary = 2, ///< The posture of hunger with another face.
    hungry = 3,
    freeze = 4,
    hug = 5,
    flinch = 6,
    dead = 7,
    ready = 8,
    charge = 9,
    cast = 10,
    damage = 11, ///< So are all up to `run`; held, a higher number wins over a lower one.
    run = 111,
};
}

/// Auras have the kinds 1 to 21; kind 0 is none.
inline constexpr std::int32_t aura_kind_count = 22;

struct aura_param_t {
    float a = 1.0f; ///< Scales the radius.
    float b = 1.0f; ///< Scales the particles.

    bool operator==(const aura_param_t&) const = default;
};

struct aura_entry_t {
    std::int32_t kind = 0;
    aura_param_t param;
};

/// How fast an actor fades: true is at once, false the usual time, and a number is seconds.
using fade_spec_t = std::variant<bool, double>;

/// A wish for an actor to be shown or hidden, which counts while `tie` lives.
struct fade_request_t {
    watch_t tie;
    fade_spec_t fade = false;
    fade_spec_t release = false; ///< The way back, once the request is gone.
    std::int32_t priority = 0;   ///< The lowest wins.
};

/// What a token suspends of a leader's followers.
namespace follower_pause {
enum : std::int32_t { following = 0x1, motions = 0x2 };
}

/// A follower and its leader; all zero for none.
struct connection_t {
    std::int32_t follower_look = 0;
    UNIT_ID follower = 0;
    UNIT_ID leader = 0;
};

/// Who answers a line, and with which: by the voice number of the line that is answered.
using responses_t = std::map<std::int32_t, std::pair<UNIT_ID, std::int32_t>>;

/// In world units.
struct extent_t {
    float radius = 0.0f;
    float height = 0.0f;
};

/// The room that a unit takes up, by which its effects are placed and sized.
struct rs_volume_t {
    float size = 2.5f;
    float height = 7.5f;
};

/// How the rules would have a unit drawn, for one that has no actor to ask.
struct unit_look_t {
    std::int32_t look_id = 0;
    float base_scale = 1.0f;
};

class warp_t;

/// A hop out and back. The way back begins `return_time` after the start.
struct step_plan_t {
    /// Where the way back ends, if that is not where the step began.
    struct placement_t {
        horizontal_t cell;
        dir_t direction = stratum::dir::none;
    };

    float height_out = 0.0f;
    double time_out = not_given; ///< At once, if not given.
    double return_time = 0.0;
    double time_back = not_given;      ///< 0.1, if not given.
    float height_back = not_given;     ///< Three quarters of `height_out`, if not given.
    float distance = 1.0f;             ///< In cells.
    std::optional<grid_point_t> point; ///< Where to hop to, in place of heading and distance.
    std::optional<placement_t> placement;
    std::shared_ptr<warp_t> warp;
};

/// The three gauges of the player's character.
struct gauges_t {
    double hp = 0.0;
    std::int32_t mp = 0;
    std::int32_t tp = 0;
};

enum class radar_mode : std::int32_t { unset, hidden, small, large };

enum class music_request : std::int32_t {
    stash, ///< Notes what is playing, and fades it out.
    stop,
    resume, ///< Plays what was noted.
};

} // namespace pellmar::Interface
