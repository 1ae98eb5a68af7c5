#include "bindings/script_interface.h"

#include "bindings/families.h"
#include "script/host_library.h"
#include "script/lua.h"

#include <limits>

namespace {

struct Constant {
    const char* name;
    int value;
};

constexpr Constant constants[] = {
    {"EFFTEST_H", 1},     {"EFFRSL_NONE", 0}, {"EFFRSL_MENU", 1},  {"EFFRSL_EVENT", 2},
    {"EFFRSL_DEBUG", 99}, {"TAG_Map", -1},    {"TAG_Player", -10}, {"TAG_Camera", -20},
};

int get_quiet_nan(lua_State* state)
{
    lua_pushnumber(state, std::numeric_limits<double>::quiet_NaN());
    return 1;
}

} // namespace

int RegisterScriptInterface(lua_State* state)
{
    script::Binder bind(state);
    for (const auto& [name, value] : constants)
        bind.constant(name, value);
    bind.variable("QuietNaN", get_quiet_nan);

    bindings::bind_variables(bind);
    bindings::bind_random(bind);
    bindings::bind_game_values(bind);
    bindings::bind_party(bind);
    bindings::bind_valets(bind);
    bindings::bind_selected_item(bind);
    bindings::bind_item_lists(bind);
    bindings::bind_script_flow(bind);
    bindings::bind_story_messages(bind);
    bindings::bind_story_layers(bind);
    bindings::bind_story_timing(bind);
    bindings::bind_story_sound(bind);
    bindings::bind_story_choices(bind);
    bindings::bind_story_screen(bind);
    bindings::bind_story_text_metrics(bind);
    bindings::bind_story_files(bind);
    bindings::bind_system_control(bind);
    bindings::bind_title(bind);
    bindings::bind_system_query(bind);

    bindings::bind_scene_and_staff_roll(bind);
    bindings::bind_save_import(bind);
    bindings::bind_effect_test(bind);
    bindings::bind_battle(bind);
    bindings::bind_battle_life_cycle(bind);
    bindings::bind_battle_party_placement(bind);
    bindings::bind_battle_population(bind);
    bindings::bind_battle_progress(bind);
    pellmar::bind_to_global_for_lua(state, "_pellmar::bind_to_global_for_lua",
                                    bindings::register_battle_script_functions);
    return 1;
}
