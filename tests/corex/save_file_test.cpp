#include "corex/files/save_file.h"
#include "corex/formats/zip_block.h"
#include "support/corex/log_capture.h"
#include "support/platform/temp_folder.h"

#include <gmock/gmock.h>

#include <cstring>

#include <csignal>
#include <cstdlib>

namespace {

class Saving : public testing::Test {
protected:
    support::temp_folder_t folder;
    support::log_capture_t log;
};

TEST_F(Saving, MakesFoldersAndReplacesTheFileWhateverItsCase)
{
    ASSERT_TRUE(SaveFile(folder.game_path("save/Slot.dat"), bytes_of_text("old and long")));
    ASSERT_TRUE(SaveFile(folder.game_path("SAVE/slot.dat"), bytes_of_text("new")));
    EXPECT_EQ(folder.read("save/Slot.dat"), "new");

    _CFile file(folder.game_path("shots/today/a.bmp"), _CFile::mode_t::create);
    EXPECT_TRUE(file.write(bytes_of_text("BM")) && file.close());
    EXPECT_EQ(folder.read("shots/today/a.bmp"), "BM");
}

TEST_F(Saving, AFailedOrKilledWriteLeavesTheOldFileWhole)
{
    folder.write("slot.dat", "old");
    const std::u16string path = folder.game_path("slot.dat");

    EXPECT_FALSE(SaveFile(path, [](platform::file_t& file) { return !file.write("ne", 2); }));
    EXPECT_TRUE(log.contains("SaveFile:WriteFile: error."));

    const auto die = [](platform::file_t& file) { return file.write("ne", 2) && raise(SIGKILL); };
    EXPECT_EXIT(SaveFile(path, die), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(folder.read("slot.dat"), "old");

    EXPECT_FALSE(SaveZippedFile(path + u"/below a file", bytes_of_text("new")));
    EXPECT_TRUE(log.contains("SaveZippedFile:SaveFile: error. --"));
}

TEST_F(Saving, PythonUnpacksAZipBlock)
{
    ASSERT_TRUE(SaveZippedFile(folder.game_path("block"), bytes_t(200'000, 'w')));
    const auto script = folder.write("check.py", R"(
import struct, sys, zlib
block = open(sys.argv[1], "rb").read()
data = zlib.decompress(block[12:], -15)
assert data == b"w" * 200000
assert struct.unpack("<III", block[:12]) == (len(data), len(block) - 12, zlib.crc32(data))
)");
    const std::string command = "python3 " + script.string() + " " + (folder / "block").string();
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(ZipBlock, RoundTripsAtTheEdgesOfItsBuffer)
{
    for (const std::size_t size : {0, 1, 65535, 65536, 65537, 131072, 1'000'000}) {
        const bytes_t bytes(size, 9);
        EXPECT_TRUE(ZipToByte(*ByteToZip(bytes)) == bytes) << size;
    }
}

TEST(ZipBlock, RefusesEveryCutAndEveryDamagedByte)
{
    const bytes_t good = *ByteToZip(bytes_of_text("one lantern, two lanterns, three lanterns"));
    support::log_capture_t log;
    for (std::size_t i = 0; i < good.size(); ++i) {
        bytes_t damaged = good;
        damaged[i] ^= 0x41;
        EXPECT_FALSE(ZipToByte(damaged, u"slot.dat")) << i;
        EXPECT_FALSE(ZipToByte(std::span(good).first(i), u"slot.dat")) << i;
    }
    EXPECT_EQ(log.lines().size(), 2 * good.size());
    EXPECT_THAT(log.lines(), testing::Each(testing::HasSubstr("slot.dat")));
}

TEST(ZipBlock, ABlockThatSaysItHoldsTooMuchIsRefusedBeforeUnpacking)
{
    const bytes_t block = *ByteToZip(bytes_t(100'000, 7));
    support::log_capture_t log;
    EXPECT_FALSE(ZipToByte(block, u"slot.dat", 99'999));
    EXPECT_TRUE(log.contains("slot.dat: it says it holds more than")) << log.text();
    EXPECT_TRUE(ZipToByte(block, u"slot.dat", 100'000));

    // Two gibibytes said, with the checksum of what the bytes would be: nothing is unpacked.
    bytes_t lying = block;
    const std::uint32_t said = 0x80000000u;
    std::memcpy(lying.data(), &said, 4);
    EXPECT_FALSE(ZipToByte(lying, u"slot.dat", 64 << 20));
}

} // namespace
