#include "system/update_check.h"

#include "core/online.h"
#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "corex/http_client.h"
#include "corex/language/catalog.h"
#include "corex/log.h"
#include "corex/product.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/sha256.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

constexpr int status_ok = 200;
constexpr int download_failed_text = 154;
constexpr int create_failed_text = 155;
constexpr int progress_text = 156;
/// "The disk is full", as the save notices say it.
constexpr int disk_full_text = 73;
/// Each chunk of a file is read into this much room.
constexpr std::size_t chunk_size = 64 * 1024;

enum index_key_t { key_name, key_major, key_minor, key_revision, key_file, key_exec, key_sha256 };
constexpr std::array<std::string_view, 7> keys = {"name", "major", "minor", "revision",
                                                  "file", "exec",  "sha256"};

bool same_letters(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

/// The key of a "key=value" line, compared without regard to case; none for other lines.
std::optional<index_key_t> key_of(std::string_view line, std::string_view& value)
{
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string_view key = keys[k];
        if (line.size() > key.size() && line[key.size()] == '=' &&
            same_letters(line.substr(0, key.size()), key)) {
            value = line.substr(key.size() + 1);
            return static_cast<index_key_t>(k);
        }
    }
    return std::nullopt;
}

std::uint16_t version_number(std::string_view value)
{
    return static_cast<std::uint16_t>(std::atoi(std::string(value).c_str()));
}

/// The text after the last slash or backslash.
std::string_view file_name_of(std::string_view url)
{
    const std::size_t slash = url.find_last_of("/\\");
    return slash == url.npos ? url : url.substr(slash + 1);
}

bool usable_name(std::string_view name)
{
    return !name.empty() && name != "." && name != "..";
}

std::u16string system_text(int number)
{
    return std::u16string(catalog_text(catalog_t::system, number));
}

std::u16string download_error(std::string_view url)
{
    return format_text(system_text(download_failed_text), utf8_to_wide(url));
}

/// The file could not be made or written; when its disk had no room for it, that is said too.
std::u16string create_error(const platform::path_t& target)
{
    const int error = platform::last_file_error();
    std::u16string text = format_text(system_text(create_failed_text), platform::game_path(target));
    const bool full =
        error == ENOSPC || error == EDQUOT ||
        platform::folder_write_fault(target.parent_path()) == platform::write_fault_t::full;
    if (full)
        text += u"\n\n" + std::u16string(catalog_text(catalog_t::saveload, disk_full_text));
    return text;
}

struct sized_file_t {
    std::string url;
    std::uint64_t size = 0;
};

} // namespace

bool ParseUpdateReply(std::string_view reply, update_index_t& index)
{
    index = {};
    reply = reply.substr(0, std::min(reply.size(), longest_update_reply));
    const std::size_t token_end = reply.find_first_of(" \r\n");
    const int status = std::atoi(std::string(reply.substr(0, token_end)).c_str());
    if (status != update_available)
        return false;
    std::size_t start = reply.find('\n');
    while (start != reply.npos) {
        const std::size_t end = reply.find('\n', start + 1);
        const std::string_view line =
            reply.substr(start + 1, end == reply.npos ? reply.npos : end - start - 1);
        std::string_view value;
        const std::optional<index_key_t> key = key_of(line, value);
        switch (key ? static_cast<int>(*key) : -1) {
        case key_name:
            if (index.name.empty())
                index.name = value;
            break;
        case key_major: index.major = version_number(value); break;
        case key_minor: index.minor = version_number(value); break;
        case key_revision: index.revision = version_number(value); break;
        case key_file: index.files.emplace_back(value); break;
        case key_exec:
            if (index.exec.empty())
                index.exec = file_name_of(value);
            break;
        case key_sha256: index.hashes.emplace_back(value); break;
        default: break;
        }
        start = end;
    }
    return true;
}

char16_t revision_letter(std::uint16_t revision)
{
    return revision == 0 ? u' ' : static_cast<char16_t>(0x60 + revision);
}

update_index_t& UpdateIndex()
{
    static update_index_t index;
    return index;
}

platform::http_options_t& UpdateHttpOptions()
{
    static platform::http_options_t options{.https_only = true};
    return options;
}

std::string update_check_url()
{
    const std::string base = server_address(u"Update");
    return base.empty() ? base : base + "?" + BuildInfoQuery();
}

std::chrono::milliseconds& UpdateCheckLimit()
{
    static std::chrono::milliseconds limit = update_check_limit;
    return limit;
}

bool CheckForUpdate(HttpClient& client, std::string& reply)
{
    reply.clear();
    const std::string url = update_check_url();
    if (url.empty())
        return false;
    client.SetDeadline(std::chrono::steady_clock::now() + UpdateCheckLimit());
    if (!client.OpenUrl(url) || client.Status() != status_ok) {
        debug_printf(u"Connect failed(%d) : %s", client.LastError().code,
                     utf8_to_wide(server_address(u"Update")));
        return false;
    }
    const std::optional<bytes_t> bytes = client.ReadAll(longest_update_reply);
    if (!bytes)
        return false;
    reply = text_of_bytes(*bytes);
    const std::string_view token = std::string_view(reply).substr(0, reply.find_first_of(" \r\n"));
    return std::atoi(std::string(token).c_str()) == update_available;
}

bool CheckForUpdate()
{
    HttpClient client(UpdateHttpOptions());
    std::string reply;
    return CheckForUpdate(client, reply);
}

platform::path_t download_folder()
{
    return platform::native_path(
               CreateFileNameByBase(user_file_row::temporary, application_key, u"x"))
        .parent_path();
}

platform::path_t downloaded_file(std::string_view url_or_name)
{
    const std::string_view name = file_name_of(url_or_name);
    if (!usable_name(name))
        return {};
    return platform::native_path(
        CreateFileNameByBase(user_file_row::temporary, application_key, utf8_to_wide(name)));
}

void DeleteDownloadedFiles()
{
    const platform::path_t folder = download_folder();
    if (!platform::is_own_folder(folder))
        return;
    for (const platform::folder_entry_t& entry : platform::list_folder(folder))
        if (!entry.info.is_folder)
            platform::remove_file(folder / entry.name);
}

download_result_t
UpdateDownloadThread(const update_index_t& index, const std::atomic<bool>& cancel,
                     const std::function<void(const download_progress_t&)>& progress)
{
    using kind = download_result_t::kind_t;
    HttpClient client(UpdateHttpOptions());

    // First the sizes, so that the bar can show the whole.
    std::vector<sized_file_t> files;
    std::uint64_t total = 0;
    for (const std::string& url : index.files) {
        if (!client.OpenUrl(url) || client.Status() != status_ok || !client.ContentLength()) {
            debug_printf(u"Connect failed(%d) : %s", client.LastError().code, utf8_to_wide(url));
            return {kind::no_sizes, {}};
        }
        files.push_back({url, *client.ContentLength()});
        total += files.back().size;
        client.Close();
    }
    if (files.empty())
        return {kind::no_sizes, {}};
    if (!platform::make_private_folder(download_folder()))
        return {kind::failed, format_text(system_text(create_failed_text),
                                          platform::game_path(download_folder()))};

    std::vector<std::uint8_t> buffer(chunk_size);
    std::uint64_t written_in_all = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto& [url, size] = files[i];
        const platform::path_t target = downloaded_file(url);
        if (target.empty() || i >= index.hashes.size())
            return {kind::failed, download_error(url)};
        platform::file_t file(target, platform::file_t::mode_t::create);
        if (!file)
            return {kind::failed, create_error(target)};
        if (!client.OpenUrl(url) || client.Status() != status_ok || client.ContentLength() != size)
            return {kind::failed, download_error(url)};

        platform::sha256_t digest;
        std::uint64_t written = 0;
        for (bool done = false; !done;) {
            if (cancel)
                break;
            const std::optional<std::size_t> count = client.Read(buffer);
            if (!count || written + *count > size)
                return {kind::failed, download_error(url)};
            done = *count == 0;
            if (*count > 0) {
                const std::span<const std::uint8_t> chunk(buffer.data(), *count);
                if (!file.write(chunk))
                    return {kind::failed, create_error(target)};
                digest.add(chunk);
                written += *count;
                written_in_all += *count;
            }
            const std::uint64_t per_mille = total == 0 ? 0 : written_in_all * 1000 / total;
            progress(
                {static_cast<int>(per_mille),
                 format_text(system_text(progress_text), utf8_to_wide(file_name_of(url)),
                             to_wide(FormatByteSize(written)), to_wide(FormatByteSize(size)),
                             static_cast<int>(per_mille / 10), static_cast<int>(per_mille % 10)),
                 done});
        }
        const bool closed = file.sync() && file.close();
        client.Close();
        if (cancel)
            return {kind::cancelled, {}};
        if (!closed)
            return {kind::failed, create_error(target)};
        if (written != size || !same_letters(digest.hex(), index.hashes[i]))
            return {kind::failed, download_error(url)};
    }
    return {kind::completed, {}};
}

platform::path_t update_program(const update_index_t& index)
{
    for (const std::string& url : index.files)
        if (usable_name(index.exec) && file_name_of(url) == index.exec)
            return downloaded_file(index.exec);
    return {};
}
