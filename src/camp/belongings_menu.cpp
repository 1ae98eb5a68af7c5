// The belongings: the party's bag, and beside a chosen item its commands, to use, equip or take
// off the item for either member, or in a battle to throw or put it down.

#include "camp/belongings_menu.h"

#include "camp/balloon_viewer.h"
#include "camp/belongings_rows.h"
#include "camp/facilities.h"
#include "camp/item_balloon.h"
#include "camp/itemlike_menu.h"
#include "camp/itemlike_submenu.h"
#include "camp/plain_balloons.h"
#include "camp/status_viewer.h"
#include "camp/system.h"
#include "camp/tool_menus.h"
#include "core/pre_shared.h"
#include "data/item/item_name.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include <map>

namespace pellmar::camp {
namespace {

namespace cmd {
inline constexpr text_id use = 83, equip = 84, unequip = 85, toss = 86, hurl = 87, scatter = 88;
inline constexpr text_id put_down = 89, equip_other = 95, unequip_other = 96;
inline constexpr text_id close = 43;
} // namespace cmd

constexpr std::uint32_t caption_colour = 0xFF00FFFF;
constexpr std::size_t description_variant = 1;
constexpr float command_step = 24.0f;
constexpr float lift_rows = 14.0f;

struct entry_t {
    std::int32_t race;
    text_id id;
    bool enabled;
};

/// The command menu of one item of the bag; its list is the `plugin_t` of `data_t` rows.
class belongings_menu_t : public itemlike_submenu_ex2 {
public:
    class data_t;
    class plugin_t;

    belongings_menu_t(const std::shared_ptr<belongings_menu_t>& self, system_t& system,
                      const chain_t& ancestors, const itemlike_data_t& row, int parent_index)
        : itemlike_submenu_ex2(self, system, ancestors, row),
          own_row(dynamic_cast<belongings_item_data_t*>(this->row.get())),
          parent_index(parent_index), position(row_placement(*this))
    {
        // The item's description stays beneath the commands' own while the menu is open.
        if (system.balloon_viewer && own_row)
            item_panel = make_item_balloon(*system.balloon_viewer, own_row->item, 0, 0);
        build();
    }

    ~belongings_menu_t() override { item_panel.reset(); }

    void build() override
    {
        equip_toggle.clear();
        texts_only_on_switch = true;
        const std::vector<entry_t> entries = commands();
        const float h = command_step * static_cast<float>(std::max<int>(0, entries.size() - 1));
        const float lift = std::clamp(-h * static_cast<float>(parent_index) / lift_rows, -h, 0.0f);
        const position_t at{position.x, position.y + static_cast<std::int32_t>(lift)};
        build_widget(20, at, -1, -1, 0,
                     [&](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                         if (own_row)
                             widget.set_caption(data::item_display_name(
                                                    own_row->item, data::item_name_style::caption),
                                                caption_colour);
                         for (const entry_t& entry : entries)
                             add_command_item(widget, entry.race, entry.id, entry.enabled);
                         if (io->in_battle())
                             widget.set_close_button(cmd::close);
                     });
    }

    result_id on_command(std::int32_t race, text_id id, const inputter::state_t& state,
                         bool) override
    {
        if (!own_row)
            return result_id::refused;
        const std::int32_t index = own_row->index;
        // The io takes the input to mark it handled; that reaches the caller's state.
        inputter::state_t input = state;
        result_id result = result_id::refused;
        // Cleared by a command that plays its own sound.
        bool with_sound = true;
        switch (id) {
        case cmd::close: sound::play_se(sound::cue::cancel); return result_id::close;
        case cmd::use:
            if (appraises_nothing(*system, own_row->item))
                return result_id::close_all;
            if (open_tool(state))
                return result_id::stay;
            result = io->use_item(index, input, nullptr, nullptr);
            break;
        case cmd::equip:
        case cmd::equip_other: result = io->equip({race, index}, input); break;
        case cmd::unequip:
        case cmd::unequip_other: result = io->unequip({race, index}); break;
        case cmd::toss: result = io->throw_item(index, input, throw_mode::toss); break;
        case cmd::scatter: result = io->throw_item(index, input, throw_mode::scatter); break;
        case cmd::hurl: result = io->throw_item(index, input, throw_mode::hurl); break;
        case cmd::put_down: result = io->drop_item(index, &with_sound); break;
        default: break;
        }
        if (!input.pending)
            state.consume();
        if (with_sound)
            sound::play_se(result == result_id::refused ? sound::cue::refuse : sound::cue::decide);
        return result;
    }

    void on_command_focus(std::int32_t race, text_id id, pieces_t& pieces) override
    {
        if (!own_row)
            return;
        // A refused command's id is negative: it matches nothing and shows only the panel.
        const auto toggle = equip_toggle.find(race);
        const bool equips = toggle != equip_toggle.end() && toggle->second;
        const bool takes_off = toggle != equip_toggle.end() && !toggle->second;
        bool described = true;
        if (id == cmd::use)
            own_row->describe(pieces, item_data_t::automatic);
        else if ((id == cmd::equip || id == cmd::equip_other) && equips)
            own_row->describe(pieces, item_data_t::put_on, race);
        else if ((id == cmd::unequip || id == cmd::unequip_other) && takes_off)
            own_row->describe(pieces, item_data_t::take_off, race);
        else
            described = false;
        add_throw_preview(*system, pieces, own_row->item, id);
        if (id > 0 && system->balloon_viewer &&
            bt_text_variant_count(text_table::menu, id) > description_variant)
            pieces.push_back(
                make_command_balloon(*system->balloon_viewer, id, race, own_row->item));
        if (!described && system->status_viewer)
            pieces.push_back(
                system->status_viewer->preview(make_equipment_preview(own_row->item)));
    }

    /// Only the equip commands depend on who leads; without them no text names a member.
    void on_switch_player() override { follow_member_switch(*this, texts_only_on_switch); }

    belongings_item_data_t* own_row;
    int parent_index;
    position_t position;
    std::map<std::int32_t, bool> equip_toggle;
    bool texts_only_on_switch = true;
    /// The description of the item; empty without a balloon viewer.
    std::shared_ptr<void> item_panel;

private:
    std::vector<entry_t> commands()
    {
        std::vector<entry_t> entries;
        if (!own_row)
            return entries;
        const data::item_t& item = own_row->item;
        const std::int32_t index = own_row->index;
        const bool battle = io->in_battle();
        const bool missile = item.info && item.info->kind == info::unit_kind::missile;
        if (!(battle && missile)) {
            if (item.is_equipment()) {
                const std::int32_t first = first_member_id();
                add_equip(entries, item, index, first, cmd::equip, cmd::unequip);
                if (first == 10 || first == 20)
                    add_equip(entries, item, index, partner_id(2), cmd::equip_other,
                              cmd::unequip_other);
            } else {
                entries.push_back({0, cmd::use, io->can_use_item(index)});
            }
        }
        if (!battle) {
            entries.push_back({0, cmd::close, true});
            return entries;
        }
        const bool throwable = io->item_mode_possible(index, false);
        for (const text_id id : {cmd::toss, cmd::scatter, cmd::hurl})
            entries.push_back({0, id, throwable});
        entries.push_back({0, cmd::put_down, io->battle_query_59(index)});
        return entries;
    }

    void add_equip(std::vector<entry_t>& entries, const data::item_t& item, std::int32_t index,
                   std::int32_t member, text_id equip, text_id unequip)
    {
        texts_only_on_switch = false;
        if (item.wearer == member) {
            const bool enabled = io->can_unequip({member, index}, false);
            entries.push_back({member, unequip, enabled});
            if (enabled)
                equip_toggle[member] = false;
        } else {
            const bool enabled = io->can_equip({member, index}, false);
            entries.push_back({member, equip, enabled});
            if (enabled)
                equip_toggle[member] = true;
        }
    }

    /// A tool that works on another item opens the list of what it can work on.
    bool open_tool(const inputter::state_t& state)
    {
        const data::item_t& item = own_row->item;
        // Missiles, consumables and goods may be tools.
        if (!item.info || !item.info->is_stackable_kind())
            return false;
        std::unique_ptr<itemlike_plugin_t> plugin;
        switch (item.info->use) {
        case info::item_use::appraise: plugin = make_appraise_plugin(*system, item.id, own_row->index); break;
        case info::item_use::improve: plugin = make_extra_plugin(*system, item.id, own_row->index); break;
        case info::item_use::improve_worn:
            if (!io->in_battle())
                plugin = make_extra_plugin(*system, item.id, own_row->index);
            break;
        case info::item_use::transfer: plugin = make_transfer_plugin(*system, item.id, own_row->index); break;
        default: break;
        }
        if (!plugin)
            return false;
        open_submenu(*this, std::move(plugin), state);
        return true;
    }
};

/// A row of the bag.
class belongings_menu_t::data_t : public belongings_item_data_t {
public:
    data_t(system_t* system, const data::item_t& item, data::item_store store,
                     std::int32_t index, item_marker_t* marker)
        : belongings_item_data_t(system, item, store, index), marker(marker)
    {
    }

    void on_focus(pieces_t& pieces) const override { describe(pieces, automatic); }
    result_id decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                     const inputter::state_t& state, bool) const override
    {
        const int parent_index = menu.widget ? menu.widget->visible_index() : 0;
        const position_restorer_t::store_t anchor = menu.capture_position();
        const auto opened = pre_shared::make<belongings_menu_t>(*menu.system, menu.chain,
                                                                *this, parent_index);
        if (!opened || !opened->is_attached()) {
            sound::play_se(sound::cue::refuse);
            return result_id::refused;
        }
        menu.cursor_memory = anchor;
        state.consume();
        if (marker)
            marker->remember(this->item);
        item.SetMarkedColour();
        sound::play_se(sound::cue::decide);
        return result_id::stay;
    }
    std::unique_ptr<itemlike_data_t> clone() const override
    {
        return std::make_unique<data_t>(*this);
    }

    /// The list's memory of the equipment to keep the cursor on.
    item_marker_t* marker;
};

class belongings_menu_t::plugin_t : public marked_plugin_t {
public:
    plugin_t(system_t& system, text_id title_id)
        : marked_plugin_t(system), title_id(title_id)
    {
    }

    wstring_t title() const override { return count_caption(title_id); }
    std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item,
                                              std::int32_t index) override
    {
        return std::make_unique<data_t>(system, item, store, index, &marker);
    }

    text_id title_id;
};

} // namespace

std::unique_ptr<itemlike_plugin_t> make_belongings_plugin(system_t& system, text_id id)
{
    return std::make_unique<belongings_menu_t::plugin_t>(system, id);
}

} // namespace pellmar::camp
