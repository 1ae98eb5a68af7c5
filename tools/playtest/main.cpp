// Runs the whole game without a window, under a play script. See docs/scripting.md.

#include "corex/log.h"
#include "options.h"
#include "platform/file.h"
#include "player.h"

#include <cstdlib>
#include <iostream>

namespace {

constexpr int exit_failed = 1;
constexpr int exit_misused = 2;

/// A fresh folder that goes away with this object.
class scratch_folder_t {
public:
    scratch_folder_t()
    {
        std::string name = std::filesystem::temp_directory_path() / "playtest-XXXXXX";
        if (mkdtemp(name.data()))
            path_ = name;
    }

    ~scratch_folder_t()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    /// Empty when no folder could be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

int fail(const std::string& reason)
{
    std::cerr << "playtest: " << reason << '\n';
    return exit_failed;
}

/// Keeps the end of the log, which usually tells why a run failed.
class log_tail_t {
public:
    log_tail_t()
    {
        SetLogMirror([this](std::u16string_view text) {
            text_ += text;
            if (text_.size() > 2 * kept_units)
                text_.erase(0, text_.size() - kept_units);
        });
    }

    ~log_tail_t() { SetLogMirror({}); }

    void print() const
    {
        std::string tail = wide_to_utf8(text_);
        std::erase(tail, '\r');
        std::cerr << "--- the end of the log\n" << tail << "---\n";
    }

private:
    static constexpr std::size_t kept_units = 2000;

    std::u16string text_;
};

int run(const playtest::options_t& options)
{
    app::headless_game_t game(options.game);
    playtest::player_t player(game);
    if (!player.load(options.script))
        return fail(player.failure());
    // A launcher that the script closes ends the run as the player's own close would.
    if (std::string error; !game.start(error) && !error.empty())
        return fail(error);

    const bool passed = player.play();
    game.stop();

    if (options.stats)
        std::cout << player.statistics() << '\n';
    if (!options.audio_file.empty() &&
        !platform::replace_file(options.audio_file, game.audio().recorded_wav()))
        return fail("cannot write " + options.audio_file.string());
    return passed ? EXIT_SUCCESS : fail(player.failure());
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    std::optional<playtest::options_t> options = playtest::parse_options(arguments);
    if (!options) {
        std::cerr << playtest::usage << '\n';
        return exit_misused;
    }

    std::optional<scratch_folder_t> scratch;
    if (options->game.user_folder.empty()) {
        options->game.user_folder = scratch.emplace().path();
        if (options->game.user_folder.empty())
            return fail("cannot make a temporary folder");
    }
    log_tail_t log;
    const int status = run(*options);
    if (status != EXIT_SUCCESS)
        log.print();
    return status;
}
