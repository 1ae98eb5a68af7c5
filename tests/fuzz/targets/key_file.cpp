#include "data/keys/key_config.h"

#include "fuzz/fuzz.h"

namespace {

using namespace pellmar::data;

/// A table read from any bytes is whole: it is written, linked and named like any other.
void use(key_config_t& table)
{
    rebuild_overlaps(table);
    for (int id = -2; id <= 110; ++id) {
        table.key_of(id);
        table.pad_of(id);
        key_config_binding_text(table, key_device::keyboard, id);
        key_config_binding_text(table, key_device::pad, id);
    }
    check_key_for_command(table, 3, ' ');
    const InputSnapshot in;
    table.for_each_member([&](overlapable_t& member, int) {
        member.tap({true, true}, false, in);
        return false;
    });
    key_config_bytes(table);
}

} // namespace

fuzz::target_t fuzz::key_file()
{
    const auto run = [](byte_view_t bytes) {
        key_config_t table = key_config_t::make_empty();
        load_key_config(table, bytes);
        use(table);
    };
    const auto seeds = [] {
        key_config_t changed = default_key_config();
        changed.set_key(key_command::cancel, 'X');
        changed.set_pad(key_command::act, 12);
        return std::vector{key_config_bytes(default_key_config()), key_config_bytes(changed)};
    };
    return {.run = run, .seeds = seeds};
}
