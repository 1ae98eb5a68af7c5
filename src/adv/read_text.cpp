#include "adv/read_text.h"

#include "corex/bytes.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "corex/log.h"
#include "corex/text.h"

#include <map>
#include <optional>
#include <vector>

namespace read_text {
namespace {

// The store: "RDT1", u32 count, then per script u16 name length, its UTF-16 units, u32 byte
// count and the bits of its pages, page n in bit n % 8 of byte n / 8.
constexpr std::uint32_t kMagic = 0x31544452;
constexpr int kStoreFile = 900;
constexpr int kMaxPage = 1 << 20;

using Store = std::map<std::u16string, std::vector<std::uint8_t>, std::less<>>;
std::optional<Store> loaded;
bool dirty = false;

std::u16string key_of(std::u16string_view script)
{
    std::u16string key(script);
    for (char16_t& unit : key)
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
    return key;
}

/// What could be read of the store; `damaged` says whether that was all of it.
Store parse(byte_view_t bytes, bool& damaged)
{
    Store store;
    byte_reader_t reader(bytes);
    damaged = reader.read<std::uint32_t>() != kMagic;
    if (damaged)
        return store;
    const std::uint32_t count = reader.read<std::uint32_t>();
    for (std::uint32_t i = 0; i < count && reader.ok(); ++i) {
        const auto length = reader.read<std::uint16_t>();
        const std::vector<char16_t> name = reader.read_array<char16_t>(length);
        const auto size = reader.read<std::uint32_t>();
        if (size > kMaxPage / 8)
            reader.fail();
        std::vector<std::uint8_t> bits = reader.read_array<std::uint8_t>(size);
        if (reader.ok())
            store[std::u16string(name.begin(), name.end())] = std::move(bits);
    }
    damaged = !reader.ok();
    return store;
}

Store& store()
{
    if (!loaded) {
        const std::u16string path = CreateFileNameByBase(user_file_row::save, kStoreFile);
        const auto bytes = path.empty() ? std::nullopt : load_data_file(path);
        bool damaged = false;
        loaded = bytes ? parse(*bytes, damaged) : Store{};
        // The next write replaces the file by what could be read of it.
        if (damaged)
            KeepDamagedFile(path, u"the read-text store is damaged; what could be read is used");
    }
    return *loaded;
}

void write()
{
    byte_writer_t writer;
    writer.write(kMagic);
    writer.write(static_cast<std::uint32_t>(store().size()));
    for (const auto& [name, bits] : store()) {
        writer.write(static_cast<std::uint16_t>(name.size()));
        writer.write_array(name);
        writer.write(static_cast<std::uint32_t>(bits.size()));
        writer.write_array(bits);
    }
    const std::u16string path = CreateFileNameByBase(user_file_row::save, kStoreFile);
    if (path.empty() || !SaveFile(path, writer.data()))
        LogPrint(u"read text: the store could not be written.");
}

} // namespace

void mark(std::u16string_view script, int page)
{
    if (page < 0 || page >= kMaxPage || is_read(script, page))
        return;
    std::vector<std::uint8_t>& bits = store()[key_of(script)];
    if (bits.size() <= static_cast<std::size_t>(page / 8))
        bits.resize(page / 8 + 1);
    bits[page / 8] |= static_cast<std::uint8_t>(1u << (page % 8));
    dirty = true;
}

void flush()
{
    if (!dirty)
        return;
    dirty = false;
    write();
}

bool is_read(std::u16string_view script, int page)
{
    if (page < 0)
        return false;
    const auto found = store().find(key_of(script));
    if (found == store().end() || found->second.size() <= static_cast<std::size_t>(page / 8))
        return false;
    return (found->second[page / 8] >> (page % 8)) & 1;
}

void forget()
{
    loaded.reset();
    dirty = false;
}

} // namespace read_text
