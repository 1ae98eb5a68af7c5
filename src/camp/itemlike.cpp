#include "camp/itemlike.h"

#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "corex/format.h"
#include "data/item/item_name.h"
#include "data/query/io.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/image_tables.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {
namespace {

/// The picture of a member's face among the icons, found from the member's id.
constexpr std::int32_t member_icon_images = 0x21100000;
constexpr std::int32_t member_icon_mask = 0xFFFFF;
/// The text style of a row that is shown but cannot be chosen.
constexpr std::uint32_t example_flags = menu2::item_flag::label;

/// The icon before an item's name: the face of whoever wears it, else none.
std::int32_t item_icon(const data::item_t& item)
{
    if (!item.is_worn())
        return 0;
    const imageinf_t* image = find_imageinf((item.wearer & member_icon_mask) | member_icon_images);
    return image ? image->icon : 0;
}

} // namespace

row_key_t item_data_t::key() const
{
    return {item.id, item.is_equipment() ? item.refine : 0};
}

wstring_t item_data_t::label() const
{
    const wstring_t name = item.empty() ? wstring_t{} : data::item_display_name(item);
    return FormatString(u"{%02x}%s", item_icon(item), name);
}

wstring_t count_text(std::int32_t count, std::u16string_view rest)
{
    constexpr std::int32_t count_format = 356;
    const wstring_t format = bt_menu_text(count_format);
    std::u16string text = FormatString(format.view().empty() ? u"x%d" : format.view(), count).str();
    text += rest;
    return wstring_t(text);
}

wstring_t item_data_t::right_text() const
{
    if (item.is_equipment())
        return {};
    // A single piece of something that never stacks needs no count.
    const bool single = item.count <= 1 && (!item.info || item.info->stack_limit() <= 1);
    return single ? wstring_t{} : count_text(item.count);
}

bool item_data_t::is_flagged() const
{
    using info::unit_kind;
    const unit_kind kind = item.kind();
    return !item.empty() && kind >= unit_kind::missile && kind <= unit_kind::consumable &&
           !data::item_is_unidentified(item);
}

bool itemlike_plugin_t::balloon_battle_style(const itemlike_menu_t& menu) const
{
    return menu.io->in_battle();
}

result_id itemlike_plugin_t::decide(text_id /*id*/, bool flag, const inputter::state_t& /*state*/,
                                    itemlike_menu_t& /*menu*/, pieces_t& /*focus_pieces*/)
{
    if (flag)
        return result_id::no_opinion;
    sound::play_se(u"se003");
    return result_id::stay;
}

void add_row(widget::menu::menu_t& widget, std::unique_ptr<itemlike_data_t> row)
{
    if (!row)
        return;
    const wstring_t label = row->label();
    const wstring_t right = row->right_text();
    const bool enabled = row->is_enabled();
    const std::uint32_t flags = row->is_example() ? example_flags : 0;
    const D3DCOLOR colour = row->text_colour(enabled);
    std::shared_ptr<const itemlike_data_t> shared = std::move(row);
    widget.add_pair_item(label, right, any::CAny::of(row_payload_t{std::move(shared), enabled}),
                         colour, flags, flags);
}

} // namespace pellmar::camp
