#include "scene/sprite_object.h"

#include <cmath>

namespace {

constexpr float degrees_per_radian = 57.295776f;

float radians(int degrees)
{
    return static_cast<float>(degrees) * (D3DX_PI / 180);
}

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

int sector(float degrees)
{
    return static_cast<int>(std::trunc((degrees + 22.5f) / 45)) % 8;
}

} // namespace

namespace ostrand {

float ChooseViewAngle(float relative, float previous)
{
    const int d = static_cast<int>(std::trunc(relative * degrees_per_radian));
    const int p = static_cast<int>(std::trunc(previous * degrees_per_radian));
    if (d < 21 || d > 339)
        return radians(p <= 179 ? 1 : 359);
    // The quarters snap to one side; the diagonals stay on the side shown before.
    if (within(d, 70, 110))
        return radians(91);
    if (within(d, 160, 200))
        return radians(p < 180 ? 179 : 181);
    if (within(d, 250, 290))
        return radians(269);
    if (within(d, 25, 65))
        return radians(within(p, 45, 224) ? 46 : 44);
    if (within(d, 115, 155))
        return radians(within(p, 135, 314) ? 136 : 134);
    if (within(d, 205, 245))
        return radians(within(p, 45, 224) ? 224 : 226);
    if (within(d, 295, 335))
        return radians(within(p, 135, 314) ? 314 : 316);
    return relative;
}

sprite_view_t SpriteView(int direction_count, float a)
{
    const bool left_half = a < 180;
    const int quarter = static_cast<int>(std::trunc(a / 90));
    const int s = sector(a);
    switch (direction_count) {
    case 1: return {1, false};
    case 2: return {1, left_half};
    case 4: return {quarter == 1 || quarter == 2 ? 1 : 3, left_half};
    case 8: {
        constexpr int views[8] = {4, 3, 2, 1, 0, 1, 2, 3};
        return {views[s], s >= 1 && s <= 3 && left_half};
    }
    case -1: return {0, false};
    case -2: return {static_cast<int>(std::trunc(a / 180)) == 1 ? 7 : 1, false};
    case -4: {
        constexpr int views[4] = {5, 7, 1, 3};
        return {views[quarter & 3], false};
    }
    case -8: {
        constexpr int views[8] = {4, 5, 6, 7, 0, 1, 2, 3};
        return {views[s], false};
    }
    default: return {0, false};
    }
}

} // namespace ostrand
