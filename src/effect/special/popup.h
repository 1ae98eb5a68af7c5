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

/// Spawns its digits or its word in its first update; they rise and fade alone. A word and a rising
/// number live on as long as they show, so that the next one can stand clear of them; the rest end
/// at once.
class CPopup : public Timeline {
public:
    /// A word: `popup_kind::miss` or `popup_kind::level_up`.
    CPopup(const Vec3& position, int kind);
    /// A number in one of the rows of the digit sheet. The sign is not shown.
    CPopup(const Vec3& position, std::int32_t value, int kind, bool large);
    ~CPopup() override;

    bool Update(double dt) override;

    /// How far a word or a rising number stands above its unit, along the screen's up: 0, unless
    /// it would cover another on show, on the same unit or a neighbour.
    float lift() const { return lift_; }

    /// The point over its unit that it was asked to show at, before it stands clear of others.
    const Vec3& point() const { return position_; }

    int digitCount() const { return digitCount_; }
    /// Least significant first.
    int digit(int index) const { return digits_[index]; }

private:
    void Digits(float scale);
    void Label(float scale) const;
    /// Stands clear of the others on show, `reach` being half the gap that it keeps to them.
    void Place(float reach);
    /// Rises (`way` 1) or sinks (-1) from its unit's point until clear of the others on show.
    float ClearLift(const Vec3& upward, int way) const;
    /// How far it has risen from where it stands, `seconds` after it appeared.
    float Risen(double seconds) const;
    float Highest() const;
    double Life() const;
    bool EndsOutOfSight(float lift, const Vec3& upward) const;

    Vec3 position_;
    int kind_;
    std::array<int, 10> digits_{};
    int digitCount_ = 0;
    int nextDigit_ = 0;
    bool large_ = false;
    bool shown_ = false;
    float lift_ = 0;
    float across_ = 0; ///< Half its width across the screen.
    float rise_ = 0;   ///< How far it rises in its first second.
    float tall_ = 0;   ///< Half its height.
    float reach_ = 0;  ///< Half the gap up the screen that it keeps to another.
    Vec3 placed_;      ///< Where it stands, above its unit.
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
