#include "corex/files/pak_archive.h"

#include <ctime>
#include <stdexcept>

#include <zip.h>

namespace {

/// Noon on 2 January 2000. ZIP stores local time, so this is the same date on every machine.
std::time_t fixed_entry_time()
{
    std::tm time{};
    time.tm_year = 100;
    time.tm_mday = 2;
    time.tm_hour = 12;
    time.tm_isdst = -1;
    return std::mktime(&time);
}

void check(bool succeeded, zip_t* zip, const std::string& what)
{
    if (!succeeded)
        throw std::runtime_error(what + ": " + (zip ? zip_strerror(zip) : "out of memory"));
}

void add_entry(zip_t* zip, const archive_entry_t& entry)
{
    static const std::time_t time = fixed_entry_time();
    constexpr zip_uint32_t level = 6;

    zip_source_t* source = zip_source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t number = zip_file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (number < 0)
        zip_source_free(source);
    check(number >= 0, zip, entry.name);

    const zip_int32_t method = entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE;
    check(zip_set_file_compression(zip, number, method, level) == 0 &&
              zip_file_set_mtime(zip, number, time, 0) == 0,
          zip, entry.name);
}

std::vector<std::uint8_t> contents_of(zip_source_t* memory)
{
    zip_stat_t stat;
    check(zip_source_stat(memory, &stat) == 0 && zip_source_open(memory) == 0, nullptr, "archive");
    std::vector<std::uint8_t> bytes(stat.size);
    const zip_int64_t count = zip_source_read(memory, bytes.data(), bytes.size());
    zip_source_close(memory);
    check(count == std::ssize(bytes), nullptr, "archive");
    return bytes;
}

/// The library writes no file for no entries; ZIP's form of that is a lone end record.
std::vector<std::uint8_t> empty_archive()
{
    std::vector<std::uint8_t> bytes = {'P', 'K', 5, 6};
    bytes.resize(22);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> write_archive(std::span<const archive_entry_t> entries)
{
    if (entries.empty())
        return empty_archive();

    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(
        zip_open_from_source(memory.get(), ZIP_TRUNCATE, nullptr), zip_discard);
    check(zip != nullptr, nullptr, "archive");
    zip_source_keep(memory.get());

    for (const archive_entry_t& entry : entries)
        add_entry(zip.get(), entry);
    check(zip_close(zip.get()) == 0, zip.get(), "archive");
    static_cast<void>(zip.release());
    return contents_of(memory.get());
}
