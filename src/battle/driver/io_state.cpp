// The battle's query interface: its making, where the party is, its gauges and companions, and
// what it tells the player.

#include "battle/driver/io.h"
#include "battle/driver/main.h"
#include "battle/floor_names.h"
#include "battle/interface/hud/message_box.h"
#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "battle/logic/skill_use.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "core/app_state.h"
#include "core/nodes/driver.h"
#include "data/info/tables.h"
#include "data/passive/passive_table.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

#include <algorithm>

namespace pellmar::battle {

std::shared_ptr<io_t> io_t::create()
{
    const std::shared_ptr<system_t> battle = current_battle();
    if (!battle || battle->progress.driver.expired())
        return {};
    return std::make_shared<io_t>(*battle);
}

io_t::io_t(system_t& battle)
    : system_(&battle), alive_(battle.weak_from_this()), main_(battle.progress.driver)
{
    ++logic::use_serial;
}

io_t::~io_t() = default;

system_t* io_t::instance() const
{
    // A menu may outlive the battle that opened it; then every answer is the empty one.
    return alive_.expired() ? nullptr : system_;
}

player_ptr io_t::player() const
{
    system_t* battle = this->instance();
    return battle ? battle->active_player() : nullptr;
}

std::shared_ptr<main_t> io_t::driver() const
{
    return instance() ? main_.lock() : nullptr;
}

// Where the party is

camp::underfoot_t io_t::battle_query_2() const
{
    camp::underfoot_t found;
    const player_ptr player = this->player();
    if (!player)
        return found;
    player->system().lowers.any_lower_in_area(player->area(), [&](lower_t& object) {
        if (object.row().unobtrusive)
            return false;
        if (const litem_t* item = object.as<litem_t>())
            found.items.push_back(item->item);
        else if (const ltrap_t* trap = object.as<ltrap_t>()) {
            if (!trap->hidden)
                found.objects.push_back(&trap->row());
        } else if (object.row().kind == info::unit_kind::portal ||
                   object.row().kind == info::unit_kind::fixture)
            found.objects.push_back(&object.row());
        return false;
    });
    return found;
}

bool io_t::battle_query_3() const
{
    const system_t* battle = this->instance();
    return !battle || !battle->is_time_stopped();
}

bool io_t::active_has_passive_37() const
{
    const player_ptr player = this->player();
    return player && player->has_passive(info::passive::mastery);
}

bool io_t::battle_query_5() const
{
    return instance() && data::no_valet_mode();
}

bool io_t::battle_query_6() const
{
    // Either the switch or the floor allows it.
    const system_t* battle = this->instance();
    return saving_enabled != 0 || !battle || !battle->progress.save_disabled;
}

std::int32_t io_t::battle_query_7() const
{
    const system_t* battle = this->instance();
    return battle ? battle->floor_info.descriptor.number : 0;
}

core::core_t* io_t::get_battle_view() const
{
    return instance();
}

Interface::interface_t* io_t::get_interface() const
{
    system_t* battle = this->instance();
    return battle ? &battle->facade() : nullptr;
}

bool io_t::has_active_unit() const
{
    return player() != nullptr;
}

camp::result_id io_t::exit_action(input_t&, bool)
{
    if (!driver())
        return result_id::refused;
    // A decided result ends the battle on the driver's next step in control, after the menus.
    data::latest_result_t& result = data::latest_result_for_change();
    if (!result.is_decided())
        result.kind = data::battle_result::escape;
    return result_id::close_all;
}

// The active member

camp::gauge_t<double> io_t::get_hp() const
{
    const player_ptr player = this->player();
    if (!player)
        return {0.0, data::io_t::get_hp().maximum};
    const double maximum = player->max_hp();
    const double hp = player->hp();
    return {hp < 1.0 ? 0.0 : std::min(hp, maximum), maximum};
}

camp::gauge_t<std::int32_t> io_t::get_mp() const
{
    const std::int32_t limit = data::get_ivalue(data::ivalue::mp_max);
    const std::int32_t stored = data::status().mp;
    if (!player()) {
        const std::int32_t ceiling = std::max(limit, 0);
        return {0, ceiling < stored ? ceiling : std::max(stored, 0)};
    }
    return {limit < stored ? limit : std::max(stored, 0), limit};
}

camp::gauge_t<std::int32_t> io_t::get_hunger() const
{
    const std::int32_t stored = data::status().tp;
    if (!player())
        return {0, data::io_t::get_hunger().maximum};
    const std::int32_t maximum = data::party_hunger_max();
    return {maximum < stored ? maximum : std::max(stored, 0), maximum};
}

info::stats_t io_t::get_stats() const
{
    const player_ptr player = this->player();
    return player ? player->compute_stat_block() : get_member_stats(data::active_player_id());
}

info::stats_t io_t::get_member_stats(std::int32_t member) const
{
    const player_ptr player = this->player();
    if (player && player->info_id() == member)
        return player->compute_stat_block();
    return data::io_t::get_member_stats(member);
}

info::stats_t io_t::get_member_bonus(std::int32_t member, const info::stats_t& base) const
{
    const player_ptr player = this->player();
    if (player && player->info_id() == member)
        return player->passive_stat_bonus(base);
    return data::io_t::get_member_bonus(member, base);
}

info::stats_t io_t::get_active_bonus(const info::stats_t& base) const
{
    const player_ptr player = this->player();
    return player ? player->passive_stat_bonus(base)
                  : get_member_bonus(data::active_player_id(), base);
}

bool io_t::active_has_passive_107() const
{
    const player_ptr player = this->player();
    return player && player->has_passive(info::passive::curse_proof);
}

bool io_t::member_has_passive_107(std::int32_t unit_id) const
{
    const player_ptr player = this->player();
    if (player && player->base_id() == unit_id)
        return player->has_passive(info::passive::curse_proof);
    return data::member_passive_table(unit_id).contains(info::passive::curse_proof);
}

// Companions

std::vector<std::int32_t> io_t::list_valet_units() const
{
    std::vector<std::int32_t> ids;
    if (const system_t* battle = this->instance()) {
        for (const unit_ptr& unit : battle->units.all()) {
            const auto* valet = unit->as<valet_unit_t>();
            if (valet && unit->is_companion())
                ids.push_back(valet->valet_id());
        }
    }
    return ids;
}

std::int32_t io_t::count_valet_units() const
{
    return static_cast<std::int32_t>(list_valet_units().size());
}

std::vector<camp::valet_roster_entry_t> io_t::list_valets() const
{
    std::vector<camp::valet_roster_entry_t> roster;
    const system_t* battle = this->instance();
    if (!battle)
        return roster;
    for (const auto& [id, valet] : data::valet_map()) {
        const bool present = battle->companions.find_unit(id, true) != nullptr;
        roster.push_back({id, id == 0 ? 0 : valet.state.level, present});
    }
    return roster;
}

bool io_t::is_valet_on_field(std::int32_t id) const
{
    const system_t* battle = this->instance();
    return battle && id != 0 && battle->companions.find_unit(id, true) != nullptr;
}

bool io_t::can_summon_valet(std::int32_t id) const
{
    if (!has_active_unit() || instance()->companions.find_unit(id, true))
        return false;
    const info::unitinf_t* row = info::find_unitinf(id);
    return row && row->kind == info::unit_kind::creature && data::valet_map().contains(id);
}

// Telling the player

bool io_t::dispatch_event(const wstring_t& text, const camp::hold_t& owner, bool reset)
{
    if (reset)
        captions_.clear();
    if (!owner)
        return false;
    while (!captions_.empty() && captions_.back().owner.expired())
        captions_.pop_back();
    if (reset || !text.empty())
        captions_.push_back({text, owner});
    system_t* battle = this->instance();
    if (!battle)
        return true;
    const wstring_t& shown = captions_.empty() ? text : captions_.back().text;
    const wstring_t floor =
        btl_get_floor_name(data::get_ivalue(data::ivalue::floor_id)).value_or(wstring_t{});
    const Interface::interface_t& facade = battle->facade();
    facade.driver_a()->push(facade.caption2(floor, shown, owner));
    return true;
}

void io_t::show_notice(const wstring_t& text, std::uint32_t)
{
    system_t* battle = this->instance();
    if (!battle)
        return;
    const std::weak_ptr<const void> box = Interface::make_notice_msgbox(*battle, text, {});
    if (const std::shared_ptr<main_t> driver = this->driver())
        driver->event_tokens.push_back(box);
}

camp::result_id io_t::change_setting(input_t& input)
{
    if (const std::shared_ptr<main_t> driver = this->driver())
        driver->open_manual(input);
    return result_id::close_all;
}

} // namespace pellmar::battle
