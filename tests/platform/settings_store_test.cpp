#include "platform/settings_store.h"

#include "support/platform/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

namespace platform {
namespace {

/// Qt caches a file's settings by its name, so only a copy shows what is on the disk.
std::shared_ptr<settings_store_t> next_run(const support::temp_folder_t& folder)
{
    return open_settings_file(folder.write("copy.ini", folder.read("settings.ini")));
}

TEST(SettingsStore, KeepsEveryTypeAndNameAcrossRuns)
{
    const struct {
        std::u16string section;
        std::u16string name;
        setting_t value;
    } cases[] = {
        {u"main", u"Volume", 0xFFFFFFFFu},
        {u"main", u"Digits", u"123"},
        {u"main", u"Empty", u""},
        {u"main", u"Odd", u" a, \"b\"\n@=;ü語 "},
        {u"main", u"Bytes", std::vector<std::uint8_t>{0, 255, 16}},
        {u"voice", u"a/b\\c%2F=語", 1u},
        {u"voice", u"", 2u},
        {u"", u"main", 3u},
    };
    const support::temp_folder_t folder;
    const auto store = open_settings_file(folder / "settings.ini");
    for (const auto& [section, name, value] : cases)
        ASSERT_TRUE(store->write(section, name, value));

    const auto reopened = next_run(folder);
    for (const auto& [section, name, value] : cases)
        EXPECT_EQ(reopened->read(section, name), value);
}

TEST(SettingsStore, NamesIgnoreCase)
{
    const support::temp_folder_t folder;
    const auto store = open_settings_file(folder / "settings.ini");
    store->write(u"Main", u"vsync", 1u);
    store->write(u"MAIN", u"Vsync", 2u);
    store->write(u"main", u"Gone", 3u);
    EXPECT_TRUE(store->remove(u"Main", u"GONE"));
    EXPECT_TRUE(store->remove(u"nowhere", u"never"));

    const auto reopened = next_run(folder);
    EXPECT_EQ(reopened->read(u"main", u"VSYNC"), setting_t(2u));
    EXPECT_EQ(reopened->names(u"mAin"), std::vector<std::u16string>{u"Vsync"});
}

TEST(SettingsStore, RewritingAValueLeavesASectionOfTheSameNameAlone)
{
    const support::temp_folder_t folder;
    const auto store = open_settings_file(folder / "settings.ini");
    store->write(u"main", u"Vsync", 1u);
    store->write(u"", u"main", 2u);
    store->remove(u"", u"main");
    EXPECT_EQ(next_run(folder)->read(u"main", u"Vsync"), setting_t(1u));
}

TEST(SettingsStore, ReportsAFileThatCannotBeWritten)
{
    const support::temp_folder_t folder;
    const auto store = open_settings_file(folder.write("file", "") / "settings.ini");
    EXPECT_FALSE(store->write(u"main", u"Vsync", 1u));
    EXPECT_FALSE(store->read(u"main", u"Vsync"));
}

TEST(SettingsStore, AFileThatDoesNotReadIsKeptBesideAndANewOneBegun)
{
    const support::temp_folder_t folder;
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.push_back(static_cast<char>((i * 7919 + 13) % 251));
    folder.write("random.ini", garbage);
    const auto store = open_settings_file(folder / "random.ini");
    EXPECT_TRUE(store->damaged_file_kept().empty()) << "nothing is moved before it is taken over";
    EXPECT_TRUE(folder.read("random.ini") == garbage);
    store->take_over();
    EXPECT_EQ(store->damaged_file_kept(), folder / "random.ini.damaged");
    EXPECT_TRUE(folder.read("random.ini.damaged") == garbage) << "what it held is not lost";
    EXPECT_TRUE(store->names(u"main").empty());
    ASSERT_TRUE(store->write(u"main", u"Vsync", 1u));
    EXPECT_TRUE(folder.read("random.ini.damaged") == garbage);

    folder.write("good.ini", "; by hand\r\n[main]\r\nVsync=dword:1\r\n\r\nName=Ma ren\n");
    const auto good = open_settings_file(folder / "good.ini");
    good->take_over();
    EXPECT_TRUE(good->damaged_file_kept().empty());

    // A first write moves it aside as well.
    folder.write("written.ini", garbage);
    ASSERT_TRUE(open_settings_file(folder / "written.ini")->write(u"main", u"Vsync", 1u));
    EXPECT_TRUE(folder.read("written.ini.damaged") == garbage);
}

/// A small disk of its own, filled to the last block on demand.
class small_disk_t {
public:
    small_disk_t() : root_(folder_ / "disk")
    {
        mounted_ =
            create_folders(root_) && ::mount("tmpfs", root_.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~small_disk_t()
    {
        if (mounted_)
            ::umount2(root_.c_str(), MNT_DETACH);
    }

    bool mounted() const { return mounted_; }
    path_t operator/(std::string_view name) const { return root_ / name; }

    void fill()
    {
        file_t ballast(root_ / "ballast", file_t::mode_t::create);
        const std::vector<std::uint8_t> block(4096, 1);
        while (ballast.write(block)) {
        }
    }
    void empty() { remove_file(root_ / "ballast"); }

private:
    support::temp_folder_t folder_;
    path_t root_;
    bool mounted_ = false;
};

TEST(SettingsStore, TheRoomKeptOnAFullDiskIsForTheMarkOfAGoodEndAndComesBack)
{
    small_disk_t disk;
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk cannot be mounted here";
    const path_t reserve = disk / "settings.ini.reserve";
    {
        const auto store = open_settings_file(disk / "settings.ini");
        ASSERT_TRUE(store->write(u"main", u"SafetyQuit", 1u));
        ASSERT_TRUE(is_file(reserve));
        disk.fill();
        EXPECT_FALSE(
            file_t(disk / "more", file_t::mode_t::create).write(std::vector<std::uint8_t>(4096)))
            << "the disk is full";
        EXPECT_FALSE(store->write(u"main", u"Volume", 5u)) << "an ordinary change does not land";
        EXPECT_TRUE(is_file(reserve)) << "and leaves the room for the mark";
        EXPECT_TRUE(store->write_from_reserve(u"main", u"SafetyQuit", 0u));
        EXPECT_FALSE(is_file(reserve));

        // The next run on the same disk, once there is room again, and full again before its end.
        disk.empty();
        ASSERT_TRUE(store->write(u"main", u"SafetyQuit", 1u));
        EXPECT_TRUE(is_file(reserve)) << "the room is kept again";
        disk.fill();
        EXPECT_TRUE(store->write_from_reserve(u"main", u"SafetyQuit", 0u));
    }
    const auto written = read_file(disk / "settings.ini");
    ASSERT_TRUE(written);
    const std::string text(written->begin(), written->end());
    EXPECT_NE(text.find("SafetyQuit=dword:0"), std::string::npos) << text;
}

TEST(SettingsStore, WhatAKilledWriterLeftGoesAtTheNextStart)
{
    const support::temp_folder_t folder;
    folder.write("settings.ini", "[main]\nVolume=dword:3\n");
    // A lock whose writer was killed before it wrote its number, the mark of a stale lock's
    // removal, the unfinished copies of the settings and of the reserve, and files to keep.
    const char* const leftovers[] = {"settings.ini.lock", "settings.ini.lock.rmlock",
                                     "settings.ini.Xy12Zq", "~999999999-1.tmp"};
    const char* const kept[] = {"settings.ini.damaged", "settings.ini.reserve", "settings.ini.ab",
                                "other.ini.Xy12Zq", "settings.ini.Xy12Zq7"};
    for (const char* name : leftovers)
        folder.write(name, "");
    for (const char* name : kept)
        folder.write(name, "kept");
    const auto store = open_settings_file(folder / "settings.ini");
    store->take_over();
    for (const char* name : leftovers)
        EXPECT_FALSE(entry_exists(folder / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(entry_exists(folder / name)) << name;
    EXPECT_TRUE(store->write(u"main", u"Volume", 4u));
    EXPECT_EQ(std::get<std::uint32_t>(*next_run(folder)->read(u"main", u"Volume")), 4u);

    // A writer that runs holds its lock: all stays while it writes.
    folder.write("settings.ini.lock", "1\ninit\nhost\n");
    folder.write("settings.ini.Ab34Cd", "");
    store->take_over();
    EXPECT_TRUE(entry_exists(folder / "settings.ini.lock"));
    EXPECT_TRUE(entry_exists(folder / "settings.ini.Ab34Cd"));
}

} // namespace
} // namespace platform
