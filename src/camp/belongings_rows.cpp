#include "camp/belongings_rows.h"

#include "corex/numbers.h"

namespace pellmar::camp {

namespace {
constexpr float screen_width = 1280.0f;
constexpr float left_of_centre = 50.0f;
constexpr std::int32_t list_top = 133;
} // namespace

position_t centred_list_position(int width)
{
    const float x = (screen_width - static_cast<float>(width)) * 0.5f - left_of_centre;
    return {static_cast<std::int32_t>(round_half_away(x)), list_top};
}

} // namespace pellmar::camp
