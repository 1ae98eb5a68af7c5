#include "corex/files/data_files.h"

#include "corex/code_page.h"
#include "corex/damaged_data.h"
#include "corex/files/data_stream.h"
#include "corex/files/game_path.h"
#include "corex/files/pak_archive.h"
#include "corex/format.h"
#include "corex/log.h"
#include "corex/text.h"
#include "platform/unicode.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace {

using archive_ptr = std::shared_ptr<const PakArchive>;

constexpr std::u16string_view archive_extension = u".pak";
constexpr std::u16string_view language_pack_prefix = u"game_";

struct mounts_t {
    platform::path_t folder = platform::data_path();
    std::u16string language;
    std::vector<archive_ptr> archives;     ///< In the order of mounting.
    std::vector<archive_ptr> search_order; ///< Those that count for this language, best first.

    void order_archives()
    {
        const std::u16string own_pack =
            std::u16string(language_pack_prefix).append(language).append(archive_extension);
        search_order.clear();
        for (auto it = archives.rbegin(); it != archives.rend(); ++it) {
            if (equals_ignoring_case((*it)->name(), own_pack))
                search_order.insert(search_order.begin(), *it);
            else if (!lower_case((*it)->name()).starts_with(language_pack_prefix))
                search_order.push_back(*it);
        }
    }
};

/// What is mounted. A change makes a new record, so a reader on another thread keeps a whole one.
class mount_table_t {
public:
    std::shared_ptr<const mounts_t> get() const
    {
        const std::lock_guard lock(mutex_);
        return current_;
    }

    template <class Change>
    void change(const Change& apply)
    {
        const std::lock_guard lock(mutex_);
        auto next = std::make_shared<mounts_t>(*current_);
        apply(*next);
        next->order_archives();
        current_ = std::move(next);
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const mounts_t> current_ = std::make_shared<mounts_t>();
};

mount_table_t& mounts()
{
    static mount_table_t table;
    return table;
}

struct archived_file_t {
    archive_ptr archive;
    std::u16string key;
    file_info_t info;
};

std::optional<archived_file_t> find_archived(std::u16string_view path)
{
    if (is_host_path(path))
        return {};
    std::u16string key = game_path_key(path);
    const auto mounted = mounts().get();
    for (const archive_ptr& archive : mounted->search_order) {
        if (const auto info = archive->find(key))
            return archived_file_t{archive, std::move(key), *info};
    }
    return {};
}

std::optional<file_info_t> find_file(std::u16string_view path)
{
    if (const auto archived = find_archived(path))
        return archived->info;
    const auto info = platform::file_info(disk_path(path));
    if (!info || info->is_folder)
        return {};
    return file_info_t{info->size, info->modified};
}

/// `name` in `folder`, as the disk spells it when it has it in any case.
platform::path_t find_ignoring_case(const platform::path_t& folder, const platform::path_t& name)
{
    std::error_code error;
    if (std::filesystem::exists(folder / name, error))
        return folder / name;

    // The least of several spellings, since the order of a listing is the disk's whim.
    platform::path_t best;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const bool matches = equals_ignoring_case(it->path().filename().native(), name.native());
        if (matches && (best.empty() || it->path() < best))
            best = it->path();
    }
    return best.empty() ? folder / name : best;
}

class disk_stream_t final : public data_stream_t {
public:
    explicit disk_stream_t(platform::file_t file) : file_(std::move(file)) {}

    std::size_t read(std::span<std::uint8_t> out) override { return file_.read(out); }
    void rewind() override { file_.seek(0); }

private:
    platform::file_t file_;
};

} // namespace

std::filesystem::path disk_path(std::u16string_view path)
{
    platform::path_t result = is_host_path(path) ? "/" : data_folder();
    const platform::path_t relative = platform::native_path(canonical_game_path(path));
    if (platform::is_file(result / relative))
        return result / relative;
    for (const platform::path_t& part : relative)
        result = find_ignoring_case(result, part);
    return result;
}

std::u16string ResolveDataPath(std::u16string_view path)
{
    const std::size_t marker = path.find(language_folder_marker);
    if (marker == std::u16string_view::npos)
        return std::u16string(path);

    const std::u16string head(path.substr(0, marker));
    std::u16string tail(path.substr(marker + language_folder_marker.size()));
    if (tail.starts_with(u'\\') || tail.starts_with(u'/'))
        tail.erase(0, 1);

    const std::u16string language = mounts().get()->language;
    const std::u16string translated = head + language + u'\\' + tail;
    return !language.empty() && find_file(translated) ? translated : head + tail;
}

std::optional<file_info_t> GetFileInfo(std::u16string_view path)
{
    return find_file(ResolveDataPath(path));
}

std::optional<std::vector<std::uint8_t>> load_data_file(std::u16string_view path, std::size_t limit,
                                                        std::uint64_t largest)
{
    const std::u16string resolved = ResolveDataPath(path);
    const std::optional<archived_file_t> archived = find_archived(resolved);
    const auto refuse = [&](const char* fault, std::uint64_t size = 0) {
        const std::u16string where = archived ? archived->archive->name() + u": " : u"";
        debug_printf(u"load_data_file: error. %s%s: %s (%llu bytes)", where, resolved, fault,
                     static_cast<unsigned long long>(size));
        return std::nullopt;
    };
    const platform::path_t file = archived ? platform::path_t() : disk_path(resolved);
    const std::optional<platform::file_info_t> info =
        archived ? std::optional(platform::file_info_t{archived->info.size})
                 : platform::file_info(file);
    if (!info) {
        if (platform::entry_exists(file))
            return refuse("a link to nothing");
        return std::nullopt;
    }
    if (info->is_folder)
        return refuse("a folder, not a file");
    if (limit == 0 && info->size > largest) {
        // An entry of the game's own archive that says it unpacks to so much is damaged.
        if (archived) {
            ReportDamagedData(format_text(u"%s: %s: it says it unpacks to %llu bytes, more than "
                                          u"such a file can be",
                                          archived->archive->name(), archived->key,
                                          static_cast<unsigned long long>(info->size)));
            return std::nullopt;
        }
        return refuse("larger than such a file can be", info->size);
    }
    auto bytes = archived ? archived->archive->read(archived->key, limit)
                          : platform::read_file(file, limit, largest);
    if (!bytes && !archived)
        return refuse(platform::last_file_error() == EINVAL ? "not a plain file" : "unreadable",
                      info->size);
    return bytes;
}

std::unique_ptr<data_stream_t> open_data_file(std::u16string_view path)
{
    const std::u16string resolved = ResolveDataPath(path);
    if (const auto archived = find_archived(resolved))
        return PakArchive::open(archived->archive, archived->key);
    platform::file_t file(disk_path(resolved), platform::file_t::mode_t::read);
    return file ? std::make_unique<disk_stream_t>(std::move(file)) : nullptr;
}

std::optional<std::u16string> LoadTextFile(std::u16string_view path)
{
    const auto bytes = load_data_file(path);
    return bytes ? std::optional(decode_text_file(*bytes)) : std::nullopt;
}

std::size_t mount_data_folder(const std::filesystem::path& folder)
{
    // Other data, told anew.
    ForgetDamagedData();
    std::vector<archive_ptr> archives;
    for (const platform::folder_entry_t& entry : platform::list_folder(folder)) {
        const std::u16string name = platform::to_utf16(entry.name);
        if (!equals_ignoring_case(path_extension(name), archive_extension))
            continue;
        if (entry.info.is_folder)
            debug_printf(u"PakArchive: error. %s: a folder, not an archive",
                         platform::game_path(folder / entry.name));
        else
            archives.push_back(std::make_shared<PakArchive>(folder / entry.name));
    }
    std::ranges::stable_sort(
        archives, {}, [](const archive_ptr& archive) { return lower_case(archive->name()); });

    mounts().change([&](mounts_t& next) {
        next.folder = folder;
        next.archives = archives;
    });
    return archives.size();
}

void mount_archive(std::shared_ptr<const PakArchive> archive)
{
    mounts().change([&](mounts_t& next) { next.archives.push_back(std::move(archive)); });
}

void unmount_data()
{
    mounts().change([](mounts_t& next) { next = {}; });
}

std::u16string ProgramFolder()
{
    return platform::game_path(platform::program_path().parent_path() / "");
}

std::filesystem::path data_folder()
{
    return mounts().get()->folder;
}

std::vector<std::filesystem::path> damaged_archives()
{
    const auto mounted = mounts().get();
    std::vector<std::filesystem::path> damaged;
    for (const archive_ptr& archive : mounted->archives)
        if (!archive->is_valid())
            damaged.push_back(mounted->folder / platform::native_path(archive->name()));
    return damaged;
}

bool archives_are_indexed()
{
    return std::ranges::all_of(mounts().get()->archives, &PakArchive::is_indexed);
}

void set_data_language(std::u16string_view language)
{
    mounts().change([&](mounts_t& next) { next.language = language; });
}
