// The functions of a play script. docs/scripting.md describes them.

#include "camp/node.h"
#include "core/window_commands.h"
#include "corex/code_page.h"
#include "effects.h"
#include "game_call.h"
#include "gauges.h"
#include "platform/file.h"
#include "player.h"
#include "script/lua.h"

#include <algorithm>

namespace playtest {
namespace {

app::headless_game_t& game_of(lua_State* state)
{
    return player_t::of(state).game(state);
}

void set_key(lua_State* state, bool down)
{
    if (!game_of(state).set_key(luaL_checkstring(state, 1), down))
        luaL_argerror(state, 1, "no key has this name");
}

int frames(lua_State* state)
{
    player_t& player = player_t::of(state);
    const int count = luaL_checkint(state, 1);
    return player.run_steps(state, std::vector<player_t::step_t>(
                                       std::max(count, 0), [&player] { player.run_frame(); }));
}

int hold(lua_State* state)
{
    set_key(state, true);
    return 0;
}

int release(lua_State* state)
{
    set_key(state, false);
    return 0;
}

int key(lua_State* state)
{
    set_key(state, true);
    player_t& player = player_t::of(state);
    app::headless_game_t& game = game_of(state);
    const std::string name = lua_tostring(state, 1);
    const auto frame = [&player] { player.run_frame(); };
    return player.run_steps(state, {frame, [&game, name] { game.set_key(name, false); }, frame});
}

int point(lua_State* state)
{
    game_of(state).host().move_pointer({luaL_checkint(state, 1), luaL_checkint(state, 2)});
    return 0;
}

/// A button is given by its name, or by its number from 1.
platform::MouseButton button_at(lua_State* state, int index)
{
    static constexpr const char* names[] = {"left", "right", "middle", "extra1", "extra2", nullptr};
    if (lua_type(state, index) != LUA_TNUMBER)
        return static_cast<platform::MouseButton>(luaL_checkoption(state, index, "left", names));
    const int number = luaL_checkint(state, index);
    luaL_argcheck(state, number >= 1 && number < std::ssize(names), index, "no such button");
    return static_cast<platform::MouseButton>(number - 1);
}

int click(lua_State* state)
{
    const platform::MouseButton button = button_at(state, 3);
    point(state);
    player_t& player = player_t::of(state);
    platform::HeadlessHost& host = game_of(state).host();
    const auto frame = [&player] { player.run_frame(); };
    return player.run_steps(state, {frame, [&host, button] { host.press_button(button); }, frame,
                                    [&host, button] { host.release_button(button); }, frame});
}

int wheel(lua_State* state)
{
    game_of(state).host().turn_wheel(luaL_checkint(state, 1));
    player_t& player = player_t::of(state);
    return player.run_steps(state, {[&player] { player.run_frame(); }});
}

int type_text(lua_State* state)
{
    game_of(state).host().type_text(utf8_to_wide(luaL_checkstring(state, 1)));
    player_t& player = player_t::of(state);
    return player.run_steps(state, {[&player] { player.run_frame(); }});
}

int command(lua_State* state)
{
    const auto number = static_cast<std::uint32_t>(luaL_checkint(state, 1));
    game_of(state).host().post({WM_COMMAND, number});
    return 0;
}

int allow_quit(lua_State* state)
{
    player_t::of(state).allow_quit();
    return 0;
}

int start_measuring(lua_State* state)
{
    player_t::of(state).start_measuring();
    return 0;
}

int top(lua_State* state)
{
    lua_pushstring(state, game_of(state).top_process().c_str());
    return 1;
}

int game(lua_State* state)
{
    game_of(state);
    return call_in_game(state);
}

int screenshot(lua_State* state)
{
    const char* path = luaL_checkstring(state, 1);
    const auto png = EncodeImage(game_of(state).last_frame(), platform::ImageFileFormat::Png);
    if (png.empty() || !platform::replace_file(std::filesystem::absolute(path), png))
        luaL_error(state, "cannot write %s", path);
    return 0;
}

int effect(lua_State* state)
{
    game_of(state);
    start_effect(luaL_checkint(state, 1));
    return 0;
}

int effects(lua_State* state)
{
    game_of(state);
    lua_pushinteger(state, count_live_effects());
    return 1;
}

int camp_nodes(lua_State* state)
{
    game_of(state);
    lua_pushinteger(state, pellmar::camp::detail::live_node_count());
    return 1;
}

/// hp, max_hp, hunger, max_hunger of the member on the floor; nothing outside a battle.
int gauges(lua_State* state)
{
    game_of(state);
    const std::optional<gauges_t> shown = battle_gauges();
    if (!shown)
        return 0;
    lua_pushnumber(state, shown->hp);
    lua_pushnumber(state, shown->max_hp);
    lua_pushinteger(state, shown->hunger);
    lua_pushinteger(state, shown->max_hunger);
    return 4;
}

constexpr luaL_Reg play_functions[] = {
    {"frames", frames},
    {"key", key},
    {"hold", hold},
    {"release", release},
    {"point", point},
    {"click", click},
    {"wheel", wheel},
    {"type_text", type_text},
    {"command", command},
    {"allow_quit", allow_quit},
    {"start_measuring", start_measuring},
    {"top", top},
    {"game", game},
    {"screenshot", screenshot},
    {"effect", effect},
    {"effects", effects},
    {"camp_nodes", camp_nodes},
    {"gauges", gauges},
};

} // namespace

void open_play_functions(lua_State* state)
{
    for (const luaL_Reg& function : play_functions)
        lua_register(state, function.name, function.func);
}

} // namespace playtest
