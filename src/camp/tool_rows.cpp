// What choosing a row of a tool's list does: the change to the chosen item first, then the tool
// is used up. A tool that has gone from the bag meanwhile changes nothing.

#include "camp/tool_menus.h"

#include "camp/system.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/query/io.h"
#include "data/state/game_data.h"
#include "data/text/bt_text.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

using data::item_code;
using data::item_store;

/// The notices of a transfer that the storage refuses: full, and the item cannot leave.
constexpr text_id storage_full = 177, cannot_store = 178;
/// The log line of a transfer in a battle: "<item>" the tool, "<item2>" what it sent.
constexpr std::int32_t transfer_log = 251;
/// The fields of an enhancement effect.
constexpr std::size_t effect_value = 0, effect_target_kind = 1;

void play_outcome(result_id result)
{
    sound::play_se(result != result_id::refused ? sound::cue::decide : sound::cue::refuse);
}

result_id refuse()
{
    sound::play_se(sound::cue::refuse);
    return result_id::refused;
}

} // namespace

bool appraise_menu_t::data_t::is_enabled() const
{
    const data::item_t* entry = current();
    return entry && entry->needs_appraisal();
}

result_id appraise_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                          const inputter::state_t& state, bool) const
{
    const target_t where = find_tool();
    if (!current() || !where.found)
        return refuse();
    data::item_t& entry = data::item_list_for_change(store)[static_cast<std::size_t>(index)];
    system->io->appraise_item(entry);
    const data::item_t after = entry;
    const result_id result = spend(where, state, nullptr, &after);
    play_outcome(result);
    return result;
}

std::unique_ptr<itemlike_data_t> appraise_menu_t::data_t::clone() const
{
    return std::make_unique<data_t>(*this);
}

extra_menu_t::data_t::data_t(const tool_plugin_t& plugin, const data::item_t& item,
                             std::int32_t index)
    : tool_data_t(plugin, item, index), effect(info::find_skillinf(plugin.tool_item_id()))
{
}

bool extra_menu_t::data_t::is_enabled() const
{
    const data::item_t* entry = current();
    if (!effect || !entry || !entry->is_identified() || !entry->info)
        return false;
    const std::int32_t value = effect->params[effect_value];
    switch (effect->type) {
    case info::action_type::refine:
        return static_cast<std::int32_t>(entry->info->kind) == effect->params[effect_target_kind] &&
               system->io->can_adjust_count(store, index, value);
    case info::action_type::append:
        return entry->info->kind == info::unit_kind::weapon && entry->can_add_append(value);
    default: return false;
    }
}

void extra_menu_t::data_t::adjust_describe_mode(std::int32_t& mode) const
{
    if (!effect || effect->type != info::action_type::refine || !item.is_identified() ||
        !item.info || !item.info->is_equipment())
        return;
    mode = put_on;
    if (!is_enabled())
        return;
    const std::int32_t cap = data::refine_limit();
    const std::int32_t raised = std::clamp(item.refine + effect->params[effect_value], -cap, cap);
    if (raised - item.refine > 0)
        mode = -(raised - item.refine);
}

result_id extra_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                       const inputter::state_t& state, bool) const
{
    const target_t where = find_tool();
    if (!current() || !where.found || !effect)
        return refuse();
    // The tool must be spendable before its effect is applied, or the item would be improved
    // while the tool stays.
    if (!tool && !system->io->can_use_item(where.index))
        return refuse();
    const data::item_t before = *current();
    const std::int32_t value = effect->params[effect_value];
    bool changed = false;
    if (effect->type == info::action_type::refine)
        changed = system->io->adjust_count(store, index, value).result != result_id::refused;
    else if (effect->type == info::action_type::append)
        changed = data::item_list_for_change(store)[static_cast<std::size_t>(index)].add_append(
            value);
    if (!changed)
        return refuse();
    data::bump_revision();
    const data::item_t after = *current();
    const result_id result = spend(where, state, &before, &after);
    play_outcome(result);
    return result;
}

std::unique_ptr<itemlike_data_t> extra_menu_t::data_t::clone() const
{
    return std::make_unique<data_t>(*this);
}

wstring_t transfer_menu_t::data_t::label() const
{
    const wstring_t text = tool_data_t::label();
    return is_enabled() ? text : dim_colour_tags(text);
}

bool transfer_menu_t::data_t::is_enabled() const
{
    if (state == 0) {
        state = -1;
        const data::item_t* entry = current();
        // With the tool looked for in the bag, its own single piece is no target. The piece at
        // the hint is the tool only when it has the tool's id: the command menu's tools start
        // their search at the bag's first place, and whatever single item lay there would
        // otherwise be refused as though it were the tool.
        const bool is_tool = !tool && index == tool_hint && entry && entry->id == tool_id &&
                             entry->count <= 1;
        if (system->io->in_battle() && entry && entry->info && !entry->info->dungeon_only &&
            entry->is_identified() && !is_tool) {
            const item_code code = list().can_move(static_cast<std::size_t>(index),
                                                   data::item_list(item_store::storage));
            if (code == item_code::ok || code == item_code::full)
                state = 1;
        }
    }
    return state == 1;
}

result_id transfer_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                          const inputter::state_t& state, bool) const
{
    target_t where = find_tool();
    const data::item_t* entry = current();
    if (!entry || !where.found)
        return refuse();
    result_id result = result_id::refused;
    switch (list().can_move(static_cast<std::size_t>(index), data::item_list(item_store::storage))) {
    case item_code::ok: {
        const data::item_t before = *entry;
        if (system->io->in_battle()) {
            bt_text_t line = bt_text_expand(transfer_log);
            line.item(tool_item_id());
            data::item_display_name_count(line, before);
            system->io->post_log(line.text());
        }
        const data::item_list_t::moved_t moved = data::item_list_for_change(store).move(
            static_cast<std::size_t>(index), data::item_list_for_change(item_store::storage));
        if (!moved.remains && !tool && where.index > index)
            --where.index;
        result = spend(where, state, nullptr, &before);
        break;
    }
    case item_code::full:
        system->io->show_notice(bt_menu_text(storage_full));
        result = result_id::close_all;
        break;
    case item_code::locked: system->io->show_notice(bt_menu_text(cannot_store)); break;
    default: break;
    }
    play_outcome(result);
    return result;
}

std::unique_ptr<itemlike_data_t> transfer_menu_t::data_t::clone() const
{
    return std::make_unique<data_t>(*this);
}

bool swap_menu_t::data_t::is_enabled() const
{
    return system->io->battle_query_73(index);
}

result_id swap_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                      const inputter::state_t&, bool) const
{
    if (!target)
        return refuse();
    bool listed = true;
    const result_id result = system->io->swap_item(*target, &listed, index);
    if (listed)
        play_outcome(result);
    return result;
}

std::unique_ptr<itemlike_data_t> swap_menu_t::data_t::clone() const
{
    return std::make_unique<data_t>(*this);
}

bool food2sweets_menu_t::data_t::is_enabled() const
{
    const data::item_t* entry = list().at(static_cast<std::size_t>(index));
    if (!entry || !entry->info)
        return false;
    return info::skillinf_is_special_60(*entry->info);
}

result_id food2sweets_menu_t::data_t::decide(itemlike_menu_t&, menu2::CMenu2Item&,
                                             const inputter::state_t& state, bool) const
{
    // The menus hand the frame's input on as it came; cooking may consume it.
    auto& input = const_cast<inputter::state_t&>(state);
    const result_id result = skill && list().at(static_cast<std::size_t>(index))
                                 ? system->io->apply_item_action(skill, index, input)
                                 : result_id::refused;
    play_outcome(result);
    return result;
}

std::unique_ptr<itemlike_data_t> food2sweets_menu_t::data_t::clone() const
{
    return std::make_unique<data_t>(*this);
}

} // namespace pellmar::camp
