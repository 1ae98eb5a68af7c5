// The battle's frame time under a crowd: the play script that puts thirty creatures on the
// hollow's first floor and walks among them is run by the playtest program, once without pixels
// and once on the software renderer with eight threads. The row's time is the 99th percentile of
// the frames of the walk.

#include "support/platform/playtest_run.h"
#include "support/platform/project_folders.h"

#include <benchmark/benchmark.h>

namespace {

/// The seed and the game's arguments are those the script names for itself.
std::vector<std::string> crowd_run(bool raster)
{
    std::vector<std::string> arguments{"--seed", "5"};
    if (!raster)
        arguments.push_back("--no-raster");
    arguments.push_back((support::source_folder() / "tests/play/dungeon_crowd.lua").string());
    arguments.push_back("dungeon");
    return arguments;
}

void CrowdFrame(benchmark::State& state, bool raster, const char* target)
{
    // Mesa's software renderer fills with as many threads as it is given.
    const std::map<std::string, std::string> variables{{"LP_NUM_THREADS", "8"}};
    for (auto _ : state) {
        const auto statistics = support::run_playtest(crowd_run(raster), variables);
        if (!statistics)
            return state.SkipWithError("the walk among the crowd failed");
        state.SetIterationTime(statistics->p99_ms / 1000);
        state.counters["p50_ms"] = statistics->p50_ms;
        state.counters["p99_ms"] = statistics->p99_ms;
        state.counters["frames"] = statistics->frames;
    }
    state.SetLabel(target);
}
BENCHMARK_CAPTURE(CrowdFrame, thirty_enemies_no_raster, false, "p99_ms at most 2")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CrowdFrame, thirty_enemies_8_threads, true, "p99_ms at most 16.7")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
