#include "corex/files/pak_archive.h"

#include "corex/damaged_data.h"
#include "corex/files/game_path.h"
#include "corex/format.h"
#include "corex/formats/deflate.h"
#include "corex/formats/zip_block.h"
#include "corex/log.h"
#include "platform/file.h"
#include "platform/unicode.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>

#include <zip.h>

namespace {

/// Opening an archive converts every entry's date, and while TZ is unset the C library looks at the
/// zone file anew for each: four fifths of a mount. This names that same file, before any thread
/// runs.
[[maybe_unused]] const int time_zone_is_named = setenv("TZ", ":/etc/localtime", 0);

} // namespace

/// The open ZIP file and where each of its entries is.
class PakArchive::index_t {
public:
    /// Takes over `source`, which is null when it could not be made; `whole` describes it.
    index_t(std::u16string name, zip_source_t* source, file_info_t whole)
        : name_(std::move(name)), whole_(whole)
    {
        zip_error_t error;
        zip_error_init(&error);
        zip_.reset(source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr);
        if (zip_)
            list_entries();
        else {
            debug_printf(u"PakArchive: error. %s: %s", name_,
                         source ? zip_error_strerror(&error) : "the file is empty or unreadable");
            zip_source_free(source);
        }
        zip_error_fini(&error);
    }

    bool is_valid() const { return zip_ != nullptr; }

    std::vector<std::u16string> keys() const
    {
        std::vector<std::u16string> keys;
        for (const auto& [key, entry] : entries_)
            keys.push_back(key);
        std::ranges::sort(keys);
        return keys;
    }

    std::optional<file_info_t> find(const std::u16string& key) const
    {
        const auto it = entries_.find(key);
        if (it == entries_.end())
            return {};
        return file_info_t{it->second.size, whole_.write_time};
    }

    std::optional<bytes_t> read(const std::u16string& key, std::size_t limit) const
    {
        const auto it = entries_.find(key);
        if (it == entries_.end())
            return {};
        const entry_t& entry = it->second;
        // The game cannot go on without its own data, wherever it was to be read: the player is
        // told which entry is damaged, as for a damaged archive.
        const auto refuse = [&](const char* fault) {
            ReportDamagedData(format_text(u"%s: %s: %s", name_, key, fault));
            return std::nullopt;
        };

        if (entry.method != ZIP_CM_STORE && entry.method != ZIP_CM_DEFLATE)
            return refuse("the entry is neither stored nor deflated");
        const bool whole = limit == 0 || limit >= entry.size;
        auto bytes = whole ? read_whole(entry) : read_start(entry, limit);
        if (!bytes)
            return refuse("the entry is damaged");
        if (whole && Crc32(*bytes) != entry.crc)
            return refuse("the checksum is wrong");
        return bytes;
    }

private:
    friend class stream_t;

    struct entry_t {
        std::uint64_t number;
        std::uint64_t size;
        std::uint64_t packed_size;
        std::uint32_t crc;
        std::uint16_t method;
    };

    struct closer_t {
        void operator()(zip_t* zip) const { zip_discard(zip); }
        void operator()(zip_file_t* file) const { zip_fclose(file); }
    };

    void list_entries()
    {
        const auto count = static_cast<std::uint64_t>(zip_get_num_entries(zip_.get(), 0));
        entries_.reserve(count);
        for (std::uint64_t number = 0; number < count; ++number) {
            zip_stat_t stat;
            if (zip_stat_index(zip_.get(), number, 0, &stat) != 0 || !stat.name)
                continue;
            const std::u16string name = platform::to_utf16(stat.name);
            if (!path_file_name(name).empty())
                entries_.insert_or_assign(
                    game_path_key(name),
                    entry_t{number, stat.size, stat.comp_size, stat.crc, stat.comp_method});
        }
    }

    std::optional<bytes_t> read_whole(const entry_t& entry) const
    {
        auto packed = read_packed(entry, entry.packed_size);
        if (packed && entry.method == ZIP_CM_DEFLATE)
            return _CZip::Inflate(*packed, entry.size);
        return entry.packed_size == entry.size ? std::move(packed) : std::nullopt;
    }

    std::optional<bytes_t> read_start(const entry_t& entry, std::size_t size) const
    {
        if (entry.method == ZIP_CM_STORE)
            return read_packed(entry, size);
        const auto packed = read_packed(entry, entry.packed_size);
        return packed ? _CZip::InflateStart(*packed, size) : std::nullopt;
    }

    /// Only this needs the lock, so threads unpack side by side.
    std::optional<bytes_t> read_packed(const entry_t& entry, std::uint64_t count) const
    {
        if (count > whole_.size)
            return {};
        bytes_t bytes(count);

        const std::lock_guard lock(mutex_);
        const std::unique_ptr<zip_file_t, closer_t> file(
            zip_fopen_index(zip_.get(), entry.number, ZIP_FL_COMPRESSED));
        if (!file || zip_fread(file.get(), bytes.data(), count) != std::ssize(bytes))
            return {};
        return bytes;
    }

    std::u16string name_;
    file_info_t whole_;
    mutable std::mutex mutex_;
    std::unique_ptr<zip_t, closer_t> zip_;
    std::unordered_map<std::u16string, entry_t> entries_;
};

/// An entry that is unpacked as it is read.
class PakArchive::stream_t final : public data_stream_t {
public:
    stream_t(std::shared_ptr<const PakArchive> archive, const std::u16string& key)
        : archive_(std::move(archive)), index_(archive_->index()), key_(key)
    {
        rewind();
    }

    ~stream_t() override
    {
        const std::lock_guard lock(index_.mutex_);
        file_.reset();
    }

    bool is_open() const { return file_ != nullptr; }

    std::size_t read(std::span<std::uint8_t> out) override
    {
        const std::lock_guard lock(index_.mutex_);
        const zip_int64_t count = file_ ? zip_fread(file_.get(), out.data(), out.size()) : 0;
        // A stream learns of a damaged entry at its end, when its checksum is checked; it tells
        // that once, however often it is played again.
        if (count < 0 && !std::exchange(told_, true))
            ReportDamagedData(
                format_text(u"%s: %s: %s", archive_->name(), key_, zip_file_strerror(file_.get())));
        return static_cast<std::size_t>(std::max<zip_int64_t>(count, 0));
    }

    void rewind() override
    {
        const std::lock_guard lock(index_.mutex_);
        if (const auto it = index_.entries_.find(key_); it != index_.entries_.end())
            file_.reset(zip_fopen_index(index_.zip_.get(), it->second.number, 0));
    }

private:
    std::shared_ptr<const PakArchive> archive_;
    const index_t& index_;
    std::u16string key_;
    std::unique_ptr<zip_file_t, index_t::closer_t> file_;
    bool told_ = false;
};

PakArchive::PakArchive(const std::filesystem::path& file)
    : name_(platform::game_path(file.filename()))
{
    const auto build = [name = name_, file] {
        const auto info = platform::file_info(file).value_or(platform::file_info_t{});
        zip_source_t* source =
            info.size > 0 ? zip_source_file_create(file.c_str(), 0, -1, nullptr) : nullptr;
        return std::make_shared<const index_t>(name, source, file_info_t{info.size, info.modified});
    };
    index_ = std::async(std::launch::async, build);
}

PakArchive::PakArchive(std::u16string_view name, bytes_t bytes)
    : name_(name), memory_(std::move(bytes))
{
    zip_source_t* source =
        memory_.empty() ? nullptr
                        : zip_source_buffer_create(memory_.data(), memory_.size(), 0, nullptr);
    std::promise<std::shared_ptr<const index_t>> built;
    built.set_value(std::make_shared<const index_t>(name_, source, file_info_t{memory_.size()}));
    index_ = built.get_future();
}

PakArchive::~PakArchive() = default;

const PakArchive::index_t& PakArchive::index() const
{
    return *index_.get();
}

bool PakArchive::is_indexed() const
{
    return index_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PakArchive::is_valid() const
{
    return index().is_valid();
}

std::vector<std::u16string> PakArchive::keys() const
{
    return index().keys();
}

std::optional<file_info_t> PakArchive::find(const std::u16string& key) const
{
    return index().find(key);
}

std::optional<bytes_t> PakArchive::read(const std::u16string& key, std::size_t limit) const
{
    return index().read(key, limit);
}

std::unique_ptr<data_stream_t> PakArchive::open(std::shared_ptr<const PakArchive> archive,
                                                const std::u16string& key)
{
    auto stream = std::make_unique<stream_t>(std::move(archive), key);
    return stream->is_open() ? std::move(stream) : nullptr;
}
