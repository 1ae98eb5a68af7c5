// The save file's bytes, loading, and what a bad or unwritable file does.

#include "save_fixture.h"

#include "adv/system_flags.h"
#include "corex/formats/tagged_value.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <sys/stat.h>

namespace {

using namespace save_test;
namespace data = pellmar::data;

/// Reads a save file without the game's readers: the zip block by hand, then the fields.
struct independent_reader_t {
    explicit independent_reader_t(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> block{std::istreambuf_iterator<char>(in), {}};
        EXPECT_GE(block.size(), 12u);
        const std::uint32_t unpacked = word(block, 0);
        bytes.resize(unpacked);
        z_stream stream{};
        inflateInit2(&stream, -15);
        stream.next_in = const_cast<Bytef*>(block.data() + 12);
        stream.avail_in = static_cast<uInt>(block.size() - 12);
        stream.next_out = bytes.data();
        stream.avail_out = unpacked;
        EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
        inflateEnd(&stream);
        EXPECT_EQ(word(block, 4), block.size() - 12) << "packed size";
        EXPECT_EQ(word(block, 8), crc32(0, bytes.data(), unpacked)) << "CRC-32";
    }
    static std::uint32_t word(const std::vector<std::uint8_t>& from, std::size_t at)
    {
        std::uint32_t value = 0;
        std::memcpy(&value, from.data() + at, 4);
        return value;
    }
    std::uint32_t word(std::size_t at) const { return word(bytes, at); }
    std::string text(std::size_t at) const { return reinterpret_cast<const char*>(&bytes[at]); }
    std::u16string wide(std::size_t at) const
    {
        std::u16string out;
        for (std::size_t i = at; bytes[i] || bytes[i + 1]; i += 2)
            out += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        return out;
    }
    std::vector<std::uint8_t> bytes;
};

TEST_F(SaveTest, TheFileHasTheBytesOfItsFormat)
{
    ScriptVarMap.set_integer("Way", 2);
    ScriptVarMap.set_integer("Apples", -3);
    data::set_ivalue(data::ivalue::money, 1234);
    prepare(u"At the well", "top");
    SavePointState.noLabel = true;
    SavePointState.pageCount = 4;
    SavePointState.picks = {{1, 7}, {-1, 3}};
    ASSERT_EQ(SaveGameData(40403, false), 0);

    const independent_reader_t file(slot_disk(3));
    ASSERT_TRUE(std::filesystem::exists(disk(4))) << "slot 3 is file 4";
    const auto& b = file.bytes;
    EXPECT_EQ(file.word(0), b.size());
    EXPECT_EQ(file.word(4), 6u);
    EXPECT_EQ(file.word(8), 1u);
    EXPECT_EQ(file.word(12), 0x01000000u) << "version 1.0.0";
    EXPECT_EQ(file.text(16), "wendrel_4");
    EXPECT_EQ(file.wide(80), u"At the well");
    EXPECT_EQ(file.text(208), "tale");
    EXPECT_EQ(file.text(240), "top");

    const std::uint32_t body = file.word(272);
    EXPECT_EQ(std::string(b.begin() + 276, b.begin() + 280), "SCR ");
    EXPECT_EQ(file.word(280), 1u);
    const std::uint32_t section = file.word(284);
    // In name order: "Apples", its zero and its value, then "Way".
    EXPECT_EQ(file.text(288), "Apples");
    EXPECT_EQ(static_cast<std::int32_t>(file.word(295)), -3);
    EXPECT_EQ(file.text(303), "Way");
    EXPECT_EQ(file.word(307), 2u);
    EXPECT_EQ(section, 12u + 7 + 8 + 4 + 8);
    const tagged_value_t game_data = tagged_value_t::parse(
        byte_view_t(b).subspan(276 + section, body - section), u"game data");
    EXPECT_EQ(game_data["version"].number_or(0), 1);

    const std::size_t resume = 276 + body;
    EXPECT_EQ(file.word(resume), 28u);
    EXPECT_EQ(file.word(resume + 4), 1u);
    EXPECT_EQ(file.word(resume + 8), 4u) << "pages since the save point";
    EXPECT_EQ(file.word(resume + 12), 2u);
    EXPECT_EQ(file.word(resume + 16), 1u);
    EXPECT_EQ(file.word(resume + 20), 7u);
    EXPECT_EQ(file.word(resume + 24), 0xFFFFFFFFu);
    EXPECT_EQ(resume + 32, b.size());
}

TEST_F(SaveTest, OnlyASavePointWithoutALabelKeepsItsPageCount)
{
    // A load of a labelled save point begins at its label; one without a label is replayed to
    // the page that was shown. The picks are kept either way.
    struct case_t {
        bool no_label;
        bool page_state; // system flag 11
        std::uint32_t pages;
    };
    for (const case_t& c : {case_t{true, false, 3}, case_t{false, false, 0}, case_t{true, true, 0},
                            case_t{false, true, 0}}) {
        prepare();
        SavePointState.noLabel = c.no_label;
        SetSystemFlag(system_flag::disable_save_point, c.page_state);
        SavePointState.pageCount = 3;
        SavePointState.picks = {{0, 5}};
        ASSERT_EQ(SaveGameData(40403, true), 0);
        const independent_reader_t file(slot_disk(3));
        const std::size_t resume = 276 + file.word(272);
        EXPECT_EQ(file.word(resume + 8), c.pages) << c.no_label << c.page_state;
        EXPECT_EQ(file.word(resume + 12), 1u) << "the picks";
    }
    SetSystemFlag(system_flag::disable_save_point, false);
}

TEST_F(SaveTest, HeaderTextsAreCutToTheirFields)
{
    const std::u16string seventy(70, u'x');
    prepare(seventy.c_str(), std::string(31, 'a').c_str());
    EXPECT_EQ(MainSaveImage.header.title_text(), std::u16string(63, u'x'));
    EXPECT_EQ(MainSaveImage.header.label_text(), std::string(31, 'a'));
    prepare(u"*kept", std::string(32, 'a').c_str());
    EXPECT_EQ(MainSaveImage.header.title_text(), std::u16string(63, u'x')) << "a * keeps the title";
    EXPECT_EQ(MainSaveImage.header.label_text(), "") << "32 bytes do not fit";
    prepare(u"", "top");
    EXPECT_EQ(MainSaveImage.header.title_text(), std::u16string(63, u'x'));
}

TEST_F(SaveTest, AVersionFiveFileLoadsAsVersionSix)
{
    byte_writer_t file;
    file.u32(0); // patched below
    file.u32(5);
    file.u32(1);
    file.u32(0x01000000);
    file.fixed_text("wendrel_4", 64);
    file.fixed_text("Old \xc3\xa9t\xc3\xa9", 64);
    file.fixed_text("tale", 32);
    file.fixed_text("top", 32);
    byte_writer_t body;
    ScriptVariables old;
    old.set_integer("Old", 5);
    old.write(body);
    WriteGameData(const_cast<bytes_t&>(body.data()));
    file.u32(static_cast<std::uint32_t>(body.size()));
    file.bytes(body.data());
    file.u32(0);
    file.patch(0, static_cast<std::uint32_t>(file.size()));
    put_slot_bytes(7, file.data());

    EXPECT_EQ(GetSaveFileVersion(save_file_path(8)), 5u);
    RefreshSlotTable(true);
    const SlotInfo& info = SlotTable.slots[7];
    ASSERT_TRUE(info.valid);
    EXPECT_EQ(info.header.version, 6u);
    EXPECT_EQ(info.header.title_text(), u"Old \u00e9t\u00e9");
    EXPECT_EQ(info.header.script_text(), "tale");
    EXPECT_EQ(LoadGameData(false, 40207, true), 0);
    EXPECT_EQ(GetScriptVar("Old"), 5);
}

/// A good save's unpacked bytes.
bytes_t good_save_bytes()
{
    ScriptVarMap.set_integer("Way", 1);
    EXPECT_EQ(SaveGameState(u"Good", "top", false, false, save_kind::main), 0);
    EXPECT_EQ(SaveGameData(40401, true), 0);
    return *ReadSaveBytes(save_file_path(2));
}

TEST_F(SaveTest, ABadFileIsNoDataOrRefusedAndTheGameGoesOn)
{
    const bytes_t good = good_save_bytes();
    const auto with = [&](auto change) {
        bytes_t bytes = good;
        change(bytes);
        return bytes;
    };
    const auto set_word = [](bytes_t& bytes, std::size_t at, std::uint32_t value) {
        std::memcpy(bytes.data() + at, &value, 4);
    };
    std::uint32_t body = 0, variables = 0;
    std::memcpy(&body, good.data() + 272, 4);
    std::memcpy(&variables, good.data() + 284, 4);
    struct case_t {
        const char* name;
        bytes_t bytes;
        bool listed;
        int load;
    };
    const case_t cases[] = {
        {"truncated", bytes_t(good.begin(), good.begin() + 200), false, 1},
        {"another version", with([&](bytes_t& b) { set_word(b, 4, 7); }), false, 1},
        {"foreign", bytes_t(400, 0x5a), false, 1},
        {"not a save marker", with([&](bytes_t& b) { set_word(b, 8, 2); }), false, 0},
        {"body beyond the end", with([&](bytes_t& b) { set_word(b, 272, body + 100); }), true, 1},
        {"variables beyond the body", with([&](bytes_t& b) { set_word(b, 284, body + 1); }), true, 3},
        {"no variables tag", with([&](bytes_t& b) { b[276] = 'X'; }), true, 3},
        {"bad game data", with([&](bytes_t& b) { b[276 + variables] = 0xFF; }), true, 3},
        {"script leaves its folder", with([&](bytes_t& b) { std::memcpy(&b[208], "..\\x", 5); }),
         true, 1},
        {"missing script", with([&](bytes_t& b) { std::memcpy(&b[208], "gone", 5); }), true, 3},
    };
    for (const case_t& bad : cases) {
        put_slot_bytes(5, bad.bytes);
        ScriptVarMap.clear();
        ScriptVarMap.set_integer("Running", 9);
        data::set_ivalue(data::ivalue::money, 77);
        RefreshSlotTable(true);
        EXPECT_EQ(SlotTable.slots[5].valid, bad.listed) << bad.name;
        if (bad.load == 0)
            continue;
        EXPECT_EQ(LoadGameData(false, 40205, false), bad.load) << bad.name;
        EXPECT_EQ(GetScriptVar("Running"), 9) << bad.name;
        EXPECT_EQ(data::get_ivalue(data::ivalue::money), 77) << bad.name;
        EXPECT_TRUE(log.contains("save006.dat")) << bad.name << ": the log names the file";
        log.clear();
    }
    // A bit flipped in the packed bytes past the header fails the block's CRC, which only the load
    // reads: the slot is listed by its header.
    std::vector<std::uint8_t> packed = *load_data_file(save_file_path(2));
    packed[packed.size() / 2] ^= 0x10;
    ASSERT_TRUE(SaveFile(save_file_path(6), packed));
    RefreshSlotTable(true);
    EXPECT_TRUE(SlotTable.slots[5].valid);
    EXPECT_EQ(LoadGameData(false, 40205, false), 1);
}

TEST_F(SaveTest, WhatStandsInASlotFilesPlaceIsNamedInTheLog)
{
    const bytes_t good = *ByteToZip(good_save_bytes());
    bytes_t too_much = good;
    const std::uint32_t said = 0x80000000u; // two gibibytes unpacked
    std::memcpy(too_much.data(), &said, 4);
    const auto file = slot_disk(5);
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"bytes are no save", [&] { std::ofstream{file}; }},
        {"bytes are no save", [&] { std::ofstream{file} << "0123456789a"; }},
        {"a folder", [&] { std::filesystem::create_directories(file / "held"); }},
        {"not a plain file", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"a link to nothing", [&] { std::filesystem::create_symlink(file.parent_path() / "x", file); }},
        {"larger than such a file can be",
         [&] {
             std::ofstream{file};
             std::filesystem::resize_file(file, std::uint64_t{3} << 30);
         }},
        {"it says it holds more than",
         [&] { ASSERT_TRUE(SaveFile(save_file_path(6), too_much)); }},
    };
    for (const auto& [fault, make] : cases) {
        std::filesystem::remove_all(file);
        make();
        log.clear();
        RefreshSlotTable(true);
        EXPECT_FALSE(SlotTable.slots[5].valid) << fault;
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_TRUE(log.contains("save006.dat") && log.contains(fault)) << log.text();
        EXPECT_EQ(LoadGameData(false, 40205, false), 1) << fault;
    }
    std::filesystem::remove_all(file);
    log.clear();
    RefreshSlotTable(true);
    EXPECT_TRUE(log.empty()) << "an empty slot is no fault: " << log.text();
}

TEST_F(SaveTest, HeaderTextsWithoutTheirEndsAreCut)
{
    bytes_t bytes = good_save_bytes();
    std::fill(bytes.begin() + 80, bytes.begin() + 208, 'a'); // title: 'aa' units to the end
    std::fill(bytes.begin() + 240, bytes.begin() + 272, 'b');
    put_slot_bytes(5, bytes);
    RefreshSlotTable(true);
    ASSERT_TRUE(SlotTable.slots[5].valid);
    EXPECT_EQ(SlotTable.slots[5].header.title_text().size(), 63u);
    EXPECT_EQ(SlotTable.slots[5].header.label_text(), std::string(31, 'b'));
}

TEST_F(SaveTest, ASuspendSaveStaysWhenItsBackupCannotBeWritten)
{
    ASSERT_EQ(SaveGameState(u"Suspended", "top", true, false, save_kind::suspend), 0);
    std::filesystem::create_directories(disk(311) / "held");
    ASSERT_EQ(LoadGameData(false, 40310, false), 0);
    EXPECT_TRUE(std::filesystem::exists(disk(111)));
    EXPECT_TRUE(SlotTable.slots[110].valid);
}

TEST_F(SaveTest, AResumeRecordThatOverrunsIsIgnored)
{
    bytes_t bytes = good_save_bytes();
    const std::uint32_t many = 1000;
    std::memcpy(bytes.data() + bytes.size() - 4, &many, 4); // the count of picks
    put_slot_bytes(4, bytes);
    SaveImage image;
    ASSERT_TRUE(LoadSaveFile(save_file_path(5), 0, image));
    EXPECT_EQ(LoadGameData(false, 40204, false), 0);
    EXPECT_TRUE(SavePointState.picks.empty());
    EXPECT_EQ(lua.eval("SetStarted, LoadInits"), "2 1");
}

TEST_F(SaveTest, AFailedWriteReportsFailureAndChangesNoSlot)
{
    prepare();
    ASSERT_EQ(SaveGameState(u"Suspended", "top", false, false, save_kind::suspend), 0);
    ASSERT_EQ(SaveGameData(40400 + 1, true), 0);
    RefreshSlotTable(true);
    // A folder where the files should be: no one, root included, can write there.
    for (const int slot : {2, 100, 110}) {
        std::filesystem::create_directories(slot_disk(slot) / "held");
        const SlotInfo before = SlotTable.slots[slot];
        EXPECT_EQ(SaveGameData(40400 + slot, true), 2) << slot;
        EXPECT_FALSE(SlotTable.slots[slot].valid) << slot;
        EXPECT_TRUE(std::filesystem::exists(slot_disk(slot) / "held")) << slot;
        EXPECT_EQ(before.valid, SlotTable.slots[slot].valid);
    }
    EXPECT_FALSE(std::filesystem::exists(disk(save_slot::global_file)));
    EXPECT_TRUE(log.contains("saveload:SaveGameData: error. Auto game data(101) save error."));
    EXPECT_TRUE(SlotTable.slots[1].valid) << "the old save stays";
    EXPECT_EQ(LoadGameData(false, 40201, true), 0);
}

TEST_F(SaveTest, AFailedAutomaticSaveIsToldOnceUntilOneGoesThrough)
{
    struct counting_notices_t final : save_notices_t {
        int told = 0;
        void automatic_save_failed() override { ++told; }
    } notices;
    set_save_notices(&notices);
    prepare();
    for (int slot = 100; slot <= 110; ++slot)
        std::filesystem::create_directories(slot_disk(slot) / "held");
    EXPECT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 2);
    EXPECT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 2);
    EXPECT_EQ(SaveGameState(u"Suspended", "top", true, false, save_kind::suspend), 2);
    EXPECT_EQ(notices.told, 1) << "a full disk fails every save point: one notice says it";
    std::filesystem::create_directories(slot_disk(1) / "held");
    EXPECT_EQ(SaveGameData(40400 + 1, true), 2);
    EXPECT_EQ(notices.told, 1) << "a manual save tells its own failure";

    for (int slot = 100; slot <= 110; ++slot)
        std::filesystem::remove_all(slot_disk(slot));
    EXPECT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
    std::filesystem::create_directories(slot_disk(AutoSlotCursor + 1) / "held");
    EXPECT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 2);
    EXPECT_EQ(notices.told, 2);
    set_save_notices(nullptr);
}

TEST_F(SaveTest, NothingIsSavedBeforeTheFirstSavePoint)
{
    prepare();
    ASSERT_EQ(SaveGameData(40409, true), 0);
    MainSaveImage = {};
    EXPECT_EQ(SaveGameData(40409, true), 2);
    RefreshSlotTable(true);
    EXPECT_TRUE(SlotTable.slots[9].valid);
    EXPECT_EQ(LoadGameData(false, 40209, true), 0) << "the save is whole";
}

TEST_F(SaveTest, CommandsAndOccupiedSlots)
{
    prepare();
    EXPECT_EQ(SaveGameData(40511, true), 4);
    EXPECT_EQ(LoadGameData(false, 40311, false), 4);
    EXPECT_EQ(LoadGameData(false, 40299, false), 1) << "an empty slot";
    ASSERT_EQ(SaveGameData(40407, false), 0);
    const auto written = std::filesystem::last_write_time(slot_disk(7));
    machine.advance(5);
    EXPECT_EQ(SaveGameData(40407, false), 5);
    EXPECT_EQ(std::filesystem::last_write_time(slot_disk(7)), written);
    EXPECT_EQ(SaveGameState(u"Suspended", "top", true, false, save_kind::suspend), 0);
    EXPECT_EQ(SaveGameState(u"Suspended", "top", true, false, save_kind::suspend), 0)
        << "the suspend slot always takes a save";
}

TEST_F(SaveTest, AutomaticSavesGoRoundTheRing)
{
    for (int save = 0; save < 11; ++save) {
        ASSERT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
        EXPECT_EQ(AutoSlotCursor, save == 10 ? 100 : 100 + save) << save;
    }
    EXPECT_TRUE(std::filesystem::exists(disk(101)));
    EXPECT_TRUE(std::filesystem::exists(disk(save_slot::global_file)));
    EXPECT_EQ(PendingPictureSlots.size(), 11u);
}

TEST_F(SaveTest, AnAutomaticSaveJustAfterLoadingItsSlotOverwritesIt)
{
    for (int save = 0; save < 5; ++save)
        ASSERT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
    ASSERT_EQ(AutoSlotCursor, 104);
    ASSERT_EQ(LoadGameData(false, 40304, false), 0);
    machine.advance(0.5);
    ASSERT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
    EXPECT_EQ(AutoSlotCursor, 104);
    ASSERT_EQ(LoadGameData(false, 40304, false), 0);
    machine.advance(2);
    ASSERT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
    EXPECT_EQ(AutoSlotCursor, 105);
}

TEST_F(SaveTest, ALoadedSuspendSaveLeavesItsSlotForItsBackup)
{
    ASSERT_EQ(SaveGameState(u"Suspended", "top", true, false, save_kind::suspend), 0);
    const bytes_t saved = *load_data_file(save_file_path(111));
    ASSERT_EQ(LoadGameData(false, 40310, false), 0);
    EXPECT_FALSE(std::filesystem::exists(disk(111)));
    EXPECT_EQ(*load_data_file(save_file_path(311)), saved);
    EXPECT_FALSE(SlotTable.slots[110].valid);

    // A start after that puts it back only when nothing replaced it.
    RestoreSuspendSave();
    EXPECT_EQ(*load_data_file(save_file_path(111)), saved);
    EXPECT_FALSE(std::filesystem::exists(disk(311)));
    EXPECT_TRUE(SlotTable.slots[110].valid);
}

TEST_F(SaveTest, RememberedVariablesLiveInTheGlobalFile)
{
    EXPECT_FALSE(LoadMemoryVars()) << "no global file yet";
    ScriptVarMap.set_integer("Endings", 2);
    ASSERT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
    const SaveImage before = [] {
        SaveImage image;
        LoadSaveFile(save_file_path(980), 0, image);
        return image;
    }();

    ScriptVarMap.set_integer("Endings", 3);
    ScriptVarMap.set_integer("Gallery", 8);
    EXPECT_FALSE(RedefinitionMemoryVar(""));
    EXPECT_TRUE(RedefinitionMemoryVar("Gallery"));
    AddMemoryVarName("Endings");
    EXPECT_TRUE(RedefinitionMemoryVar(nullptr));
    SaveImage after;
    ASSERT_TRUE(LoadSaveFile(save_file_path(980), 0, after));
    byte_reader_t reader(after.body);
    ScriptVariables stored;
    ASSERT_TRUE(stored.read(reader));
    EXPECT_EQ(stored.integer("Endings"), 3);
    EXPECT_EQ(stored.integer("Gallery"), 8);
    byte_reader_t old_reader(before.body);
    ScriptVariables old;
    ASSERT_TRUE(old.read(old_reader));
    EXPECT_TRUE(std::ranges::equal(reader.rest(), old_reader.rest())) << "game data unchanged";

    ScriptVarMap.clear();
    AddMemoryVarName("Gallery");
    EXPECT_TRUE(LoadMemoryVars());
    EXPECT_EQ(GetScriptVar("Endings"), 3);
    EXPECT_EQ(GetScriptVar("Gallery"), 8);
}

} // namespace
