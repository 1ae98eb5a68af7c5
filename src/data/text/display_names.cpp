#include "data/text/display_names.h"

#include "data/text/bt_text.h"

#include <string_view>

namespace pellmar::text {
namespace {

/// The colour of the names of a kind; empty for a kind that is not shown.
std::u16string_view kind_colour(std::uint32_t kind)
{
    constexpr std::uint32_t trap = 1;
    constexpr std::uint32_t first_item = 2;
    constexpr std::uint32_t last_item = 8;
    constexpr std::uint32_t skill = 16;
    constexpr std::uint32_t skill_variant = 18;
    if (kind == trap)
        return text_colour::trap;
    if (kind == skill || kind == skill_variant)
        return text_colour::skill;
    if (kind >= first_item && kind <= last_item)
        return text_colour::item;
    return {};
}

} // namespace

wstring_t id_display_name(std::int32_t id)
{
    const std::uint32_t kind = static_cast<std::uint32_t>(id) >> 24;
    if (kind == 0)
        return bt_name(id);
    const std::u16string_view colour = kind_colour(kind);
    const wstring_t name = colour.empty() ? wstring_t{} : bt_name(id);
    if (name.empty())
        return {};
    return wstring_t(coloured(colour, name.view()));
}

} // namespace pellmar::text
