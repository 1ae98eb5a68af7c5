#include "player.h"

#include "corex/format.h"
#include "platform/qt_application.h"
#include "script/lua.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <fstream>
#include <string>

namespace playtest {
namespace {

constexpr char player_key[] = "playtest.player";
constexpr char script_key[] = "playtest.script";

/// A dialog's frame, in milliseconds of real time: its timers run on the real clock.
constexpr int dialog_frame_milliseconds = 16;

/// `pcall` and `xpcall` that let the frames of the call pass: what the call yields to the player
/// goes on up, and the player's answer comes back down.
constexpr char yielding_calls[] = R"(
local create, resume, yield, status = coroutine.create, coroutine.resume, coroutine.yield,
    coroutine.status
local unpack, select = unpack, select

local function finish(call, ok, ...)
    if not ok or status(call) == "dead" then
        return ok, ...
    end
    return finish(call, resume(call, yield(...)))
end

local function start(f, ...)
    local arguments, count = {...}, select("#", ...)
    local call = create(function() return f(unpack(arguments, 1, count)) end)
    return call, finish(call, resume(call))
end

function pcall(f, ...)
    return select(2, start(f, ...))
end

function xpcall(f, handler)
    local function ended(call, ok, ...)
        if ok then
            return true, ...
        end
        return false, handler(debug.traceback(call, (...)))
    end
    local call = create(function() return f() end)
    return ended(call, finish(call, resume(call)))
end
)";

/// Lets a play script `require` what lies beside it, and what its folder and the one above share:
/// in lib/ what plays by input, in setup/ what test cases arrange through the game's scripts.
void set_module_path(lua_State* state, const std::filesystem::path& script)
{
    const std::string folder = std::filesystem::absolute(script).parent_path().string();
    std::string path = folder + "/?.lua";
    for (const char* shared : {"/lib", "/../lib", "/setup", "/../setup"})
        path += ";" + folder + shared + "/?.lua";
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

/// The most memory that this process has held, read from its own high-water mark: the rusage
/// figure keeps that of the process that started it, when it was started by a spawn that shared
/// its parent's memory until the exec.
long peak_mebibytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        long kibibytes = 0;
        if (std::sscanf(line.c_str(), "VmHWM: %ld kB", &kibibytes) == 1)
            return kibibytes / 1024;
    }
    return 0;
}

/// The error on top of the failed coroutine `script`, with the calls that led to it.
std::string error_with_call_stack(lua_State* state, lua_State* script)
{
    const char* message = lua_tostring(script, -1);
    lua_getglobal(state, "debug");
    lua_getfield(state, -1, "traceback");
    lua_pushthread(script);
    lua_xmove(script, state, 1);
    lua_pushstring(state, message ? message : "the play script failed");
    lua_pcall(state, 2, 1, 0);
    std::string text = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
    lua_pop(state, 2);
    return text;
}

} // namespace

player_t::player_t(app::headless_game_t& game) : game_(game)
{
    // The dialogs it drives are widgets, on the screen-less platform.
    platform::ensure_qt_application();
    game_.host().dialog_driver = [this](QDialog& dialog) { return drive(dialog); };
}

player_t::~player_t()
{
    game_.host().dialog_driver = nullptr;
    if (state_)
        lua_close(state_);
}

bool player_t::load(const std::filesystem::path& script)
{
    state_ = luaL_newstate();
    luaL_openlibs(state_);
    for (const auto functions : {play_functions(), dialog_functions()}) {
        for (const luaL_Reg& function : functions)
            lua_register(state_, function.name, function.func);
    }
    luaL_dostring(state_, yielding_calls);
    set_module_path(state_, script);
    lua_pushlightuserdata(state_, this);
    lua_setfield(state_, LUA_REGISTRYINDEX, player_key);

    script_ = lua_newthread(state_);
    lua_setfield(state_, LUA_REGISTRYINDEX, script_key);
    if (luaL_loadfile(script_, script.c_str()) == 0)
        return true;
    failure_ = lua_tostring(script_, -1);
    script_ended_ = script_failed_ = true;
    return false;
}

bool player_t::play()
{
    serve([] { return false; });
    // The game's own end decides, even over a play script that caught the error it raised.
    return is_over() ? failure_.empty() : !script_failed_;
}

void player_t::serve(const std::function<bool()>& done)
{
    while (!done()) {
        if (!steps_.empty()) {
            const step_t step = std::move(steps_.front());
            steps_.pop_front();
            step();
        } else if (script_ended_ || is_over()) {
            return;
        } else {
            resume();
        }
    }
}

void player_t::resume()
{
    resuming_ = true;
    const int status = lua_resume(script_, 0);
    resuming_ = false;
    if (status == LUA_YIELD)
        return;
    script_ended_ = true;
    if (status == 0)
        return;
    script_failed_ = true;
    const std::string where = error_with_call_stack(state_, script_);
    failure_ = failure_.empty() ? where : failure_ + "\n" + where;
}

int player_t::drive(QDialog& dialog)
{
    // A dialog that the script's own call opened, as game() may, has nobody to play it.
    if (resuming_ || script_ended_)
        return QDialog::Rejected;
    bool ended = false;
    const QMetaObject::Connection ending =
        QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
    dialogs_.push_back(&dialog);
    dialog.open();
    serve([&ended] { return ended; });
    // A script that ends, or fails, with the dialog open leaves it as its Escape would.
    if (!ended)
        dialog.reject();
    QObject::disconnect(ending);
    dialogs_.pop_back();
    return dialog.result();
}

QDialog* player_t::open_dialog() const
{
    return dialogs_.empty() || !dialogs_.back()->isVisible() ? nullptr : dialogs_.back();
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

int player_t::run_steps(lua_State* state, std::vector<step_t> steps)
{
    game(state);
    std::ranges::move(steps, std::back_inserter(steps_));
    return lua_yield(state, 0);
}

void player_t::run_frame()
{
    if (!dialogs_.empty()) {
        game_.let_time_pass();
        QEventLoop events;
        QTimer::singleShot(dialog_frame_milliseconds, &events, &QEventLoop::quit);
        events.exec();
        return;
    }
    using clock = std::chrono::steady_clock;
    const clock::time_point start = clock::now();
    game_.run_frame();
    const std::chrono::duration<double, std::milli> spent = clock::now() - start;
    frame_milliseconds_.push_back(spent.count());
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
