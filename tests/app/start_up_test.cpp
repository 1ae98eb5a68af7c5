#include "app/crash_guard.h"
#include "app/start_up.h"
#include "core/cursor_table.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/files/pak_archive.h"
#include "corex/files/user_folder_lock.h"
#include "corex/registry.h"
#include "platform/ending_signals.h"
#include "platform/processes.h"
#include "platform/settings_store.h"
#include "support/app/game_rig.h"
#include "support/corex/log_capture.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using testing::HasSubstr;

int stored(std::u16string_view name)
{
    return RegReadInt(u"main", name).value_or(0);
}

TEST(StartUp, RunsTheStartScriptAndLeavesNoCrashMark)
{
    support::game_rig_t rig({"one", "two words"});
    rig.start();
    EXPECT_EQ(rig.game.top_process(), "Script");
    EXPECT_EQ(rig.lua("return _argc() .. _argv(2)"), "3two words");
    EXPECT_EQ(stored(u"SafetyQuit"), 1);
    EXPECT_EQ(CursorRecords().at(AppSettings.CursorImage).display_name(), u"Lantern");

    rig.game.stop();
    EXPECT_EQ(stored(u"SafetyQuit"), 0);
    EXPECT_EQ(rig.game.top_process(), "");
}

TEST(StartUp, LogsItsSectionsInOrder)
{
    support::game_rig_t rig;
    support::log_capture_t log;
    rig.start();
    const std::string text = log.text();
    std::size_t position = 0;
    for (const char* heading : {"Product:", "Start Time:", "Execute Path:", "Write Path:",
                                "Log Path:", "[DirectSound]", "[Direct3D]", "[Input]"}) {
        position = text.find(heading, position);
        ASSERT_NE(position, std::string::npos) << heading << " in\n" << text;
    }
}

TEST(StartUp, SaysWhyItCannotStart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"x = = 1", "SCRIPT SYNTAX ERROR\nstart.lua:1:"},
        {"\nerror('broken')", "SCRIPT RUNTIME ERROR\nstart.lua:2: broken"},
        {"-- no labels", "start [top] is not found."},
    };
    for (const auto& [source, expected] : cases) {
        support::game_rig_t rig;
        rig.user_folder.write("data/script/start.lua", source);
        rig.game.options().data_folder = rig.user_folder / "data";
        std::string error;
        EXPECT_FALSE(rig.game.start(error));
        EXPECT_THAT(error, HasSubstr(expected));
        EXPECT_EQ(stored(u"SafetyQuit"), 0);
    }
}

TEST(StartUp, OnAFolderThatAnotherGameHoldsSaysSoInBothLanguagesAndTouchesNothing)
{
    support::game_rig_t rig;
    platform::file_lock_t other;
    ASSERT_EQ(other.take(platform::native_path(UserFolderLockPath())),
              platform::file_lock_t::outcome_t::held);
    // What the other game has running: its mark, its log and a move of slots under way.
    ASSERT_TRUE(RegWriteValue(u"main", u"SafetyQuit", 1));
    const std::string log_name = "documents/TarkelWorks/wendrel_4/wendrel_4.log";
    rig.user_folder.write(log_name, "the other game's log");
    const std::string note = "documents/TarkelWorks/wendrel_4/save/save112.undo";
    rig.user_folder.write(note, "swap 3 5 0 0 0\n");

    std::string error;
    EXPECT_FALSE(rig.game.start(error));
    EXPECT_THAT(error, HasSubstr("The game is already running."));
    EXPECT_THAT(error, HasSubstr("ゲームはすでに起動しています。"));
    EXPECT_TRUE(rig.game.host().record().message_boxes.empty()) << "no crash is reported";
    EXPECT_EQ(stored(u"SafetyQuit"), 1);
    EXPECT_EQ(rig.user_folder.read(log_name), "the other game's log");
    EXPECT_EQ(rig.user_folder.read(note), "swap 3 5 0 0 0\n");

    // Once the other game has ended, the folder is this one's, and again free when it ends.
    other.release();
    ASSERT_TRUE(RegWriteValue(u"main", u"SafetyQuit", 0));
    rig.start();
    EXPECT_TRUE(HoldsUserFolder());
    rig.game.stop();
    EXPECT_FALSE(HoldsUserFolder());
    EXPECT_EQ(other.take(platform::native_path(UserFolderLockPath())),
              platform::file_lock_t::outcome_t::held);
}

TEST(StartUp, ASecondGameLeavesADamagedSettingsFileAsItFoundIt)
{
    support::game_rig_t rig;
    platform::file_lock_t other;
    ASSERT_EQ(other.take(platform::native_path(UserFolderLockPath())),
              platform::file_lock_t::outcome_t::held);
    // The other game's settings, as this one's store finds them: a line that does not read.
    const std::string damaged = "[main]\nSafetyQuit=dword:1\n\x01\x02 not a setting\n";
    rig.user_folder.write("settings.ini", damaged);
    platform::install_settings_store(
        platform::open_settings_file(rig.user_folder / "settings.ini"));

    std::string error;
    EXPECT_FALSE(rig.game.start(error));
    EXPECT_THAT(error, HasSubstr("The game is already running."));
    EXPECT_EQ(rig.user_folder.read("settings.ini"), damaged);
    for (const char* beside : {"settings.ini.damaged", "settings.ini.reserve"})
        EXPECT_FALSE(std::filesystem::exists(rig.user_folder / beside)) << beside;

    // The game that holds the folder keeps what the file held, and begins the settings anew.
    other.release();
    rig.start();
    EXPECT_EQ(rig.user_folder.read("settings.ini.damaged"), damaged);
    EXPECT_TRUE(std::filesystem::exists(rig.user_folder / "settings.ini.reserve"));
    rig.game.stop();
}

TEST(StartUp, WhateverStandsInThePlaceOfTheLockLeavesNoGameUnlocked)
{
    enum class standing_t { link, folder, pipe, file_without_rights };
    for (const standing_t standing : {standing_t::link, standing_t::folder, standing_t::pipe,
                                      standing_t::file_without_rights}) {
        support::game_rig_t rig;
        const platform::path_t lock = platform::native_path(UserFolderLockPath());
        const platform::path_t target = rig.user_folder.write("elsewhere.txt", "not the game's");
        std::filesystem::create_directories(lock.parent_path());
        switch (standing) {
        case standing_t::link: std::filesystem::create_symlink(target, lock); break;
        case standing_t::folder: std::filesystem::create_directory(lock); break;
        case standing_t::pipe: ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); break;
        case standing_t::file_without_rights:
            std::filesystem::copy_file(target, lock);
            std::filesystem::permissions(lock, std::filesystem::perms::none);
            break;
        }

        rig.start();
        EXPECT_TRUE(HoldsUserFolder()) << static_cast<int>(standing);
        platform::file_lock_t other;
        EXPECT_EQ(other.take(lock), platform::file_lock_t::outcome_t::taken);
        EXPECT_EQ(rig.user_folder.read("elsewhere.txt"), "not the game's");
        rig.game.stop();
    }
}

TEST(StartUp, AFolderWithFilesInThePlaceOfTheLockKeepsTheGameFromStartingAndSaysWhy)
{
    support::game_rig_t rig;
    const platform::path_t lock = platform::native_path(UserFolderLockPath());
    const platform::path_t planted = lock / "planted.txt";
    std::filesystem::create_directories(lock);
    {
        std::ofstream(planted) << "kept";
    }

    std::string error;
    EXPECT_FALSE(rig.game.start(error));
    EXPECT_THAT(error, HasSubstr("The game cannot start"));
    EXPECT_THAT(error, HasSubstr(lock.string()));
    EXPECT_THAT(error, HasSubstr("ゲームを起動できません。"));
    EXPECT_FALSE(HoldsUserFolder());
    EXPECT_EQ(stored(u"SafetyQuit"), 0) << "the game went no further";
    std::ifstream kept(planted);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST(StartUp, ALogoutOrCtrlCEndsTheGameAsItsExitDoes)
{
    platform::install_ending_signals();
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
        support::game_rig_t rig;
        rig.start();
        rig.frames(2);
        ASSERT_EQ(stored(u"SafetyQuit"), 1);

        ASSERT_EQ(::raise(signal), 0);
        rig.frames(3);
        EXPECT_FALSE(rig.game.is_running()) << signal;
        EXPECT_EQ(stored(u"SafetyQuit"), 0) << "the next start tells of no crash";
        EXPECT_FALSE(HoldsUserFolder());
        EXPECT_TRUE(rig.game.host().record().message_boxes.empty()) << "nothing is asked";
    }
    platform::uninstall_ending_signals();
}

TEST(StartUp, ADamagedArchiveIsNamedAsDamagedData)
{
    const std::string_view script = "function _start_exist_(label) return label == 'top' end\n"
                                    "function _start_jump_(label) end\n"
                                    "function _start_loop_() return 'c' end\n";
    const archive_entry_t start{"script/start.lua", {script.begin(), script.end()}};
    const std::vector<std::uint8_t> whole = write_archive(std::span(&start, 1));
    const std::pair<const char*, std::string> cases[] = {
        {"no ZIP at all", "this is no archive"},
        {"cut short", std::string(whole.begin(), whole.end() - 30)},
    };
    for (const auto& [what, bytes] : cases) {
        support::game_rig_t rig;
        rig.user_folder.write("data/sample.pak", bytes);
        rig.game.options().data_folder = rig.user_folder / "data";
        std::string error;
        EXPECT_FALSE(rig.game.start(error)) << what;
        EXPECT_THAT(error, HasSubstr("The game's data is damaged")) << what;
        EXPECT_THAT(error, HasSubstr((rig.user_folder / "data" / "sample.pak").string())) << what;
    }
}

/// An archive of stored entries, whose entry `name` is damaged by `damage`.
std::string archive_with(std::vector<archive_entry_t> entries,
                         const std::function<void(std::vector<std::uint8_t>&)>& damage)
{
    for (archive_entry_t& entry : entries)
        entry.deflate = false;
    std::vector<std::uint8_t> bytes = write_archive(entries);
    damage(bytes);
    return std::string(bytes.begin(), bytes.end());
}

archive_entry_t script_entry(std::string name, std::string_view source)
{
    return {"script/" + name + ".lua", {source.begin(), source.end()}};
}

/// Turns the first `from` into `to` in the archive, where it lies in an entry's bytes.
std::function<void(std::vector<std::uint8_t>&)> replacing(std::string from, std::string to)
{
    return [=](std::vector<std::uint8_t>& bytes) {
        const auto at = std::ranges::search(bytes, from).begin();
        ASSERT_NE(at, bytes.end());
        std::ranges::copy(to, at);
    };
}

/// Makes every entry of the central directory say that it unpacks to 1 GiB.
void claim_a_gibibyte(std::vector<std::uint8_t>& bytes)
{
    constexpr std::uint8_t central[] = {'P', 'K', 1, 2};
    constexpr std::size_t unpacked_size_at = 24;
    for (auto at = bytes.begin();
         (at = std::search(at, bytes.end(), std::begin(central), std::end(central))) != bytes.end();
         ++at) {
        const std::uint32_t gibibyte = std::uint32_t{1} << 30;
        std::memcpy(&*(at + unpacked_size_at), &gibibyte, sizeof gibibyte);
    }
}

TEST(StartUp, ADamagedEntryIsNamedAsDamagedDataWhereverItIsRead)
{
    const std::string_view start = "function _start_exist_(label) return label == 'top' end\n"
                                   "function _start_jump_(label) end\n"
                                   "function _start_loop_() _include('later') return 'c' end\n";
    const std::string_view later = "later_was_read = true\n";
    struct case_t {
        const char* what;
        std::string archive;
        const char* entry;
        bool starts;
    };
    const case_t cases[] = {
        {"the first script fails its checksum",
         archive_with({script_entry("start", start), script_entry("later", later)},
                      replacing("return label", "return lab3l")),
         "start.lua", false},
        {"the first script says it unpacks to 1 GiB",
         archive_with({script_entry("start", start)}, claim_a_gibibyte), "start.lua", false},
        {"a script read in play fails its checksum",
         archive_with({script_entry("start", start), script_entry("later", later)},
                      replacing("was_read", "was_r3ad")),
         "later.lua", true},
    };
    for (const case_t& c : cases) {
        support::game_rig_t rig;
        rig.user_folder.write("data/sample.pak", c.archive);
        rig.game.options().data_folder = rig.user_folder / "data";
        const support::log_capture_t log;
        std::string notice;
        if (c.starts) {
            rig.start();
            rig.frames(3);
            EXPECT_FALSE(rig.game.is_running()) << c.what;
            const auto& boxes = rig.game.host().record().message_boxes;
            ASSERT_EQ(boxes.size(), 1u) << c.what;
            notice = wide_to_utf8(boxes.front());
        } else {
            EXPECT_FALSE(rig.game.start(notice)) << c.what;
        }
        EXPECT_THAT(notice, HasSubstr("The game's data is damaged")) << c.what;
        EXPECT_THAT(notice, HasSubstr("sample.pak")) << c.what;
        EXPECT_THAT(notice, HasSubstr(c.entry)) << c.what;
        const std::string text = log.text();
        const std::string line = "cannot go on: sample.pak: script\\" + std::string(c.entry);
        const auto at = text.find(line);
        EXPECT_NE(at, std::string::npos) << text;
        EXPECT_EQ(text.find(line, at + 1), std::string::npos) << "read again, told once\n" << text;
    }
}

TEST(StartUp, WithoutDataNamesTheFolderItLookedIn)
{
    support::game_rig_t rig;
    rig.game.options().data_folder = rig.user_folder / "nothing here";
    std::string error;
    EXPECT_FALSE(rig.game.start(error));
    EXPECT_THAT(error, HasSubstr((rig.user_folder / "nothing here").string()));
}

TEST(CrashGuard, AsksAfterACrashOnlyAndKeepsTheMarkWhenCancelled)
{
    support::game_rig_t rig;
    platform::HeadlessHost& host = rig.game.host();
    EXPECT_TRUE(app::crash_guard::check_last_run(true));
    EXPECT_TRUE(host.record().message_boxes.empty());

    RegWriteValue(u"main", u"SafetyQuit", 1);
    host.message_box_answers = {IDCANCEL, IDOK};
    EXPECT_FALSE(app::crash_guard::check_last_run(true));
    app::crash_guard::disarm();
    EXPECT_TRUE(app::crash_guard::check_last_run(true));
    EXPECT_EQ(host.record().message_boxes.size(), 2u);
    EXPECT_EQ(stored(u"PauseInactive"), 0);
}

TEST(CrashGuard, TellsOfTheCrashInThePlayersLanguage)
{
    const std::pair<int, const char*> cases[] = {
        {1033, "The game did not end properly last time."},
        {1041, "前回、ゲームが正しく終了しませんでした。"},
    };
    for (const auto& [language, expected] : cases) {
        support::game_rig_t rig;
        platform::HeadlessHost& host = rig.game.host();
        RegWriteValue(u"main", u"Language", language);
        RegWriteValue(u"main", u"SafetyQuit", 1);
        host.message_box_answers = {IDCANCEL};
        const app::start_result_t started =
            app::start_up({.data_folder = rig.game.options().data_folder, .attended = true});
        app::shut_down();
        EXPECT_FALSE(started) << language;
        ASSERT_EQ(host.record().message_boxes.size(), 1u) << language;
        EXPECT_THAT(wide_to_utf8(host.record().message_boxes[0]), HasSubstr(expected)) << language;
        EXPECT_EQ(host.record().message_box_captions[0], u"Notice");
        EXPECT_EQ(stored(u"SafetyQuit"), 1) << "the next start tells of it again";
    }
}

TEST(CrashGuard, ACrashInTheBackgroundTurnsPausingOn)
{
    support::game_rig_t rig;
    rig.start();
    rig.game.host().set_active(false);
    rig.frames();
    ASSERT_EQ(stored(u"SafetyPause"), 1);

    rig.game.stop();
    RegWriteValue(u"main", u"SafetyQuit", 1);
    RegWriteValue(u"main", u"SafetyPause", 1);
    rig.start();
    EXPECT_EQ(AppSettings.PauseInactive, 1);
}

} // namespace
