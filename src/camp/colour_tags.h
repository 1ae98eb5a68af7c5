#pragma once

#include "corex/basic_string.h"

#include <cstdint>

namespace pellmar::camp {

/// The colours of the description texts, as 0xAARRGGBB.
namespace text_colour {
enum : std::uint32_t {
    green = 0xFF3F7F3F, ///< Labels.
    gain = 0xFF3F7FFF,  ///< What a change would raise.
    loss = 0xFFFF3F3F,  ///< What a change would lower.
    grey = 0xFFA0A0A0,
    black = 0xFF000000,
};
}

/// The tag that opens text of the colour, "[3f7f3f]"; the alpha is dropped. "[]" closes it.
wstring_t colour_prefix(std::uint32_t argb);

} // namespace pellmar::camp
