#include "camp/valet_tables.h"

#include "camp/colour_tags.h"
#include "camp/valet_skill_lines.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/state/level_state.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"
#include "device/font/font.h"
#include "ui/balloon.h"
#include "ui/menu2/font_cache.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace pellmar::camp {
namespace {

constexpr std::int32_t youriki_title = 0x3d;
constexpr std::int32_t youkon_label = 0x97;
constexpr std::int32_t part_title = 0x9d;
constexpr std::int32_t first_part_name = 0x127;
constexpr std::int32_t default_steps = 50;
constexpr std::int32_t icon_cells = 20;
constexpr std::uint32_t balloon_style = 0x4010000;
constexpr std::uint32_t font_flags = 0x10C00;
constexpr std::int32_t youkon_parts = 3;

double scale()
{
    return AppSettings.display_scale;
}

table_cell text_cell(const wstring_t& text)
{
    return {text, 0, -1, 1};
}

table_cell number_cell(std::int32_t n)
{
    return {FormatString(u"%I32i%s", n, u""), 0, 1, 1};
}

wstring_t youkon_part_title(std::int32_t part)
{
    return FormatString(bt_menu_text(part_title).view(), bt_menu_text(first_part_name + part));
}

/// The text of a youkon step; empty for none.
wstring_t step_text(std::int32_t part, std::int32_t step)
{
    const std::int32_t id = (0x2c << 24) | (0x01 << 16) | ((part & 0xff) << 8) | (step & 0xff);
    return bt_name(id, name_form::description);
}

std::int32_t addition(const std::int32_t* additions, std::int32_t part)
{
    return additions ? additions[part] : 0;
}

void add_step_row(table_balloon_t& table, std::int32_t step, const wstring_t& text,
                  std::uint32_t colour)
{
    table.rows.push_back({{{bt_menu_text(youkon_label), 0, -1, 0}, number_cell(step),
                           text_cell(text)},
                          colour,
                          table.line_height,
                          true});
}

void youkon_part_rows(table_balloon_t& table, std::int32_t valet_id, std::int32_t part,
                      const std::int32_t* additions, std::int32_t change)
{
    table.add_title(youkon_part_title(part));
    const std::int32_t amount = data::valet_youkon(valet_id, part) + addition(additions, part);
    const std::int32_t steps =
        btconfig_int(config::entry::valet_youkon_limit, default_steps);
    std::optional<std::size_t> last_black, first_grey;
    for (std::int32_t i = 1; i <= steps; ++i) {
        const wstring_t text = step_text(part, i);
        if (text.empty())
            continue;
        const bool reached = i <= amount;
        if (reached)
            last_black = table.rows.size();
        else if (!first_grey)
            first_grey = table.rows.size();
        add_step_row(table, i, text, reached ? text_colour::black : text_colour::grey);
    }
    if (change > 0 && last_black)
        table.rows[*last_black].colour = text_colour::gain;
    if (change < 0 && first_grey)
        table.rows[*first_grey].colour = text_colour::loss;
}

void all_youkon_rows(table_balloon_t& table, std::int32_t valet_id,
                     const std::int32_t* additions)
{
    for (std::int32_t part = 1; part <= youkon_parts; ++part) {
        const std::int32_t have = data::valet_youkon(valet_id, part);
        const std::int32_t after = have + addition(additions, part);
        const std::int32_t last = addition(additions, part) >= 0 ? after : have;
        bool titled = false;
        for (std::int32_t i = 1; i <= last; ++i) {
            const wstring_t text = step_text(part, i);
            if (text.empty())
                continue;
            if (!titled) {
                if (!table.rows.empty())
                    table.rows.back().height += table.line_height * 2 / 5;
                table.add_title(youkon_part_title(part));
                titled = true;
            }
            const std::uint32_t colour = have < i    ? text_colour::gain
                                         : after < i ? text_colour::loss
                                                     : text_colour::black;
            add_step_row(table, i, text, colour);
        }
    }
}

/// A line that a youriki rank teaches: a fixed slot of rank 1 to 9.
bool is_youriki_line(const valet_skill_line_t& line)
{
    return line.entry.comes_with_rank() && line.entry.until != 0 && line.entry.until < 10;
}

table_cell rank_cell(std::int32_t rank)
{
    const std::int32_t points = data::youriki_for_rank(rank);
    return points != 0 ? number_cell(points) : table_cell{};
}

void add_youriki_row(table_balloon_t& table, std::int32_t rank, const wstring_t& text)
{
    table.rows.push_back(
        {{rank_cell(rank), text_cell(text)}, text_colour::black, table.line_height, true});
}

/// A position of the 1280 x 720 layout on the screen, found once.
std::int32_t screen_coordinate(double design, double origin)
{
    return real_to_int(round_half_even(scale() * design + origin));
}

} // namespace

table_balloon_t::table_balloon_t()
    : font_size(real_to_int(scale() * 20.0)), line_height(font_size * 120 / 100),
      width(font_size * 12), margin(real_to_int((scale() - 1.0) / 0.875 * 8.0))
{
    font = menu2::GetFont({.height = font_size});
    if (font) {
        font->drawFlags = font_flags;
        font->userIcon = std::make_shared<D3DFont_UserIcon>(
            CreateFileName(file_row::picture, u"battle\\bt_icons16"), icon_cells);
    }
}

void table_balloon_t::add_title(const wstring_t& text)
{
    rows.push_back({{{}, text_cell(text), {}}, text_colour::green, line_height * 5 / 4, false});
}

void table_balloon_t::measure()
{
    height = 0;
    for (table_row& row : rows) {
        if (column_widths.size() < row.cells.size())
            column_widths.resize(row.cells.size(), 0);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            table_cell& cell = row.cells[i];
            cell.width = font && !cell.text.empty() ? font->Measure(cell.text.view()).cx : 0;
            if (row.counts)
                column_widths[i] = std::max(column_widths[i], cell.width);
        }
        height += row.height;
    }
}

void table_balloon_t::draw(std::int32_t px, std::int32_t py) const
{
    if (!font)
        return;
    const std::int32_t x0 = px + margin + real_to_int(4.0 * scale());
    std::int32_t y = py + margin - real_to_int(2.0 * scale());
    const std::int32_t gap = std::max(font_size / 4, 1);
    for (const table_row& row : rows) {
        font->color = row.colour;
        const std::size_t n = std::min(column_widths.size(), row.cells.size());
        std::int32_t x = x0;
        for (std::size_t i = 0; i < n; ++i) {
            const table_cell& cell = row.cells[i];
            const std::int32_t next = x + column_widths[i];
            const std::int32_t at = cell.alignment == 0   ? x + (column_widths[i] - cell.width) / 2
                                    : cell.alignment == 1 ? next - cell.width
                                                          : x;
            if (!cell.text.empty())
                font->Draw(at, y, cell.text.view());
            x = next + (cell.gap == 1 ? gap : 0);
        }
        y += row.height;
    }
}

void build_youriki_table(table_balloon_t& table, const data::valet_t& valet,
                         std::int32_t rank_change)
{
    table.add_title(bt_menu_text(youriki_title));
    const wstring_t grey = colour_prefix(text_colour::grey);
    const std::int32_t limit = data::youriki_rank_limit(valet.id);
    const std::int32_t max_level = data::valet_max_level();
    const auto lines = valet_skill_lines(valet, max_level, limit, grey);
    if (rank_change == 0) {
        for (const valet_skill_line_t& line : lines) {
            if (is_youriki_line(line))
                add_youriki_row(table, line.entry.until, line.text);
        }
    } else {
        const wstring_t blue = colour_prefix(text_colour::gain);
        const std::int32_t rank = data::valet_youriki_rank(valet.id) + rank_change;
        std::map<std::int32_t, wstring_t> taught;
        for (const valet_skill_line_t& line : valet_skill_lines(valet, max_level, rank, blue)) {
            if (is_youriki_line(line) && line.learned)
                taught[line.entry.until] = line.text;
        }
        for (const valet_skill_line_t& line : lines) {
            if (!is_youriki_line(line))
                continue;
            const std::int32_t r = line.entry.until;
            if (const auto found = taught.find(r); found != taught.end())
                add_youriki_row(table, r, found->second);
            else
                add_youriki_row(table, r, rank < r ? grey + line.text : line.text);
        }
    }
    table.measure();
}

void build_youkon_table(table_balloon_t& table, std::int32_t valet_id, std::int32_t kind,
                        const std::int32_t* additions, std::int32_t change)
{
    if (kind >= 1 && kind <= youkon_parts)
        youkon_part_rows(table, valet_id, kind, additions, change);
    else
        all_youkon_rows(table, valet_id, additions);
    table.measure();
}

std::shared_ptr<CBalloon> open_table_balloon(std::unique_ptr<table_balloon_t> table,
                                             std::int32_t x, std::int32_t y)
{
    if (!table || table->height <= 0)
        return nullptr;
    const std::int32_t inner_width = table->width + 2 * table->margin;
    const std::int32_t inner_height = table->height + 2 * table->margin;
    std::shared_ptr<table_balloon_t> content(std::move(table));
    auto callback = [content](CBalloon&, BalloonPhase phase, POINT origin) {
        if (phase == BalloonPhase::after_draw)
            content->draw(origin.x, origin.y);
        return false;
    };
    BalloonPtr window =
        CreateCustomBalloon(x, y, inner_width, inner_height, std::move(callback), balloon_style);
    // It stands on its own point beside the list, so it has nothing to point at.
    if (window)
        window->hideTail = true;
    return std::shared_ptr<CBalloon>(std::move(window));
}

std::shared_ptr<CBalloon> show_youriki_table(std::int32_t valet_id, std::int32_t rank_change)
{
    const data::valet_t* valet = valet_id != 0 ? data::find_valet(valet_id) : nullptr;
    if (!valet)
        return nullptr;
    static const std::int32_t x = screen_coordinate(192.0, AppSettings.view_rect.left);
    static const std::int32_t y = screen_coordinate(432.0000305175781, AppSettings.view_rect.top);
    auto table = std::make_unique<table_balloon_t>();
    build_youriki_table(*table, *valet, rank_change);
    return open_table_balloon(std::move(table), x, y);
}

std::shared_ptr<CBalloon> show_youkon_table(std::int32_t valet_id, std::int32_t kind,
                                            const std::int32_t* additions, std::int32_t change)
{
    static const std::int32_t x = screen_coordinate(192.0, AppSettings.view_rect.left);
    static const std::int32_t y = screen_coordinate(360.0, AppSettings.view_rect.top);
    auto table = std::make_unique<table_balloon_t>();
    build_youkon_table(*table, valet_id, kind, additions, change);
    return open_table_balloon(std::move(table), x, y);
}

} // namespace pellmar::camp
