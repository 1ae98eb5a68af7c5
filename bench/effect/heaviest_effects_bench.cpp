// The heaviest effects of the catalogue in the effect test scene: each plays twice at the origin,
// and the row's time is the 99th percentile of the frames from its start to its end. Without
// pixels an effect's own work is measured; with them, the whole frame on the software renderer at
// 1280 x 720.

#include "support/platform/playtest_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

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
    const bool raster = state.range(1) != 0;
    std::vector<std::string> arguments{play.path(), "effects"};
    if (!raster)
        arguments.insert(arguments.begin(), "--no-raster");
    for (auto _ : state) {
        const auto statistics = support::run_playtest(arguments);
        if (!statistics)
            return state.SkipWithError("the effect scene did not run");
        state.SetIterationTime(statistics->p99_ms / 1000);
        state.counters["p50_ms"] = statistics->p50_ms;
        state.counters["p99_ms"] = statistics->p99_ms;
        state.counters["frames"] = statistics->frames;
    }
    state.SetLabel(raster ? "p99_ms at most 16.7" : "p99_ms at most 2");
}

/// The seven whose worst frames were the longest when the catalogue was measured.
constexpr int heaviest[] = {539, 684, 683, 681, 422, 538, 423};
/// The heaviest of each family that a battle of the sample plays, by the garden's families, as
/// measured without pixels among all of a family's effects that a battle starts: of the floors'
/// traps and tricks, a trap's glow, the bell's rings and the sparks where a trick goes off; of
/// what a battle shows of itself, a combo's flash, the rising glow of a level gained, a familiar
/// summoned and the numbers over actors; of the skills' looks, fire, ice, the wind strike, heals,
/// leaves, melee hits, heavy hits, the clouds of conditions, beams and bursts; then the creatures'
/// and Maren's own skills and the items' uses: a drain, a crackling ball, a cut-in, a poison
/// cloud, a plain blow, a weakened blow, twin circles, a prod, a swelling glow, a talisman, a
/// pillar, an impact, the shiny button's glint and the still hourglass's sparkles.
constexpr int met_in_battle[] = {473, 658, 290, 331, 45,  722, 708, 210, 690, 63, 318,
                                 592, 84,  468, 504, 400, 264, 567, 36,  557, 34, 14,
                                 39,  9,   181, 442, 446, 601, 330, 590, 573};

void effect_rows(benchmark::internal::Benchmark* benchmark)
{
    for (const int effect : heaviest)
        benchmark->Args({effect, 0});
    for (const int effect : met_in_battle) {
        if (std::ranges::find(heaviest, effect) == std::end(heaviest))
            benchmark->Args({effect, 0});
        benchmark->Args({effect, 1});
    }
}

BENCHMARK(EffectFrame)
    ->ArgNames({"effect", "raster"})
    ->Apply(effect_rows)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
