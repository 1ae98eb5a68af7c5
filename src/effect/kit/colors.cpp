#include "effect/kit/colors.h"

#include "corex/random.h"

#include <array>

namespace efEffect {

D3DCOLOR random_alpha(D3DCOLOR color, int lowest, int span)
{
    const std::uint32_t extra = span > 0 ? xorshift128_next() % static_cast<std::uint32_t>(span) : 0;
    return with_alpha(color, static_cast<std::uint32_t>(lowest) + extra);
}

D3DCOLOR SparklePalette::operator()(D3DCOLOR color)
{
    static constexpr std::array<D3DCOLOR, 7> rainbow = {0xC83232, 0xC86432, 0x969632, 0x32C832,
                                                        0x5FBEFF, 0x3232C8, 0x643296};
    if (rgb_of(color) != 0)
        return color;
    const D3DCOLOR chosen = with_alpha(rainbow[cursor_], alpha_of(color));
    cursor_ = (cursor_ + 1) % static_cast<int>(rainbow.size());
    return chosen;
}

} // namespace efEffect
