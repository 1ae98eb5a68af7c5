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
    EXPECT_EQ(store->damaged_file_kept(), folder / "random.ini.damaged");
    EXPECT_TRUE(folder.read("random.ini.damaged") == garbage) << "what it held is not lost";
    EXPECT_TRUE(store->names(u"main").empty());
    ASSERT_TRUE(store->write(u"main", u"Vsync", 1u));
    EXPECT_TRUE(folder.read("random.ini.damaged") == garbage);

    folder.write("good.ini", "; by hand\r\n[main]\r\nVsync=dword:1\r\n\r\nName=Ma ren\n");
    EXPECT_TRUE(open_settings_file(folder / "good.ini")->damaged_file_kept().empty());
}

TEST(SettingsStore, AFullDiskStillTakesAChangeFromTheRoomItKept)
{
    const support::temp_folder_t folder;
    const path_t disk = folder / "disk";
    ASSERT_TRUE(create_folders(disk));
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "a small disk cannot be mounted here";
    {
        const auto store = open_settings_file(disk / "settings.ini");
        ASSERT_TRUE(store->write(u"main", u"SafetyQuit", 1u));
        file_t ballast(disk / "ballast", file_t::mode_t::create);
        const std::vector<std::uint8_t> block(4096, 1);
        while (ballast.write(block)) {
        }
        EXPECT_FALSE(file_t(disk / "more", file_t::mode_t::create).write(block)) << "the disk is full";
        EXPECT_TRUE(store->write(u"main", u"SafetyQuit", 0u));
    }
    const auto written = read_file(disk / "settings.ini");
    ::umount2(disk.c_str(), MNT_DETACH);
    ASSERT_TRUE(written);
    EXPECT_NE(std::string(written->begin(), written->end()).find("SafetyQuit=dword:0"),
              std::string::npos);
}

} // namespace
} // namespace platform
