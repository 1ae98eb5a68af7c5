#include "ui/widget/font_text.h"

#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "ui/menu2/drawing_state.h"
#include "ui/menu2/font_cache.h"
#include "ui/outline_ring.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace pellmar::widget {
namespace {

using menu2::ScopedValue;
using ui::outline_ring_t;

constexpr int largest_small_font = 24;
/// From this display scale on, fonts get the larger glyph cache.
constexpr double large_display_scale = 1.35;

font_role_t role_of(int kind)
{
    using enum font_role_t;
    constexpr font_role_t roles[] = {text, heading, default_proportional,    message,
                                     menu, accent,  default_proportional_too};
    return kind >= 1 && kind <= std::ssize(roles) ? roles[kind - 1] : caption;
}

/// Texts of one size and face share a font, for as long as any of them holds it.
std::shared_ptr<D3DFont> shared_font(int height, int kind, bool alternate)
{
    static std::map<std::tuple<int, int, bool>, std::weak_ptr<D3DFont>> fonts;
    std::weak_ptr<D3DFont>& slot = fonts[{height, kind, alternate}];
    std::shared_ptr<D3DFont> font = slot.lock();
    if (!font) {
        slot = font = menu2::GetFont(
            {.height = height,
             .role = role_of(kind),
             .variant_a = alternate,
             .texture_size = AppSettings.display_scale < large_display_scale ? 512u : 1024u});
    }
    return font;
}

float height_scale_of(const D3DXMATRIX& transform)
{
    D3DXVECTOR3 scale;
    D3DXVECTOR3 translation;
    D3DXQUATERNION rotation;
    if (!D3DXMatrixDecompose(scale, rotation, translation, transform))
        return 1.0f;
    const D3DXQUATERNION back = D3DXQuaternionConjugate(D3DXQuaternionNormalize(rotation));
    return D3DXVec3TransformCoord(scale, D3DXMatrixRotationQuaternion(back)).y;
}

float share_before_position(int alignment, float at_centre, float at_one)
{
    switch (alignment) {
    case align::left: return 0.0f;
    case align::centre: return at_centre;
    case align::right: return at_one;
    default: return 1.0f;
    }
}

const outline_ring_t* ring_for(int effect, int font_height)
{
    const bool small = font_height <= largest_small_font;
    switch (effect) {
    case text_effect::shadow: return &outline_ring_t::shadow();
    case text_effect::thin_outline:
        return small ? &outline_ring_t::thin_small() : &outline_ring_t::thin_large();
    case text_effect::thick_outline:
        return small ? &outline_ring_t::thick_small() : &outline_ring_t::thick_large();
    default: return nullptr;
    }
}

/// Rings grow with the font from 24 pixels up, in twentieths; below that they widen again, to
/// twice their size at 20.
float ring_radius(int font_height)
{
    const float for_small = std::clamp(2 - (font_height - 20) * 0.25f, 1.0f, 2.0f);
    return std::max(for_small, round_half_even_f(font_height * 20 / 24.0f) / 20);
}

} // namespace

void draw_effect_text(D3DFont& font, int x, int y, D3DCOLOR color, int effect,
                      D3DCOLOR effect_color, std::uint32_t flags, std::u16string_view text)
{
    if (text.empty() || alpha_of(color) == 0)
        return;
    const outline_ring_t* ring = ring_for(effect, font.height());
    if (ring && alpha_of(effect_color) != 0) {
        ring->draw(font, x, y, text,
                   {.color = effect_color,
                    .text_alpha = alpha_of(color),
                    .radius = ring_radius(font.height()),
                    .flags = flags | D3DFont::kIgnoreColorTags | D3DFont::kHideIcons});
    }
    const ScopedValue own_color(font.color, color);
    const ScopedValue own_flags(font.drawFlags, flags & ~FontDesc::creation_flags);
    font.Draw(x, y, text);
}

font_text_t::font_text_t(std::uint32_t size, D3DXVECTOR2 position, D3DCOLOR color, double alpha)
    : size(size)
{
    position_ = position;
    color_ = color;
    alpha_ = alpha;
}

font_text_t& font_text_t::set_text(const wstring_t& text)
{
    change(text_, text, content_revision);
    return *this;
}

font_text_t& font_text_t::set_icons(const std::shared_ptr<D3DFont_UserIcon>& icons)
{
    change(icons_, icons, placement_revision);
    return set_flags(flags_ | D3DFont::kGreyIcons);
}

font_text_t& font_text_t::set_flags(std::uint32_t flags)
{
    change(flags_, flags, content_revision);
    return *this;
}

void font_text_t::prepare(const draw::context_t& context)
{
    choose_font(context);
    const bool moved = seen_placement_.catch_up(placement_revision);
    if (seen_content_.catch_up(content_revision) || moved)
        lay_out();
}

float font_text_width(std::u16string_view text, std::uint32_t size, int kind)
{
    const std::shared_ptr<D3DFont> font = shared_font(static_cast<int>(size), kind, false);
    if (!font)
        return 0.0f;
    return static_cast<float>(
        font->Measure(text, font_text_t::default_flags & ~FontDesc::creation_flags).cx);
}

void font_text_t::choose_font(const draw::context_t& context)
{
    if (*context.transform != transform_) {
        transform_ = *context.transform;
        height_scale_ = height_scale_of(transform_);
    }
    const int height = std::max(real_to_int(std::abs(round_half_even_f(size * height_scale_))), 1);
    if (font_ && height == font_height_)
        return;
    font_height_ = height;
    font_ = shared_font(height, kind, alternate);
    seen_placement_.forget();
}

void font_text_t::lay_out()
{
    offset_ = {};
    if (!font_)
        return;
    const ScopedValue lent(font_->userIcon, icons_);
    const SIZE extent = font_->Measure(text_, flags_ & ~FontDesc::creation_flags);
    offset_ = round_point({-extent.cx * share_before_position(align().horizontal, 0.5f, 1.0f),
                           -extent.cy * share_before_position(align().vertical, 0.45f, 0.8f)});
}

void font_text_t::draw(const draw::context_t& context)
{
    if (seen_placement_.behind(placement_revision) || seen_content_.behind(content_revision))
        prepare(context);
    const D3DCOLOR shown = apply_alpha(context, color(), alpha());
    if (alpha_of(shown) == 0 || !font_)
        return;

    const graphic::texture_stage_guard texture;
    const graphic::fvf_guard fvf;
    const ScopedValue lent(font_->userIcon, icons_);
    const D3DXVECTOR2 corner = round_point(transform_point(context, position()) + offset_);
    draw_effect_text(*font_, real_to_int(corner.x), real_to_int(corner.y), shown, effect,
                     effect_color, flags_, text_);
}

} // namespace pellmar::widget
