#include "player.h"

#include "corex/format.h"
#include "script/host_library.h"
#include "script/lua.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <sys/resource.h>

namespace playtest {
namespace {

constexpr char player_key[] = "playtest.player";

/// Lets a play script `require` what lies beside it, and what its folder and the one above share.
void set_module_path(lua_State* state, const std::filesystem::path& script)
{
    const std::string folder = std::filesystem::absolute(script).parent_path().string();
    const std::string path = folder + "/?.lua;" + folder + "/lib/?.lua;" + folder + "/../lib/?.lua";
    lua_getglobal(state, "package");
    lua_pushstring(state, path.c_str());
    lua_setfield(state, -2, "path");
    lua_pop(state, 1);
}

double percentile(std::vector<double> values, std::size_t percent)
{
    if (values.empty())
        return 0.0;
    const auto place = values.begin() + static_cast<long>((values.size() - 1) * percent / 100);
    std::ranges::nth_element(values, place);
    return *place;
}

long peak_mebibytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

player_t::player_t(app::headless_game_t& game) : game_(game) {}

bool player_t::play(const std::filesystem::path& script)
{
    const std::unique_ptr<lua_State, void (*)(lua_State*)> owner(luaL_newstate(), lua_close);
    lua_State* state = owner.get();
    luaL_openlibs(state);
    open_play_functions(state);
    set_module_path(state, script);
    lua_pushlightuserdata(state, this);
    lua_setfield(state, LUA_REGISTRYINDEX, player_key);

    lua_pushcfunction(state, script::add_call_stack);
    const bool ran = luaL_loadfile(state, script.c_str()) == 0 && lua_pcall(state, 0, 0, -2) == 0;
    // The game's own end decides, even over a play script that caught the error it raised.
    const bool ended_well = is_over() ? failure_.empty() : ran;
    if (!ended_well && !ran) {
        const std::string where = lua_tostring(state, -1);
        failure_ = failure_.empty() ? where : failure_ + "\n" + where;
    }
    return ended_well;
}

std::string player_t::statistics() const
{
    return format_text("frames=%d p50_ms=%.2f p99_ms=%.2f peak_mib=%d", frame_milliseconds_.size(),
                       percentile(frame_milliseconds_, 50), percentile(frame_milliseconds_, 99),
                       peak_mebibytes());
}

player_t& player_t::of(lua_State* state)
{
    lua_getfield(state, LUA_REGISTRYINDEX, player_key);
    auto* player = static_cast<player_t*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return *player;
}

app::headless_game_t& player_t::game(lua_State* state)
{
    if (is_over())
        luaL_error(state, "the run ended here");
    return game_;
}

void player_t::run_frames(lua_State* state, int count)
{
    using clock = std::chrono::steady_clock;
    for (int frame = 0; frame < count; ++frame) {
        const clock::time_point start = clock::now();
        game(state).run_frame();
        const std::chrono::duration<double, std::milli> spent = clock::now() - start;
        frame_milliseconds_.push_back(spent.count());
    }
    game(state);
}

bool player_t::is_over()
{
    if (!failure_.empty())
        return true;
    if (const std::string error = game_.script_error(); !error.empty())
        failure_ = error;
    else if (!game_.is_running() && !may_quit_)
        failure_ = "the game quit unannounced";
    return !failure_.empty() || !game_.is_running();
}

} // namespace playtest
