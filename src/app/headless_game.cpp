#include "app/headless_game.h"

#include "app/main_loop.h"
#include "app/screenshot.h"
#include "app/start_up.h"
#include "core/process.h"
#include "corex/random.h"
#include "device/graphics/application.h"
#include "platform/host/key_names.h"
#include "platform/input/virtual_keys.h"
#include "platform/settings_store.h"
#include "platform/unicode.h"
#include "script/lua_script.h"

#include <utility>

namespace app {
namespace {

constexpr std::pair<std::string_view, int> short_key_names[] = {
    {"Escape", VK_ESCAPE}, {"Shift", VK_LSHIFT}, {"Ctrl", VK_LCONTROL},
    {"Alt", VK_LMENU},     {"Apps", VK_APPS},
};

/// 0 for a name that no key has.
int key_named(std::string_view name)
{
    for (const auto& [short_name, key] : short_key_names) {
        if (short_name == name)
            return key;
    }
    for (int key = 1; key < virtual_key_count; ++key) {
        std::string standard = platform::to_utf8(platform::standard_key_name(key));
        std::erase(standard, ' ');
        if (!name.empty() && standard == name)
            return key;
    }
    return 0;
}

} // namespace

headless_game_t::headless_game_t(headless_options_t options)
    : options_(std::move(options)), previous_folders_(platform::user_folders()),
      clock_(std::make_shared<platform::virtual_clock_t>(options_.seed))
{
    platform::install_clock(clock_);
    ReseedRandomSources();
    platform::set_user_folders(platform::user_folders_under(options_.user_folder));
    platform::install_settings_store(
        platform::open_settings_file(options_.user_folder / "settings.ini"));
    if (options_.record_audio)
        audio_.start_recording();
}

headless_game_t::~headless_game_t()
{
    stop();
    platform::install_settings_store(nullptr);
    platform::set_user_folders(previous_folders_);
    platform::install_clock(nullptr);
}

bool headless_game_t::start(std::string& error)
{
    script_error_.clear();
    // Running from here on, for whoever plays the dialogs of the start-up.
    running_ = true;
    const start_result_t started = start_up({.data_folder = options_.data_folder,
                                             .arguments = options_.arguments,
                                             .launcher = options_.launcher});
    if (!started) {
        error = started.error;
        stop();
        return false;
    }
    D3DApp::Device().SetRasterEnabled(options_.raster);
    return true;
}

void headless_game_t::stop()
{
    if (!std::exchange(running_, false))
        return;
    script_error_ = script_error();
    shut_down();
}

void headless_game_t::run_frame()
{
    if (!running_)
        return;
    clock_->advance(frame_seconds);
    audio_.advance(frame_seconds);
    if (run_loop_once())
        stop();
}

void headless_game_t::let_time_pass()
{
    clock_->advance(frame_seconds);
    audio_.advance(frame_seconds);
}

bool headless_game_t::set_key(std::string_view name, bool down)
{
    const int key = key_named(name);
    if (key == 0)
        return pads_.set(name, down);
    if (down)
        host_.press_key(key);
    else
        host_.release_key(key);
    return true;
}

std::string headless_game_t::script_error() const
{
    const LuaScript* scripts = LuaScript::Get();
    return scripts ? scripts->last_error() : script_error_;
}

std::string headless_game_t::top_process() const
{
    return std::string(ProcessStack::top_name());
}

std::vector<std::string> headless_game_t::processes() const
{
    std::vector<std::string> names;
    for (const CProcess* process : ProcessStack::all())
        names.emplace_back(process->name());
    return names;
}

platform::Image headless_game_t::last_frame() const
{
    return app::last_frame();
}

} // namespace app
