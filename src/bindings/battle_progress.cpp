// What scripts learn and ask of a battle while it runs and once it is over: its result, its
// finish, the camera, the operation guide, and the functions that automatic play and other
// modes of old leave behind, which do nothing.

#include "battle/camera_looks.h"
#include "battle/deviltry.h"
#include "battle/interface/interface.h"
#include "battle/interface/hud/operation_guide.h"
#include "battle/life_cycle.h"
#include "battle/rewards.h"
#include "battle/system.h"
#include "battle/unit/player_unit.h"
#include "bindings/families.h"
#include "bindings/script_cells.h"
#include "core/nodes/driver.h"
#include "corex/code_page.h"
#include "data/info/learning.h"
#include "data/item/item_list.h"
#include "data/state/party.h"
#include "data/text/bt_text.h"

#include <set>

namespace bindings {
namespace {

using namespace pellmar;
using battle::current_battle;

/// Until a result is decided, a running battle reports 0 for all three.
bool hides_result()
{
    return !data::latest_result().is_decided() && current_battle();
}

/// A flag of the running battle, set; false without one.
template <class Change>
bool change_progress(Change change)
{
    const std::shared_ptr<battle::system_t> battle = current_battle();
    if (!battle)
        return false;
    change(battle->progress);
    return true;
}

/// Companions have joined: the deviltry skills that they open now are told in the log.
void added_summons()
{
    if (const std::shared_ptr<battle::system_t> battle = current_battle())
        battle::btl_added_summons(*battle);
}

void bind_results(script::Binder& bind)
{
    bind("BTL_GetLatestResult", [] {
        return hides_result() ? 0 : static_cast<std::int32_t>(data::latest_result().kind);
    });
    bind("BTL_GetLatestValue", [] { return hides_result() ? 0 : data::latest_result().value; });
    bind("BTL_GetLatestFlags",
         [] { return hides_result() ? 0u : data::latest_result().flags; });
    bind("BTL_SetLatestResult", [](int result) {
        data::latest_result_for_change().kind =
            static_cast<data::battle_result>(result == 0 ? -1 : result);
        return true;
    });
    bind("BTL_SetLatestValue", [](int value) {
        data::latest_result_for_change().value = value;
        return true;
    });
    bind("BTL_SetLatestFlags", [](std::uint32_t flags) {
        data::latest_result_for_change().flags = flags;
        return true;
    });
    bind("BTL_IsSacrifice", [] { return data::latest_result().is_sacrifice(); });
}

void bind_finishing(script::Binder& bind)
{
    using progress_t = battle::progress_state_t;
    bind("BTL_IsFinishAsSoonAsPossible", [] {
        const std::shared_ptr<battle::system_t> battle = current_battle();
        return battle && battle->progress.finish_at_once;
    });
    bind("BTL_FinishAsSoonAsPossible",
         [] { return change_progress([](progress_t& p) { p.finish_at_once = true; }); });
    bind("BTL_DisableSave",
         [] { return change_progress([](progress_t& p) { p.save_disabled = true; }); });
    bind("_BTL_ReserveWinEvent", [] {
        return change_progress([](progress_t& p) { p.win = battle::win_check::reserved; });
    });
    bind("BTL_AddedSummons", added_summons);
    bind("BTL_IsStopTheWorld", [] {
        const std::shared_ptr<battle::system_t> battle = current_battle();
        return battle && battle->is_time_stopped();
    });
}

void bind_rewards(script::Binder& bind)
{
    bind("_BTL_AddRewardItem",
         [](int x, int z, int direction, float factor, int option, bool exclude_dungeon_only) {
             const std::shared_ptr<battle::system_t> battle = current_battle();
             if (!battle)
                 return 0;
             return battle::btl_add_reward_item(*battle, to_grid(x, z), direction,
                                                factor, option, exclude_dungeon_only);
         });
    bind("_BTL_PopupKotodama", [](int kotodama, int level, bool log) {
        const std::shared_ptr<battle::system_t> battle = current_battle();
        const battle::player_ptr player = battle ? battle->active_player() : nullptr;
        if (level != 0 && player)
            battle::btl_popup_kotodama(*battle, battle::kotodama_popup_code(kotodama, level), log,
                                       *player);
    });
    bind("_BTL_PopupYoukon", [](int amount, bool log) {
        const std::shared_ptr<battle::system_t> battle = current_battle();
        const battle::player_ptr player = battle ? battle->active_player() : nullptr;
        if (amount >= 1 && player)
            battle::btl_popup_youkon(*battle, amount, log, *player);
    });
}

void bind_camera(script::Binder& bind)
{
    bind("_BTL_LookPlayer", [](double time) {
        const std::shared_ptr<battle::system_t> battle = current_battle();
        return battle && battle::btl_look_player(*battle, time);
    });
    bind("_BTL_LookBoss", [](int mode, float x, float z, float height, float yaw, float pitch,
                             float distance, float field_of_view, float lens_time, float time) {
        const std::shared_ptr<battle::system_t> battle = current_battle();
        return battle && battle::btl_look_boss(*battle, mode,
                                               {x, z, height, battle::degrees(yaw),
                                                battle::degrees(pitch), distance,
                                                battle::degrees(field_of_view), lens_time, time});
    });
}

void bind_guide(script::Binder& bind)
{
    bind("BTL_IsOperationGuide", Interface::btl_is_operation_guide);
    bind("_BTL_SetOperationGuide", [](bool shown, float position, double fade_time) {
        Interface::btl_set_operation_guide(shown, position, fade_time);
    });
    bind("_BTL_GetInputKeyText",
         [](int code, int device, bool first, bool second) -> std::optional<std::string> {
             const wstring_t text = Interface::btl_get_input_key_text(code, device, first, second);
             if (text.empty())
                 return std::nullopt;
             return wide_to_utf8(text.view());
         });
}

/// The rescue of another player's party needs the game server, which this game has none of.
bool collect_rescue()
{
    data::item_list_t& delivery = data::item_list_for_change(data::item_store::delivery);
    delivery = data::item_list_t{};
    return !delivery.empty();
}

/// Scripts of automatic play, reminiscences, rescues, the debug camera and the curse and mutant
/// rates may call these; they answer as the game always has.
void bind_idle_functions(script::Binder& bind)
{
    bind("BTL_GetReminiscence", [](int) { return false; });
    bind("_BTL_CarryReminiscence", [](int, bool) { return false; });
    bind("_BTL_DropReminiscence", [](int, bool) { return false; });
    bind("_BTL_ClearReminiscence", [](bool) { return false; });
    bind("_BTL_AddRescuedItem", [](int, int, int) { return false; });
    bind("BTL_GetCurseRate", [] { return 0; });
    bind("BTL_SetCurseRate", [](int) {});
    bind("BTL_GetMutantRate", [] { return 0; });
    bind("BTL_SetMutantRate", [](int) {});
    bind("BTL_GetMutantLevel", [] { return 0; });
    bind("BTL_SetMutantLevel", [](int) {});
    bind("BTL_GetDebugCameraAtX", [] { return 0; });
    bind("BTL_GetDebugCameraAtY", [] { return 0; });
    bind("BTL_GetDebugCameraAtZ", [] { return 0; });
    bind("BTL_SetDebugCameraAt", [](int, int, int) {});
    bind("_BTL_AutoPreload", [](int) {});
    bind("BTL_AutoKbHit", [](int) {});
    bind("BTL_AutoChHit", [](std::string_view) {});
    bind("_BTL_AutoWait", [](int, bool) {});
    bind("BTL_AutoTurn", [](int) {});
    bind("_BTL_AutoWalk", [](int) {});
    bind("_BTL_AutoSkill", [](int, int) {});
    bind("_BTL_AutoItem", [](int, int) {});
    bind("BTL_RequestRescue", [](int) { return false; });
    bind("BTL_GetRescueID", [] { return 0; });
    bind("BTL_RescueIDtoEnemyRace", [](int) { return 0; });
    bind("BTL_CanRescue", [] { return 0; });
    bind("BTL_SucceedRescue", [](int) { return false; });
    bind("BTL_IsSucceedRescue", [] { return false; });
    bind("RequestGameServer", [](std::string_view, std::string_view) { return ""; });
    bind("BTL_CollectRescue", collect_rescue);
}

} // namespace

void bind_battle_progress(script::Binder& bind)
{
    bind_results(bind);
    bind_finishing(bind);
    bind_rewards(bind);
    bind_camera(bind);
    bind_guide(bind);
    bind_idle_functions(bind);
}

} // namespace bindings
