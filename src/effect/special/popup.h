#pragma once

#include "effect/kit/kit.h"

#include <array>
#include <cstdint>

// The numbers and words that pop up over a battle actor: damage, healing, a miss, a level gained.

namespace efEffect {

/// What a pop-up shows.
namespace popup_kind {
inline constexpr int last_digit_row = 4; ///< Kinds 0 to 4 are rows of the digit sheet.
inline constexpr int miss = 10;
inline constexpr int level_up = 11;
} // namespace popup_kind

/// Spawns its digits or its word in its first update and ends; they rise and fade alone.
class CPopup : public Timeline {
public:
    /// A word: `popup_kind::miss` or `popup_kind::level_up`.
    CPopup(const Vec3& position, int kind);
    /// A number in one of the rows of the digit sheet. The sign is not shown.
    CPopup(const Vec3& position, std::int32_t value, int kind, bool large);

    bool Update(double dt) override;

    int digitCount() const { return digitCount_; }
    /// Least significant first.
    int digit(int index) const { return digits_[index]; }

private:
    void Digits(float scale);
    void Label(float scale) const;

    Vec3 position_;
    int kind_;
    std::array<int, 10> digits_{};
    int digitCount_ = 0;
    int nextDigit_ = 0;
    bool large_ = false;
};

/// Up at once, back down half way, a smaller bounce, then at rest on half its height. Given
/// seconds.
float popup_bounce_curve(double seconds);
/// Full size at 0.3 of the life.
float popup_grow_curve(double x);
/// Drops into its size in the first fifth of the life.
float popup_pop_in_curve(double x);

/// The level direction in which a row of digits reads from left to right on the screen.
Vec3 popup_row_direction(const Vec3& view);

} // namespace efEffect
