// The two looks of the save and load screens that the toolkit does not have: the ruled frame of
// the panel, and a cursor that lies on whole pixels.

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "system/save_load_menu.h"

#include <cmath>

namespace {

constexpr D3DCOLOR writing_rule_colour = 0xFF72869E;
constexpr D3DCOLOR reading_rule_colour = 0xFF9B7979;
constexpr int rows = 5;

float whole(float value)
{
    return std::floor(value + 0.5f);
}

} // namespace

save_load_menu_t::frame_appearance_t::frame_appearance_t(const save_load_layout_t& layout,
                                                         int tab_count, bool writes)
{
    const D3DCOLOR colour = writes ? writing_rule_colour : reading_rule_colour;
    const auto line = [&](float x0, float y0, float x1, float y1) {
        lines_.push_back({x0, y0, 0, 1, colour});
        lines_.push_back({x1, y1, 0, 1, colour});
    };
    const float left = layout.grid.x;
    const float top = layout.grid.y;
    // Between the two columns, at the top of each row, and at the left of each page tab.
    const float middle = whole(left + layout.grid_width * 0.5f);
    line(middle, top, middle, top + layout.grid_height);
    for (int row = 0; row < rows; ++row) {
        const float y = whole(row * layout.cell_height + top);
        line(left + 1, y, left + layout.grid_width, y);
    }
    for (int tab = 0; tab < tab_count; ++tab) {
        const float x = whole(tab * layout.tab_width + layout.tab_row.x);
        line(x, layout.tab_row.y + 1, x, layout.tab_row.y + layout.tab_height);
    }
}

void save_load_menu_t::frame_appearance_t::Draw(const menu2::STransform& transform)
{
    CStandardFrameAppearance::Draw(transform);
    if (lines_.empty())
        return;
    platform::GraphicsDevice& device = D3DApp::Device();
    const pellmar::graphic::fvf_guard format(pellmar::graphic::tl_vertex_t::fvf);
    device.SetTexture(0, nullptr);
    std::vector<pellmar::graphic::tl_vertex_t> faded = lines_;
    if (transform.alpha < 1.0f) {
        for (pellmar::graphic::tl_vertex_t& end : faded) {
            const auto alpha = static_cast<std::uint32_t>((end.colour >> 24) * transform.alpha);
            end.colour = (end.colour & 0xFFFFFF) | alpha << 24;
        }
    }
    device.DrawPrimitiveUP(D3DPT_LINELIST, static_cast<std::uint32_t>(faded.size() / 2),
                           faded.data(), sizeof(pellmar::graphic::tl_vertex_t));
}

void save_load_menu_t::cursor_appearance_t::Rebuild()
{
    box_ = {0.5f, 0.5f, whole(size.x) - 0.5f, whole(size.y) - 0.5f};
}
