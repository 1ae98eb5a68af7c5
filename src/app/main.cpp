#include "app/main_loop.h"
#include "app/start_up.h"
#include "corex/product.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/ending_signals.h"
#include "platform/host/desktop_host.h"
#include "platform/input/sdl_pads.h"
#include "platform/settings_store.h"
#include "platform/unicode.h"
#include "platform/user_folders.h"

#include <cstdlib>
#include <iostream>

namespace {

/// Tells the player, whether they started the game from a terminal or from an icon.
void report_failure(const std::string& reason)
{
    std::cerr << reason << std::endl;
    platform::host().message_box(platform::to_utf16(reason), GetVersionStrings().title,
                                 MB_OK | MB_ICONERROR);
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything: a logout that comes during the start must not leave the game half started.
    platform::install_ending_signals();
    const std::unique_ptr<platform::Host> host = platform::make_desktop_host();
    platform::SdlAudioOutput audio;
    platform::SdlPads pads;
    platform::install_settings_store(platform::open_user_settings(company_key, application_key));

    const app::start_result_t started = app::start_up({
        .data_folder = platform::data_path(),
        .arguments = {argv + 1, argv + argc},
        .attended = true,
    });
    const int exit_code = started ? app::run_main_loop() : EXIT_SUCCESS;
    app::shut_down();

    if (started.error.empty())
        return exit_code;
    report_failure(started.error);
    return EXIT_FAILURE;
}
