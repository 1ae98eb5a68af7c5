#include "battle/logic/range_table.h"
#include "corex/formats/binary_writer.h"
#include "corex/log.h"
#include "fuzz/fuzz.h"

#include <string>

namespace {

using namespace pellmar::battle::logic;

/// Shapes that turn, that do not, and aliases onto both.
bytes_t shapes()
{
    binary_writer_t writer;
    writer.begin_object();
    writer.write_key("570425345");
    writer.begin_object();
    writer.put_array("1", std::array{0, 0, 0});
    writer.write_key("1");
    writer.begin_array();
    writer.put_unsigned(0x20900);
    writer.put_array(std::array{0, -1, 0, -2});
    writer.put_array(std::array{1, -1, 2, -2});
    writer.end();
    writer.write_key("2");
    writer.begin_object();
    writer.put("id", 570425346);
    writer.put("volume", 1);
    writer.put("option", 3);
    writer.end();
    writer.end();
    writer.write_key("570425346");
    writer.begin_object();
    writer.write_key("1");
    writer.begin_array();
    writer.put_unsigned(0x10400);
    writer.put_array(std::array{-1, -1, 0, 0, 1, 1, 5});
    writer.end();
    writer.end();
    return writer.finish();
}

/// Asks the table all that the rules ask of it.
void use(const range_table_t& table, const tagged_value_t& root)
{
    const pellmar::info::passiveinf_t growth{.subject = 2};
    for (const tagged_member_t& range : root.members()) {
        const range_key_t key{.id = range.key_as_int(), .growth = {{&growth, 1}}};
        for (std::int32_t volume = 0; volume <= 3; ++volume) {
            for (std::int32_t companions = 0; companions <= 3; ++companions) {
                const rangeinf_t* entry = table.lookup(key, volume, companions);
                for (std::uint32_t facing = 0; facing <= 9; ++facing) {
                    sorted_offsets(entry, range_variant_t::full, facing);
                    sorted_offsets(entry, range_variant_t::lines, facing);
                }
                all_directions(entry, range_variant_t::full);
                all_directions(entry, range_variant_t::lines);
            }
        }
    }
}

} // namespace

fuzz::target_t fuzz::range_table()
{
    const auto run = [](byte_view_t bytes) {
        const log_silence_t quiet;
        const tagged_value_t root = tagged_value_t::parse(bytes);
        range_table_t table;
        table.load(root);
        use(table, root);
    };
    return {run, [] { return std::vector<bytes_t>{shapes()}; }};
}
