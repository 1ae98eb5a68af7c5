#include "support/app/game_rig.h"

#include "core/window_commands.h"
#include "script/lua.h"
#include "script/lua_script.h"
#include "support/platform/project_folders.h"

#include <gtest/gtest.h>

namespace support {

game_rig_t::game_rig_t(std::vector<std::string> arguments)
    : game({.data_folder = bin_folder(),
            .user_folder = user_folder.path(),
            .arguments = std::move(arguments)})
{
}

game_rig_t::~game_rig_t()
{
    game.stop();
}

void game_rig_t::start()
{
    std::string error;
    ASSERT_TRUE(game.start(error)) << error;
}

void game_rig_t::frames(int count)
{
    for (int frame = 0; frame < count; ++frame)
        game.run_frame();
}

void game_rig_t::key(std::string_view name)
{
    for (const bool down : {true, false}) {
        EXPECT_TRUE(game.set_key(name, down)) << "no key is called " << name;
        frames();
    }
}

void game_rig_t::command(int command)
{
    post_window_command(command);
    frames();
}

std::string game_rig_t::lua(std::string_view source)
{
    LuaScript* host = LuaScript::Get();
    if (!host) {
        ADD_FAILURE() << "the game is not running";
        return {};
    }
    lua_State* state = host->state();
    const int top = lua_gettop(state);
    const std::string chunk = "return tostring(((function() " + std::string(source) + "\nend)()))";

    std::string result;
    if (luaL_loadbuffer(state, chunk.data(), chunk.size(), "=test") != 0)
        ADD_FAILURE() << lua_tostring(state, -1);
    else if (!host->protected_call(0, 1))
        ADD_FAILURE() << host->last_error();
    else
        result = lua_tostring(state, -1);
    lua_settop(state, top);
    return result;
}

void game_rig_t::add_script(std::u16string_view name, std::string_view source)
{
    files.add(u"script\\" + std::u16string(name) + u".lua", source);
}

} // namespace support
