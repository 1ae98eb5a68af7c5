// A name that the system gives need not be UTF-8: a home folder made under another code page, say.
// The game keeps such a name's bytes wherever it goes, so that it writes into the player's own
// folders and reads the player's own settings, not those of a new folder spelled with U+FFFD.

#include "corex/files/file_names.h"
#include "corex/log.h"
#include "platform/file.h"
#include "platform/settings_store.h"
#include "platform/unicode.h"
#include "platform/user_folders.h"
#include "support/platform/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace platform {
namespace {

TEST(SystemNames, KeepTheirBytesThroughGameText)
{
    const std::string cases[] = {
        "/home/caf\xe9",                           // Latin-1
        "/home/\x83\x65\x83\x58",                  // Shift JIS
        "/home/\xed\xa0\x80",                      // a surrogate, in UTF-8's form
        "/home/\xf0\x9f\x8c\x99 and \xe6\x97\xa5", // plain UTF-8 stays plain
        "/tmp/\xc3",                               // cut short
    };
    for (const std::string& bytes : cases) {
        const std::u16string text = game_path(path_t(bytes));
        EXPECT_EQ(native_path(text).native(), bytes);
        EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
    }
    EXPECT_EQ(game_path(path_t("/home/\xe6\x97\xa5")), u"/home/\u65e5");
    EXPECT_EQ(native_path(u"a\\b\uFFFD").native(), "a/b\xef\xbf\xbd") << "U+FFFD itself is text";
}

/// The environment of a player whose home folder's name is not UTF-8, while it lives.
class strange_home_t {
public:
    explicit strange_home_t(const path_t& home) : home_(home)
    {
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            const char* value = std::getenv(name);
            kept_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            ::unsetenv(name);
        }
        std::filesystem::create_directories(home);
        ::setenv("HOME", home.c_str(), 1);
    }
    ~strange_home_t()
    {
        for (const auto& [name, value] : kept_)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }

private:
    path_t home_;
    std::vector<std::pair<const char*, std::optional<std::string>>> kept_;
};

TEST(SystemNames, AHomeFolderThatIsNotUtf8HoldsTheGamesFilesAndGivesItsSettings)
{
    const support::temp_folder_t folder;
    const path_t home = folder / "caf\xe9";
    const strange_home_t environment(home);

    const user_folders_t desktop = desktop_user_folders();
    EXPECT_EQ(desktop.documents, home / "Documents");
    EXPECT_EQ(desktop.local_data, home / ".local/share");

    // The player's own settings are read, and what the game writes goes beside them.
    std::filesystem::create_directories(home / ".config/TarkelWorks");
    std::ofstream(home / ".config/TarkelWorks/wendrel_4.conf") << "[main]\nVolume=dword:7\n";
    const auto store = open_user_settings(u"TarkelWorks", u"wendrel_4");
    EXPECT_EQ(store->read(u"main", u"Volume"), std::optional<setting_t>(7u));
    ASSERT_TRUE(store->write(u"main", u"Language", 1041u));
    std::ifstream written(home / ".config/TarkelWorks/wendrel_4.conf");
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    EXPECT_NE(text.find("Language=dword:1041"), std::string::npos) << text;

    // The game's own files, named as game text, land there too.
    const user_folders_t previous = user_folders();
    set_user_folders(desktop);
    const std::u16string log = CreateFileNameByBase(user_file_row::document, u"wendrel_4.log");
    EXPECT_EQ(native_path(log), home / "Documents/TarkelWorks/wendrel_4/wendrel_4.log");
    // The log is text, and shows such a byte as U+FFFD.
    ASSERT_TRUE(OpenLog(log));
    debug_printf(u"Write Path: %s", log);
    CloseLog();
    std::ifstream file(native_path(log), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(bytes.find("\xe9\xdc"), std::string::npos) << "no lone surrogate";
    EXPECT_NE(bytes.find("\xfd\xff/\0D\0o\0c\0"), std::string::npos);
    set_user_folders(previous);

    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().native().find("\xef\xbf\xbd"), std::string::npos)
            << "no folder spelled with U+FFFD: " << entry.path().native();
}

} // namespace
} // namespace platform
