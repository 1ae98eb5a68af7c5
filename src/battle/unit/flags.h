#pragma once

#include <cstdint>

namespace pellmar::battle {

/// Bits of `unit_flags_t`. They are saved.
namespace unit_flag {
enum : std::uint32_t {
    player = 0x0001,
    companion = 0x0002,
    player_mutant = 0x0004,
    companion_mutant = 0x0008,
    bogey = 0x0010,
    enemy = 0x0100, ///< An ordinary one: a boss does not have it.
    boss = 0x0200,
    mutant = 0x0400,
    great_mutant = 0x0800,

    party_side = 0x00FF,
    hostile_side = 0xFF00,
    party_mutant = player_mutant | companion_mutant,
    any_mutant = party_mutant | mutant,
};
}

/// The columns of tables that give one value for each class of unit.
namespace unit_class {
enum : int { party, enemy, boss };
}

/// The side that a unit is on, its part there, and how it is transformed.
struct unit_flags_t {
    std::uint32_t bits = 0;

    /// Whether any of `mask` is set.
    constexpr bool has(std::uint32_t mask) const { return (bits & mask) != 0; }
    constexpr void set(std::uint32_t mask, bool on) { bits = on ? bits | mask : bits & ~mask; }

    constexpr bool is_player() const { return has(unit_flag::player); }
    constexpr bool is_companion() const { return has(unit_flag::companion); }
    constexpr bool is_bogey() const { return has(unit_flag::bogey); }
    constexpr bool is_boss() const { return has(unit_flag::boss); }
    constexpr bool is_mutant() const { return has(unit_flag::any_mutant); }
    constexpr bool in_party() const { return has(unit_flag::party_side); }
    constexpr bool is_hostile() const { return has(unit_flag::hostile_side); }

    /// A `unit_class`.
    constexpr int unit_class() const
    {
        return is_boss() ? unit_class::boss : is_hostile() ? unit_class::enemy : unit_class::party;
    }

    bool operator==(const unit_flags_t&) const = default;
};

constexpr bool same_side(unit_flags_t a, unit_flags_t b)
{
    return (a.in_party() && b.in_party()) || (a.is_hostile() && b.is_hostile());
}

constexpr bool opposite_sides(unit_flags_t a, unit_flags_t b)
{
    return (a.in_party() && b.is_hostile()) || (a.is_hostile() && b.in_party());
}

} // namespace pellmar::battle
