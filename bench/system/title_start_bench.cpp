// From the start of the program to the title's first frame: the game is started as a process of
// its own, on the headless host, and ends as soon as the title has drawn.

#include "support/platform/playtest_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr char first_frame_play[] = R"(
allow_quit()
while top() ~= "Title" do
    frames(1)
end
frames(1)
)";

void StartToTitle(benchmark::State& state)
{
    const support::play_script_file_t play(first_frame_play);
    double peak = 0;
    for (auto _ : state) {
        const auto statistics = support::run_playtest({play.path()});
        if (!statistics) {
            state.SkipWithError("the game did not reach the title");
            break;
        }
        peak = std::max(peak, statistics->peak_mib);
    }
    state.counters["peak_mib"] = peak;
    state.SetLabel("at most 500 ms; peak_mib at most 200");
}
BENCHMARK(StartToTitle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
