#include "camp/shortcut_viewer.h"

#include "camp/shortcut_list.h"
#include "camp/system.h"
#include "corex/format.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/text/text_tables.h"
#include "ui/widget/font_text.h"
#include "ui/widget/panels.h"

namespace pellmar::camp {
namespace {

constexpr auto viewer_priority = static_cast<std::int32_t>(0x7FFF8014u);
constexpr std::uint32_t text_size = 20;
constexpr float box_side = 260.0f;
/// The viewer's top edge stands this far above the position it is given.
constexpr float raise = 143.0f;
constexpr D3DCOLOR title_colour = 0xFF3F7F3F;
constexpr D3DCOLOR slot_colour = 0xFF000000;
constexpr D3DCOLOR change_colour = 0xFFEB9358;

namespace text {
constexpr text_id title = 198;
constexpr text_id empty_slot = 106;
} // namespace text

std::int32_t slot_number(std::uint32_t slot)
{
    return static_cast<std::int32_t>((slot + 1) % 10);
}

/// The bank of a race, or -1 for any other.
int bank_of(std::int32_t race)
{
    return race == 10 ? 0 : race == 20 ? 1 : -1;
}

} // namespace

wstring_t shortcut_label(const data::shortcut_entry_t& entry, std::int32_t member)
{
    if (entry.id == 0)
        return bt_menu_text(text::empty_slot);
    const auto id = static_cast<std::int32_t>(entry.id);
    const auto kind = entry.id >> 24;
    if (kind >= 2 && kind <= 4) {
        const auto extra = static_cast<std::int32_t>(entry.extra);
        if (const std::int32_t index = find_shortcut_item(id, extra, member); index >= 0)
            return data::item_display_name(data::party_items()[index]);
        // What the party no longer holds is named as a fresh piece of it.
        if (const info::unitinf_t* row = info::find_unitinf(id))
            return data::item_display_name(data::item_t(*row, data::appraisal::appraised));
    }
    return bt_name(id);
}

shortcut_viewer_t::shortcut_viewer_t(const std::shared_ptr<shortcut_viewer_t>& self,
                                     system_t& system, position_t position, std::int32_t race,
                                     std::uint32_t slot, data::shortcut_entry_t candidate)
    : base_viewer_t(self, system, viewer_priority), race(race), slot(slot), candidate(candidate)
{
    root->bone = draw::make_translation(static_cast<float>(position.x),
                                        static_cast<float>(position.y) - raise);
    root->children.push(keep(std::make_shared<widget::balloon_box_t>(
        RECTF{0.0f, 0.0f, box_side, box_side})));
    const auto collect = [this](std::shared_ptr<void> holder) { kept.push_back(holder); };
    add_row(0, nullptr, FormatString(bt_menu_text(text::title).view(), bt_name(race)),
            title_colour, collect);
    const int bank = bank_of(race);
    if (bank < 0)
        return;
    const data::shortcut_table_t& table = data::shortcut_table();
    for (std::uint32_t other = 0; other < data::shortcut_slots; ++other) {
        if (other == slot)
            continue;
        const std::int32_t number = slot_number(other);
        add_row(static_cast<std::int32_t>(other) + 1, &number,
                shortcut_label(table[shortcut_bank_start(bank) + other], race), slot_colour,
                collect);
    }
}

void shortcut_viewer_t::preview(pieces_t& pieces, text_id action)
{
    const int bank = bank_of(race);
    if (bank < 0 || slot >= data::shortcut_slots)
        return;
    wstring_t label;
    D3DCOLOR colour = change_colour;
    if (action == 80 || action == 78) {
        label = shortcut_label(candidate, race);
    } else if (action == 81 || action == 79) {
        label = bt_menu_text(text::empty_slot);
    } else {
        label = shortcut_label(data::shortcut_table()[shortcut_bank_start(bank) + slot], race);
        colour = slot_colour;
    }
    const std::int32_t number = slot_number(slot);
    add_row(static_cast<std::int32_t>(slot) + 1, &number, label, colour,
            [&pieces](std::shared_ptr<void> holder) { pieces.push_back(std::move(holder)); });
}

void shortcut_viewer_t::add_row(std::int32_t row, const std::int32_t* number,
                                const wstring_t& label, D3DCOLOR colour,
                                const std::function<void(std::shared_ptr<void>)>& collect)
{
    const auto y = static_cast<float>(24 * row + 20);
    if (number) {
        auto digit = std::make_shared<widget::font_text_t>(text_size, D3DXVECTOR2{7.0f, y}, colour);
        digit->set_text(FormatString(u"%I32i%s", *number, u""));
        digit->set_align(0, 1);
        root->children.push(digit);
        collect(std::move(digit));
    }
    auto text = std::make_shared<widget::font_text_t>(text_size, D3DXVECTOR2{20.0f, y}, colour);
    text->set_text(label);
    text->set_align(-1, 1);
    root->children.push(text);
    collect(std::move(text));
}

} // namespace pellmar::camp
