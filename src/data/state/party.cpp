#include "data/state/party.h"

#include "data/info/tables.h"
#include "data/state/game_data.h"
#include "data/state/game_state.h"
#include "data/state/script_values.h"

#include <algorithm>
#include <ranges>

namespace pellmar::data {
namespace {

using detail::game_state;

/// The id under which the player's best experience is kept.
constexpr std::int32_t player_kind = 0;

std::int32_t member_after_active(const auto& members)
{
    if (members.empty())
        return 0;
    const std::int32_t active = active_player_id();
    auto chosen = std::ranges::find(members, active);
    if (chosen == members.end() || ++chosen == members.end())
        chosen = members.begin();
    return *chosen != active ? *chosen : 0;
}

std::optional<shortcut_entry_t> make_shortcut(std::uint32_t code, std::int32_t extra)
{
    const auto id = static_cast<std::int32_t>(code);
    switch (id_class_of(id)) {
    case id_class::unit: return shortcut_entry_t{code};
    case id_class::skill:
    case id_class::summon_skill:
    case id_class::deviltry_skill: return shortcut_entry_t{code, static_cast<std::uint32_t>(extra)};
    default:
        // A new item has no refine value, so nothing goes with its id.
        if (is_item_id(id) && info::find_unitinf(id))
            return shortcut_entry_t{code};
        return std::nullopt;
    }
}

void note_best_experience()
{
    set_best_experience(player_kind, std::max(best_experience(player_kind), player_record().exp));
    std::erase_if(valet_map_for_change(), [](const auto& entry) { return entry.second.temporary; });
    for (const std::int32_t id : valet_map() | std::views::keys)
        raise_bexp(id);
}

void restart_level(level_state_t& state, std::int32_t kind, bool hard)
{
    if (hard)
        state.set_level(0, player_max_level());
    else
        state.set_exp(std::max(state.exp, best_experience(kind)), player_max_level());
}

} // namespace

const std::set<std::int32_t>& exist_map()
{
    return game_state().members.get();
}

std::set<std::int32_t>& exist_map_for_change()
{
    return game_state().members.for_change();
}

std::int32_t next_member_id()
{
    return member_after_active(exist_map());
}

std::int32_t previous_member_id()
{
    return member_after_active(exist_map() | std::views::reverse);
}

const level_state_t& player_record()
{
    return game_state().player.get();
}

level_state_t& player_record_for_change()
{
    return game_state().player.for_change();
}

const std::set<std::int32_t>& defeated_kinds()
{
    return game_state().defeated.get();
}

std::set<std::int32_t>& defeated_kinds_for_change()
{
    return game_state().defeated.for_change();
}

const shortcut_table_t& shortcut_table()
{
    return game_state().shortcuts.get();
}

shortcut_table_t& shortcut_table_for_change()
{
    return game_state().shortcuts.for_change();
}

std::size_t shortcut_index(std::int32_t member, std::size_t slot)
{
    return (member == member_id::first ? 0 : shortcut_slots) + slot;
}

bool set_shortcut(std::int32_t member, std::int32_t slot, std::uint32_t code, std::int32_t extra)
{
    const bool has_slots = member == 0 || member == member_id::first || member == member_id::second;
    // A negative slot would write before the table.
    if (!has_slots || slot < 0 || std::cmp_greater_equal(slot, shortcut_slots))
        return false;
    const std::optional<shortcut_entry_t> entry = make_shortcut(code, extra);
    if (!entry)
        return false;

    for (const std::int32_t owner : {member_id::first, member_id::second}) {
        if (member == 0 || member == owner)
            shortcut_table_for_change()[shortcut_index(owner, slot)] = *entry;
    }
    return true;
}

const latest_result_t& latest_result()
{
    return game_state().result.get();
}

latest_result_t& latest_result_for_change()
{
    return game_state().result.for_change();
}

void btl_reset_status(bool hard)
{
    note_best_experience();
    release_party_status();
    bump_revision();

    restart_level(player_record_for_change(), player_kind, hard);
    for (auto& [id, valet] : valet_map_for_change())
        restart_level(valet.state, id, hard);
    btl_reset_active_valets();
}

} // namespace pellmar::data
