#include "options.h"

#include <charconv>

namespace playtest {
namespace {

bool parse_seed(const std::string& text, std::uint64_t& seed)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, seed);
    return result.ec == std::errc{} && result.ptr == end;
}

bool set_value(options_t& options, const std::string& name, const std::string& value)
{
    if (value.empty())
        return false;
    if (name == "--seed")
        return parse_seed(value, options.game.seed);
    if (name == "--data")
        options.game.data_folder = std::filesystem::absolute(value);
    else if (name == "--user")
        options.game.user_folder = std::filesystem::absolute(value);
    else if (name == "--audio")
        options.audio_file = std::filesystem::absolute(value);
    else
        return false;
    return true;
}

} // namespace

std::optional<options_t> parse_options(std::span<const std::string> arguments)
{
    options_t options;
    options.game.data_folder = platform::data_path();

    auto next = arguments.begin();
    while (next != arguments.end() && next->starts_with("--")) {
        const std::string& name = *next++;
        if (name == "--no-raster")
            options.game.raster = false;
        else if (name == "--launcher")
            options.game.launcher = true;
        else if (name == "--stats")
            options.stats = true;
        else if (next == arguments.end() || !set_value(options, name, *next++))
            return std::nullopt;
    }
    if (next == arguments.end())
        return std::nullopt;

    options.script = *next++;
    options.game.arguments.assign(next, arguments.end());
    options.game.record_audio = !options.audio_file.empty();
    return options;
}

} // namespace playtest
