// The party: its members, their level, its status and its shortcuts.

#include "data/state/party.h"

#include "battle/active_player_change.h"
#include "battle/driver/io.h"
#include "battle/life_cycle.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "bindings/families.h"
#include "data/info/tables.h"
#include "data/item/party_items.h"
#include "data/query/data_io.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

#include <algorithm>

namespace bindings {
namespace {

using namespace pellmar;
using namespace pellmar::data;

bool enter_player(int id)
{
    if (id != 0)
        exist_map_for_change().insert(id);
    return id != 0;
}

bool leave_player(int id)
{
    if (id != 0)
        exist_map_for_change().erase(id);
    return id != 0;
}

/// Through the battle while there is one, which may refuse while it is busy.
bool change_active_player(int id)
{
    return id != 0 && battle::change_active_player(id, 1, false).changed;
}

/// The next or previous member takes the lead; a battle's query interface hears of it.
int step_active_player(int id)
{
    if (id == 0 || id == get_ivalue(ivalue::active_player))
        return 0;
    if (!change_active_player(id))
        return 0;
    if (const std::shared_ptr<battle::system_t> running = battle::current_battle())
        battle::io_t::active_player_changed(*running);
    return id;
}

bool is_boss_alive()
{
    if (latest_result().is_decided())
        return latest_result().boss_alive;
    const std::shared_ptr<battle::system_t> running = battle::current_battle();
    if (!running)
        return false;
    const auto units = running->units.all();
    return std::ranges::any_of(units, [](const battle::unit_ptr& unit) {
        return unit->flags.is_boss() && unit->hp() >= 1.0;
    });
}

void on_change_mp(int amount)
{
    add_party_mp(amount);
    if (const std::shared_ptr<battle::system_t> running = battle::current_battle())
        battle::btl_on_change_mp(*running);
}

/// A new level of the party reaches the HUD of a running battle, which would otherwise go on
/// showing the old one; the change code is answered.
info::level_change shown_level_change(const info::level_result_t& result)
{
    if (result.changed())
        if (const std::shared_ptr<battle::system_t> running = battle::current_battle())
            battle::btl_on_change_level(*running);
    return result.kind;
}

void on_initialized_floor()
{
    if (const std::shared_ptr<battle::system_t> running = battle::current_battle())
        dungeon_state_for_change().floor_number = running->floor_info.descriptor.number;
    battle::on_initialized_floor();
}

double base_hp(int unit_id, int level)
{
    const info::unitinf_t* row = info::find_unitinf(unit_id);
    return row ? info::compute_base_stats(*row, level)[info::stat::max_hp] : 0.0;
}

void set_test_gauges(double hp, int mp, int tp, int dp)
{
    status_t& status = status_for_change();
    status.hp = hp;
    status.mp = mp;
    status.tp = tp;
    status.dp = static_cast<float>(dp);
}

void test_status(int level, double hp, int mp, int dp, double, double, int tp, int valet_level,
                 double valet_hp)
{
    player_record_for_change().set_level(level, player_max_level(), true);
    const double party_hp = base_hp(member_id::first, player_record().level) * hp;
    set_test_gauges(std::max(1.0, party_hp), mp, tp, dp);

    for (auto& [id, valet] : valet_map_for_change()) {
        valet.state.set_level(valet_level, valet_max_level(), true);
        const double share = std::max(1.0, base_hp(id, valet.state.level) * valet_hp);
        store_companion_hp(id, valet_hp >= 1.0 ? full_hp : share);
    }
}

void test_status_2(int level, double hp, int mp, int dp, int tp, double, double, double, double)
{
    player_record_for_change().set_level(level, player_max_level(), true);

    // Outside a battle the gauge's maximum is what is stored, so it is filled before it is asked.
    status_for_change().hp = full_hp;
    const double maximum = camp::camp_io_t().get_hp().maximum;
    set_test_gauges(hp < 1.0 ? std::max(1.0, maximum * hp + 0.5) : full_hp, mp, tp, dp);
}

void bind_members(script::Binder& bind)
{
    bind("BTL_IsExistPlayer", [](int id) { return exist_map().contains(id); });
    bind("BTL_EnterPlayer", enter_player);
    bind("BTL_LeavePlayer", leave_player);
    bind("BTL_GetActivePlayer", active_player_id);
    bind("_BTL_SetActivePlayer", change_active_player);
    bind("BTL_NextActivePlayer", [] { return step_active_player(next_member_id()); });
    bind("BTL_PrevActivePlayer", [] { return step_active_player(previous_member_id()); });
    bind("BTL_IsPlayerAlive", [] { return has_status() && status().hp >= 1.0; });
    bind("BTL_IsBossAlive", is_boss_alive);
    bind("_BTL_SetShortcut", set_shortcut);
}

void bind_level(script::Binder& bind)
{
    bind("BTL_GetPlayerLevel", [] { return player_record().level; });
    bind("BTL_GetPlayerBestLevel", [] { return player_record().best_level; });
    bind("BTL_GetPlayerExp", [] { return player_record().exp; });
    bind("BTL_SetPlayerLevel", [](int level) {
        return shown_level_change(player_record_for_change().set_level(level, player_max_level()));
    });
    bind("BTL_SetPlayerExp", [](int experience) {
        return shown_level_change(
            player_record_for_change().set_exp(experience, player_max_level()));
    });
}

void bind_resets(script::Binder& bind)
{
    bind("_BTL_ResetStatus", [](bool hard) {
        btl_reset_status(hard);
        return true;
    });
    bind("BTL_ResetItem", [] {
        reset_item_marks();
        return true;
    });
    bind("BTL_ResetGameData", [] {
        btl_reset_game_data();
        return true;
    });
    bind("_BTL_TestStatus", test_status);
    bind("_BTL_TestStatus2", test_status_2);
}

/// Scripts may call these, but they do nothing.
void bind_idle_functions(script::Binder& bind)
{
    bind("_BTL_SetBogy", [](double) { return false; });
    bind("BTL_TestLatestValetLevel", [](double) { return false; });
    bind("_BTL_TestPoint", [](double, double, double, double) {});
    bind("BTL_IsDemoMode", [] { return false; });
    bind("BTL_Is3D", [] { return false; });
}

} // namespace

void bind_party(script::Binder& bind)
{
    bind_members(bind);
    bind_level(bind);
    bind_resets(bind);
    bind_idle_functions(bind);

    bind("BTL_OnChangeMP", on_change_mp);
    bind("BTL_OnInitializedFloor", on_initialized_floor);
}

} // namespace bindings
