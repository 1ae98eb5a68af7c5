// The update check against an HTTPS server on this machine: an offered update is fetched with
// progress, checked and run; whatever is wrong with it, nothing runs and the game goes on.

#include "corex/code_page.h"
#include "corex/format.h"
#include "corex/http_client.h"
#include "corex/language/catalog.h"
#include "corex/registry.h"
#include "platform/host/headless_host.h"
#include "platform/http.h"
#include "platform/qt_application.h"
#include "platform/settings_store.h"
#include "platform/sha256.h"
#include "support/corex/virtual_machine.h"
#include "support/system/dialogs/dialog_driver.h"
#include "support/system/https_server.h"
#include "system/dialogs/update_dialog.h"
#include "system/update_check.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::string_view updater = "#!/bin/sh\necho ran > ran.txt\n";

std::string digest(std::string_view text)
{
    platform::sha256_t hash;
    hash.add({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return hash.hex();
}

TEST(UpdateReply, StatusKeysAndLength)
{
    update_index_t index;
    EXPECT_FALSE(ParseUpdateReply("100\nname=A\n", index));
    EXPECT_FALSE(ParseUpdateReply("1010\nname=A\n", index));
    ASSERT_TRUE(ParseUpdateReply("101 ok\nNAME=Example\nnamex=Other\nmajor=1\nminor=5\r\n"
                                 "revision=2\nfile=https://h/a/one.bin\nname=Second\n"
                                 "File=https://h/two.bin\nexec=https://h/setup.exe\nsha256=aa\n",
                                 index));
    EXPECT_EQ(index.name, "Example");
    EXPECT_EQ(index.major, 1);
    EXPECT_EQ(index.minor, 5); // the CR stays in the value; atoi stops at it
    EXPECT_EQ(revision_letter(index.revision), u'b');
    EXPECT_EQ(revision_letter(0), u' ');
    EXPECT_EQ(index.files, (std::vector<std::string>{"https://h/a/one.bin", "https://h/two.bin"}));
    EXPECT_EQ(index.exec, "setup.exe");
    EXPECT_EQ(index.hashes, std::vector<std::string>{"aa"});

    // A line that starts past the readable length is not seen.
    const std::string padded =
        "101\nname=A\n" + std::string(longest_update_reply, '#') + "\nexec=x";
    ASSERT_TRUE(ParseUpdateReply(padded, index));
    EXPECT_TRUE(index.exec.empty());
    EXPECT_FALSE(index.complete());
}

class UpdateCheck : public testing::Test {
protected:
    UpdateCheck()
    {
        platform::ensure_qt_application();
        platform::install_settings_store(
            platform::open_settings_file(machine.folder() / "settings.ini"));
        platform::set_network_enabled(true);
        UpdateHttpOptions().trusted_certificates = server.certificate();
        UpdateHttpOptions().patience_seconds = 10;
    }
    ~UpdateCheck() override
    {
        UpdateHttpOptions() = {.https_only = true};
        platform::set_network_enabled(false);
        platform::install_settings_store(nullptr);
    }

    /// Offers version 1.05b with the updater and a data file, as the test changes them.
    void offer(std::string file_path = "/slow/data.bin", std::string exec = "setup.sh",
               std::string data_hash = {})
    {
        const std::string data(20000, 'd');
        server.put("data.bin", data);
        server.put("setup.sh", updater);
        server.put("index.txt", "101\nname=Example\nmajor=1\nminor=5\nrevision=2\nfile=" +
                                    server.url(file_path) +
                                    "\nsha256=" + (data_hash.empty() ? digest(data) : data_hash) +
                                    "\nfile=" + server.url("/setup.sh") +
                                    "\nsha256=" + digest(updater) + "\nexec=" + exec + "\n");
        RegWriteValue(u"server", u"Update", utf8_to_wide(server.url("/index.txt")));
    }

    /// Runs the check, watching the progress bar; `on_progress` runs once the bar has moved.
    int run_check(std::function<void(QWidget*)> on_progress = {})
    {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* bar = find_control<QProgressBar>(top, 1302); bar && top->isVisible()) {
                    highest_progress = std::max(highest_progress, bar->value());
                    if (bar->value() > 0 && on_progress)
                        std::exchange(on_progress, nullptr)(top);
                }
        });
        watch.start(5);
        return RunUpdateCheck(nullptr);
    }

    bool updater_ran()
    {
        const auto marker = download_folder() / "ran.txt";
        for (int wait = 0; wait < 100 && !std::filesystem::exists(marker); ++wait)
            std::this_thread::sleep_for(50ms);
        return std::filesystem::exists(marker);
    }

    std::u16string download_error(std::string_view path)
    {
        return format_text(catalog_text(catalog_t::system, 154), utf8_to_wide(server.url(path)));
    }

    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    support::https_server_t server;
    int highest_progress = 0;
};

TEST_F(UpdateCheck, AnOfferedUpdateIsFetchedCheckedAndRun)
{
    ASSERT_TRUE(server.running());
    offer();
    host.message_box_answers = {IDYES};
    EXPECT_EQ(run_check(), 1);
    EXPECT_TRUE(updater_ran());
    EXPECT_GT(highest_progress, 0);
    EXPECT_LE(highest_progress, 1000);
    ASSERT_FALSE(host.record().message_boxes.empty());
    EXPECT_EQ(host.record().message_boxes.front(),
              u"Example ver.1.05b was found.\nWould you like to update?");
    struct stat status {};
    ASSERT_EQ(lstat(download_folder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(UpdateIndex().files.empty());
}

TEST_F(UpdateCheck, AFaultyUpdateRunsNothing)
{
    ASSERT_TRUE(server.running());
    struct case_t {
        const char* what;
        std::string file_path;
        std::string exec;
        std::string data_hash;
        bool error_box; ///< The player is told of it.
    };
    const case_t cases[] = {
        {"wrong hash", "/data.bin", "setup.sh", std::string(64, '0'), true},
        {"short file", "/short/data.bin", "setup.sh", {}, true},
        {"missing file", "/missing.bin", "setup.sh", {}, false},
        {"foreign exec", "/data.bin", "other.sh", {}, false},
    };
    for (const case_t& each : cases) {
        offer(each.file_path, each.exec, each.data_hash);
        host.message_box_answers = {IDYES, IDOK};
        const std::size_t boxes = host.record().message_boxes.size();
        EXPECT_EQ(run_check(), 0) << each.what;
        EXPECT_FALSE(std::filesystem::exists(download_folder() / "ran.txt")) << each.what;
        EXPECT_TRUE(platform::list_folder(download_folder()).empty())
            << each.what << ": a refused file does not stay";
        const auto& shown = host.record().message_boxes;
        EXPECT_EQ(shown.size(), boxes + (each.error_box ? 2 : 1)) << each.what;
        if (each.error_box) {
            EXPECT_EQ(shown.back(), download_error(each.file_path)) << each.what;
        }
    }
}

TEST_F(UpdateCheck, ASlowServerHoldsTheStartNoLongerThanTheLimitAndTheWaitIsShown)
{
    ASSERT_TRUE(server.running());
    EXPECT_LE(update_check_limit, 5s) << "the start waits for it";
    // The first server sends a byte every half second, which would renew any patience; the second
    // sends nothing. Both hold a reply back far longer than the limit of the test, and the
    // patience outlasts them: only the limit can end the check with a timeout.
    UpdateHttpOptions().patience_seconds = 600;
    const auto game_limit = std::exchange(UpdateCheckLimit(), 2s);
    server.put("index.txt", "101\nname=Example\n" + std::string(200, '#'));
    for (const char* path : {"/trickle/index.txt", "/silent/index.txt"}) {
        RegWriteValue(u"server", u"Update", utf8_to_wide(server.url(path)));
        QString shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == QStringLiteral("update_check") && top->isVisible())
                    if (auto* label = top->findChild<QLabel*>())
                        shown = label->text();
        });
        watch.start(10);
        EXPECT_EQ(RunUpdateCheck(nullptr), 0) << path;
        EXPECT_EQ(shown, QStringLiteral("Checking for updates...")) << path;
        EXPECT_TRUE(host.record().message_boxes.empty()) << path;

        HttpClient client(UpdateHttpOptions());
        std::string reply;
        EXPECT_FALSE(CheckForUpdate(client, reply)) << path;
        EXPECT_EQ(client.LastError().kind, platform::http_failure_t::timeout)
            << path << ": the check ended at its limit, not with the server's reply";
    }
    UpdateCheckLimit() = game_limit;
}

TEST_F(UpdateCheck, CancelStopsTheDownloadAndDeletesItsFiles)
{
    ASSERT_TRUE(server.running());
    offer();
    host.message_box_answers = {IDYES, IDYES, IDOK};
    EXPECT_EQ(run_check([](QWidget* dialog) { support::click(dialog, 2); }), 0);
    EXPECT_FALSE(updater_ran());
    EXPECT_TRUE(platform::list_folder(download_folder()).empty());
    EXPECT_EQ(host.record().message_boxes.at(1), u"Do you want to stop the update?");
}

TEST_F(UpdateCheck, ADeclinedOfferClearsTheIndex)
{
    ASSERT_TRUE(server.running());
    offer();
    host.message_box_answers = {IDNO, IDOK};
    EXPECT_EQ(run_check(), 0);
    EXPECT_EQ(host.record().message_boxes.back(),
              u"You can disable update checks in the settings.");
    EXPECT_TRUE(UpdateIndex().files.empty());
    EXPECT_EQ(server.requests(), 1);
}

TEST_F(UpdateCheck, NothingIsAskedOfAnUntrustedOrUnsetServer)
{
    ASSERT_TRUE(server.running());
    offer();
    UpdateHttpOptions().trusted_certificates.clear(); // the server's own certificate
    EXPECT_EQ(run_check(), 0);
    EXPECT_TRUE(host.record().message_boxes.empty());

    UpdateHttpOptions().trusted_certificates = server.certificate();
    platform::set_network_enabled(false);
    EXPECT_EQ(run_check(), 0);
    platform::set_network_enabled(true);
    RegDeleteValue(u"server", u"Update");
    EXPECT_EQ(run_check(), 0);
    EXPECT_FALSE(CheckForUpdate());
    EXPECT_EQ(server.requests(), 0);
}

TEST_F(UpdateCheck, FilesOfNoBytesAtAllShowNoProgressAndAreKept)
{
    ASSERT_TRUE(server.running());
    server.put("empty.bin", "");
    update_index_t index;
    index.name = "Empty";
    index.files = {server.url("/empty.bin")};
    index.hashes = {digest("")};
    index.exec = "empty.bin";
    std::vector<int> shown;
    const std::atomic<bool> cancel = false;
    const download_result_t result = UpdateDownloadThread(
        index, cancel, [&](const download_progress_t& progress) {
            shown.push_back(progress.per_mille);
        });
    EXPECT_EQ(result.kind, download_result_t::kind_t::completed);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::ranges::count(shown, 0), std::ssize(shown));
    EXPECT_TRUE(std::filesystem::exists(download_folder() / "empty.bin"));
}

TEST_F(UpdateCheck, ADownloadThatFillsTheDiskSaysSo)
{
    ASSERT_TRUE(server.running());
    const platform::path_t folder = download_folder();
    std::filesystem::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=700") != 0)
        GTEST_SKIP() << "a small disk cannot be mounted here";
    const std::string bulk(1 << 20, 'u');
    server.put("big.bin", bulk);
    update_index_t index;
    index.name = "Big";
    index.files = {server.url("/big.bin")};
    index.hashes = {digest(bulk)};
    index.exec = "big.bin";
    const std::atomic<bool> cancel = false;
    const download_result_t result =
        UpdateDownloadThread(index, cancel, [](const download_progress_t&) {});
    ::umount2(folder.c_str(), MNT_DETACH);
    EXPECT_EQ(result.kind, download_result_t::kind_t::failed);
    EXPECT_EQ(result.message, u"Failed to create " + platform::game_path(folder / "big.bin") +
                                  u".\nThe update will be interrupted.\n\n"
                                  u"The disk is full.\r\nPlease make room on it and try again.");
}

TEST(UpdateCheckPlain, PlainHttpIsRefused)
{
    platform::ensure_qt_application();
    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    platform::install_settings_store(platform::open_settings_file(machine.folder() / "s.ini"));
    platform::set_network_enabled(true);
    support::https_server_t server(false);
    ASSERT_TRUE(server.running());
    server.put("index.txt", "101\nname=A\nfile=" + server.url("/index.txt") + "\nexec=index.txt\n");
    RegWriteValue(u"server", u"Update", utf8_to_wide(server.url("/index.txt")));
    EXPECT_EQ(RunUpdateCheck(nullptr), 0);
    EXPECT_TRUE(host.record().message_boxes.empty());
    EXPECT_EQ(server.requests(), 0);
    platform::set_network_enabled(false);
    platform::install_settings_store(nullptr);
}

TEST_F(UpdateCheck, ALinkedDownloadFolderIsNotUsed)
{
    ASSERT_TRUE(server.running());
    offer("/data.bin");
    const auto elsewhere = machine.folder() / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::remove_all(download_folder());
    std::filesystem::create_directories(download_folder().parent_path());
    std::filesystem::create_directory_symlink(elsewhere, download_folder());
    machine.folder().write("elsewhere/kept.txt", "kept");
    host.message_box_answers = {IDYES, IDOK};
    EXPECT_EQ(run_check(), 0);
    EXPECT_EQ(platform::list_folder(elsewhere).size(), 1u);
    EXPECT_EQ(machine.folder().read("elsewhere/kept.txt"), "kept");
}

} // namespace
