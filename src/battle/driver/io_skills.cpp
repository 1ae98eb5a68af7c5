// The battle's query interface: the player's skills, their texts, and their use, which the driver
// runs as an event sequence or as the player's turn.

#include "battle/driver/io.h"
#include "battle/driver/main.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/format.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"

#include <algorithm>

namespace pellmar::battle {
namespace {

/// Calls the band's companion to the player's side.
constexpr std::int32_t call_skill_id = 0x1000002C;
/// The reposition that puts the companions back where they stood.
constexpr std::int32_t restore_stands = 0x220000FB;
/// The text that gives the number of companion species that a deviltry skill needs.
constexpr std::int32_t species_count_text = 137;

/// The plain attack of the player's level band.
bool is_plain_attack(const unit_t& player, const info::skillinf_t& row)
{
    return row.basic_attack && row.id == player.attack_band().skill_id;
}

std::int32_t best_level()
{
    return data::player_record().best_level;
}

} // namespace

info::skill_list_t io_t::get_skill_list() const
{
    const player_ptr player = this->player();
    if (!player)
        return {};
    info::skill_list_t skills = player->skills();
    data::apply_passive_entries(skills, info::passive::partner_skill, best_level(), true);
    return skills;
}

info::skill_list_t io_t::get_devil_list() const
{
    const system_t* battle = this->instance();
    return battle && player() ? battle->deviltry().skills : info::skill_list_t{};
}

info::skill_list_t io_t::get_passive_list() const
{
    const system_t* battle = this->instance();
    return battle ? battle->level_passive_list() : data::io_t::get_passive_list();
}

data::level_passive_map_t io_t::get_growth_record() const
{
    const system_t* battle = this->instance();
    return battle ? battle->passive_key_table() : data::io_t::get_growth_record();
}

wstring_t io_t::get_skill_text(std::int32_t id, const skill_t* row) const
{
    const player_ptr player = this->player();
    if (row && row->basic_attack && player) {
        // The attack as the player's weapon shapes it.
        const unit::basic_attack_t attack = player->basic_attack();
        if (!attack.widen) {
            wstring_t shaped = bt_text_get(text_table::basic_attack, attack.key.id);
            if (!shaped.empty())
                return shaped;
        }
    }
    const std::size_t strings = bt_text_variant_count(text_table::name, id);
    const system_t* battle = this->instance();
    if (battle && strings > name_form::detail) {
        const wstring_t summoned = bt_name(id, name_form::detail);
        const auto rows = info::skillinf_equal_range(id);
        const bool summons = std::ranges::any_of(
            rows, [](const info::skillinf_t& r) { return r.type == info::action_type::summon; });
        const auto called = [&] {
            return std::ranges::any_of(battle->units.all(), [&](const unit_ptr& unit) {
                const auto* valet = unit->as<valet_unit_t>();
                return valet && valet->summon_skill() == id;
            });
        };
        if (!summoned.empty() && summons && called())
            return summoned;
    }
    return strings > name_form::description ? bt_name(id, name_form::description) : wstring_t{};
}

wstring_t io_t::get_battle_text(const skill_t* row) const
{
    const info::deviltryinf_t* entry = row ? info::find_deviltryinf(row->id) : nullptr;
    if (!entry || entry->id != row->id || entry->count == 0)
        return {};
    // The text comes from the data: the formatter prints a conversion that does not fit as text.
    return FormatString(bt_menu_text(species_count_text).view(), std::int32_t{entry->count}) +
           u"  ";
}

bool io_t::can_use_devil(const skill_t* row) const
{
    const player_ptr player = this->player();
    if (!row || !player || !can_use_skill_now(*player, *row, false))
        return false;
    for (const info::learned_skill_t& entry : instance()->deviltry().skills) {
        if (entry.id() == row->id)
            return entry.enabled;
    }
    return false;
}

bool io_t::can_use_skill(const skill_t* row) const
{
    const player_ptr player = this->player();
    if (!row || !player)
        return false;
    if (is_plain_attack(*player, *row))
        return can_act(*player);
    if (!battle::can_use_skill(*player, *row))
        return false;
    if (row->id == call_skill_id && !has_active_unit())
        return false;
    if (row->type == info::action_type::repos_valet && row->params[0] == restore_stands) {
        const data::dungeon_state_t& dungeon = data::dungeon_state();
        const std::set<std::int32_t>& active = data::active_valet_set();
        if (!dungeon.repositioned || dungeon.companion_stands.size() != active.size())
            return false;
        return std::ranges::all_of(
            active, [&](std::int32_t id) { return dungeon.companion_stands.contains(id); });
    }
    return true;
}

camp::result_id io_t::use_skill(const skill_t* row, input_t& input)
{
    const player_ptr player = this->player();
    const std::shared_ptr<main_t> driver = this->driver();
    if (!row || !player || !driver)
        return result_id::refused;
    if (is_plain_attack(*player, *row)) {
        driver->start_attack_turn(*player, player->alternate_turn(), input);
        driver->swallow_next = true;
        return result_id::close_all;
    }
    logic::use_context_t context = logic::use_context_t::for_skill(*row);
    driver->run_event_sequence(*player, input, context);
    return result_id::close_all;
}

camp::result_id io_t::use_devil(const skill_t* row, input_t& input)
{
    const player_ptr player = this->player();
    const std::shared_ptr<main_t> driver = this->driver();
    if (!row || !player || !driver)
        return result_id::refused;
    logic::use_context_t context = logic::use_context_t::for_skill(*row);
    driver->run_event_sequence(*player, input, context);
    return result_id::close_all;
}

camp::result_id io_t::summon_valet(const skill_t* row, std::int32_t target, input_t& input)
{
    const player_ptr player = this->player();
    const std::shared_ptr<main_t> driver = this->driver();
    if (!row || !player || !driver)
        return result_id::refused;
    logic::use_context_t context = logic::use_context_t::for_skill(*row);
    context.argument = target;
    driver->start_player_action(*player, player->alternate_turn(), input, context);
    return result_id::close_all;
}

camp::result_id io_t::apply_item_action(const skill_t* row, std::int32_t index, input_t& input)
{
    const player_ptr player = this->player();
    const std::shared_ptr<main_t> driver = this->driver();
    const data::item_t* entry = data::party_items().at(static_cast<std::size_t>(index));
    if (!row || !player || !driver || index < 0 || !entry)
        return result_id::refused;
    logic::use_context_t context = logic::use_context_t::for_bag_item(index, *row);
    context.item_id = entry->id;
    driver->run_event_sequence(*player, input, context);
    return result_id::close_all;
}

} // namespace pellmar::battle
