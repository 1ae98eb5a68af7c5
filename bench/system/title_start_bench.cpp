// From the start of the program to the title's first frame: the game is started as a process of
// its own, on the headless host, and ends as soon as the title has drawn.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::string_view first_frame_play = R"(
allow_quit()
while top() ~= "Title" do
    frames(1)
end
frames(1)
)";

std::filesystem::path program_folder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

/// Runs the command and answers what it wrote, or nothing when it failed.
std::optional<std::string> run(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string output;
    std::array<char, 4096> buffer;
    while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), read);
    return pclose(pipe) == 0 ? std::optional(output) : std::nullopt;
}

double peak_mib(const std::string& stats)
{
    const std::size_t at = stats.rfind("peak_mib=");
    return at == std::string::npos ? 0.0 : std::stod(stats.substr(at + 9));
}

void StartToTitle(benchmark::State& state)
{
    const std::filesystem::path folder = program_folder();
    const std::filesystem::path play = std::filesystem::temp_directory_path() / "title_first_frame.lua";
    std::ofstream(play) << first_frame_play;
    const std::string command = (folder / "playtest").string() + " --stats " + play.string() +
                                " 2>/dev/null";
    double peak = 0;
    for (auto _ : state) {
        const std::optional<std::string> output = run(command);
        if (!output) {
            state.SkipWithError("the game did not reach the title");
            break;
        }
        peak = std::max(peak, peak_mib(*output));
    }
    state.counters["peak_mib"] = peak;
    std::filesystem::remove(play);
}
BENCHMARK(StartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
