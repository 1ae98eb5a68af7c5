// What lies at the active player's feet in a battle: the commands for the item there, or for the
// floor object, each refused until the battle allows it.

#include "camp/lower_menu.h"

#include "battle/interface/hud/message_box.h"
#include "battle/life_cycle.h"
#include "camp/balloon_viewer.h"
#include "camp/facility.h"
#include "camp/item_balloon.h"
#include "camp/itemlike_submenu.h"
#include "camp/plain_balloons.h"
#include "camp/status_viewer.h"
#include "camp/system.h"
#include "camp/tool_menus.h"
#include "core/pre_shared.h"
#include "data/info/tables.h"
#include "data/item/item_name.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <cstdlib>
#include <vector>

namespace pellmar::camp {
namespace {

namespace cmd {
inline constexpr text_id use = 83, equip = 84, toss = 86, hurl = 87, scatter = 88;
inline constexpr text_id take = 90, swap = 91, equip_other = 95, trap = 97, close = 43;
} // namespace cmd

constexpr std::uint32_t caption_colour = 0xFF00FFFF;
constexpr std::size_t description_variant = 1;
constexpr std::size_t refusal_variant = 3;
/// The balloon is dimmed as over the battle's lists.
constexpr std::uint8_t list_sheer = 0;

struct entry_t {
    std::int32_t race;
    text_id id;
    bool enabled;
};

class lower_menu_t : public menu_node_t {
public:
    lower_menu_t(const std::shared_ptr<lower_menu_t>& self, system_t& system,
                 const chain_t& ancestors, const underfoot_t& underfoot)
        : menu_node_t(self, system, ancestors), position(placement())
    {
        if (!underfoot.items.empty())
            item = std::make_shared<data::item_t>(underfoot.items.front());
        else if (!underfoot.objects.empty())
            object = underfoot.objects.front();
        // The item's description stands beneath the commands' own while the menu is open.
        if (balloon_viewer_t* viewer = system.balloon_viewer.get()) {
            balloon = viewer->show_sheer(list_sheer);
            if (item)
                item_panel = make_item_balloon(*viewer, *item, 0, 0);
        }
        build();
    }

    ~lower_menu_t() override
    {
        balloon.reset();
        item_panel.reset();
        item.reset();
    }

    void build() override
    {
        texts_only_on_switch = true;
        const std::vector<entry_t> entries = commands();
        for (const entry_t& entry : entries)
            if (entry.id == cmd::equip || entry.id == cmd::equip_other)
                texts_only_on_switch = false;
        build_widget(25, position, -1, -1, 0,
                     [&](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                         if (item)
                             widget.set_caption(
                                 data::item_display_name(*item, data::item_name_style::caption),
                                 caption_colour);
                         else if (object)
                             widget.set_caption(bt_name(object->id), caption_colour);
                         for (const entry_t& entry : entries)
                             add_command_item(widget, entry.race, entry.id, entry.enabled);
                         widget.set_close_button(cmd::close);
                     });
    }

    void decide(menu2::CMenu2Item* chosen, const any::CAny&, const inputter::state_t& state,
                bool) override
    {
        if (!widget)
            return;
        const auto hold = self.lock();
        const command_t command = read_command(*widget, chosen);
        if (command.id == cmd::close) {
            cancel(state, false);
            return;
        }
        inputter::state_t input = state;
        if (command.id == cmd::use && item && appraises_nothing(*system, *item)) {
            finish(result_id::close_all, state);
            return;
        }
        if (command.id == cmd::use && open_tool(state))
            return;
        if (command.id == cmd::swap) {
            if (auto plugin = item ? make_swap_plugin(*system, *item) : nullptr)
                open_submenu(*this, std::move(plugin), state);
            else
                sound::play_se(sound::cue::refuse);
            return;
        }
        // Cleared by a command whose outcome the battle tells itself.
        bool with_sound = command.id != cmd::trap;
        const result_id result = run(command, input, with_sound);
        if (!input.pending)
            state.consume();
        if (result >= result_id::stay)
            battle::auto_save(true, false, false);
        if (with_sound)
            sound::play_se(result == result_id::refused ? sound::cue::refuse : sound::cue::decide);
        if (finish(result, state))
            return;
        const text_id id = std::abs(command.id);
        const wstring_t refusal = bt_text_variant_count(text_table::menu, id) > refusal_variant
                                      ? command_label(command.race, id, refusal_variant)
                                      : wstring_t{};
        Interface::make_notice_msgbox(*system, refusal, {});
    }

    /// A refused command is described as it would be if it were allowed.
    void on_focus(menu2::CMenu2Item* chosen, pieces_t& pieces) override
    {
        if (!widget || !chosen)
            return;
        const command_t command = read_command(*widget, chosen);
        // Where the facility describes its commands, the help comes first; a refused command
        // keeps its negated id here.
        if (system->facility && system->facility->shows_balloon() &&
            system->balloon_viewer)
            pieces.push_back(make_text_balloon(*system->balloon_viewer, command.id));
        const text_id id = std::abs(command.id);
        if (item && item->is_identified()) {
            if (id == cmd::use && !item->is_equipment()) {
                if (const info::skillinf_t* skill = info::find_skillinf(item->id))
                    keep_preview(*system, pieces, io->preview_skill(*skill));
                add_enhance_preview(*system, pieces, *item);
            }
            if ((id == cmd::equip || id == cmd::equip_other) && system->status_viewer) {
                equipment_preview_t preview = make_equipment_preview(*item);
                set_preview_item(preview, command.race, *item, 0);
                pieces.push_back(system->status_viewer->preview(preview));
            }
        }
        if (item)
            add_throw_preview(*system, pieces, *item, id);
        if (system->balloon_viewer &&
            bt_text_variant_count(text_table::menu, id) > description_variant)
            pieces.push_back(
                item ? make_command_balloon(*system->balloon_viewer, id, command.race, *item)
                     : make_text_balloon(*system->balloon_viewer, id));
    }

    /// The equip commands name the active player, so a switch rebuilds them; the other labels
    /// are only read again.
    void on_switch_player() override { follow_member_switch(*this, texts_only_on_switch); }

    std::shared_ptr<data::item_t> item;
    const info::unitinf_t* object = nullptr;
    position_t position;
    bool texts_only_on_switch = true;
    /// The balloon stays shown, dimmed, while the menu lives; empty without a balloon viewer.
    std::shared_ptr<void> balloon;
    /// The description of the item lying there; empty without an item or a balloon viewer.
    std::shared_ptr<void> item_panel;

private:
    std::vector<entry_t> commands() const
    {
        std::vector<entry_t> entries;
        if (!item) {
            if (object)
                entries.push_back({0, cmd::trap, io->battle_query_75(object)});
            return entries;
        }
        const bool missile = item->info && item->info->kind == info::unit_kind::missile;
        if (!missile && !item->is_equipment()) {
            entries.push_back({0, cmd::use, io->battle_query_69(*item)});
        } else if (!missile) {
            const std::int32_t first = first_member_id();
            entries.push_back({first, cmd::equip, io->battle_query_71({first, *item})});
            if (first == 10 || first == 20) {
                const std::int32_t other = partner_id(2);
                entries.push_back(
                    {other, cmd::equip_other, io->battle_query_71({other, *item})});
            }
        }
        const bool throwable = io->battle_query_70(*item);
        for (const text_id id : {cmd::toss, cmd::scatter, cmd::hurl})
            entries.push_back({0, id, throwable});
        entries.push_back({0, cmd::take, io->battle_query_72(*item)});
        entries.push_back({0, cmd::swap, io->battle_query_74(*item)});
        return entries;
    }

    result_id run(const command_t& command, inputter::state_t& input, bool& with_sound)
    {
        if (command.id == cmd::trap)
            return object ? io->trigger_trap_underfoot(object) : result_id::refused;
        if (!item)
            return result_id::refused;
        switch (command.id) {
        case cmd::use: return io->use_floor_item(*item, input, nullptr, nullptr);
        case cmd::equip:
        case cmd::equip_other: return io->take_and_equip({command.race, *item}, input);
        case cmd::toss: return io->throw_floor_item(item->id, input, throw_mode::toss);
        case cmd::scatter: return io->throw_floor_item(item->id, input, throw_mode::scatter);
        case cmd::hurl: return io->throw_floor_item(item->id, input, throw_mode::hurl);
        case cmd::take: return io->take_floor_item(*item, &with_sound);
        default: return result_id::refused;
        }
    }

    /// A tool lying there opens the list of what it can work on.
    bool open_tool(const inputter::state_t& state)
    {
        const info::unitinf_t* info = item ? item->info : nullptr;
        // Missiles, consumables and goods may be tools.
        if (!info || !info->is_stackable_kind())
            return false;
        std::unique_ptr<itemlike_plugin_t> plugin;
        switch (info->use) {
        case info::item_use::appraise: plugin = make_appraise_plugin(*system, *item); break;
        case info::item_use::improve: plugin = make_extra_plugin(*system, *item); break;
        case info::item_use::transfer: plugin = make_transfer_plugin(*system, *item); break;
        default: return false;
        }
        open_submenu(*this, std::move(plugin), state);
        return true;
    }
};

} // namespace

bool open_lower_menu(menu_node_t& menu, const underfoot_t& underfoot,
                     const inputter::state_t& state)
{
    const auto opened = pre_shared::make<lower_menu_t>(*menu.system, menu.chain, underfoot);
    if (!opened || !opened->is_attached())
        return false;
    state.consume();
    return true;
}

} // namespace pellmar::camp
