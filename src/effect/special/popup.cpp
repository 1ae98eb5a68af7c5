#include "effect/special/popup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
/// Word heights from one stacked level-up word to the next: the letters fill about three fifths of
/// the word's picture, and the stack stays low enough to be seen whole.
constexpr float word_gap = 0.65f;
/// Digit heights from one stacked number to the next: the figures fill most of their cell.
constexpr float number_gap = 0.85f;

/// The level-up words and the rising numbers on show, oldest first.
std::vector<const CPopup*>& shown()
{
    static std::vector<const CPopup*> popups;
    return popups;
}

bool is_number(int kind)
{
    return kind >= 0 && kind <= popup_kind::last_digit_row;
}

/// A miss stands among the numbers, as the other outcome of a blow; level-up words keep to their
/// own.
bool stacks_with_numbers(int kind)
{
    return is_number(kind) || kind == popup_kind::miss;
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

/// The direction that is up on the screen.
Vec3 screen_up()
{
    const Vec3 upward =
        D3DXVec3Normalize(D3DXVec3Cross(EffectView.viewDirection, EffectView.right));
    return D3DXVec3LengthSq(upward) > 0 ? upward : up(1);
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

CPopup::CPopup(const Vec3& position, int kind)
    : Timeline({}), position_(position), kind_(kind), placed_(position)
{
}

CPopup::~CPopup()
{
    auto& popups = shown();
    popups.erase(std::remove(popups.begin(), popups.end(), this), popups.end());
}

CPopup::CPopup(const Vec3& position, std::int32_t value, int kind, bool large)
    : Timeline({}), position_(position), kind_(kind), large_(large), placed_(position)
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
    if (shown_)
        return time < (is_number(kind_) ? digit_life : word_life);
    float scale = large_ ? 1.5f : 1.0f;
    if (EffectView.distance > far_distance)
        scale *= EffectView.distance / far_distance;
    if (is_number(kind_)) {
        // A large number pops in on the spot and is gone at once; a rising one keeps clear.
        if (!large_) {
            across_ = (digitCount_ - 1) * 0.56f * scale + digit_half_width(scale);
            tall_ = digit_half_height(scale);
            rise_ = 1.5f * scale;
            Place(number_gap * digit_half_height(scale));
        }
        Digits(scale);
        return shown_;
    }
    if (kind_ == popup_kind::miss) {
        // Its letters fill about half the picture's width and three fifths of its height; it
        // bounces up and settles half way.
        const float height = word_height();
        across_ = height / 2;
        tall_ = word_gap * height / 2;
        rise_ = 3 * scale;
        Place(word_gap * height / 2);
        Label(scale);
        return true;
    }
    if (kind_ == popup_kind::level_up) {
        const float height = word_height();
        across_ = height;
        Place(word_gap * height / 2);
        Label(scale);
        return true;
    }
    return false;
}

float CPopup::Risen(double seconds) const
{
    if (kind_ == popup_kind::miss)
        return rise_ * popup_bounce_curve(std::clamp(seconds, 0.0, word_life));
    return rise_ * static_cast<float>(std::sqrt(std::clamp(seconds, 0.0, digit_life)));
}

float CPopup::Highest() const
{
    // The bounce peaks at its full jump; a number is highest at its end.
    return kind_ == popup_kind::miss ? rise_ : Risen(digit_life);
}

double CPopup::Life() const
{
    return is_number(kind_) ? digit_life : word_life;
}

void CPopup::Place(float reach)
{
    reach_ = reach;
    const Vec3 upward = screen_up();
    lift_ = ClearLift(upward, 1);
    // Over a tall creature near the top of the view a number stacked higher would rise out of
    // sight; then it stands below the others instead.
    if (lift_ > 0 && rise_ > 0 && EndsOutOfSight(lift_, upward))
        lift_ = ClearLift(upward, -1);
    placed_ = position_ + upward * lift_;
    shown_ = true;
    shown().push_back(this);
}

bool CPopup::EndsOutOfSight(float lift, const Vec3& upward) const
{
    const Vec3 top = position_ + upward * (lift + tall_) + up(Highest());
    const std::optional<ScreenPoint> point = EffectView.Project(top);
    return point && point->y < 0;
}

float CPopup::ClearLift(const Vec3& upward, int way) const
{
    // Two pop-ups that stack together overlap when they stand closer than their half widths
    // across the screen and the sum of their reaches up it at any time while both show. A number
    // rises and slows down, so a younger one gains on an older one above it: it has to start
    // clear of where the older one ends; a MISS bounces, so it is followed through its bounce.
    // This one rises over each in its way; it only ever rises, so it is clear after as many
    // passes as there are pop-ups. A pop-up that it has just risen over stands the gap below it,
    // less what rounding leaves, which the slack keeps from counting as in the way again. Going
    // the other `way`, it sinks until each one in its way stays the gap above it to the end.
    constexpr int steps = 48;
    const std::vector<const CPopup*>& popups = shown();
    float lift = 0;
    bool raised = true;
    for (std::size_t pass = 0; raised && pass <= popups.size(); ++pass) {
        raised = false;
        for (const CPopup* other : popups) {
            if (stacks_with_numbers(other->kind_) != stacks_with_numbers(kind_))
                continue;
            const float gap = reach_ + other->reach_;
            const float slack = gap / 64;
            const Vec3 now = other->placed_ + up(other->Risen(other->time));
            const Vec3 apart = now - (position_ + upward * lift);
            if (std::abs(D3DXVec3Dot(apart, EffectView.right)) >= across_ + other->across_)
                continue;
            // How far the other stands above this one over the time that both show.
            const float above = D3DXVec3Dot(apart, upward);
            const double both = std::min(std::max(other->Life() - other->time, 0.0), Life());
            float highest = above;
            float lowest = above;
            for (int step = 1; step <= steps; ++step) {
                const double t = both * step / steps;
                const float gain =
                    other->Risen(other->time + t) - other->Risen(other->time) - Risen(t);
                highest = std::max(highest, above + upward.y * gain);
                lowest = std::min(lowest, above + upward.y * gain);
            }
            if (highest > slack - gap && lowest < gap - slack) {
                lift += way > 0 ? highest + gap : lowest - gap;
                raised = true;
            }
        }
    }
    return lift;
}

void CPopup::Digits(float scale)
{
    const Vec3 row = popup_row_direction(EffectView.viewDirection);
    const float halfWidth = digit_half_width(scale);
    const float halfHeight = digit_half_height(scale);
    for (; nextDigit_ < digitCount_; ++nextDigit_) {
        const float offset = (digitCount_ - 1) * 0.56f * scale - nextDigit_ * 1.12f * scale;
        const Vec3 at = placed_ + row * offset;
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
    const Vec3& at = placed_;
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
