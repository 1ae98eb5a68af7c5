#pragma once

#include "battle/fwd.h"

#include <optional>

namespace pellmar::data {
class passive_table_t;
}

namespace pellmar::battle {

/// Something that the radar shows for a while.
struct timed_marker_t {
    std::int32_t turns = 0; ///< It ends below 0.
    std::uint32_t mask = 0;
};

/// What the radar shows without the player's seeing it, by where that comes from.
struct marker_state_t {
    std::uint32_t combined = 0; ///< All of the below, as of the last `refresh_mask`.

    std::uint32_t by_difficulty = 0;
    std::uint32_t by_skills = 0;   ///< For the rest of the floor. Saved.
    std::uint32_t by_passives = 0; ///< The player's detection mask. Saved.
    std::uint32_t by_options = 0;
    std::vector<timed_marker_t> timed;

    std::uint32_t timed_mask() const;
    void refresh_mask();
};

/// The floor being on the alert, or silenced.
struct alert_like_state_t {
    std::int32_t turns = 1;
    float rate_bonus = 1.0f; ///< On the rate of reinforcements.
    std::int32_t value = 0;
};

/// How dark each side has made the floor.
struct darkness_t {
    float party = 0;
    float others = 0;
};

struct time_stop_record_t {
    std::int32_t turns = 1;
    std::shared_ptr<const void> token; ///< Keeps the picture frozen.
};

/// The states that skills put the whole floor in. Each optional one is absent while it is off.
struct general_state_t {
    marker_state_t markers;
    bool marker_switch = false;  ///< Saved with the markers.
    std::int32_t last_sight = 0; ///< From 3 up, it is the party's sight.

    std::optional<alert_like_state_t> alert;
    std::optional<alert_like_state_t> silence; ///< Every real target has `hushed_floor` meanwhile.
    std::optional<std::int32_t> loss;          ///< Turns until the map can be seen again.
    std::optional<darkness_t> darkness;
    std::optional<time_stop_record_t> time_stop; ///< Enemies and traps do nothing meanwhile.

    /// Negative from the sacrifice until the end of that turn, and 1 from then on.
    std::int32_t sacrifice = 0;

    /// What `unit_t::append_conditions` shares among the units.
    std::weak_ptr<const data::passive_table_t> appended;
};

} // namespace pellmar::battle
