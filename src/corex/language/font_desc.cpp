#include "corex/language/font_desc.h"

#include "corex/language/language.h"
#include "corex/language/ui_text.h"
#include "corex/numbers.h"
#include "platform/glyphs/typeface.h"

#include <algorithm>

namespace {

constexpr std::int32_t base_height = 25;
constexpr std::u16string_view built_in_fixed_face = u"Noto Sans Mono CJK JP";

/// In the order of the roles' numbers.
constexpr std::string_view role_names[] = {"plain",   "text",    "caption", "heading", "fixed",
                                           "default", "message", "menu",    "accent"};

font_role_t named_role(font_role_t role)
{
    if (role == font_role_t::default_proportional_too)
        return font_role_t::default_proportional;
    return static_cast<std::size_t>(role) < std::size(role_names) ? role : font_role_t::text;
}

font_entry_t entry_for(font_role_t role)
{
    const auto& fonts = pellmar::current_language().fonts;
    const auto found = fonts.find(role_names[static_cast<std::size_t>(role)]);
    if (found == fonts.end() || found->second.empty())
        return {};
    return SelectInstalledFontFace(found->second);
}

std::u16string_view face_for(const font_entry_t& entry, bool alternate, bool proportional)
{
    if (!proportional)
        return entry.fixed_face.empty() ? built_in_fixed_face : entry.fixed_face;
    if (alternate && !entry.alternate_face.empty())
        return entry.alternate_face;
    return entry.face.empty() ? pellmar::current_language().face : entry.face;
}

} // namespace

std::u16string_view LOGFONTW::face() const
{
    return {lfFaceName, std::ranges::find(lfFaceName, u'\0')};
}

void LOGFONTW::set_face(std::u16string_view face)
{
    std::u16string padded(face.substr(0, std::size(lfFaceName) - 1));
    padded.resize(std::size(lfFaceName));
    std::ranges::copy(padded, lfFaceName);
}

std::span<const std::string_view> font_role_names()
{
    return role_names;
}

FontDesc GetFontDescForRole(font_role_t role, bool alternate, bool proportional)
{
    role = named_role(role);
    font_entry_t entry = entry_for(role);
    if (role == font_role_t::default_fixed) {
        proportional = false;
        if (entry.fixed_face.empty())
            entry.fixed_face = entry.face;
    }
    const bool emboldened = alternate && (!proportional || entry.alternate_face.empty());

    FontDesc desc;
    desc.lf.lfHeight = base_height;
    desc.lf.lfWeight = emboldened ? std::max(entry.weight, FW_BOLD) : entry.weight;
    desc.lf.lfCharSet = DEFAULT_CHARSET;
    desc.lf.lfQuality = ANTIALIASED_QUALITY;
    desc.lf.set_face(face_for(entry, alternate, proportional));
    desc.flags = proportional ? FontDesc::proportional : 0;
    desc.scale = entry.scale;
    return desc;
}

const font_entry_t& SelectInstalledFontFace(std::span<const font_entry_t> entries)
{
    return *std::find_if(entries.begin(), entries.end() - 1, [](const font_entry_t& entry) {
        return platform::is_typeface_installed(entry.face);
    });
}

std::int32_t PointToFontHeight(float points)
{
    constexpr double pixels_per_point = 96.0 / 72.0;
    return real_to_int(-round_half_away(points * pixels_per_point));
}

FontDesc MakeLogFont(const ui_text_table_t& table)
{
    const float language_size = pellmar::current_language().dialog_font_size;
    FontDesc desc = GetDefaultFontDescB();
    desc.lf.lfHeight = PointToFontHeight(table.font_size > 0 ? table.font_size : language_size);
    return desc;
}
