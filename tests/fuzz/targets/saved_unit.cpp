#include "battle/stratum/grid.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/restore.h"
#include "battle/unit/unit.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "corex/log.h"
#include "fuzz/fuzz.h"
#include "support/data/small_world.h"

namespace {

using namespace pellmar;

/// Never destroyed: they would outlive the tables that the world resets.
battle::system_t& mounted_battle()
{
    static const auto* const world = new support::small_world_t;
    static_cast<void>(world);
    stratum::publish_floor_size(16, 16);
    static auto* const system = new std::shared_ptr<battle::system_t>(
        pre_shared::make<battle::system_t>());
    return **system;
}

bytes_t saved_object(std::int32_t race, std::uint32_t flags)
{
    binary_writer_t writer;
    writer.begin_object();
    writer.put("unit", 0x20000005);
    writer.put("race", race);
    writer.put("x", 3);
    writer.put("z", 4);
    writer.put("dir", 2);
    writer.put("seeds", std::uint64_t{0x0123456789ABCDEFu});
    writer.put("type", flags);
    {
        const auto ai = writer.array("ai");
        for (const int value : {1, 0, 2, 1, 0, 7})
            writer.put(value);
    }
    {
        const auto general = writer.array("general");
        writer.put(42);
    }
    {
        const auto hug = writer.array("hug2");
        for (const int value : {0x20000006, 0x20000005, 2, 3, 4, 3, 4, 4, 4})
            writer.put(value);
    }
    return writer.finish();
}

} // namespace

fuzz::target_t fuzz::saved_unit()
{
    using namespace pellmar::battle;
    const auto run = [](byte_view_t bytes) {
        system_t& system = mounted_battle();
        const log_silence_t quiet;
        const tagged_value_t saved = tagged_value_t::parse(bytes);
        if (const unit_ptr unit = unit::restore_unit(saved, system)) {
            binary_writer_t writer;
            writer.begin_object();
            unit->store(writer);
            writer.finish();
            unit->relink({});
        }
        if (const lower_ptr object = unit::restore_lower(saved, system)) {
            binary_writer_t writer;
            writer.begin_object();
            object->store(writer);
            writer.finish();
        }
    };
    return {run, [] {
                return std::vector<bytes_t>{
                    saved_object(support::world::slime, unit_flag::enemy),
                    saved_object(support::world::slime, unit_flag::companion),
                    saved_object(support::world::sword, 0),
                };
            }};
}
