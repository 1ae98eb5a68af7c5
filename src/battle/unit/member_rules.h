#pragma once

#include "battle/unit/unit.h"

/// The rules that the player and the bogey, both members of the party, have in common. Each passes
/// the place where it keeps a result, which is 0 until that is known.
namespace pellmar::battle::unit::member {

/// What a member's equipment adds, worked out once for each revision of the game data.
class bonus_cache_t {
public:
    const info::stats_t& get(std::int32_t wearer, const info::stats_t& base);

private:
    std::int32_t revision_ = 0;
    std::int32_t wearer_ = 0;
    info::stats_t base_{};
    info::stats_t bonus_{};
};

/// `bonus` with the maximum of hit points that was gained in the dungeon.
info::stats_t with_vital_bonus(info::stats_t bonus);

std::int32_t weapon_race_id(const unit_t& member);

sight_t sight(const unit_t& member, std::int32_t& known_range);
std::int32_t default_sight(const unit_t& member);

/// The range that its equipment gives its attack; `range_id::basic_attack` for none.
std::int32_t weapon_range(const unit_t& member, std::int32_t& known_range);
basic_attack_t weapon_attack(const unit_t& member, std::int32_t weapon_range);

} // namespace pellmar::battle::unit::member
