#pragma once

// Asking the update server whether a newer version exists, and fetching the files it names. The
// server's address is the text "Update" of the settings' section "server"; without one nothing is
// asked. Every request goes over HTTPS with its certificate checked, and each file must match the
// SHA-256 digest that the index gives it before anything of it is run.

#include "platform/file.h"
#include "platform/http.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class HttpClient;

/// What the update server announced.
struct update_index_t {
    std::string name; ///< The first "name".
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t revision = 0;      ///< 0 for none, n for the letter 0x60 + n.
    std::vector<std::string> files;  ///< The "file" lines, in order.
    std::vector<std::string> hashes; ///< The "sha256" lines, in order: one for each file.
    std::string exec;                ///< The first "exec".

    /// Whether there is something to fetch and to run.
    bool complete() const { return !name.empty() && !exec.empty() && !files.empty(); }
};

/// The status that announces an update.
inline constexpr int update_available = 101;
/// The most of an index reply that is read.
inline constexpr std::size_t longest_update_reply = 2084;

/// Reads an index reply into `index` (emptied first); true when its status is 101.
bool ParseUpdateReply(std::string_view reply, update_index_t& index);

/// The letter of a revision, or a blank for none.
char16_t revision_letter(std::uint16_t revision);

/// The index of the last check; emptied before each check and after each download.
update_index_t& UpdateIndex();

/// How update requests are made. HTTPS only; a test may name the authorities to trust.
platform::http_options_t& UpdateHttpOptions();

/// The address of the update check, with the query that says who asks; empty without a server.
std::string update_check_url();

/// How long the whole question may take, however slowly the server answers: the game waits for it
/// at its start. `update_check_limit` unless a test sets another.
inline constexpr std::chrono::milliseconds update_check_limit{5000};
std::chrono::milliseconds& UpdateCheckLimit();

/// Asks the update server; true when it announces an update. `reply` keeps what it said. The
/// whole question has `UpdateCheckLimit()`, renewed by nothing the server sends.
bool CheckForUpdate(HttpClient& client, std::string& reply);
/// The same with a client of its own, for scripts.
bool CheckForUpdate();

/// The folder the update is fetched into, and the place of one of its files there.
platform::path_t download_folder();
platform::path_t downloaded_file(std::string_view url_or_name);
/// Deletes the files directly inside the download folder; errors are ignored.
void DeleteDownloadedFiles();

/// How a download stands, for the progress dialog.
struct download_progress_t {
    int per_mille = 0;
    std::u16string text;
    bool file_done = false; ///< The last chunk of a file was read: the text is to show at once.
};

/// The outcome of a download.
struct download_result_t {
    enum class kind_t { completed, cancelled, failed, no_sizes };
    kind_t kind = kind_t::failed;
    std::u16string message; ///< What went wrong, for the player.
};

/// Fetches every file of `index` into the download folder, checking status, size and digest of
/// each. `cancel` is read between chunks; `progress` hears each chunk. Runs on a thread of its own.
download_result_t
UpdateDownloadThread(const update_index_t& index, const std::atomic<bool>& cancel,
                     const std::function<void(const download_progress_t&)>& progress);

/// The file that "exec" names, when it is one of the files just fetched; else empty.
platform::path_t update_program(const update_index_t& index);
