#pragma once

#include <array>
#include <cstdint>

// The rows of "btSingly" that the battle asks for by number: each is the look of one moment, and
// the game's data gives every one of them a row.

namespace pellmar::Interface::singly_row {

// Moments of the action.
inline constexpr std::int32_t cast = 10;          ///< An item is used, or a wish made.
inline constexpr std::int32_t spell_cast = 11;    ///< A spell is cast.
inline constexpr std::int32_t valet_flash = 11;   ///< A companion answers a call.
inline constexpr std::int32_t flash = 25;         ///< A unit lights up: a capture, a change, a hit.
inline constexpr std::int32_t seize = 31;         ///< A defeated foe is seized.
inline constexpr std::int32_t conjured = 32;      ///< A unit is made on the floor.
inline constexpr std::int32_t curse = 34;         ///< A cursed piece is put on.
inline constexpr std::int32_t summoned = 35;      ///< A summoned unit arrives.
inline constexpr std::int32_t landing = 40;       ///< A unit comes down where it warped to.
inline constexpr std::int32_t vanish = 41;        ///< A unit leaves its cell in a puff.
inline constexpr std::int32_t drop_in = 41;       ///< A unit drops in from above.
inline constexpr std::int32_t arrival = 41;       ///< A unit joins the floor after a defeat.
inline constexpr std::int32_t alarm = 45;         ///< A unit is alerted.
inline constexpr std::int32_t mirror = 46;        ///< A blow is turned back by a mirror.
inline constexpr std::int32_t crash = 47;         ///< Something thrown or knocked lands hard.
inline constexpr std::int32_t heavy_hit = 50;     ///< A graded blow that struck hard.
inline constexpr std::int32_t marked_hit = 51;    ///< A graded blow on a marked unit.
inline constexpr std::int32_t beam = 80;          ///< The beam of a leaping attack.
inline constexpr std::int32_t level_up = 81;      ///< A unit's level rises: it glows.
inline constexpr std::int32_t level_up_alt = 82;  ///< The same, for a unit the camera follows.
inline constexpr std::int32_t level_change = 345; ///< A skill sets a unit's level.

/// A change of form plays these one over another.
inline constexpr std::array<std::int32_t, 4> transform = {40, 41, 42, 43};

// Auras size and pull themselves by these.
inline constexpr std::int32_t smoke_aura = 33;
inline constexpr std::int32_t watery_aura = 36;
inline constexpr std::int32_t smoke2_aura = 37;
inline constexpr std::int32_t twinkle_aura = 38;
inline constexpr std::int32_t red_aura = 90;
inline constexpr std::array<std::int32_t, 6> pulse_auras = {91, 92, 93, 94, 95, 96};
inline constexpr std::int32_t evasion_aura = 97;
inline constexpr std::int32_t element_aura = 98;

/// Every row asked for by number, once each, in order.
inline constexpr std::array<std::int32_t, 33> asked_for = {
    10, 11, 25, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 45,  46,
    47, 50, 51, 80, 81, 82, 90, 91, 92, 93, 94, 95, 96, 97, 98, 345,
};

} // namespace pellmar::Interface::singly_row
