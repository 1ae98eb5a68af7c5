#include "battle/stratum/floor_handle.h"
#include "battle/stratum/floor_model.h"
#include "battle/stratum/floor_scene.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "field/field_map.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"

#include <benchmark/benchmark.h>

namespace pellmar::stratum {
namespace {

/// A square layout of `side` cells, as densely filled with rooms as the default of 5. The tiles
/// counter gives the area, by which the times may be compared.
roominf_t layout_of(int side)
{
    const int rooms = side * side * 9 / 25;
    return {
        .layout_cols = side, .layout_rows = side, .area_count_min = rooms, .area_count_max = rooms};
}

void GenerateFloor(benchmark::State& state)
{
    support::test_files_t files;
    files.add_table(u"btRoom", std::vector{layout_of(state.range(0))});
    xorshift128_t seeds;
    std::size_t tiles = 0;
    for (auto _ : state) {
        const ROGUE::CRogueMap map = ROGUE::CreateRogueMap(0, seeds.fork());
        tiles += map.floor.size();
    }
    state.counters["tiles"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 5 ? "at most 1 ms; about linear in tiles"
                                       : "about linear in tiles");
}
BENCHMARK(GenerateFloor)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMillisecond);

void BuildFloorModel(benchmark::State& state)
{
    support::test_files_t files;
    files.add_table(u"btRoom", std::vector{layout_of(state.range(0))});
    xorshift128_t seeds;
    draw::container_t draw_nodes;
    advancer::container_t advance_nodes;
    std::size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ROGUE::CRogueMap map = ROGUE::CreateRogueMap(0, seeds.fork());
        state.ResumeTiming();
        const implement_t floor(std::move(map), draw_nodes, advance_nodes);
        benchmark::DoNotOptimize(paint_radar_map(floor.map(), radar_image_t::cell_px));
        tiles += floor.cell_count();
    }
    state.counters["tiles"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 5 ? "at most 3 ms; about linear in tiles"
                                       : "about linear in tiles");
}
BENCHMARK(BuildFloorModel)->Arg(3)->Arg(5)->Arg(7)->Unit(benchmark::kMillisecond);

/// A default floor dressed with the sample's "hollow" pieces, each loaded for every tile it stands
/// on and drawn with the first of its file.
void DressFloor(benchmark::State& state)
{
    const HeadlessGraphics graphics(1280, 720);
    const support::sample_files_t sample;
    support::test_files_t files;
    files.add_table(u"btRoom", std::vector{roominf_t{}});
    draw::container_t draw_nodes;
    advancer::container_t advance_nodes;
    xorshift128_t seeds;
    for (auto _ : state) {
        state.PauseTiming();
        floor_handle_t floor(draw_nodes, advance_nodes);
        SIZE size;
        floor.build_floor(seeds.fork(), floor_mode::random, 3, size);
        FieldSettings settings;
        std::vector<std::shared_ptr<CFieldMap>> models;
        state.ResumeTiming();
        benchmark::DoNotOptimize(load_floor_scene(*floor, settings, models, {}, 1, "hollow"));
        state.PauseTiming();
        models.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(DressFloor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellmar::stratum
