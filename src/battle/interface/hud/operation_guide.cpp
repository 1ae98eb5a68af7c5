// The operation table: its layout, its fade, its drawing, and the list that scripts fill.

#include "battle/interface/hud/operation_guide.h"

#include "adv/engine.h"

#include "core/input/input_mapping.h"
#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/numbers.h"
#include "data/state/game_data.h"
#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "device/graphics/state_guards.h"
#include "ui/menu2/bokeh.h"
#include "ui/menu2/font_cache.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {

namespace {

constexpr D3DCOLOR header_colour = 0xB300000E;
constexpr D3DCOLOR name_column_colour = 0xB3113172;
constexpr D3DCOLOR cell_colour = 0xB3222121;
constexpr int thick_line_size = 3;
constexpr int thin_line_size = 1;
constexpr int font_size = 16;
/// Icons are drawn at every offset, grey like the text, and measured.
constexpr std::uint32_t text_format = 0x10C00;
constexpr std::uint32_t alignment_bits = 7;
/// Key names may hold brackets, which are no markup there.
constexpr int keyboard_column = 2;
/// Held, the skip input makes every fade five times as fast.
constexpr double skip_speed = 5.0;
constexpr float viewport_depth = 2000.0f;

float scaled_size(double scale, int size)
{
    return round_half_even_f(static_cast<float>(size * scale));
}

/// Lines are an odd number of pixels wide, so that they sit on pixel centres.
float line_width(double scale, int size)
{
    return static_cast<float>(2.0 * std::floor(scale * size * 125.0 / 100.0 * 0.5) + 1.0);
}

std::shared_ptr<D3DFont> make_font(double scale, bool header)
{
    auto font = menu2::GetFont({.height = static_cast<int>(std::trunc(scale * font_size * 1.25)),
                                .role = font_role_t::default_proportional_too,
                                .variant_a = header,
                                .variant_b = true});
    if (font) {
        font->drawFlags = text_format;
        font->color = 0xFFFFFFFF;
        font->carriedColor = 0;
    }
    return font;
}

/// Fixed once, at the first draw of any table: the whole screen of the settings.
const D3DVIEWPORT9& screen_viewport()
{
    static const D3DVIEWPORT9 viewport{
        0, 0, AppSettings.ScreenWidth, AppSettings.ScreenHeight, 0.0f, viewport_depth};
    return viewport;
}

} // namespace

manual_draw_t::manual_draw_t(float position, double fade_time)
{
    const double scale = AppSettings.display_scale;
    const RECT& view = AppSettings.view_rect;
    const float v = std::isnan(position) ? default_position : position;
    first_width = scaled_size(scale, first_column_width);
    other_width = scaled_size(scale, column_width);
    height = scaled_size(scale, row_height);
    const float width = first_width + 3.0f * other_width;
    const float total = static_cast<float>(row_count) * height;
    left = round_half_even_f((static_cast<float>(view.right - view.left) - width) * 0.5f +
                             static_cast<float>(view.left));
    top = round_half_even_f((static_cast<float>(view.bottom - view.top) - total) * v +
                            static_cast<float>(view.top));
    right = left + width;
    bottom = top + total;
    pixels = {static_cast<std::int32_t>(std::ceil(left)), static_cast<std::int32_t>(std::ceil(top)),
              static_cast<std::int32_t>(std::floor(right)),
              static_cast<std::int32_t>(std::floor(bottom))};

    thick_line_.SetWidth(line_width(scale, thick_line_size));
    thick_line_.SetAntialias(true);
    thin_line_.SetWidth(line_width(scale, thin_line_size));
    thin_line_.SetAntialias(true);
    fonts_ = {make_font(scale, true), make_font(scale, false)};

    fading_ = fade_time > 1.0 / 60.0;
    if (fading_) {
        rate_ = 1.0 / fade_time;
        opacity_ = 0.0;
    }

    add_quad({left, top, right, top + height, header_colour});
    add_quad({left, top + height, left + first_width, bottom, name_column_colour});
    add_quad({left + first_width, top + height, right, bottom, cell_colour});
    border_ = {{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}};
    // Each family of separators is one strip: every second segment runs back, so that the joins
    // lie along the border.
    bool back = false;
    for (float x = left + first_width; x < right; x += other_width, back = !back) {
        vertical_lines_.push_back({x, back ? bottom : top});
        vertical_lines_.push_back({x, back ? top : bottom});
    }
    back = false;
    for (float y = top + height; y < bottom; y += height, back = !back) {
        horizontal_lines_.push_back({back ? right : left, y});
        horizontal_lines_.push_back({back ? left : right, y});
    }
    apply_opacity();
}

manual_draw_t::~manual_draw_t() = default;

void manual_draw_t::add_quad(const quad_t& quad)
{
    const auto first = static_cast<std::uint16_t>(vertices_.size());
    for (const auto& [x, y] :
         {std::pair{quad.left, quad.top}, std::pair{quad.right, quad.top},
          std::pair{quad.right, quad.bottom}, std::pair{quad.left, quad.bottom}}) {
        graphic::tl_vertex_t vertex;
        vertex.x = x;
        vertex.y = y;
        vertices_.push_back(vertex);
        base_colours_.push_back(quad.colour);
    }
    for (const std::uint16_t corner : {0, 1, 2, 2, 3, 0})
        indices_.push_back(static_cast<std::uint16_t>(first + corner));
}

void manual_draw_t::apply_opacity()
{
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const double alpha = std::trunc(static_cast<double>(base_colours_[i] >> 24) * opacity_);
        vertices_[i].colour = (static_cast<D3DCOLOR>(alpha) << 24) | (base_colours_[i] & 0xFFFFFFu);
    }
    line_colour_ = (static_cast<D3DCOLOR>(std::trunc(opacity_ * 255.0)) << 24) | 0xFFFFFFu;
    for (const auto& font : fonts_)
        if (font) {
            font->color = line_colour_;
            font->carriedColor = 0;
        }
}

void manual_draw_t::hide(double fade_time)
{
    shown_ = false;
    fading_ = fade_time > 1.0 / 60.0;
    if (fading_) {
        rate_ = 1.0 / fade_time;
    } else {
        rate_ = std::numeric_limits<double>::max();
        opacity_ = 0.0;
    }
    last_time_ = std::numeric_limits<double>::quiet_NaN();
}

bool manual_draw_t::update_and_draw()
{
    const double now = GetElapsedSeconds();
    // The first call only starts the clock.
    if (std::isnan(last_time_))
        last_time_ = std::nextafter(now, std::numeric_limits<double>::infinity());
    const double dt = (now - last_time_) * (IsSkipInput() ? skip_speed : 1.0);
    last_time_ = now;
    if (fading_ && dt > 0.0) {
        const double step = dt * rate_;
        if (shown_) {
            opacity_ = std::min(1.0, opacity_ + step);
            fading_ = opacity_ < 1.0;
        } else {
            opacity_ = std::max(0.0, opacity_ - step);
            fading_ = opacity_ > 0.0;
        }
        apply_opacity();
    }
    if (!shown_ && !fading_)
        return true;
    draw();
    return false;
}

void manual_draw_t::draw()
{
    if (D3DApp::GetDevice() == nullptr)
        return;
    platform::GraphicsDevice& device = D3DApp::Device();
    const graphic::state_guard_t states;
    const D3DVIEWPORT9 saved_viewport = device.GetViewport();
    D3DApp::SetViewport(screen_viewport());
    {
        const graphic::world_transform_guard world;
        menu2::bokeh_t::Attach(backdrop_, pixels, static_cast<float>(opacity_));
        {
            const graphic::fvf_guard format(graphic::tl_vertex_t::fvf);
            device.DrawIndexedPrimitiveUP(
                D3DPT_TRIANGLELIST, 0, static_cast<std::uint32_t>(vertices_.size()),
                static_cast<std::uint32_t>(indices_.size() / 3), indices_.data(), D3DFMT_INDEX16,
                vertices_.data(), sizeof(graphic::tl_vertex_t));
        }
        thin_line_.Draw(device, vertical_lines_, line_colour_);
        thin_line_.Draw(device, horizontal_lines_, line_colour_);
        thick_line_.Draw(device, border_, line_colour_);
        draw_row(0, header_text, top);
        for (int row = 1; row < row_count; ++row)
            draw_row(1, first_row_text + row - 1, top + static_cast<float>(row) * height);
    }
    D3DApp::SetViewport(saved_viewport);
}

void manual_draw_t::draw_row(int font_index, std::int32_t text_id, float y)
{
    const auto& font = fonts_[static_cast<std::size_t>(font_index)];
    if (!font)
        return;
    const std::uint32_t base_format = font->drawFlags;
    draw_cell(font_index, base_format, left, y, first_width, text_id, 0);
    for (int column = 1; column <= 3; ++column)
        draw_cell(font_index, base_format,
                  left + first_width + static_cast<float>(column - 1) * other_width, y, other_width,
                  text_id, column);
    font->drawFlags = base_format & ~alignment_bits;
}

void manual_draw_t::draw_cell(int font_index, std::uint32_t base_format, float x, float y,
                              float width, std::int32_t text_id, int column)
{
    D3DFont& font = *fonts_[static_cast<std::size_t>(font_index)];
    font.drawFlags =
        (column == keyboard_column ? D3DFont::kNoMarkup : 0u) | (base_format & ~alignment_bits);
    auto cached = texts_.find({font_index, text_id, column});
    if (cached == texts_.end()) {
        cell_text_t cell{key_input_text(text_id, column, 1, false)};
        font.scaleX = font.scaleY = 1.0f;
        const SIZE size = font.Measure(cell.text.view());
        cell.width = static_cast<float>(size.cx);
        cell.height = static_cast<float>(size.cy);
        cached = texts_.emplace(std::tuple{font_index, text_id, column}, std::move(cell)).first;
    }
    const cell_text_t& cell = cached->second;
    const float sx = cell.width > 0.0f ? std::min(1.0f, width * 0.97f / cell.width) : 1.0f;
    const float sy = std::pow(sx, 0.5f);
    font.scaleX = sx;
    font.scaleY = sy;
    font.Draw(static_cast<int>(std::trunc(x + width * 0.5f - cell.width * 0.5f * sx)),
              static_cast<int>(std::trunc(y + height * 50.0f / 100.0f - cell.height * 0.5f * sy)),
              cell.text.view());
}

// The list of the scripts

std::deque<std::shared_ptr<manual_draw_t>>& operation_guides()
{
    static std::deque<std::shared_ptr<manual_draw_t>>& guides = []() -> auto& {
        static std::deque<std::shared_ptr<manual_draw_t>> made;
        // A new game, or one loaded, starts without the tables the scripts left showing.
        data::add_reset_listener([](data::reset_scope scope) {
            if (scope == data::reset_scope::everything)
                btl_clear_operation_guides();
        });
        return made;
    }();
    return guides;
}

void btl_set_operation_guide(bool show, float position, double fade_time)
{
    auto& guides = operation_guides();
    std::erase(guides, nullptr);
    for (const auto& guide : guides)
        if (guide->shown())
            guide->hide(fade_time);
    if (show)
        guides.push_back(std::make_shared<manual_draw_t>(position, fade_time));
}

void btl_clear_operation_guides()
{
    btl_set_operation_guide(false, std::numeric_limits<float>::quiet_NaN(), 0.0);
}

bool btl_is_operation_guide()
{
    auto& guides = operation_guides();
    std::erase(guides, nullptr);
    return std::ranges::any_of(guides, [](const auto& guide) { return guide->shown(); });
}

void draw_operation_guides()
{
    auto& guides = operation_guides();
    // A table that is drawn may not be dropped under its own feet; the list is walked by copy.
    const auto walk = guides;
    for (const auto& guide : walk)
        if (!guide || guide->update_and_draw())
            std::erase(guides, guide);
}

namespace {

class guide_overlays_t final : public story_overlays_t {
public:
    void draw() override { draw_operation_guides(); }
};

} // namespace

void connect_operation_guides()
{
    static guide_overlays_t overlays;
    set_story_overlays(&overlays);
}

} // namespace pellmar::Interface
