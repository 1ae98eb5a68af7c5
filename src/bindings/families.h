#pragma once

#include "script/binder.h"

struct lua_State;

/// The script functions by family. Each family has a file, and a line in script_interface.cpp.
namespace bindings {

void bind_variables(script::Binder& bind);
void bind_random(script::Binder& bind);
void bind_game_values(script::Binder& bind);
void bind_party(script::Binder& bind);
void bind_valets(script::Binder& bind);
void bind_selected_item(script::Binder& bind);
void bind_item_lists(script::Binder& bind);
void bind_script_flow(script::Binder& bind);
void bind_story_messages(script::Binder& bind);
void bind_story_layers(script::Binder& bind);
void bind_story_timing(script::Binder& bind);
void bind_story_sound(script::Binder& bind);
void bind_story_choices(script::Binder& bind);
void bind_story_screen(script::Binder& bind);
void bind_story_text_metrics(script::Binder& bind);
void bind_story_files(script::Binder& bind);
void bind_system_control(script::Binder& bind);
void bind_title(script::Binder& bind);
void bind_system_query(script::Binder& bind);

void bind_scene_and_staff_roll(script::Binder& bind);
void bind_save_import(script::Binder& bind);
void bind_effect_test(script::Binder& bind);
void bind_battle(script::Binder& bind);
void bind_battle_life_cycle(script::Binder& bind);
void bind_battle_party_placement(script::Binder& bind);
void bind_battle_population(script::Binder& bind);
void bind_battle_progress(script::Binder& bind);

/// The battle's functions that take and give Lua values of their own, as globals of `state`.
void register_battle_script_functions(lua_State* state);

} // namespace bindings
