#include "corex/formats/binary_writer.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"
#include "support/corex/log_capture.h"
#include "support/data/small_world.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace pellmar::data;
using namespace support;
using testing::ElementsAre;

bytes_t saved()
{
    bytes_t bytes;
    EXPECT_TRUE(WriteGameData(bytes));
    return bytes;
}

/// A section whose members after the version are written by `write`.
bytes_t section(const std::function<void(binary_writer_t&)>& write, int version = 1)
{
    binary_writer_t writer;
    writer.begin_object();
    writer.put("version", version);
    write(writer);
    return writer.finish();
}

/// Has every record decoded, and encoded anew at the next save.
void touch_all_records()
{
    for (const std::uint32_t key : {1u, 0u}) {
        set_ivalue(1, key);
        set_fvalue(0, key);
        set_svalue(0, key ? "x" : "");
        set_capture_attempts(1, key);
        set_best_experience(1, key);
        btl_set_valet_youriki(world::mimic, key);
        set_valet_youriki_rank(world::mimic, key);
        set_valet_active(world::mimic, key);
    }
    exist_map_for_change();
    player_record_for_change();
    defeated_kinds_for_change();
    shortcut_table_for_change();
    latest_result_for_change();
    status_for_change();
    for (const item_store store : {item_store::bag, item_store::storage, item_store::delivery})
        item_list_for_change(store);
    cannot_import_items_for_change();
    valet_map_for_change();
    valet_records_for_change();
    dungeon_state_for_change();
    dung2_for_change();
    const special_dungeon_t dungeon = special_dungeon();
    set_special_dungeon(dungeon.kind, dungeon.grade, dungeon.level, dungeon.no_valets);
}

class Saving : public testing::Test {
    small_world_t world_;
};

TEST_F(Saving, AFullStateIsWrittenAgainToTheSameBytes)
{
    fill_game_state();
    const bytes_t first = saved();
    reset_game_data();
    ASSERT_NE(saved(), first);

    ASSERT_TRUE(ReadGameData(first));
    EXPECT_EQ(saved(), first) << "not decoded";
    touch_all_records();
    EXPECT_EQ(saved(), first) << "decoded and encoded";
}

TEST_F(Saving, ALoadedStateIsTheOneThatWasSaved)
{
    fill_game_state();
    const bytes_t bytes = saved();
    const std::uint32_t next_draw = dungeon_stream(stream::steal).next();
    reset_game_data();
    ASSERT_TRUE(ReadGameData(bytes));

    EXPECT_EQ(party_money(), -5);
    EXPECT_EQ(get_fvalue(2), 0.1);
    EXPECT_EQ(find_svalue(1), "caf\xE9");
    EXPECT_EQ(player_record(), (level_state_t{3, 3, 45}));
    EXPECT_EQ(shortcut_table()[19], (shortcut_entry_t{world::bite, 0xFFFFFFFF}));
    EXPECT_TRUE(latest_result().is_sacrifice());
    EXPECT_EQ(status().hp, full_hp);
    EXPECT_EQ(status().conditions.entries()[1].row->kind, info::passive::no_regeneration);
    EXPECT_EQ(status().conditions.entries()[1].turns, 2.5);
    EXPECT_TRUE(status().companions.at(world::slime).conditions.has(condition_id::sleep));
    EXPECT_EQ(party_items().worn(world::hero, info::unit_kind::weapon)->refine, -2);
    EXPECT_EQ(item_list(item_store::storage)[0].rot, 0.75f);
    EXPECT_EQ(valet_youkon(world::slime, 2), 4);
    EXPECT_EQ(best_experience(world::slime), 30);
    EXPECT_EQ(dungeon_stream(stream::steal).next(), next_draw);
    EXPECT_FALSE(dungeon_state().pending_guest->cell.has_value());
    EXPECT_EQ(dung2().reservations.begin()->second.key, 2);
    EXPECT_EQ(maze_rank(), 2);
}

TEST_F(Saving, ARecordPassesThroughUntilItChanges)
{
    const bytes_t with_unknown_field = section([](binary_writer_t& writer) {
        writer.put_array("pc", std::array{2, 4, 15, 777});
    });
    ASSERT_TRUE(ReadGameData(with_unknown_field));
    EXPECT_EQ(player_record(), (level_state_t{2, 4, 15}));
    EXPECT_EQ(saved(), with_unknown_field);

    player_record_for_change().exp = 16;
    EXPECT_EQ(saved(), section([](binary_writer_t& writer) {
                  writer.put_array("pc", std::array{2, 4, 16});
              }));
}

TEST_F(Saving, ACorruptSectionIsRefusedAndChangesNothing)
{
    fill_game_state();
    const bytes_t good = saved();
    const bytes_t corrupt[] = {
        {},
        bytes_t(good.begin(), good.begin() + std::ssize(good) / 2),
        section([](binary_writer_t&) {}, 2),
        section([](binary_writer_t& writer) { writer.put("items", 3); }),
        section([](binary_writer_t& writer) { writer.put_array("dvalet", std::array{1}); }),
        section([](binary_writer_t& writer) { writer.put_array("ivalue", std::array{"one"}); }),
        section([](binary_writer_t& writer) { writer.put("battle", true); }),
    };
    for (const bytes_t& bytes : corrupt) {
        const log_capture_t log;
        EXPECT_FALSE(ReadGameData(bytes));
        EXPECT_THAT(log.lines(), ElementsAre(testing::HasSubstr("game data")));
        EXPECT_EQ(saved(), good);
    }
}

TEST_F(Saving, ARunningBattleGoesIntoTheSaveAndWaitsAfterALoad)
{
    struct running_battle_t : battle_store_t {
        std::optional<bytes_t> store() override { return bytes_t{1, 2, 3}; }
    } battle;
    const bytes_t without = saved();
    set_battle_store(&battle);
    bytes_t body = {9};
    WriteGameData(body);
    set_battle_store(nullptr);

    ASSERT_TRUE(ReadGameData(byte_view_t(body).subspan(1)));
    EXPECT_THAT(StoredBattleState(), ElementsAre(1, 2, 3));
    ASSERT_TRUE(ReadGameData(without));
    EXPECT_TRUE(StoredBattleState().empty());
}

TEST_F(Saving, TheSeedWordsDecideTheStreams)
{
    static std::vector<reset_scope> resets;
    add_reset_listener([](reset_scope scope) { resets.push_back(scope); });
    const auto draws_with_seed = [](std::int32_t seed) {
        btl_reset_game_data();
        for (std::uint32_t key = ivalue::seed_0; key <= ivalue::seed_3; ++key)
            set_ivalue(key, seed);
        return std::array{dungeon_stream(stream::warp).next(), dungeon_stream(stream::drop).next()};
    };

    const auto draws = draws_with_seed(0);
    EXPECT_NE(draws[0], draws[1]);
    EXPECT_NE(draws_with_seed(1), draws);
    EXPECT_EQ(draws_with_seed(0), draws);
    EXPECT_EQ(resets, std::vector(3, reset_scope::seeds));
}

} // namespace
