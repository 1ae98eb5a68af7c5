#include "battle/act/action.h"
#include "battle/act/motion.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "corex/log.h"
#include "fuzz/fuzz.h"

namespace {

using namespace pellmar::battle::act;

void record(binary_writer_t& writer, std::uint32_t word, std::initializer_list<double> values)
{
    writer.begin_array();
    writer.put_unsigned(word);
    for (const double value : values)
        writer.put_real(value);
    writer.end();
}

/// A melee motion for any unit, and one for a kind of unit that repeats its keys.
bytes_t motions()
{
    binary_writer_t writer;
    writer.begin_object();
    writer.write_key("587202576");
    writer.begin_object();
    writer.write_key("0");
    writer.begin_array();
    writer.put_signed(1);
    writer.write_string("attack");
    record(writer, 0x200, {0.0});
    record(writer, 0x200001, {0.6, 0.3, 0.08});
    record(writer, 0x400, {0.1});
    record(writer, 0x410002, {3, 0});
    writer.begin_array();
    writer.put_unsigned(3);
    writer.write_string("sb005");
    writer.put_real(0.8);
    writer.end();
    record(writer, 0x80080, {});
    writer.end();
    writer.write_key(" +10x");
    writer.begin_array();
    writer.put_null();
    record(writer, 0x1400, {0.5});
    record(writer, 0x20005, {4, 0x220000F4, 0});
    writer.end();
    writer.end();
    writer.end();
    return writer.finish();
}

/// Asks of every record what the act builder asks of it.
void use(const motion_table_t& table)
{
    timing_t timing = timing_t::from_markers({0.1, 0.4, 0.6, 0.8, 0.0});
    for (const auto& [key, motion] : table) {
        (void)motion_time(timing, motion.mode, motion.time);
        for (const part_track_t* track : {&motion.common, &motion.group, &motion.supported,
                                          &motion.unsupported, &motion.moved, &motion.stayed})
            for (const auto& [mode, times] : *track)
                for (const auto& [time, parts] : times) {
                    (void)motion_time(timing, mode, time);
                    for (const part_ptr& part : parts)
                        (void)(part->is_damage() || part->needs_measure());
                }
    }
}

} // namespace

fuzz::target_t fuzz::motion_table()
{
    const auto run = [](byte_view_t bytes) {
        const log_silence_t quiet;
        motion_table_t table;
        load_motions(table, tagged_value_t::parse(bytes));
        use(table);
    };
    return {run, [] { return std::vector<bytes_t>{motions()}; }};
}
