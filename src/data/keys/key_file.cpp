// The key file: one tagged value, three arrays read side by side (command ids, sub-keys, codes).
// docs/formats.md describes it.

#include "data/keys/key_config.h"

#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "corex/log.h"

#include <map>
#include <utility>

namespace pellmar::data {

namespace {

constexpr int key_file_number = 910;
constexpr std::uint32_t only_sub_key = 0;

using entries_t = std::map<std::pair<std::int32_t, std::uint32_t>, std::int32_t>;

/// The entries of a usable document, the first of each (id, sub-key) winning; none otherwise.
std::optional<entries_t> read_entries(const tagged_value_t& root)
{
    if (!root.is_array() || root.size() < 3)
        return std::nullopt;
    const tagged_value_t& ids = root[0];
    const tagged_value_t& subs = root[1];
    const tagged_value_t& codes = root[2];
    if (!ids.is_array() || !subs.is_array() || !codes.is_array())
        return std::nullopt;
    if (ids.size() > subs.size() || ids.size() > codes.size())
        return std::nullopt;
    entries_t entries;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::int32_t id = ids[i].get_int().value_or(0);
        if (id == 0)
            continue;
        const auto sub = static_cast<std::uint32_t>(tagged_value_as_int(subs[i], 0));
        entries.try_emplace({id, sub}, codes[i].get_int().value_or(0));
    }
    return entries;
}

void set_cursor_word(key_config_t& table, std::size_t first, std::int32_t word)
{
    const auto bits = static_cast<std::uint32_t>(word);
    for (std::size_t i = 0; i < 4; ++i)
        table.cursor_keys[first + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::int32_t cursor_word(const key_config_t& table, std::size_t first)
{
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(table.cursor_keys[first + i]) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

/// A file that lacks a command leaves it unbound: it does not bring its default back.
key_config_t table_of(const entries_t& entries)
{
    key_config_t table = key_config_t::make_empty();
    const auto code_of = [&](std::int32_t id) -> std::optional<std::int32_t> {
        const auto found = entries.find({id, only_sub_key});
        return found == entries.end() ? std::nullopt : std::optional(found->second);
    };
    if (const auto word = code_of(key_command::cursor_word_1))
        set_cursor_word(table, 0, *word);
    if (const auto word = code_of(key_command::cursor_word_2))
        set_cursor_word(table, 4, *word);
    table.for_each_member([&](overlapable_t& member, int id) {
        if (const auto code = code_of(id))
            member.code = static_cast<std::uint32_t>(*code);
        return false;
    });
    return table;
}

bool take_defaults(key_config_t& table)
{
    table.assign(default_key_config());
    rebuild_overlaps(table);
    return false;
}

} // namespace

std::u16string key_config_path()
{
    return CreateFileNameByBase(user_file_row::save, key_file_number);
}

bool load_key_config(key_config_t& table, std::span<const std::uint8_t> bytes)
{
    const auto entries = read_entries(tagged_value_t::parse(bytes, key_config_path()));
    if (!entries)
        return take_defaults(table);
    table.assign(table_of(*entries));
    rebuild_overlaps(table);
    return true;
}

bool load_key_config(key_config_t& table)
{
    const std::u16string path = key_config_path();
    if (path.empty() || !GetFileInfo(path))
        return take_defaults(table);
    const auto bytes = load_data_file(path);
    if (!bytes)
        return take_defaults(table);
    // A file of the wrong shape gives the defaults, as a missing one does, and says nothing.
    return load_key_config(table, *bytes);
}

std::vector<std::uint8_t> key_config_bytes(const key_config_t& table)
{
    std::vector<std::int32_t> ids{key_command::cursor_word_1, key_command::cursor_word_2};
    std::vector<std::int32_t> codes{cursor_word(table, 0), cursor_word(table, 4)};
    table.for_each_member([&](const overlapable_t& member, int id) {
        ids.push_back(id);
        codes.push_back(static_cast<std::int32_t>(member.code));
        return false;
    });
    binary_writer_t writer;
    {
        const auto root = writer.array();
        writer.put_array(ids);
        writer.put_array(std::vector<std::uint32_t>(ids.size(), only_sub_key));
        writer.put_array(codes);
    }
    return writer.finish();
}

bool key_config_t::save() const
{
    const std::u16string path = key_config_path();
    if (path.empty()) {
        LogPrint(u"The key table cannot be saved: there is no save folder.");
        return false;
    }
    return SaveFile(path, key_config_bytes(*this));
}

key_reception_t& key_reception()
{
    static key_reception_t reception;
    return reception;
}

key_config_t& key_config_instance()
{
    static key_config_t table = [] {
        key_config_t loaded = key_config_t::make_empty();
        load_key_config(loaded);
        return loaded;
    }();
    return table;
}

} // namespace pellmar::data
