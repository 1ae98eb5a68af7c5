#pragma once

#include "app/headless_game.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace playtest {

inline constexpr char usage[] = "usage: playtest [--data DIR] [--user DIR] [--seed N] "
                                "[--audio OUT.wav] [--no-raster] [--stats] [--launcher] "
                                "PLAY.lua [ARGS]";

struct options_t {
    app::headless_options_t game; ///< Its user folder is empty when none was given.
    std::filesystem::path script;
    std::filesystem::path audio_file;
    bool stats = false;
};

/// Nothing when the command line does not fit `usage`.
std::optional<options_t> parse_options(std::span<const std::string> arguments);

} // namespace playtest
