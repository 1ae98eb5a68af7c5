#include "camp/register_shortcut_menu.h"

#include "camp/itemlike_menu.h"
#include "camp/plain_balloons.h"
#include "camp/shortcut_viewer.h"
#include "camp/system.h"
#include "corex/format.h"
#include "data/info/growth_rows.h"
#include "data/info/tables.h"
#include "data/item/item.h"
#include "data/query/io.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/widgets.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include <cmath>

namespace pellmar::camp {
namespace {

namespace text {
constexpr text_id register_for = 80;
constexpr text_id remove_for = 81;
constexpr text_id old_register = 78;
constexpr text_id old_remove = 79;
} // namespace text

constexpr std::array<std::int32_t, 2> races = {10, 20};
constexpr D3DCOLOR enabled = 0xFFFFFFFF;
constexpr D3DCOLOR disabled = 0xFF808080;
/// Before the numbered slot keys, so that the list under the menu does not take them too.
constexpr std::int32_t slot_key_order = -1;

/// Skills that every player may put on a shortcut: the basic attack and the party's commands.
bool always_registrable(std::uint32_t id)
{
    return id == 0x10000001 || (id >= 0x10000050 && id <= 0x10000052) ||
           (id >= 0x10000090 && id <= 0x10000093);
}

bool registers(text_id action)
{
    return action == text::register_for || action == text::old_register;
}

bool removes(text_id action)
{
    return action == text::remove_for || action == text::old_remove;
}

int bank_of(std::int32_t race)
{
    return race == races[0] ? 0 : race == races[1] ? 1 : -1;
}

std::int32_t active_member()
{
    const auto& list = data::ivalue_list();
    return list.empty() ? 0 : list.front();
}

std::u16string row_text(text_id action, const wstring_t& whom)
{
    return std::u16string(FormatString(bt_menu_text(action).view(), whom).view());
}

} // namespace

register_shortcut_menu_t::register_shortcut_menu_t(
    const std::shared_ptr<register_shortcut_menu_t>& self, system_t& system,
    const chain_t& ancestors, std::uint32_t slot, data::shortcut_entry_t candidate, pieces_t kept)
    : menu_node_t(self, system, ancestors), inputter::node_t(slot_key_order), slot(slot),
      candidate(candidate), kept(std::move(kept))
{
    build();
}

register_shortcut_menu_t::~register_shortcut_menu_t()
{
    viewers = {};
    kept.clear();
}

bool register_shortcut_menu_t::attach(bool first)
{
    if (first)
        if (const auto locked = std::dynamic_pointer_cast<register_shortcut_menu_t>(self.lock()))
            register_input_node(*system, std::static_pointer_cast<inputter::node_t>(locked));
    return menu_node_t::attach(first);
}

register_shortcut_menu_t::bank_state_t register_shortcut_menu_t::check_bank(
    std::int32_t race) const
{
    const int bank = bank_of(race);
    if (candidate.id == 0 || bank < 0)
        return {};
    if (data::shortcut_table()[shortcut_bank_start(bank) + slot] == candidate)
        return {false, true};
    const auto id = static_cast<std::int32_t>(candidate.id);
    switch (candidate.id >> 24) {
    case 2: {
        const info::unitinf_t* row = info::find_unitinf(id);
        if (!row)
            return {true, false};
        const data::item_t item(*row);
        // What is not worn is for anyone; what is worn, for whoever can wear it.
        return {!item.is_equipment() || item.equip_check(race) == data::item_code::ok, false};
    }
    case 0x10: {
        if (always_registrable(candidate.id))
            return {true, false};
        const info::masterinf_t* master = info::find_masterinf(race);
        if (!master)
            return {true, false};
        return {std::ranges::any_of(master->entries,
                                    [id](const auto& entry) { return entry.skill_id == id; }),
                false};
    }
    default: return {true, false};
    }
}

void register_shortcut_menu_t::update_availability()
{
    for (std::size_t bank = 0; bank < races.size(); ++bank) {
        const bank_state_t state = check_bank(races[bank]);
        registrable[bank] = state.registrable;
        registered[bank] = state.registered;
    }
    both_registrable = registrable[0] && registrable[1];
    both_registered = registered[0] && registered[1];
}

void register_shortcut_menu_t::build()
{
    update_availability();
    build_widget(25, {243, 158}, -1, -1, 0,
                 [this](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                     fill_menu(widget);
                 });
}

void register_shortcut_menu_t::fill_menu(widget::menu::menu_t& widget)
{
    widget.set_caption(FormatString(u"%u %s", (slot + 1) % 10,
                                    shortcut_label(candidate, active_member()))
                           .view(),
                       0xFF00FFFF);
    const wstring_t both = bt_menu_text(both_races);
    int row = 0;
    const int both_register_row = row++;
    widget.add_item(row_text(text::register_for, both),
                    any::CAny::of(row_value_t{text::register_for, both_races}),
                    both_registrable ? enabled : disabled);
    int first_enabled = -1;
    int member_row = -1;
    bool register_row_added = false; // Among the rows for one player.
    for (std::size_t bank = 0; bank < races.size(); ++bank) {
        const std::int32_t race = races[bank];
        const text_id action = registered[bank] ? text::remove_for : text::register_for;
        const bool on = registered[bank] || registrable[bank];
        widget.add_item(row_text(action, bt_name(race)), any::CAny::of(row_value_t{action, race}),
                        on ? enabled : disabled);
        if (on && first_enabled < 0)
            first_enabled = row;
        if (on && race == active_member())
            member_row = row;
        register_row_added = register_row_added || registers(action);
        ++row;
    }
    const int both_remove_row = row++;
    widget.add_item(row_text(text::remove_for, both),
                    any::CAny::of(row_value_t{text::remove_for, both_races}),
                    both_registered ? enabled : disabled);
    if (system->io && system->io->in_battle())
        widget.set_close_button(any::CAny(-1));
    else
        widget.add_item(bt_menu_text(close_row).view(), any::CAny(close_row));
    ensure_viewer();

    if (both_registrable)
        widget.pending_cursor = both_register_row;
    else if (both_registered && !register_row_added)
        widget.pending_cursor = both_remove_row;
    else if (member_row >= 0)
        widget.pending_cursor = member_row;
    else if (first_enabled >= 0)
        widget.pending_cursor = first_enabled;
    // The menu is left with a long press only once the pad's triggers are up.
    widget.grid().long_cancel.reset();
}

void register_shortcut_menu_t::ensure_viewer()
{
    for (std::size_t bank = 0; bank < races.size(); ++bank) {
        if (viewers[bank])
            continue;
        const float x = (static_cast<float>(bank) * 0.25f + 0.4775f) * 1280.0f + 0.5f;
        viewers[bank] = pre_shared::make<shortcut_viewer_t>(
            *system, position_t{static_cast<std::int32_t>(std::trunc(x)), 360}, races[bank],
            slot, candidate);
    }
}

std::map<std::int32_t, text_id> register_shortcut_menu_t::collect_actions(
    const any::CAny* value) const
{
    std::map<std::int32_t, text_id> actions;
    if (!value)
        return actions;
    if (value->is_integer()) {
        if (value->integer() == close_row)
            actions[0] = close_row;
        return actions;
    }
    const auto* pair = value->get<row_value_t>();
    if (!pair)
        return actions;
    const auto [action, whom] = *pair;
    const auto offer = [&](bool can_register, bool can_remove, std::int32_t race) {
        if ((registers(action) && can_register) || (removes(action) && can_remove))
            actions[race] = action;
    };
    if (whom == both_races) {
        for (const std::int32_t race : races)
            offer(both_registrable, both_registered, race);
    } else if (const int bank = bank_of(whom); bank >= 0) {
        offer(registrable[bank], registered[bank], whom);
    }
    return actions;
}

void register_shortcut_menu_t::decide(menu2::CMenu2Item* /*item*/, const any::CAny& payload,
                                      const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    const std::map<std::int32_t, text_id> actions = collect_actions(&payload);
    if (actions.empty()) {
        sound::play_se(u"se003");
        return;
    }
    if (actions.begin()->second == close_row) {
        sound::play_se(u"se002");
        state.consume();
        suicide();
        return;
    }
    bool written = false;
    for (const auto& [race, action] : actions) {
        const int bank = bank_of(race);
        if (bank < 0 || slot >= data::shortcut_slots)
            continue;
        data::shortcut_entry_t& entry =
            data::shortcut_table_for_change()[shortcut_bank_start(bank) + slot];
        if (registers(action))
            entry = candidate;
        else if (removes(action))
            entry = {};
        else
            continue;
        written = true;
    }
    if (!written) {
        sound::play_se(u"se003");
        return;
    }
    sound::play_se(u"se001");
    state.consume();
    suicide();
}

void register_shortcut_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* value = widget && item ? widget->user_data_of(item) : nullptr;
    const std::map<std::int32_t, text_id> actions = collect_actions(value);
    if (!actions.empty() && actions.begin()->second == close_row && system->balloon_viewer)
        pieces.push_back(make_text_balloon(*system->balloon_viewer, close_row));
    for (std::size_t bank = 0; bank < races.size(); ++bank) {
        if (!viewers[bank])
            continue;
        const auto found = actions.find(races[bank]);
        viewers[bank]->preview(pieces, found != actions.end() ? found->second : 0);
    }
}

void register_shortcut_menu_t::watch_long_cancel()
{
    // While a pad trigger is held its buttons pick slots, so a long press must not cancel.
    menu2::CMenu2& grid = widget->grid();
    if (!grid.long_cancel && QueryPointerState() == 0)
        menu2::AttachLongCancel(grid.long_cancel, true);
}

void register_shortcut_menu_t::on_input(const inputter::state_t& state)
{
    if (!widget)
        return;
    const menu2::CMenu2& grid = widget->grid();
    if (!grid.IsVisible() || !grid.IsActive() || !grid.IsFront())
        return;
    watch_long_cancel();
    if (!state.pending)
        return;
    const int digit = read_digit_key();
    if (digit < 0 || digit >= 10)
        return;
    state.consume();
    if (static_cast<std::uint32_t>(digit) == slot)
        return;
    const auto hold = self.lock();
    chain_t parents = chain;
    if (!parents.empty())
        parents.pop_back();
    if (make_register_shortcut_menu(*system, parents, static_cast<std::uint32_t>(digit),
                                    candidate, kept)) {
        suicide();
        sound::play_se(u"se001");
        return;
    }
    sound::play_se(u"se003");
}

std::shared_ptr<register_shortcut_menu_t> make_register_shortcut_menu(
    system_t& system, const node_t::chain_t& ancestors, std::uint32_t slot,
    data::shortcut_entry_t candidate, const menu_node_t::pieces_t& kept)
{
    auto menu = pre_shared::make<register_shortcut_menu_t>(system, ancestors, slot, candidate,
                                                           kept);
    return menu && menu->is_attached() ? menu : nullptr;
}

bool open_register_shortcut_menu(const inputter::state_t& state, int slot, row_key_t candidate,
                                 itemlike_menu_t& menu)
{
    if (slot < 0 || slot >= static_cast<int>(data::shortcut_slots))
        return false;
    const data::shortcut_entry_t entry{static_cast<std::uint32_t>(candidate.id),
                                       static_cast<std::uint32_t>(candidate.sub)};
    if (!make_register_shortcut_menu(*menu.system, menu.chain, static_cast<std::uint32_t>(slot),
                                     entry, menu.focus_pieces))
        return false;
    state.consume();
    return true;
}

} // namespace pellmar::camp
