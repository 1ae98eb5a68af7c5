#pragma once

#include <cstdint>

namespace pellmar::info {

/// Scripts see these numbers.
enum class level_change : std::int32_t { fell = -1, none = 0, rose = 1, new_best = 2 };

/// What setting a level did; all zero when nothing changed.
struct level_result_t {
    level_change kind = level_change::none;
    std::int32_t old_best = 0;
    std::int32_t new_best = 0;

    bool changed() const { return kind != level_change::none; }
};

} // namespace pellmar::info

namespace pellmar::data {

/// The cap for levels that have none.
inline constexpr std::int32_t uncapped_level = 0x7FFF;

/// The level that so much experience reaches: at least 1, at most `cap`.
std::int32_t level_from_experience(std::int32_t experience, std::int32_t cap);

std::int32_t player_max_level();
std::int32_t valet_max_level();

struct level_state_t {
    std::int32_t level = 1;
    std::int32_t best_level = 1;
    std::int32_t exp = 0;

    /// A level below 1 gives level 1 without experience. When the level changes the experience
    /// is fitted to it; with `reset` it is always put at the level's start.
    info::level_result_t set_level(std::int32_t wanted, std::int32_t cap, bool reset = false);
    /// Stores the experience, at least 0, and takes the level that it reaches.
    info::level_result_t set_exp(std::int32_t experience, std::int32_t cap);
    /// Brings the experience (with `reset`, none) into the level's band and the best level up to
    /// the level. Returns the experience before it was clamped.
    std::int32_t fit_exp(bool reset = false);
    /// Takes another state whole.
    info::level_result_t assign(const level_state_t& other);

    bool operator==(const level_state_t&) const = default;
};

} // namespace pellmar::data
