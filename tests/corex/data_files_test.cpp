#include "corex/files/data_files.h"
#include "corex/files/data_stream.h"
#include "corex/code_page.h"
#include "corex/files/file_names.h"
#include "corex/files/game_path.h"
#include "corex/files/pak_archive.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

std::string text_of(std::u16string_view path, std::size_t limit = 0)
{
    const auto bytes = load_data_file(path, limit);
    return bytes ? std::string(text_of_bytes(*bytes)) : "(none)";
}

bytes_t archive_of(const std::string& name, std::string_view text, bool deflate = true)
{
    const archive_entry_t entry{name, bytes_t(text.begin(), text.end()), deflate};
    return write_archive({&entry, 1});
}

class DataFiles : public testing::Test {
protected:
    std::size_t mount() { return mount_data_folder(folder.path()); }

    support::temp_folder_t folder;
    support::log_capture_t log;
    support::test_files_t files;
};

TEST_F(DataFiles, AnArchiveMadeByPythonIsReadWhateverTheCaseAndSlash)
{
    const auto script = folder.write("make.py", R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as pak:
    pak.writestr("Data/", "")
    pak.writestr("Data/Long.DAT", "lantern " * 50000, zipfile.ZIP_DEFLATED)
    pak.writestr("bmp\\\u706f.png", "stored")
    pak.writestr("empty", "", zipfile.ZIP_DEFLATED)
    pak.writestr("odd", "text", zipfile.ZIP_BZIP2)
)");
    const std::string command = "python3 " + script.string() + " " + (folder / "Main.PAK").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(mount(), 1u);

    for (const auto* path : {u"data/long.dat", u"\\DATA\\LONG.dat", u"bmp\\..\\.\\data//Long.DAT"})
        EXPECT_EQ(text_of(path).size(), 400000u);
    EXPECT_EQ(text_of(u"data\\long.dat", 11), "lantern lan");
    EXPECT_EQ(text_of(u"BMP/灯.png"), "stored");
    EXPECT_EQ(text_of(u"bmp/灯.png", 2), "st");
    EXPECT_EQ(text_of(u"empty"), "");
    EXPECT_EQ(GetFileInfo(u"data/long.dat")->size, 400000u);
    EXPECT_FALSE(GetFileInfo(u"data"));
    EXPECT_TRUE(archives_are_indexed());
    EXPECT_EQ(log.text(), "");

    EXPECT_EQ(text_of(u"odd"), "(none)");
    EXPECT_TRUE(log.contains("Main.PAK: odd: the entry is neither stored nor deflated"));
}

TEST_F(DataFiles, TheLanguagePackWinsThenLaterArchivesThenTheDisk)
{
    folder.write("a.txt", "loose");
    mount();
    EXPECT_EQ(text_of(u"a.txt"), "loose");

    folder.write("base.pak", archive_of("a.txt", "base"));
    folder.write("game_fr.pak", archive_of("a.txt", "french"));
    mount();
    EXPECT_EQ(text_of(u"a.txt"), "base");

    folder.write("Patch.pak", archive_of("a.txt", "patch"));
    mount();
    EXPECT_EQ(text_of(u"a.txt"), "patch");
    set_data_language(u"FR");
    EXPECT_EQ(text_of(u"a.txt"), "french");
    set_data_language(u"de");
    EXPECT_EQ(text_of(u"a.txt"), "patch");
}

TEST_F(DataFiles, LooseFilesIgnoreCaseAndNoPathLeavesTheRoot)
{
    folder.write("secret.txt", "outside");
    folder.write("game/Script/Start.LUA", "inside");
    mount_data_folder(folder / "game");

    EXPECT_EQ(text_of(u"SCRIPT\\start.lua"), "inside");
    EXPECT_EQ(text_of(CreateFileName(file_row::picture, u"..\\script\\start.lua")), "inside");
    EXPECT_EQ(text_of(u"script"), "(none)");
    EXPECT_EQ(log.text(), "load_data_file: error. script: a folder, not a file (0 bytes)\n");
    log.clear();
    for (const auto* path : {u"..\\secret.txt", u"script/../../secret.txt", u"\\..\\secret.txt"})
        EXPECT_EQ(text_of(path), "(none)");

    const std::u16string host_path = folder.game_path("SECRET.txt");
    EXPECT_EQ(text_of(host_path), "outside");
    EXPECT_EQ(text_of(CreateFileName(file_row::program, host_path)), "(none)");
    EXPECT_EQ(log.text(), "");
}

TEST_F(DataFiles, TheLanguageMarkerPrefersTheLanguagesFolder)
{
    folder.write("doc/manual.pdf", "common");
    folder.write("doc/index.html", "common");
    folder.write("doc/fr/index.html", "french");
    mount();
    const std::u16string index = CreateFileName(file_row::document, u"index.html");
    EXPECT_EQ(text_of(index), "common");

    set_data_language(u"fr");
    EXPECT_EQ(text_of(index), "french");
    EXPECT_EQ(disk_path(ResolveDataPath(index)), folder / "doc/fr/index.html");
    EXPECT_EQ(text_of(CreateFileName(file_row::document, u"manual.pdf")), "common");
}

TEST_F(DataFiles, ADamagedArchiveIsLoggedAndGivesNothing)
{
    const std::string text = "the flame has gone out, the flame has gone out";
    for (const bool deflate : {false, true}) {
        const bytes_t good = archive_of("a.txt", text, deflate);
        const std::size_t directory = text_of_bytes(good).find("PK\1\2");

        std::vector<bytes_t> damaged(5, good);
        damaged[0].clear();
        damaged[1].resize(good.size() / 2);
        damaged[2][directory - 8] ^= 4;    // The entry's bytes.
        damaged[3][directory + 23] = 0x7f; // Its packed size.
        damaged[4][directory + 27] = 0x7f; // Its unpacked size.
        for (const bytes_t& bytes : damaged) {
            log.clear();
            folder.write("bad.pak", bytes);
            mount();
            EXPECT_EQ(text_of(u"a.txt"), "(none)");
            EXPECT_THAT(log.lines(), testing::ElementsAre(testing::HasSubstr("bad.pak")));
        }
    }
}

TEST_F(DataFiles, ThreadsReadWhileTheIndexIsBuilt)
{
    const std::string text(100'000, 'x');
    folder.write("main.pak", archive_of("a.txt", text));
    mount();

    std::vector<std::jthread> readers(4);
    for (std::jthread& reader : readers) {
        reader = std::jthread([&] {
            for (int i = 0; i < 50; ++i)
                EXPECT_TRUE(text_of(u"a.txt") == text);
        });
    }
}

TEST_F(DataFiles, RowsAddTheirFolderAndExtension)
{
    files.add(u"sound\\both.ogg", "");
    files.add(u"sound\\both.wav", "");
    files.add(u"sound\\old.wav", "");
    files.add(u"bmp\\photo.jpg", "");

    EXPECT_EQ(CreateFileName(file_row::sound, u"both"), u"\\sound\\both.ogg");
    EXPECT_EQ(CreateFileName(file_row::sound, "old"), u"\\sound\\old.wav");
    EXPECT_EQ(CreateFileName(file_row::sound, u"none"), u"\\sound\\none.ogg");
    EXPECT_EQ(CreateFileName(file_row::picture, u"photo"), u"\\bmp\\photo.jpg");
    EXPECT_EQ(CreateFileName(file_row::music, 7), u"\\music\\bgm07a.wav");
    EXPECT_EQ(CreateFileName(file_row::mesh, u"face.png"), u"\\mesh\\face.png");
    EXPECT_EQ(CreateFileName(file_row::mesh, u"v1.2\\100%s"), u"\\mesh\\v1.2\\100%s.x");
    EXPECT_EQ(resolve_file_name(file_row::mesh, u"\\bmp\\a.png"), u"\\bmp\\a.png");

    EXPECT_EQ(CreateFileName(file_row{99}, u"a"), u"");
    EXPECT_TRUE(log.contains("error: CreateFileName: 00000063"));
}

TEST(UserFiles, StayBelowTheirBaseFolder)
{
    const support::virtual_machine_t machine;
    const auto folders = platform::user_folders();
    const auto game = folders.documents / "TarkelWorks/wendrel_4";
    using path = platform::path_t;

    EXPECT_EQ(path(CreateFileNameByBase(user_file_row::save, 7)), game / "save/save007.dat");
    EXPECT_EQ(path(CreateFileNameByBase(user_file_row::document, u"..\\..\\memo")), game / "memo");
    EXPECT_EQ(path(CreateFileNameByBase(user_file_row::temporary, u"wendrel_4", u"update")),
              folders.temporary / "wendrel_4/update.tmp");
    EXPECT_EQ(path(CreateFileNameByBase(user_file_row::local_data, u"..\\Common")),
              folders.local_data / "TarkelWorks/Common");

    set_import_folder("/games/other");
    EXPECT_EQ(CreateFileNameByBase(user_file_row::other_save, 1), u"/games/other/save/save001.dat");
    set_import_folder({});
    EXPECT_EQ(CreateFileNameByBase(user_file_row::other_save, 1), u"");
}

TEST_F(DataFiles, WhatIsNoFileIsRefusedByNameAndAMissingFileSilently)
{
    const auto huge = folder / "huge.dat";
    { std::ofstream{huge}; }
    std::filesystem::resize_file(huge, std::uint64_t{3} << 30);
    std::filesystem::create_directories(folder / "folder.dat");
    ASSERT_EQ(::mkfifo((folder / "pipe.dat").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder / "nowhere", folder / "link.dat");
    folder.write("small.dat", "small");
    std::filesystem::create_directories(folder / "sample.pak");
    mount();

    const std::pair<std::u16string_view, std::string_view> refused[] = {
        {u"huge.dat", "larger than such a file can be"},
        {u"folder.dat", "a folder"},
        {u"pipe.dat", "not a plain file"},
        {u"link.dat", "a link to nothing"},
    };
    EXPECT_TRUE(log.contains("sample.pak: a folder, not an archive")) << log.text();
    for (const auto& [name, fault] : refused) {
        log.clear();
        EXPECT_FALSE(load_data_file(name)) << wide_to_utf8(name);
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_THAT(log.text(), testing::HasSubstr(wide_to_utf8(name))) << log.text();
        EXPECT_THAT(log.text(), testing::HasSubstr(fault)) << log.text();
    }
    log.clear();
    EXPECT_FALSE(load_data_file(u"missing.dat"));
    EXPECT_FALSE(load_data_file(u"small.dat", 0, 4)) << "a limit of its own";
    EXPECT_EQ(text_of(u"small.dat"), "small");
    EXPECT_EQ(text_of(u"huge.dat", 3), std::string(3, '\0')) << "its start can still be read";
}

TEST_F(DataFiles, AStreamOfADamagedEntrySaysSoOnceAtItsEnd)
{
    const std::string text(5000, 'm');
    for (const bool deflate : {false, true}) {
        bytes_t bytes = archive_of("music.ogg", text, deflate);
        const std::size_t directory = text_of_bytes(bytes).find("PK\1\2");
        bytes[directory - 8] ^= 4;
        folder.write("bad.pak", bytes);
        mount();
        log.clear();
        const std::unique_ptr<data_stream_t> stream = open_data_file(u"music.ogg");
        ASSERT_TRUE(stream);
        std::vector<std::uint8_t> out(text.size() + 10);
        for (int play = 0; play < 2; ++play) {
            stream->rewind();
            while (stream->read(out) > 0) {
            }
        }
        EXPECT_THAT(log.lines(), testing::ElementsAre(testing::AllOf(
                                     testing::HasSubstr("bad.pak"), testing::HasSubstr("music.ogg"))))
            << deflate;
    }
}

} // namespace
