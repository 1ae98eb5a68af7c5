#include "corex/product.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/party_items.h"
#include "data/state/imported_data.h"
#include "data/state/script_values.h"
#include "platform/user_folders.h"
#include "save/import.h"
#include "save_fixture.h"
#include "support/data/small_world.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace save_test;
namespace fs = std::filesystem;

class ImportTest : public SaveTest {
protected:
    ImportTest() { clear(); }
    ~ImportTest() override
    {
        clear();
        pellmar::data::set_battle_store(nullptr);
    }

    support::small_world_t world;

    static void clear()
    {
        reset_import_data();
        set_import_source(nullptr, nullptr, -1, 0);
        pellmar::data::imported_gather() = {};
        LastImportedSave.reset();
    }

    /// Saves the running game to `slot` of the sibling product "Elderfen".
    static void save_as_sibling(int slot)
    {
        prepare(u"A sibling's save");
        ASSERT_EQ(SaveGameData(save_command_of(slot), true), 0);
        const fs::path folder =
            platform::user_folders().documents / company_key / "Elderfen" / "save";
        fs::create_directories(folder);
        fs::copy_file(slot_disk(slot), folder / slot_disk(slot).filename(),
                      fs::copy_options::overwrite_existing);
        fs::remove(slot_disk(slot));
    }

    static std::int32_t bun_id() { return support::world::bun; }

    static std::vector<std::pair<int, std::uint32_t>> queued()
    {
        std::vector<std::pair<int, std::uint32_t>> requests;
        for (const import_request_t& request : import_queue())
            requests.emplace_back(request.slot, request.options);
        return requests;
    }
};

TEST_F(ImportTest, TheQueueKeepsOneRequestForEachOptionValue)
{
    using request = std::pair<int, std::uint32_t>;
    set_import_source(u"elderfen", u"Elderfen", 2, 4);
    set_import_source(u"elderfen", u"Elderfen", 5, 4);
    set_import_source(u"elderfen", u"Elderfen", 1, 1);
    EXPECT_EQ(queued(), (std::vector<request>{{5, 4}, {1, 1}}));

    // A product with no slot only chooses the source.
    set_import_source(u"marrowby", u"Marrowby", -1, 4);
    EXPECT_EQ(queued(), (std::vector<request>{{5, 4}, {1, 1}}));
    EXPECT_EQ(import_source_name(), u"Marrowby");

    // No product takes the request of those options away.
    set_import_source(nullptr, nullptr, -1, 4);
    EXPECT_EQ(queued(), (std::vector<request>{{1, 1}}));
    EXPECT_EQ(import_source_name(), u"");
}

TEST_F(ImportTest, NothingQueuedAndFoldersOutsideTheCompanyAreRefused)
{
    EXPECT_FALSE(apply_import_data());
    for (const char16_t* folder : {u"..", u"../wendrel_4", u"a\\b", u"", u"C:"})
        EXPECT_FALSE(select_import_folder({u"elderfen", folder})) << wide_to_utf8(folder);
    set_import_source(u"elderfen", u"..", 0, 4);
    EXPECT_TRUE(find_import_save_files(current_import_source()).empty());
    EXPECT_FALSE(apply_import_data());
}

TEST_F(ImportTest, ASiblingsSaveIsGatheredWithoutTouchingTheRunningGame)
{
    pellmar::data::item_list_t& bag = pellmar::data::party_items_for_change();
    bag.add(pellmar::data::item_t(*pellmar::info::find_unitinf(bun_id())));
    ScriptVarMap.set_integer("Sibling", 1);
    save_as_sibling(3);

    // The running game has moved on since.
    pellmar::data::reset_game_data();
    ScriptVarMap.set_integer("Sibling", 2);

    set_import_source(u"elderfen", u"Elderfen", -1, 0);
    EXPECT_EQ(find_import_save_files(current_import_source()), std::vector<int>{3});
    set_import_source(u"elderfen", u"Elderfen", 3, pellmar::data::import_option::rest);
    ASSERT_TRUE(apply_import_data());
    EXPECT_TRUE(import_queue().empty());
    EXPECT_EQ(ScriptVarMap.integer("Sibling"), 2);
    EXPECT_TRUE(pellmar::data::party_items().empty());

    EXPECT_TRUE(pellmar::data::btl_apply_imported());
    EXPECT_TRUE(pellmar::data::party_items().contains(bun_id()));
    EXPECT_FALSE(pellmar::data::btl_apply_imported()); // what was gathered is gone
}

TEST_F(ImportTest, ASiblingsSavesInTheDataArePutWhereThatGameKeepsItsOwnUnlessOneIsThere)
{
    const fs::path folder =
        platform::user_folders().documents / company_key / "Brackenmoor" / "save";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const auto write = [&](const char* name, std::string_view text) {
        std::ofstream(folder / name, std::ios::binary) << text;
    };
    const auto read = [&](const char* name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    write("save001.dat", "the player's own");
    files.add(u"siblings\\Brackenmoor\\save001.dat", "the data's first");
    files.add(u"siblings\\Brackenmoor\\save003.dat", "the data's third");
    files.add(u"siblings\\Brackenmoor\\save003.bmp", "its picture");

    set_import_source(u"brackenmoor", u"Brackenmoor", -1, 0);
    EXPECT_EQ(find_import_save_files(current_import_source()), (std::vector<int>{0, 2}));
    EXPECT_EQ(read("save001.dat"), "the player's own");
    EXPECT_EQ(read("save003.dat"), "the data's third");
    EXPECT_EQ(read("save003.bmp"), "its picture");
    EXPECT_FALSE(fs::exists(folder / "save002.dat"));
    fs::remove_all(folder.parent_path());
}

TEST_F(ImportTest, EachImportedStorageBitEnlargesTheStorage)
{
    ASSERT_EQ(lua.run(R"(function DAT_GetStorageSettings(step)
                             if step == 0 then return 30 elseif step <= 3 then return 10 * step, 100 end
                         end)"),
              "");
    pellmar::data::reset_game_data();
    ASSERT_EQ(pellmar::data::item_list(pellmar::data::item_store::storage).limit, 30);

    // The other game had bought the first and the third expansion.
    pellmar::data::imported_gather().unlocks = 0b101 << pellmar::data::first_expansion_bit;
    EXPECT_FALSE(pellmar::data::btl_apply_imported()); // no item came over
    EXPECT_EQ(pellmar::data::item_list(pellmar::data::item_store::storage).limit, 30 + 10 + 30);
    EXPECT_EQ(pellmar::data::get_ivalue(pellmar::data::ivalue::unlocks),
              0b101 << pellmar::data::first_expansion_bit);
}

} // namespace

namespace {

class battle_t : public pellmar::data::battle_store_t {
public:
    std::optional<bytes_t> store() override { return bytes_t{1, 2, 3}; }
};

TEST_F(ImportTest, ALoadForImportTellsASaveTakenInABattle)
{
    battle_t battle;
    pellmar::data::set_battle_store(&battle);
    save_as_sibling(0);
    pellmar::data::set_battle_store(nullptr);
    save_as_sibling(1);
    ASSERT_TRUE(select_import_folder({u"elderfen", u"Elderfen"}));

    ASSERT_EQ(LoadGameData(true, load_command_of(0), true), save_result::done);
    ASSERT_TRUE(LastImportedSave);
    EXPECT_TRUE(LastImportedSave->has_battle);
    EXPECT_TRUE(pellmar::data::StoredBattleState().empty()); // the running game has none
    ASSERT_EQ(LoadGameData(true, load_command_of(1), true), save_result::done);
    EXPECT_FALSE(LastImportedSave->has_battle);
    EXPECT_NE(LoadGameData(true, load_command_of(2), true), save_result::done);
    EXPECT_FALSE(LastImportedSave);
}

} // namespace
