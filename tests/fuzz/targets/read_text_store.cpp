#include "adv/read_text.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "corex/log.h"
#include "fuzz/fuzz.h"
#include "support/corex/virtual_machine.h"

namespace {

constexpr int store_file = 900;

/// The save folder of the run. Never destroyed, as the folders stay installed.
void install_machine()
{
    static const auto* const machine = new support::virtual_machine_t;
    static_cast<void>(machine);
}

/// The bytes are the read-text store; a damaged one is moved aside, and the next write replaces it.
void read_store(byte_view_t bytes)
{
    install_machine();
    const log_silence_t quiet;
    const std::u16string path = CreateFileNameByBase(user_file_row::save, store_file);
    if (!SaveFile(path, bytes))
        return;
    read_text::forget();
    read_text::is_read(u"start", 3);
    read_text::mark(u"Start", 9);
    read_text::flush();
    read_text::forget();
    read_text::is_read(u"start", 9);
}

std::vector<bytes_t> seeds()
{
    byte_writer_t store;
    store.write(std::uint32_t{0x31544452});
    store.write(std::uint32_t{2});
    for (const std::u16string_view name : {u"start", u"story"}) {
        store.write(static_cast<std::uint16_t>(name.size()));
        store.write_array(name);
        store.write(std::uint32_t{2});
        store.write(std::uint16_t{0x0305});
    }
    return {store.take()};
}

} // namespace

fuzz::target_t fuzz::read_text_store()
{
    return {.run = read_store, .seeds = seeds};
}
