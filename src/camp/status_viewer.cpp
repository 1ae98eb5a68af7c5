// The party status panel: the header with the party's level, and a block for each player.

#include "camp/status_viewer.h"

#include "camp/facility.h"
#include "camp/system.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "data/info/floor_row.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/item/item_list.h"
#include "data/query/io.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"
#include "ui/widget/image_tables.h"
#include "ui/widget/panels.h"

namespace pellmar::camp {

namespace {

constexpr std::int32_t panel_priority = 0x7fff8013;
constexpr std::int32_t picture_id = 1013;
constexpr float panel_top = 127.0f;

constexpr std::int32_t players[] = {10, 20};

/// Serials of the previews of the current panel.
std::int32_t preview_serial = 0;

bool panel_extra()
{
    const auto& values = data::ivalue_list();
    return values.size() > 16 && values[16] != 0 && values[15] != 0;
}

} // namespace

base_status_viewer_t::base_status_viewer_t(const std::shared_ptr<base_viewer_t>& self,
                                           system_t& system, float left, float top, float right,
                                           float bottom)
    : base_viewer_t(self, system, panel_priority), width(right - left)
{
    const float height = bottom - top;
    if (width <= 0.0f && height <= 0.0f)
        return;
    root->bone = draw::make_translation(left, top);
    root->children.push(keep(std::make_shared<widget::frame_box_t>(RECTF{0, 0, width, height})));
}

status_viewer_t::remarkable_t::~remarkable_t()
{
    if (const auto panel = viewer.lock())
        panel->refresh();
}

status_viewer_t::status_viewer_t(const std::shared_ptr<status_viewer_t>& self, system_t& system)
    : base_status_viewer_t(self, system, panel_left, panel_top, panel_left + panel_width,
                           static_cast<float>(std::nearbyint(
                               ((panel_extra() ? 1.5 : 0.0) + 10.6 + 9.0) * line_height - 2.0 + 127.0))),
      picture(widget::make_user_icon(picture_id))
{
    preview_serial = 0;
    system.advancers.push(self);
}

status_viewer_t::~status_viewer_t() = default;

std::shared_ptr<status_viewer_t> make_status_viewer(system_t& system)
{
    auto panel = pre_shared::make<status_viewer_t>(system);
    panel->refresh();
    return panel;
}

void status_viewer_t::refresh()
{
    if (first_refresh) {
        first_refresh = false;
        system.switch_listeners.push_back(
            std::static_pointer_cast<status_viewer_t>(shared_from_this()));
    }
    const auto old_header = std::move(header);
    header.clear();
    build_header();
    rebuild();
}

void status_viewer_t::rebuild()
{
    recorded_active_player = data::active_player_id();
    rebuild_block(blocks[0], players[0]);
    rebuild_block(blocks[1], players[1]);
}

std::shared_ptr<status_viewer_t::remarkable_t> status_viewer_t::remark(std::int32_t row)
{
    auto token = std::make_shared<remarkable_t>();
    token->viewer = std::static_pointer_cast<status_viewer_t>(shared_from_this());
    token->row = row;
    for (player_block_t& block : blocks) {
        while (!block.remarks.empty() && block.remarks.back().expired())
            block.remarks.pop_back();
        block.remarks.push_back(token);
    }
    if (recorded_active_player == data::active_player_id()) {
        rebuild_block(blocks[0], players[0]);
        rebuild_block(blocks[1], players[1]);
    } else {
        rebuild();
    }
    return token;
}

status_viewer_t::preview_token_t status_viewer_t::preview(const equipment_preview_t& preview)
{
    auto token = std::make_shared<std::vector<std::shared_ptr<equipment_t>>>();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const auto found = preview.find(players[b]);
        if (found == preview.end())
            continue;
        const equipment_preview_entry_t& entry = found->second;
        if (entry.mode != -1 && entry.mode != 1 && entry.mode != 2)
            continue;
        const std::int32_t sign = entry.mode == 2 ? 0 : entry.sign;
        const std::uint32_t colour = sign >= 1 ? gain_colour : sign < 0 ? loss_colour : 0;
        auto record = std::make_shared<equipment_t>();
        record->serial = ++preview_serial;
        record->sheet = system.io->get_status_sheet(players[b], {entry.item, entry.mode != -1, colour});
        player_block_t& block = blocks[b];
        while (!block.previews.empty() && block.previews.back().expired())
            block.previews.pop_back();
        block.previews.push_back(record);
        token->push_back(std::move(record));
    }
    rebuild();
    return token;
}

void status_viewer_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    bool changed = false;
    for (player_block_t& block : blocks) {
        if (block.previews.empty())
            continue;
        while (!block.previews.empty() && block.previews.back().expired())
            block.previews.pop_back();
        changed |=
            block.previews.empty() || block.previews.back().lock()->serial != block.shown_serial;
    }
    if (changed)
        rebuild();
}

} // namespace pellmar::camp

namespace pellmar::camp {

equipment_preview_t make_equipment_preview(const data::item_t& item)
{
    const bool wearable = item.is_equipment() && item.info && item.info->is_equipment();
    equipment_preview_t preview;
    for (const std::int32_t player : players) {
        const data::item_t* worn = nullptr;
        if (wearable) {
            const data::item_list_t& items = data::party_items();
            if (const auto index = items.find_worn(player, item.info->kind))
                worn = &items[*index];
        }
        preview[player] = {worn, 0, 0};
    }
    return preview;
}

void set_preview_item(equipment_preview_t& preview, std::int32_t player, const data::item_t& item,
                      std::int32_t sign)
{
    const auto entry = preview.find(player);
    if (entry != preview.end() && item.is_equipment())
        entry->second = {&item, sign, 1};
}

void set_preview_unequip(equipment_preview_t& preview, std::int32_t player)
{
    const auto entry = preview.find(player);
    if (entry != preview.end() && entry->second.item) {
        entry->second.sign = 0;
        entry->second.mode = -1;
    }
}

void set_preview_item_for(equipment_preview_t& preview, std::uint32_t which,
                          const data::item_t& item)
{
    if (which & 1u)
        set_preview_item(preview, players[0], item, 0);
    if (which & 2u)
        set_preview_item(preview, players[1], item, 0);
}

} // namespace pellmar::camp
