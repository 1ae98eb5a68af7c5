#include "corex/files/data_files.h"
#include "corex/files/pak_archive.h"
#include "corex/format.h"
#include "corex/formats/deflate.h"
#include "support/platform/temp_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include <zlib.h>

namespace {

/// From the call to the first answer, so the index thread's work counts.
void mount_20000_entries(benchmark::State& state)
{
    std::vector<archive_entry_t> entries;
    for (int i = 0; i < 20'000; ++i)
        entries.push_back(
            {format_text("voice/chapter%02d/line%05d.ogg", i / 500, i), bytes_t(16), false});
    const support::temp_folder_t folder;
    folder.write("voice.pak", write_archive(entries));

    for (auto _ : state) {
        mount_data_folder(folder.path());
        if (!is_exist_data_file(u"voice\\chapter39\\line19999.ogg"))
            state.SkipWithError("the last entry is missing");
        state.PauseTiming();
        unmount_data();
        state.ResumeTiming();
    }
    state.SetLabel("at most 50 ms");
}
BENCHMARK(mount_20000_entries)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Lines of numbers, which pack about as well as a mesh does.
bytes_t mesh_like_text(std::mt19937& engine, std::size_t size)
{
    std::string text;
    while (text.size() < size)
        text += format_text("  %.3f;\n", static_cast<double>(engine() % 20'000) / 1000);
    return {text.begin(), text.end()};
}

bytes_t bare_inflate(bytes_t& packed, std::size_t size)
{
    bytes_t bytes(size);
    z_stream stream{};
    inflateInit2(&stream, -15);
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(size);
    inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return bytes;
}

template <class Work>
double seconds_of(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Entries of 4 to 512 KiB. The two ways take turns, so that a busy machine slows both alike.
void read_entries(benchmark::State& state)
{
    std::mt19937 engine;
    std::vector<archive_entry_t> entries;
    std::vector<bytes_t> packed;
    for (int i = 0; i < 32; ++i) {
        entries.push_back({format_text("mesh/%d.x", i), mesh_like_text(engine, 4096 << i % 8)});
        packed.push_back(*_CZip::Deflate(entries.back().bytes));
    }
    const support::temp_folder_t folder;
    folder.write("mesh.pak", write_archive(entries));
    mount_data_folder(folder.path());
    if (load_data_file(u"mesh\\31.x") != entries.back().bytes)
        state.SkipWithError("an entry reads back wrong");

    double archive_time = 0;
    double bare_time = 0;
    for (auto _ : state) {
        const double before = archive_time;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::u16string path = format_text(u"mesh\\%d.x", i);
            archive_time += seconds_of([&] { return load_data_file(path); });
            bare_time +=
                seconds_of([&] { return bare_inflate(packed[i], entries[i].bytes.size()); });
        }
        state.SetIterationTime(archive_time - before);
    }
    unmount_data();
    state.counters["times_bare_inflate"] = archive_time / bare_time;
    state.SetLabel("times_bare_inflate at most 1.2");
}
BENCHMARK(read_entries)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace
