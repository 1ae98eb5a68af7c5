#include "fuzz/fuzz.h"
#include "platform/gfx/dds.h"
#include "platform/gfx/format.h"
#include "support/platform/dds_file.h"

fuzz::target_t fuzz::dds_image()
{
    const auto run = [](byte_view_t bytes) { platform::DecodeDds(bytes); };
    const auto seeds = [] {
        const std::vector<std::uint32_t> data(64, 0x89ABCDEF);
        return std::vector<bytes_t>{
            dds_file(2, true, 2, data),
            dds_file(5, false, 3, data, D3DFMT_DXT1),
            dds_file(4, true, 1, data, D3DFMT_DXT3),
            dds_file(7, false, 1, data, D3DFMT_DXT5),
        };
    };
    return {run, seeds};
}
