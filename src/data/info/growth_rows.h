#pragma once

#include "data/info/row_parts.h"

namespace pellmar::info {

/// A row of "btLevel". It has no id: row n describes level n, and row 0 is a placeholder.
struct levelinf_t {
    unaligned_t<double> experience_bonus; ///< For an enemy this many levels above the floor's.
    std::int32_t threshold;               ///< The experience at which the level begins.
};
static_assert(sizeof(levelinf_t) == 12);

/// A row of "btGrow": how a unit's statistics rise.
struct growinf_t {
    std::int32_t id;
    float per_level[4];
    float party_mutant_factor;
    float mutant_factor;
    float great_mutant_factor;
};
static_assert(sizeof(growinf_t) == 32);

/// A skill or a passive skill, and when its unit has it.
struct skill_entry_t {
    std::int32_t skill_id;   ///< 0 in an empty slot.
    std::int16_t from_level; ///< `open_bound`: it comes with a youriki rank instead.
    std::int16_t until;      ///< The level at which it is lost; or that rank.
    float rate;              ///< How often the AI picks it, in percent.

    bool comes_with_rank() const { return from_level == open_bound; }
    /// `open_bound` for an entry that goes by level.
    std::int32_t rank() const { return comes_with_rank() ? until : open_bound; }
};

/// A row of "btMaster": all that a unit can learn.
struct masterinf_t {
    std::int32_t id;
    std::int32_t spare;
    skill_entry_t entries[10];
};
static_assert(sizeof(masterinf_t) == 128);

/// A row of "btCapture": the companion that an enemy becomes, and how readily.
struct captureinf_t {
    std::int32_t id;
    std::int32_t result_id;
    std::int32_t attempt_limit;
    float first_rate;
    float last_rate;
    float full_hp_factor;
    float pinch_factor;
    float auto_rate;
};
static_assert(sizeof(captureinf_t) == 32);

/// A row of "btDeviltry": a skill that is paid for with DP.
struct deviltryinf_t {
    std::int32_t id;
    std::int32_t order;  ///< Its place in the menu.
    std::uint16_t count; ///< How many species of companion must be present.
    std::uint16_t spare_half;
    float gain_rate; ///< Scales DP gains while the gauge is below this skill's cost.
    std::int32_t spare[3];
};
static_assert(sizeof(deviltryinf_t) == 28);

} // namespace pellmar::info
