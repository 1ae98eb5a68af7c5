#include "battle/life_cycle.h"

#include "adv/engine.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "battle/backup.h"
#include "battle/driver/main.h"
#include "battle/floor_names.h"
#include "battle/interface/hud/operation_guide.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "core/core_process.h"
#include "core/pre_shared.h"
#include "corex/format.h"
#include "corex/formats/tagged_value.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/text/text_tables.h"
#include "effect/effect_system.h"
#include "save/save_game.h"
#include "script/lua.h"
#include "script/lua_script.h"

#include <algorithm>
#include <new>

namespace pellmar::battle {
namespace {

using process::stepping::battle_process;
using process::stepping::run_mode_t;

/// What a battle leaves to the script state when it ends, until the next one has set up.
constexpr const char* kept_resources_global = "btl_backuped_resource";

/// Lets go of what the battle before kept alive.
void drop_kept_resources()
{
    lua_State* state = GetScriptState();
    if (!state)
        return;
    lua_pushnil(state);
    lua_setglobal(state, kept_resources_global);
    lua_gc(state, LUA_GCCOLLECT, 0);
}

/// What one battle leaves loaded for the next, as a full userdata of the script state: it lets
/// go of the list when the state collects it.
struct btl_backuped_resource_t {
    std::vector<std::shared_ptr<const void>> resources;
};
constexpr const char* kept_resources_type = "btl_backuped_resource_t";

int collect_kept_resources(lua_State* state)
{
    if (auto* kept =
            static_cast<btl_backuped_resource_t*>(luaL_checkudata(state, 1, kept_resources_type)))
        kept->~btl_backuped_resource_t();
    return 0;
}

/// Gives back a point of MP to a party that arrives short of it. True when the gauge rose.
bool restore_one_mp()
{
    const std::int32_t limit = data::get_ivalue(data::ivalue::mp_max);
    const std::int32_t need = std::max(limit, 1);
    data::status_t& status = data::status_for_change();
    const std::int32_t current = std::clamp(status.mp, 0, std::max(limit, 0));
    if (current >= need)
        return false;
    status.mp_gift_mark = 0;
    status.mp = current + 1;
    return std::clamp(status.mp, 0, std::max(limit, 0)) > current;
}

} // namespace

void system_t::keep_resources()
{
    lua_State* state = script_state();
    if (!state)
        return;
    std::vector<std::shared_ptr<const void>> resources;
    facade().implement().collect_resources(resources);
    // A state that cannot take the list any more leaves it to go with the battle.
    const int top = lua_gettop(state);
    try {
        void* memory = lua_newuserdata(state, sizeof(btl_backuped_resource_t));
        new (memory) btl_backuped_resource_t{std::move(resources)};
        if (luaL_newmetatable(state, kept_resources_type) != 0) {
            lua_pushcfunction(state, collect_kept_resources);
            lua_setfield(state, -2, "__gc");
        }
        lua_setmetatable(state, -2);
        lua_setglobal(state, kept_resources_global);
    } catch (...) {
        lua_settop(state, top);
    }
}

std::shared_ptr<system_t> current_battle()
{
    return battle_process.system<system_t>();
}

std::shared_ptr<core::stepping::core_t> make_battle_instance(bool resume, bool mp_restored)
{
    return pre_shared::make<system_t>(start_options_t{resume, mp_restored});
}

bool btl_initialize(bool resume, bool restore_mp)
{
    battle_process.release();
    EffectClearAll();
    Interface::btl_clear_operation_guides();
    data::StoredBattleState().clear();

    bool mp_restored = false;
    if (restore_mp) {
        mp_restored = restore_one_mp();
        data::dungeon_state_for_change().start_mark = 0;
    }
    // A battle that someone else still holds keeps its screen; the script is told it has one.
    process::stepping::start_battle_process([resume, mp_restored] {
        data::dungeon_state_for_change();
        return make_battle_instance(resume, mp_restored);
    });
    return true;
}

void end_battle_scene()
{
    battle_process.release();
    // What the battle's scene still played ends with it.
    EffectClearAll();
    Interface::btl_clear_operation_guides();
    drop_kept_resources();
}

void btl_release()
{
    end_battle_scene();
    data::clear_special_dungeon();
}

bool has_restore()
{
    return !data::StoredBattleState().empty();
}

bool btl_restore()
{
    if (!has_restore())
        return false;
    const bytes_t saved = std::exchange(data::StoredBattleState(), {});
    btl_initialize(false, false);
    const std::shared_ptr<system_t> battle = current_battle();
    const tagged_value_t root = tagged_value_t::parse(saved, u"saved battle");
    // A battle whose floor cannot be built again is not restored: it goes, and the script hears
    // so, rather than playing on without a floor.
    if (battle && root.is_object() && btl_restore_data(*battle, root))
        return true;
    btl_release();
    return false;
}

bool btl_run()
{
    const std::shared_ptr<system_t> battle = current_battle();
    if (!battle)
        return false;
    // The first run of a screen starts it; later ones only raise it and open the floor again.
    const bool starting = !battle_process.is_started();
    battle_process.run();
    // A battle that its scripts did not declare set up ends its set-up as it starts.
    if (starting)
        finish_initialisation(*battle);
    present_floor_opening(*battle);
    return true;
}

void btl_set_visible(bool shown)
{
    if (battle_process.body())
        battle_process.body()->draw_enabled = shown;
}

bool btl_is_visible()
{
    return battle_process.body() && battle_process.body()->draw_enabled;
}

void btl_set_active(bool active, bool hold)
{
    const run_mode_t mode = active ? run_mode_t::run
                            : hold ? run_mode_t::held
                                   : run_mode_t::stopped;
    battle_process.set_run_mode(mode);
}

bool btl_is_active()
{
    return battle_process.body() && battle_process.run_mode() == run_mode_t::run;
}

void btl_on_initialized()
{
    if (const std::shared_ptr<system_t> battle = current_battle())
        finish_initialisation(*battle);
    drop_kept_resources();
    auto_save(true, true, false);
}

bool& auto_save_pending()
{
    static bool pending = false;
    return pending;
}

} // namespace pellmar::battle

namespace pellmar::battle {
namespace {

/// Whether the story is at a point where the game may be saved.
bool has_save_context()
{
    return GetSystemFlag(system_flag::save_enable);
}

/// Saving is up to the battle while there is one, and up to the story otherwise.
bool may_save()
{
    if (const std::shared_ptr<system_t> battle = current_battle())
        return !battle->progress.save_disabled;
    return has_save_context();
}

} // namespace

void auto_save(bool do_save, bool refresh_modes, bool named)
{
    if (!do_save) {
        auto_save_pending() = true;
        return;
    }
    // The image of the game is brought up to date; the next save writes it. Under the save's own
    // name the whole image is made again and keeps the title it has; without one only its game
    // data is.
    if (may_save()) {
        int saved = save_result::rejected;
        if (named && has_save_context() && current_battle()) {
            const std::u16string slot = u"*" + SavePointState.title;
            saved = SaveGameState(slot.c_str(), nullptr, false, true, save_kind::main);
        } else {
            saved = SaveGameState(nullptr, nullptr, false, true, save_kind::main);
        }
        if (saved == save_result::done && refresh_modes)
            AfterSaveUpdate();
    }
    auto_save_pending() = false;
}

bool turn_playing_out()
{
    const std::shared_ptr<system_t> battle = current_battle();
    // Under the camp's menus or a script the battle is not playing out a turn of the player's.
    if (!battle || !auto_save_pending() || !btl_is_active() || !battle_process.body()->is_top() ||
        !may_save())
        return false;
    const std::shared_ptr<main_t> driver = battle->progress.driver.lock();
    return driver && std::ranges::all_of(driver->event_tokens, &std::weak_ptr<const void>::expired);
}

bool& save_waits_for_turn()
{
    static bool waits = false;
    return waits;
}

bool btl_request_log_history()
{
    const std::shared_ptr<system_t> battle = current_battle();
    if (!battle || !btl_is_visible() || !btl_is_active())
        return false;
    const std::shared_ptr<main_t> driver = battle->progress.driver.lock();
    if (!driver)
        return false;
    driver->log_history_asked = true;
    return true;
}

void save_with_floor_title()
{
    const std::shared_ptr<system_t> battle = current_battle();
    if (!battle || battle->progress.save_disabled)
        return;
    const std::optional<wstring_t> floor = btl_get_floor_name_ex(battle->floor_info.id);
    const std::u16string title = floor ? format_text(bt_menu_text(floor_text::save_title).view(),
                                                     floor->view())
                                       : std::u16string(bt_menu_text(floor_text::untitled_save).view());
    SaveGameState(title.c_str(), nullptr, true, true, save_kind::main);
}

std::int32_t active_player_unit_id()
{
    const std::shared_ptr<system_t> battle = current_battle();
    const player_ptr player = battle ? battle->active_player() : nullptr;
    return player ? player->row().id : 0;
}

} // namespace pellmar::battle
