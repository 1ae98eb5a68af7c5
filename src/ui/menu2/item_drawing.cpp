// The default look of a menu item: its text aligned in its cell, with an outline, and the help
// balloon of its cell.

#include "corex/language/catalog.h"
#include "corex/language/language.h"
#include "corex/numbers.h"
#include "device/font/font.h"
#include "ui/menu2/drawing_state.h"
#include "ui/menu2/menu_item.h"
#include "ui/menu2/widgets.h"
#include "ui/outline_ring.h"

#include <algorithm>

namespace menu2 {
namespace {

/// The catalog texts that say which closing characters measure narrow, and as what.
constexpr int kLineEndsToFind = 227;
constexpr int kLineEndReplacements = 228;

/// A balloon points at most this far below the top of its cell.
constexpr float kBalloonAnchorDepth = 16.0f;
/// Outlines are drawn for this line height at a radius of one pixel.
constexpr float kOutlineLineHeight = 24.0f;

bool is_line_terminator(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

/// What a regular expression takes for white space.
bool is_blank(char16_t c)
{
    switch (c) {
    case u'\t': case u'\n': case 0x0B: case u'\f': case u'\r': case u' ': case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF: return true;
    default: return c >= 0x2000 && c <= 0x200A;
    }
}

/// The last `find` of the first line that only blanks follow, as a whole line would have it.
std::optional<std::size_t> line_end_at(std::u16string_view text, char16_t find)
{
    std::size_t blanks_from = text.size();
    while (blanks_from > 0 && is_blank(text[blanks_from - 1]))
        --blanks_from;
    // The character may itself be a blank, and then the last one of them counts.
    for (std::size_t at = text.size(); at-- > 0 && at + 1 >= blanks_from;) {
        if (text[at] != find)
            continue;
        if (std::ranges::any_of(text.substr(0, at), is_line_terminator))
            return {};
        return at;
    }
    return {};
}

/// The text that the item is measured by, when it differs from what is drawn.
std::optional<std::u16string> measured_text(const CMenu2Item* item, std::u16string_view text)
{
    if (!item || !item->Has(item_flag::narrow_line_end) || !pellmar::current_language().halfwidth)
        return {};
    const std::u16string_view find = catalog_text(catalog_t::app, kLineEndsToFind);
    const std::u16string_view replace = catalog_text(catalog_t::app, kLineEndReplacements);
    std::u16string substituted = SubstituteLineEnd(text, find, replace);
    if (substituted == text)
        return {};
    return substituted;
}

/// Works out where the text stands in its cell, and at what scale.
void lay_out(const CMenu2Item::SDrawParam& param, D3DFont& font, std::u16string_view text,
             std::uint32_t flags, std::uint32_t alignment, CMenu2Item::LayoutCache& cache)
{
    const std::optional<std::u16string> substitute = measured_text(param.item, text);
    const SIZE measured = font.Measure(substitute ? *substitute : text,
                                       (flags & ~FontDesc::creation_flags) | D3DFont::kMeasureIcons);
    const D3DXVECTOR2 size(static_cast<float>(measured.cx), static_cast<float>(measured.cy));
    const D3DXVECTOR2 scale = cache.key.scale;
    D3DXVECTOR2 extent(size.x * scale.x, size.y * scale.y);
    cache.draw_scale = scale;

    if ((alignment & item_flag::shrink_x) && param.width - 2 < extent.x) {
        cache.draw_scale.x = (param.width - 2) / std::max(size.x, 1.0f);
        extent.x = param.width - 2;
    }
    if ((alignment & item_flag::shrink_y) && param.height < extent.y) {
        cache.draw_scale.y = param.height / std::max(size.y, 1.0f);
        extent.y = param.height;
    }

    const float room_x = param.width - extent.x;
    const float room_y = param.height - extent.y;
    cache.offset.x = (alignment & item_flag::centre)  ? room_x * 0.5f
                     : (alignment & item_flag::right) ? room_x
                                                      : 0.0f;
    cache.offset.y = (alignment & item_flag::top)      ? 0.0f
                     : (alignment & item_flag::bottom) ? room_y
                                                       : room_y * 0.5f;
}

void draw_at(D3DFont& font, float x, float y, std::u16string_view text, D3DCOLOR colour,
             D3DCOLOR outline, std::uint32_t flags)
{
    const int left = real_to_int(round_add_half(x));
    const int top = real_to_int(round_add_half(y));
    const std::uint32_t plain_flags = flags & ~FontDesc::creation_flags;
    if (outline != 0) {
        const float radius = std::max(font.lineHeight() / kOutlineLineHeight, 0.0f);
        ui::outline_ring_t::thin_large().draw(
            font, left, top, text,
            {outline, static_cast<int>(alpha_of(colour)), radius,
             plain_flags | D3DFont::kIgnoreColorTags | D3DFont::kGreyIcons});
    }
    const ScopedValue text_colour(font.color, colour);
    const ScopedValue carried(font.carriedColor, 0);
    const ScopedValue text_flags(font.drawFlags, plain_flags);
    font.Draw(left, top, text);
}

} // namespace

std::u16string SubstituteLineEnd(std::u16string_view text, std::u16string_view find,
                                 std::u16string_view replace)
{
    std::u16string result(text);
    const std::size_t rules = std::min(find.size(), replace.size());
    for (std::size_t i = 0; i < rules; ++i)
        if (const auto at = line_end_at(result, find[i]))
            result[*at] = replace[i];
    return result;
}

void DrawItemText(const CMenu2Item::SDrawParam& param, D3DFont& font, D3DCOLOR colour,
                  D3DCOLOR outline, D3DXVECTOR2 offset, std::u16string_view text,
                  std::uint32_t alignment, CMenu2Item::LayoutCache* cache)
{
    if (text.empty() || alpha_of(colour) == 0)
        return;
    const bool plain = param.item && param.item->Has(item_flag::no_markup);
    const std::uint32_t flags = font.drawFlags | (plain ? D3DFont::kNoMarkup : 0);

    // The font keeps its drawing flags, less the bits that only describe how it was made.
    const auto clear_creation_bits = [&] { font.drawFlags &= ~FontDesc::creation_flags; };
    if (!cache || alignment == item_flag::top) {
        draw_at(font, param.left + offset.x, param.top + offset.y, text, colour, outline, flags);
        clear_creation_bits();
        return;
    }

    const CMenu2Item::LayoutCache::Key key{param.item ? param.item->revision : 0,
                                           &font,
                                           font.height(),
                                           {param.width, param.height},
                                           {font.scaleX, font.scaleY}};
    if (cache->key != key) {
        cache->key = key;
        lay_out(param, font, text, flags, alignment, *cache);
    }
    const ScopedValue scale_x(font.scaleX, cache->draw_scale.x);
    const ScopedValue scale_y(font.scaleY, cache->draw_scale.y);
    draw_at(font, param.left + cache->offset.x + offset.x, param.top + cache->offset.y + offset.y,
            text, colour, outline, flags);
    clear_creation_bits();
}

void CMenu2Item::CDefaultDraw::operator()(const CMenu2& /*menu*/, const SDrawParam& param) const
{
    if (!param.item || !param.font)
        return;
    CMenu2Item& item = *param.item;
    const D3DCOLOR colour = item.colours[std::clamp<int>(param.state, 0, 2)];
    DrawItemText(param, *param.font, colour, item.outline, {}, item.text,
                 item.flags & item_flag::alignment, item.GetLayoutCache());
}

std::uint32_t CMenu2Item::CDefaultBalloon::operator()(const CMenu2& /*menu*/,
                                                      const SBalloonParam& param) const
{
    if (!param.item || param.item->balloon_text.empty())
        return 0;
    const D3DXVECTOR2 anchor(param.left + param.width * 0.5f,
                             param.top + std::min(param.height * 0.5f, kBalloonAnchorDepth));
    return CWidgets::Instance().RequestBalloon(param.item->balloon_text, anchor,
                                               {.font_role = font_role_t::menu, .plain = true});
}

} // namespace menu2
