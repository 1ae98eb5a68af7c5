#include "effect/special/popup.h"

#include <cmath>

namespace efEffect {
namespace {

constexpr float far_distance = 40; ///< Beyond it, pop-ups grow with the camera's distance.

constexpr Texture digit_sheet = u"bt_number";
constexpr int sheet_width = 320;
constexpr int sheet_height = 192;
constexpr int cell_width = 32;
constexpr int row_pitch = 40;
constexpr double word_life = 1.2;
constexpr double digit_life = 0.7;
bool is_number(int kind)
{
    return kind >= 0 && kind <= popup_kind::last_digit_row;
}

float digit_half_width(float scale)
{
    return scale * 0.84f * 0.93f;
}

float digit_half_height(float scale)
{
    return scale * 1.05f * 0.93f;
}

/// The height of a word at the camera's distance, as it stands when grown.
float word_height()
{
    const float distance = EffectView.distance;
    // Kept as it has always been: just beyond the far distance a word is smaller than at it.
    return distance <= far_distance ? 3.5f : 2.625f * distance / far_distance;
}

/// The cell of a digit, less a texel on each side.
Vec4 digit_cell(int digit, int row)
{
    const float u0 = static_cast<float>(cell_width * digit + 1) / sheet_width;
    const float u1 = static_cast<float>(cell_width * digit + cell_width - 1) / sheet_width;
    const int bottom = row < popup_kind::last_digit_row ? row_pitch - 1 : 32;
    const float v0 = static_cast<float>(row_pitch * row + 1) / sheet_height;
    const float v1 = static_cast<float>(row_pitch * row + bottom) / sheet_height;
    return {u0, v0, u1, v1};
}

} // namespace

float popup_bounce_curve(double seconds)
{
    if (seconds < 0.3) {
        const double k = seconds / 0.3;
        const double hump = std::abs(std::sin(pi * k));
        return static_cast<float>(k < 0.5 ? hump : 0.5 + 0.5 * hump);
    }
    if (seconds < 0.5)
        return static_cast<float>(0.5 + 0.25 * std::abs(std::sin(pi * (seconds - 0.3) / 0.2)));
    return 0.5f;
}

float popup_grow_curve(double x)
{
    return x < 0.3 ? static_cast<float>(x / 0.3) : 1.0f;
}

float popup_pop_in_curve(double x)
{
    if (x >= 0.2)
        return 1;
    const double y = x / 0.2;
    return static_cast<float>(y * y);
}

Vec3 popup_row_direction(const Vec3& view)
{
    const float level = std::sqrt(view.x * view.x + view.z * view.z);
    // Looking straight down there is no level view to be square to; then the row runs along x.
    if (!(level > 0))
        return {1, 0, 0};
    return {view.z / level, 0, -view.x / level};
}

CPopup::CPopup(const Vec3& position, int kind) : Timeline({}), position_(position), kind_(kind) {}

CPopup::CPopup(const Vec3& position, std::int32_t value, int kind, bool large)
    : Timeline({}), position_(position), kind_(kind), large_(large)
{
    digits_.fill(-1);
    // The magnitude as unsigned, so that the least of all values has one too.
    std::uint32_t number =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        digits_[digitCount_++] = static_cast<int>(number % 10);
        number /= 10;
    } while (number != 0 && digitCount_ < static_cast<int>(digits_.size()));
}

bool CPopup::Update(double)
{
    float scale = large_ ? 1.5f : 1.0f;
    if (EffectView.distance > far_distance)
        scale *= EffectView.distance / far_distance;
    if (is_number(kind_))
        Digits(scale);
    else if (kind_ == popup_kind::miss || kind_ == popup_kind::level_up)
        Label(scale);
    // Everything it shows is spawned; the particles live on alone.
    return false;
}

void CPopup::Digits(float scale)
{
    const Vec3 row = popup_row_direction(EffectView.viewDirection);
    const float halfWidth = digit_half_width(scale);
    const float halfHeight = digit_half_height(scale);
    for (; nextDigit_ < digitCount_; ++nextDigit_) {
        const float offset = (digitCount_ - 1) * 0.56f * scale - nextDigit_ * 1.12f * scale;
        const Vec3 at = position_ + row * offset;
        const Vec4 cell = digit_cell(digits_[nextDigit_], kind_);
        const Particle digit = billboard(digit_sheet, layer::screen)
                                   .life(0.7)
                                   .color(0xFFFFFFFF)
                                   .uv(cell.x, cell.y, cell.z, cell.w)
                                   .onTop();
        if (large_) {
            digit.at(at + up(scale * 1.5f * 0.5f))
                .size(3 * halfWidth, 3 * halfHeight)
                .stretchTo(halfWidth, halfHeight, popup_pop_in_curve)
                .fade(0.2f, 0.75f);
        } else {
            digit.at(at)
                .size(halfWidth, halfHeight)
                .velocity(up(1.5f * scale), ease_sqrt)
                .fade(0, 0.75f);
        }
    }
}

void CPopup::Label(float scale) const
{
    const Texture texture = kind_ == popup_kind::miss ? Texture(u"bt_miss") : Texture(u"B_lvup");
    const float jump = 3 * scale;
    const float height = word_height();
    const Vec3& at = position_;
    billboard(texture, layer::screen)
        .at(at)
        .life(word_life)
        .size(height / 2, height / 4)
        .color(0xFFFFFFFF)
        .velocity(up(jump), popup_bounce_curve)
        .stretchTo(height, height / 2, popup_grow_curve)
        .fade(0, 0.8f)
        .onTop();
    const int echoes = kind_ == popup_kind::miss ? 1 : 2;
    for (int j = 0; j < echoes; ++j) {
        billboard(texture, layer::screen)
            .at(at + up(jump / 2))
            .life(0.5)
            .size(height, height / 2)
            .color(0x28FFFFFF)
            .stretchTo(2 * height, height, ease_sqrt)
            .fade(0, 0.5f)
            .onTop()
            .delayed(0.36 + 0.1 * j);
    }
}

} // namespace efEffect
