#include "camp/colour_tags.h"

#include "corex/format.h"

namespace pellmar::camp {

wstring_t colour_prefix(std::uint32_t argb)
{
    return FormatString(u"[%02x%02x%02x]", (argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

} // namespace pellmar::camp
