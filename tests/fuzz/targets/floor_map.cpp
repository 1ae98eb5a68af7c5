#include "battle/stratum/map_blob.h"
#include "battle/stratum/radar_image.h"
#include "corex/log.h"
#include "fuzz/fuzz.h"

fuzz::target_t fuzz::floor_map()
{
    using namespace pellmar::stratum;
    const auto run = [](byte_view_t bytes) {
        const log_silence_t quiet;
        if (auto map = parse_map_blob(bytes)) {
            paint_open_map(*map);
            map->Dump();
        }
    };
    return {run, [] { return std::vector<bytes_t>{save_map_blob(ROGUE::CreatePlainMap(1, 1))}; }};
}
