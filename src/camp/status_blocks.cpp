// The texts of the party status panel: its header and the two players' blocks.

#include "camp/facility.h"
#include "camp/status_viewer.h"
#include "camp/system.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "data/info/floor_row.h"
#include "data/info/tables.h"
#include "data/query/io.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "script/variables.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"
#include "ui/widget/image_tables.h"

#include <cmath>

namespace pellmar::camp {

namespace {

constexpr std::uint32_t text_size = 17;
constexpr std::uint32_t remark_colour = 0xFF6E69F1;

namespace text {
constexpr std::int32_t arrow = 4;
constexpr std::int32_t hidden_value = 17;
constexpr std::int32_t empty_slot = 108;
constexpr std::int32_t second_level = 203;
constexpr std::int32_t name_line = 289;
constexpr std::int32_t level = 290;
constexpr std::int32_t to_next_level = 292;
constexpr std::int32_t first_value = 295;
} // namespace text

/// The columns of the panel.
namespace column {
constexpr float level_value = 94.0f;
constexpr float second_level = 17.0f;
constexpr float value = 102.0f;
constexpr float arrow = 128.0f;
constexpr float changed_value = 178.0f;
} // namespace column

float rounded(double value)
{
    return static_cast<float>(std::nearbyint(value));
}

std::int32_t icon_code(std::int32_t image_id)
{
    const imageinf_t* image = image_id ? find_imageinf(image_id) : nullptr;
    return image ? image->icon : 0;
}

/// The picture of an empty slot: the first follows the weapons the player may hold.
std::int32_t empty_slot_picture(std::int32_t player, std::size_t slot)
{
    if (slot == 1)
        return 0x21000030;
    if (slot == 2)
        return 0x21000040;
    const info::unitinf_t* unit = info::find_unitinf(player);
    if (!unit)
        return 0;
    for (std::uint32_t bit = 0; bit < 5; ++bit)
        if (unit->usable_weapons & (1u << bit))
            return 0x21000020 + static_cast<std::int32_t>(bit);
    return 0;
}

/// Places texts of the panel at a pen and keeps them in a list.
struct pen_t {
    draw::has_children_t& root;
    std::vector<std::shared_ptr<void>>& nodes;
    float x = 0.0f;
    float y = 0.0f;

    widget::font_text_t& write(float at, const wstring_t& text, int align)
    {
        auto node = std::make_shared<widget::font_text_t>(text_size, D3DXVECTOR2{at, y});
        node->effect = widget::text_effect::thin_outline;
        node->effect_color = 0xFF000000;
        node->set_text(text);
        node->set_align(align, 0);
        root.children.push(node);
        nodes.push_back(node);
        return *node;
    }
};

} // namespace

void status_viewer_t::build_header()
{
    const level_status_t party = system.io->get_level_info();
    const info::difficultyinf_t& difficulty = info::current_difficulty();
    pen_t pen{*root, header, 0.0f, rounded(6.8)};
    pen.write(0.0f, bt_menu_text(text::level), -1);
    pen.write(column::level_value, FormatString(u"%d", party.level), 1);
    if (info::difficulty_id() != 0) {
        const wstring_t name = bt_text_get(text_table::difficulty, difficulty.id);
        if (!name.empty())
            pen.write(panel_width, name, 1);
    }
    pen.y += line_height;
    const bool scripted = system.facility && system.facility->scripted;
    const bool second = party.best_level != 0 && party.best_level != party.level;
    if (scripted && (!difficulty.keeps_best_experience || second)) {
        pen.write(column::second_level, bt_menu_text(text::second_level), -1);
        pen.write(column::level_value, FormatString(u"%d", party.best_level), 1);
    }
    const std::int32_t to_next = difficulty.fixed_levels ? 0 : party.to_next_level;
    pen.write(width, FormatString(bt_menu_text(text::to_next_level).view(), to_next), 1);
}

void status_viewer_t::rebuild_block(player_block_t& block, std::int32_t player)
{
    const auto old_nodes = std::move(block.built);
    block.built.clear();
    block.player_id = player;
    block.values_shown = system.io->shows_unit_values();
    block.remarked_row = 4;
    while (!block.remarks.empty() && block.remarks.back().expired())
        block.remarks.pop_back();
    if (!block.remarks.empty())
        block.remarked_row = block.remarks.back().lock()->row;

    while (!block.previews.empty() && block.previews.back().expired())
        block.previews.pop_back();
    status_sheet_t sheet;
    if (!block.previews.empty()) {
        const auto shown = block.previews.back().lock();
        block.shown_serial = shown->serial;
        sheet = shown->sheet;
    } else {
        sheet = system.io->get_status_sheet(player, {nullptr, false, 0});
    }

    const auto with_icons = [this](widget::font_text_t& line) {
        line.set_flags(line.flags() | D3DFont::kGreyIcons).set_icons(picture);
    };
    const bool active = player == data::active_player_id();
    pen_t pen{*root, block.built, 0.0f, rounded((active ? 2.0 : 11.0) * line_height + 6.8 + line_height * 0.5)};
    const std::int32_t face = player ? icon_code((player & 0xFFFFF) | 0x21100000) : 0;
    with_icons(pen.write(
        0.0f, FormatString(bt_menu_text(text::name_line).view(), face, bt_name(player)), -1));
    pen.y += line_height + rounded(line_height * 0.1);

    const auto scale = static_cast<float>(AppSettings.display_scale);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::int32_t base = sheet.values[i];
        const std::int32_t change = sheet.changes[i];
        pen.write(0.0f, bt_menu_text(text::first_value + static_cast<std::int32_t>(i)), -1);
        if (change != 0 && block.values_shown) {
            const std::uint32_t colour = change > 0 ? gain_colour : loss_colour;
            pen.write(column::arrow, FormatString(u"[%06x]%s", colour, bt_menu_text(text::arrow)),
                      1);
            pen.write(column::changed_value, FormatString(u"[%06x]%d", colour, base + change), 1);
        }
        pen.write(column::value,
                  block.values_shown ? FormatString(u"%d", base) : bt_menu_text(text::hidden_value),
                  1);
        if (static_cast<std::int32_t>(i) == block.remarked_row) {
            // The line is drawn under the panel's root like the row it marks, so the view's
            // letterbox offset is already in its transform; taking it off again would put the
            // line beside and above its row whenever the window is letterboxed.
            const float y = rounded(pen.y + 8.5);
            auto underline = std::make_shared<widget::line_segment_t>(
                D3DXVECTOR2{0.0f, y}, D3DXVECTOR2{width, y}, remark_colour, 1.75f * scale);
            root->children.push(underline);
            block.built.push_back(std::move(underline));
        }
        pen.y += line_height;
    }
    pen.y += rounded(line_height * 0.25);

    for (std::size_t slot = 0; slot < 3; ++slot) {
        const wstring_t& name = sheet.equipment[slot];
        const wstring_t shown = name.empty()
                                    ? FormatString(bt_menu_text(text::empty_slot).view(),
                                                   icon_code(empty_slot_picture(player, slot)))
                                    : name;
        with_icons(pen.write(0.0f, shown, -1));
        pen.y += line_height;
    }
}

} // namespace pellmar::camp
