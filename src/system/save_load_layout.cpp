// The geometry of the save and load screens, in pixels of the back buffer.

#include "system/save_load_menu.h"

namespace {

/// The design space that the panel is placed in.
constexpr float design_width = 1024;
constexpr float design_height = 576;

int nearest(float value)
{
    return static_cast<int>(value + 0.5f);
}

} // namespace

save_load_layout_t::save_load_layout_t(double display_scale, int page_count, D3DXVECTOR2 offset)
    : u(static_cast<float>(display_scale * 1.25))
{
    tab_indent = nearest(60 * u);
    text_a = nearest(15 * u);
    menu_font_height = nearest(18 * u);
    field_font_heights = {nearest(15 * u), nearest(12 * u), nearest(15 * u), nearest(12 * u),
                          nearest(15 * u)};
    guidance_font_height = nearest(22 * u);
    tab_height = nearest(24 * u);
    text_e = nearest(30 * u);
    text_f = nearest(12 * u);
    cell_width = nearest(360 * u);
    cell_height = nearest(88 * u);
    grid_width = 2 * cell_width;
    grid_height = 5 * cell_height;
    tab_width = (grid_width - tab_indent) / page_count;
    const float panel_width = static_cast<float>(grid_width);
    const float panel_height = static_cast<float>(grid_height + tab_height);
    panel_left = static_cast<float>(
        static_cast<int>((design_width - panel_width / u) * u * 0.67f + offset.x + 0.5f));
    panel_top = static_cast<float>(static_cast<int>(
        (design_height - panel_height / u) * u * 0.5f + offset.y + 12 * u + 0.5f));
    tab_row = {tab_indent + panel_left, panel_top - 4 * u};
    grid = {panel_left, static_cast<float>(nearest(panel_top + tab_height))};
    picture_width = nearest(cell_height * 16.0f / 9.0f * 85 / 100);
    picture_height = nearest(cell_height * 85.0f / 100);
    picture_margin = (cell_height - picture_height) * 0.5f;
    picture_left = cell_width - picture_width - picture_margin;
    // The mode tabs and the operations stand to the left of the panel; how far depends on their
    // texts, which the screen measures once its font is made.
    mode_tabs = {0, panel_top};
    operations = {0, panel_top + panel_height - nearest(3 * menu_font_height * 1.2f)};
    guidance = {0, panel_top - nearest(22 * u) - ((u - 1) * 0.5f + 1) * 36};
}
