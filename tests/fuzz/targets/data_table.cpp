#include "corex/formats/fld.h"
#include "corex/formats/zip_block.h"
#include "fuzz/fuzz.h"

fuzz::target_t fuzz::data_table()
{
    static constexpr std::size_t row_size = 12;
    const auto run = [](byte_view_t bytes) {
        for (const bool has_header : {true, false}) {
            if (const auto rows = pellmar::parse_data_table(bytes, u"fuzz", has_header, row_size))
                Crc32(*rows);
        }
    };
    const auto seeds = [] {
        const bytes_t checked = pellmar::write_data_table(bytes_t(3 * row_size, 7), row_size);
        bytes_t plain = checked;
        plain[3] = '0';
        return std::vector<bytes_t>{checked, plain};
    };
    return {run, seeds};
}
