#include "camp/shortcut_list.h"

#include "camp/balloon_viewer.h"
#include "camp/item_balloon.h"
#include "camp/itemlike_menu.h"
#include "camp/itemlike_submenu.h"
#include "camp/system.h"
#include "camp/tool_menus.h"
#include "corex/format.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/item/item_list.h"
#include "data/query/io.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>

namespace pellmar::camp {

namespace {

namespace text {
constexpr std::int32_t title = 50;
constexpr std::int32_t empty_slot = 106;
constexpr std::int32_t subtitle = 129;
} // namespace text

/// What comes before a skill's cost in the value column.
constexpr std::u16string_view cost_prefix = u"            ";

namespace skill_id {
constexpr std::int32_t throw_plain = 0x10000020;
constexpr std::int32_t throw_hurl = 0x10000029;
constexpr std::int32_t throw_scatter = 0x1000002A;
constexpr std::int32_t together = 0x10000090;
constexpr std::int32_t alone_first = 0x10000091;
constexpr std::int32_t alone_last = 0x10000093;
} // namespace skill_id

std::int32_t kind_of(std::uint32_t id)
{
    return static_cast<std::int32_t>(id >> 24);
}

std::int32_t active_member()
{
    const auto& list = data::ivalue_list();
    return list.empty() ? 0 : list.front();
}

bool in_list(const info::skill_list_t& list, std::int32_t id)
{
    return std::ranges::any_of(list, [id](const auto& entry) { return entry.id() == id; });
}

void play(std::u16string_view cue)
{
    sound::play_se(cue, 1.0f);
}

} // namespace

/// The party's bag entry that a slot names for `member`: the same id, and for equipment the same
/// refine value, preferring what the member wears.
std::int32_t find_shortcut_item(std::int32_t id, std::int32_t extra, std::int32_t member)
{
    const data::item_list_t& bag = data::party_items();
    std::int32_t found = -1;
    for (std::size_t i = 0; i < bag.size(); ++i) {
        const data::item_t& item = bag[i];
        if (item.id != id || (item.is_equipment() && item.refine != extra))
            continue;
        if (item.is_worn() && item.wearer == member)
            return static_cast<std::int32_t>(i);
        if (found < 0)
            found = static_cast<std::int32_t>(i);
    }
    return found;
}

// ---- item rows --------------------------------------------------------------------------------

wstring_t shortcuts_menu_t::have_data_t::label() const
{
    return FormatString(u"%d %s", number, item_data_t::label());
}

wstring_t shortcuts_menu_t::have_data_t::right_text() const
{
    if (item.is_equipment())
        return {};
    std::int32_t total = 0;
    for (const data::item_t& other : data::party_items())
        if (other.id != 0 && other.id == item.id && other.is_identified())
            total += other.is_equipment() ? 1 : other.count;
    const bool stacks = item.info && item.info->stack_limit() > 1;
    return total > 1 || stacks ? count_text(total, u"     ") : wstring_t{};
}

shortcuts_menu_t::have_data_t::use_state_t shortcuts_menu_t::have_data_t::state() const
{
    if (use_state == unknown)
        use_state = [this] {
            io_t& io = *system->io;
            const std::int32_t member = active_member();
            if (item.is_equipment()) {
                if (item.wearer == member) {
                    if (io.can_unequip({member, index}, false))
                        return unequip;
                } else if (io.can_equip({member, index}, false)) {
                    return equip;
                }
            }
            const item_usability_t usability = io.item_use_state(index);
            if (usability == item_usability_t::not_now)
                return unusable;
            if (usability == item_usability_t::usable && item.info) {
                using info::unit_kind;
                const unit_kind kind = item.kind();
                if (kind == unit_kind::missile || kind == unit_kind::consumable ||
                    kind == unit_kind::goods) {
                    switch (item.info->use) {
                    case info::item_use::appraise: return appraise;
                    case info::item_use::summon: return summon;
                    case info::item_use::improve: return improve;
                    case info::item_use::transfer: return transfer;
                    default: break;
                    }
                }
                if (!item.info->used_by_throwing())
                    return use;
            }
            if (!io.item_mode_possible(index, false))
                return unusable;
            if (io.item_mode_applicable(index, throw_mode::toss))
                return action_clear;
            if (io.item_mode_reaches(index, throw_mode::scatter))
                return action_reach;
            if (!io.item_mode_applicable(index, throw_mode::hurl) &&
                io.item_mode_applicable(index, throw_mode::scatter))
                return action_reach;
            return action_plain;
        }();
    return use_state;
}

void shortcuts_menu_t::have_data_t::on_focus(pieces_t& pieces) const
{
    io_t& io = *system->io;
    switch (state()) {
    case appraise:
    case summon:
    case improve:
    case transfer:
        // An item that works on the player shows the player's own cell.
        if (hold_t mark = io.get_active_effects())
            pieces.push_back(std::move(mark));
        break;
    case use: {
        if (const info::skillinf_t* skill = info::find_skillinf(item.id))
            keep_preview(*system, pieces, io.preview_skill(*skill));
        break;
    }
    case action_clear:
    case action_plain:
    case action_reach: {
        const std::int32_t id = state() == action_clear  ? skill_id::throw_plain
                                : state() == action_plain ? skill_id::throw_hurl
                                                          : skill_id::throw_scatter;
        const info::skillinf_t* action = info::find_skillinf(id);
        if (!action)
            break;
        const bool own = !item.is_equipment() && item.is_identified();
        keep_preview(*system, pieces,
                     io.preview_item(*action, own ? info::find_skillinf(item.id) : nullptr));
        break;
    }
    default: break;
    }
}

result_id shortcuts_menu_t::have_data_t::decide(itemlike_menu_t& menu, menu2::CMenu2Item&,
                                                const inputter::state_t& input, bool) const
{
    io_t& io = *system->io;
    // The menus hand the frame's input on as it came; an action may consume it.
    auto& state_ref = const_cast<inputter::state_t&>(input);
    std::unique_ptr<itemlike_plugin_t> child;
    result_id result = result_id::refused;
    if (state() == appraise && appraises_nothing(*system, item))
        return result_id::close_all;
    switch (state()) {
    case appraise: child = make_appraise_plugin(*system, item.id, index); break;
    case improve: child = make_extra_plugin(*system, item.id, index); break;
    case transfer: child = make_transfer_plugin(*system, item.id, index); break;
    case use: result = io.use_item(index, state_ref, nullptr, nullptr); break;
    case equip: result = io.equip({active_member(), index}, state_ref); break;
    case unequip: result = io.unequip({active_member(), index}); break;
    case action_clear: result = io.throw_item(index, state_ref, throw_mode::toss); break;
    case action_plain: result = io.throw_item(index, state_ref, throw_mode::hurl); break;
    case action_reach: result = io.throw_item(index, state_ref, throw_mode::scatter); break;
    default: break;
    }
    if (child) {
        // The opener plays the cue of its own success or refusal and takes the input.
        return open_submenu(menu, std::move(child), input) ? result_id::stay : result_id::refused;
    }
    if (result == result_id::refused) {
        play(sound::cue::refuse);
        return result_id::refused;
    }
    input.consume();
    play(sound::cue::decide);
    return result_id::close_all;
}

std::unique_ptr<itemlike_data_t> shortcuts_menu_t::have_data_t::clone() const
{
    auto copy = std::make_unique<have_data_t>(*this);
    copy->use_state = unknown;
    return copy;
}

wstring_t shortcuts_menu_t::devoid_data_t::label() const
{
    wstring_t text = FormatString(u"%d {00}%s", number, bt_name(item.id));
    if (item.is_equipment() && item.refine != 0)
        text += FormatString(u" %+d", item.refine);
    return text;
}

void shortcuts_menu_t::devoid_data_t::on_focus(pieces_t& pieces) const
{
    if (system->balloon_viewer)
        pieces.push_back(make_item_balloon(*system->balloon_viewer, item, 0, 0));
}

wstring_t shortcuts_menu_t::empty_data_t::label() const
{
    return FormatString(u"%d {00}%s", number, bt_menu_text(text::empty_slot));
}

// ---- skill rows -------------------------------------------------------------------------------

template <class M>
wstring_t shortcuts_menu_t::skill_data_t<M>::label() const
{
    std::int32_t id = 0;
    if constexpr (std::is_same_v<M, summon2_menu_t>)
        id = this->valet_id;
    else
        id = this->skill_id;
    return FormatString(u"%d {00}%s", number, bt_name(id));
}

template <class M>
wstring_t shortcuts_menu_t::skill_data_t<M>::right_text() const
{
    if (!cost_record)
        return {};
    const wstring_t prefix(cost_prefix);
    if constexpr (std::is_same_v<M, devil_menu_t>) {
        return make_rate_text(*cost_record, prefix);
    } else {
        if (!zero_cost_known) {
            zero_cost = skills_are_free();
            zero_cost_known = true;
        }
        return make_cost_text(*cost_record, prefix, zero_cost);
    }
}

template <class M>
std::unique_ptr<itemlike_data_t> shortcuts_menu_t::skill_data_t<M>::clone() const
{
    auto copy = std::make_unique<skill_data_t>(*this);
    copy->zero_cost_known = false;
    if constexpr (std::is_same_v<M, skill_menu_t>)
        copy->balloon.reset();
    return copy;
}

template class shortcuts_menu_t::skill_data_t<skill_menu_t>;
template class shortcuts_menu_t::skill_data_t<devil_menu_t>;
template class shortcuts_menu_t::skill_data_t<repos_menu_t>;
template class shortcuts_menu_t::skill_data_t<summon2_menu_t>;

// ---- the list ---------------------------------------------------------------------------------

wstring_t shortcuts_menu_t::plugin_t::title() const
{
    return bt_menu_text(text::title);
}

wstring_t shortcuts_menu_t::plugin_t::subtitle() const
{
    return bt_menu_text(text::subtitle);
}

void shortcuts_menu_t::plugin_t::populate(widget::menu::menu_t& widget, itemlike_menu_t&)
{
    system_t* system = camp_system;
    const std::int32_t member = active_member();
    if (member != 10 && member != 20) {
        for (std::size_t slot = 0; slot < data::shortcut_slots; ++slot)
            add_row(widget, std::make_unique<empty_data_t>(
                                system, static_cast<std::int32_t>((slot + 1) % 10)));
        return;
    }
    const info::skill_list_t skills = system->io->get_skill_list();
    const info::skill_list_t devils = system->io->get_devil_list();
    const data::shortcut_table_t& table = data::shortcut_table();
    for (std::size_t slot = 0; slot < data::shortcut_slots; ++slot) {
        const auto number = static_cast<std::int32_t>((slot + 1) % 10);
        const data::shortcut_entry_t& entry = table[data::shortcut_index(member, slot)];
        auto id = static_cast<std::int32_t>(entry.id);
        const auto extra = static_cast<std::int32_t>(entry.extra);
        const info::skillinf_t* record = info::find_skillinf(id);
        const std::int32_t kind = kind_of(entry.id);
        if (kind == 0x10 || kind == 0x14) {
            if (id == skill_menu_t::basic_attack_key) {
                // The basic attacks share one slot; the member's own takes it.
                const auto own = std::ranges::find_if(skills, [](const auto& learned) {
                    const info::skillinf_t* row = info::find_skillinf(learned.id());
                    return row && row->basic_attack;
                });
                const bool has = own != skills.end();
                if (has)
                    id = own->id();
                add_row(widget, std::make_unique<skill_data_t<skill_menu_t>>(
                                    number, has, info::find_skillinf(id), system, id));
            } else if (record && record->repositions) {
                const bool has = !data::active_valet_set().empty();
                add_row(widget, std::make_unique<skill_data_t<repos_menu_t>>(number, has, nullptr,
                                                                             system, id));
            } else if (id >= skill_id::together && id <= skill_id::alone_last) {
                const auto& present = data::exist_map();
                const bool has = id == skill_id::together
                                     ? present.size() > 1
                                     : present.contains(10 * (id - skill_id::alone_first + 1));
                add_row(widget, std::make_unique<skill_data_t<skill_menu_t>>(number, has, nullptr,
                                                                             system, id));
            } else {
                const bool has = in_list(skills, id);
                if (extra != 0 && data::valet_map().contains(extra))
                    add_row(widget, std::make_unique<skill_data_t<summon2_menu_t>>(
                                        number, has, record, system, extra, record));
                else
                    add_row(widget, std::make_unique<skill_data_t<skill_menu_t>>(
                                        number, has, record, system, id));
            }
        } else if (kind == 0x12) {
            const auto listed = std::ranges::find_if(
                devils, [id](const auto& learned) { return learned.id() == id; });
            const bool has = listed != devils.end();
            const bool usable = !has || listed->enabled;
            add_row(widget, std::make_unique<skill_data_t<devil_menu_t>>(number, has, record,
                                                                         system, id, usable));
        } else if (const std::int32_t index = find_shortcut_item(id, extra, member); index >= 0) {
            add_row(widget, std::make_unique<have_data_t>(system, data::party_items()[index],
                                                          index, number));
        } else if (const info::unitinf_t* row = id != 0 ? info::find_unitinf(id) : nullptr) {
            data::item_t item(*row, data::appraisal::appraised);
            if (item.is_equipment())
                item.refine = extra;
            add_row(widget, std::make_unique<devoid_data_t>(system, item, number));
        } else {
            add_row(widget, std::make_unique<empty_data_t>(system, number));
        }
    }
}

std::unique_ptr<itemlike_plugin_t> make_shortcuts_plugin(system_t& system, std::int32_t param)
{
    return std::make_unique<shortcuts_menu_t::plugin_t>(system, param);
}

} // namespace pellmar::camp
