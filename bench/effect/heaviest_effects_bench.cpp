// The heaviest effects of the catalogue in the effect test scene, without pixels: each plays twice
// at the origin, and the row's time is the 99th percentile of the frames from its start to its
// end.

#include "support/platform/playtest_run.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string play_of(int effect)
{
    return R"(
while top() ~= "EffTest" do
    frames(1)
end
frames(30)
start_measuring()
for _ = 1, 2 do
    effect()" +
           std::to_string(effect) + R"()
    frames(1)
    local waited = 0
    while effects() > 0 and waited < 1200 do
        frames(1)
        waited = waited + 1
    end
end
)";
}

void EffectFrame(benchmark::State& state)
{
    const support::play_script_file_t play(play_of(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const auto statistics = support::run_playtest({"--no-raster", play.path(), "effects"});
        if (!statistics)
            return state.SkipWithError("the effect scene did not run");
        state.SetIterationTime(statistics->p99_ms / 1000);
        state.counters["p50_ms"] = statistics->p50_ms;
        state.counters["p99_ms"] = statistics->p99_ms;
        state.counters["frames"] = statistics->frames;
    }
    state.SetLabel("p99_ms at most 2");
}
// The seven whose worst frames were the longest when the catalogue was measured.
BENCHMARK(EffectFrame)
    ->ArgName("effect")
    ->Args({539})
    ->Args({684})
    ->Args({683})
    ->Args({681})
    ->Args({422})
    ->Args({538})
    ->Args({423})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
