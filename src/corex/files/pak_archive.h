#pragma once

#include "corex/files/data_files.h"
#include "corex/files/data_stream.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// One data archive: a ZIP file whose entries are stored or deflated.
///
/// Its index is built on a thread of its own, and the first lookup waits for
/// that. An archive that cannot be opened is logged and holds nothing.
class PakArchive {
public:
    explicit PakArchive(const std::filesystem::path& file);
    /// An archive in memory, with the file name that it goes by. It is indexed at once.
    PakArchive(std::u16string_view name, std::vector<std::uint8_t> bytes);
    ~PakArchive();

    const std::u16string& name() const { return name_; }

    /// Whether the index thread has finished. It alone does not wait.
    bool is_indexed() const;
    bool is_valid() const;

    /// The key (`game_path_key`) of every file, sorted.
    std::vector<std::u16string> keys() const;

    std::optional<file_info_t> find(const std::u16string& key) const;

    /// An entry's bytes, or the first `limit` when that is not 0. A damaged entry
    /// is logged.
    std::optional<std::vector<std::uint8_t>> read(const std::u16string& key,
                                                  std::size_t limit = 0) const;

    /// An entry as a stream, which keeps `archive` alive. Null when it cannot be opened.
    static std::unique_ptr<data_stream_t> open(std::shared_ptr<const PakArchive> archive,
                                               const std::u16string& key);

private:
    class index_t;
    class stream_t;

    const index_t& index() const;

    std::u16string name_;
    std::vector<std::uint8_t> memory_;
    std::shared_future<std::shared_ptr<const index_t>> index_;
};

/// A file on its way into an archive.
struct archive_entry_t {
    std::string name; ///< UTF-8, with forward slashes.
    std::vector<std::uint8_t> bytes;
    bool deflate = true;
};

/// The archive that holds `entries`: the same entries give the same bytes.
/// Throws `std::runtime_error` when two have one name.
std::vector<std::uint8_t> write_archive(std::span<const archive_entry_t> entries);
