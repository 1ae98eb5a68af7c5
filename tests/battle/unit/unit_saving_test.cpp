#include "unit_rig.h"

#include "battle/logic/ai_record.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/restore.h"
#include "battle/unit/valet_unit.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "support/corex/log_capture.h"

#include <gmock/gmock.h>

namespace pellmar::battle::unit::testing {
namespace {

using ::testing::ElementsAre;

template <class Write>
tagged_value_t document(const Write& write)
{
    binary_writer_t writer;
    writer.begin_object();
    write(writer);
    return tagged_value_t::parse(writer.finish());
}

tagged_value_t saved(const object_t& object)
{
    return document([&](binary_writer_t& writer) { object.store(writer); });
}

/// The record as its saved array, which shows every field that is saved.
template <class Record>
std::vector<std::uint8_t> saved_bytes(const Record& record)
{
    binary_writer_t writer;
    writer.begin_object();
    record.store(writer);
    return writer.finish();
}

template <class Record>
const tagged_value_t& saved_array(const tagged_value_t& root)
{
    return std::is_same_v<Record, logic::pc_t> ? root["pc"] : root["ai"];
}

void fill(logic::ai_t& ai)
{
    ai.acted = ai.has_moved = ai.sticky_wait = ai.held = ai.sits_out = ai.started = true;
    ai.resting = 2;
    ai.destination = 41;
    ai.move_stream.next();
    ai.door_history = {3, 4};
    ai.trail = {5, 6, 7};
    ai.extra_stream = xorshift64_t(99);
    ai.room_thinks = 1;
    ai.hunt_turns = 2;
    ai.pursuit = 3;
    ai.patrol_turns = -4;
    ai.escape_turns = 5;
    ai.roused = ai.robbed = ai.shorten_conditions = ai.same_group_condition = true;
    ai.hits_taken = 6;
    ai.deliverable_count = 7;
    ai.aura_state = -1;
    ai.lurk = logic::lurk_record_t{xorshift64_t(5), 500};
    ai.spare = 8;
    ai.combine_count = -1;
    ai.combine_turn = 9;
    ai.seed_stream = xorshift64_t(77);
    ai.used_at_a = 10;
    ai.hidden = true;
    ai.last_seen_turn = 11;
    ai.planned_path = {12};
    ai.used_at_b = -1;
    ai.repositioned_turn = 13;
    ai.trail_stamp = 14;
    ai.leader_cell = 15;
    ai.answered_alert = {16, 0x20000005};
    ai.once_only_armed = true;
    ai.once_only_used = {3, 1};
    ai.damaged_by.bits = unit_flag::player;
    ai.last_back_step_turn = 17;
    ai.remembered_attack = {.cell = 18, .dir = stratum::dir::west, .turn = 19};
    ai.wasted_turn = 20;
}

TEST(LogRecords, RememberingACellPutsItInFrontOnce)
{
    logic::cell_memory_t memory;
    logic::remember_cell(stratum::no_grid, memory, 3);
    EXPECT_THAT(memory, ElementsAre(stratum::no_grid));
    logic::remember_cell(stratum::no_grid, memory, 3);
    EXPECT_THAT(memory, ElementsAre(stratum::no_grid));
    for (const stratum::grid_no cell : {1, 2, 1, 3, 4, 4})
        logic::remember_cell(cell, memory, 3);
    EXPECT_THAT(memory, ElementsAre(4, 3, 1));
    logic::remember_cell(stratum::no_grid, memory, 3);
    EXPECT_THAT(memory, ElementsAre(4, 3, 1));
}

TEST(LogRecords, AnAiRecordComesBackAsItWasSaved)
{
    logic::ai_t ai(xorshift64_t(0x1234567890ABCDEFu), {});
    fill(ai);
    const tagged_value_t root = tagged_value_t::parse(saved_bytes(ai));
    ASSERT_EQ(root["ai"].size(), 49u);
    EXPECT_TRUE(root["ai"][47].is_array()); // one memory is set, so both are written

    logic::ai_t restored(xorshift64_t(1), {});
    restored.restore(root["ai"]);
    EXPECT_EQ(saved_bytes(restored), saved_bytes(ai));
    EXPECT_EQ(restored.remembered_attack, ai.remembered_attack);
    EXPECT_EQ(restored.destination, 41);
    EXPECT_EQ(restored.used_at_b, -1);
    EXPECT_THAT(restored.once_only_used, ElementsAre(1, 3));

    // Without memories, or with an unknown version, or cut short.
    logic::ai_t plain(xorshift64_t(1), {});
    const tagged_value_t plain_root = tagged_value_t::parse(saved_bytes(plain));
    EXPECT_TRUE(plain_root["ai"][47].is_null());
    EXPECT_TRUE(plain_root["ai"][44].is_null());

    const tagged_value_t other_version = document([&](binary_writer_t& writer) {
        const auto scope = writer.array("ai");
        writer.put(2);
        writer.put(true);
    });
    logic::ai_t fresh(xorshift64_t(1), {});
    fresh.restore(other_version["ai"]);
    EXPECT_EQ(saved_bytes(fresh), saved_bytes(plain));

    const tagged_value_t short_one = document([&](binary_writer_t& writer) {
        const auto scope = writer.array("ai");
        writer.put(1);
        writer.put_null();
        writer.put(3);
    });
    fresh.restore(short_one["ai"]);
    EXPECT_FALSE(fresh.acted);
    EXPECT_EQ(fresh.resting, 3);
    EXPECT_EQ(fresh.destination, stratum::no_grid);
}

TEST(LogRecords, AFreshAiRecordDrawsItsStreamsFromTheSeeds)
{
    const xorshift64_t seeds(0xABCDEFu);
    const logic::ai_t ai(seeds, {});
    xorshift64_t expected = seeds;
    for (const xorshift64_t* stream :
         {&ai.move_stream, &ai.pick_stream, &ai.order_stream, &ai.usage_stream}) {
        EXPECT_EQ(*stream, expected);
        expected.next();
    }
    EXPECT_EQ(ai.hit_memory, logic::attack_memory_t{});
    EXPECT_EQ(ai.leader_cell, stratum::no_grid);
}

TEST(LogRecords, ANewRoundClearsOnlyTheFlagsOfTheRound)
{
    logic::ai_t ai(xorshift64_t(1), {});
    fill(ai);
    ai.reset_turn_flags();
    EXPECT_FALSE(ai.acted || ai.has_moved || ai.sticky_wait || ai.sits_out || ai.held ||
                 ai.shorten_conditions);
    EXPECT_TRUE(ai.roused && ai.robbed && ai.same_group_condition && ai.started);
}

TEST(LogRecords, APlayersRecordComesBackAsItWasSaved)
{
    logic::pc_t pc;
    EXPECT_TRUE(tagged_value_t::parse(saved_bytes(pc))["pc"][7].is_null());
    pc.acted = pc.extra_turn = pc.started = true;
    pc.resting = 1;
    pc.trail = {9, 8};
    pc.exit_cell = 33;
    pc.seed_stream = xorshift64_t(5);
    pc.repositioned_turn = 4;
    pc.trail_stamp = 3;
    pc.aura_state = 1;
    pc.command.id = 5; // not saved
    logic::pc_t restored;
    restored.restore(tagged_value_t::parse(saved_bytes(pc))["pc"]);
    EXPECT_EQ(saved_bytes(restored), saved_bytes(pc));
    EXPECT_EQ(restored.exit_cell, 33);
    EXPECT_EQ(restored.command.id, 0);
}

TEST_F(UnitTest, AnEnemyIsStoredAndRestoredToTheSameState)
{
    const auto enemy = std::make_shared<enemy_unit_t>(
        make_creation(*system, *info::find_unitinf(row_id::fighter), {5, 6}, stratum::dir::east,
                      unit_flag::enemy),
        3);
    enemy->general = -1234;
    enemy->get_ai().pursuit = 4;
    const tagged_value_t first = saved(*enemy);

    const unit_ptr back = restore_unit(first, *system);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->as<enemy_unit_t>(), nullptr);
    EXPECT_NE(back->serial(), enemy->serial());
    EXPECT_EQ(back->position(), (horizontal_t{5, 6}));
    EXPECT_EQ(back->dir, stratum::dir::east);
    EXPECT_EQ(back->seeds, enemy->seeds);
    EXPECT_EQ(back->flags, enemy->flags);
    EXPECT_EQ(back->general, -1234);
    EXPECT_EQ(back->level(), enemy->level());
    EXPECT_EQ(back->as<enemy_unit_t>()->get_ai().pursuit, 4);

    const tagged_value_t second = saved(*back);
    for (const char* key : {"race", "x", "z", "dir", "seeds", "type", "general", "npc"})
        EXPECT_EQ(second[key].as_string(), first[key].as_string()) << key;
}

TEST_F(UnitTest, MissingOrOddKeysOfASavedUnitTakeTheirDefaults)
{
    const tagged_value_t root = document([](binary_writer_t& writer) {
        writer.put("race", "500");
        writer.put("x", 3);
        writer.write_key("dir");
        writer.put_null();
        writer.put("type", unit_flag::enemy);
        writer.put("general", 17);
        const auto hug = writer.array("hug2");
        writer.put(0x20000040);
        writer.put(0x20000041);
    });
    const unit_ptr unit = restore_unit(root, *system);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->info_id(), row_id::fighter);
    EXPECT_EQ(unit->position(), (horizontal_t{3, 0}));
    EXPECT_EQ(unit->dir, stratum::dir::south);
    EXPECT_EQ(unit->seeds, xorshift64_t(0, 0x0139408Du));
    EXPECT_EQ(unit->general, 0);
    ASSERT_NE(unit->hug, nullptr);
    EXPECT_EQ(unit->hug->held_serial, 0x20000040);
    EXPECT_EQ(unit->hug->holder_serial, 0x20000041);
    EXPECT_EQ(unit->hug->dir, stratum::dir::none);
    EXPECT_EQ(unit->hug->position, (horizontal_t{-1, -1}));
    EXPECT_EQ(unit->hug->first_position, (horizontal_t{-2, -2}));

    // A hold whose partner is nowhere is let go.
    EXPECT_FALSE(unit->relink({}));
    EXPECT_EQ(unit->hug, nullptr);
}

TEST_F(UnitTest, TheKindOfASavedUnitFollowsItsFlags)
{
    const auto restored = [&](std::uint32_t flags, bool dir_true) {
        return restore_unit(document([&](binary_writer_t& writer) {
                                writer.put("race", row_id::fighter);
                                writer.put("type", flags);
                                if (dir_true)
                                    writer.put("dir", true);
                            }),
                            *system);
    };
    EXPECT_NE(restored(unit_flag::enemy, false)->as<enemy_unit_t>(), nullptr);
    const unit_ptr boss = restored(unit_flag::boss, true);
    EXPECT_NE(boss->as<enemy_unit_t>(), nullptr);
    EXPECT_EQ(boss->dir, stratum::dir::south);
    EXPECT_NE(restored(0x08, false)->as<valet_unit_t>(), nullptr);
    EXPECT_NE(restored(unit_flag::companion, false)->as<valet_unit_t>(), nullptr);
    EXPECT_NE(restored(unit_flag::bogey, false)->as<bogey_unit_t>(), nullptr);
    EXPECT_NE(restored(unit_flag::player | unit_flag::enemy, false)->as<player_unit_t>(), nullptr);
}

TEST_F(UnitTest, AMalformedSavedUnitIsRefusedWithALogLine)
{
    const tagged_value_t refused[] = {
        tagged_value_t::parse(std::vector<std::uint8_t>{}),
        document([](binary_writer_t& writer) { writer.put("race", 9999); }),
        document([](binary_writer_t& writer) { writer.put("type", 1); }),
        document([](binary_writer_t& writer) {
            writer.put("race", row_id::fighter);
            writer.put("x", 2000000000);
        }),
        document([](binary_writer_t& writer) {
            writer.put("race", row_id::fighter);
            writer.put("z", -2000000000);
        }),
    };
    for (std::size_t i = 0; i < std::size(refused); ++i) {
        const support::log_capture_t log;
        EXPECT_EQ(restore_unit(refused[i], *system), nullptr) << i;
        EXPECT_EQ(restore_lower(refused[i], *system), nullptr) << i;
        EXPECT_EQ(log.lines().size(), 2u) << i;
    }
    EXPECT_EQ(restore_unit(document([](binary_writer_t& writer) {
                               const auto array = writer.array("race");
                           })["race"],
                           *system),
              nullptr);
}

TEST_F(UnitTest, AHoldSurvivesSavingBecauseTheSerialsAreMapped)
{
    const auto make_enemy = [&](horizontal_t at) {
        auto enemy = std::make_shared<enemy_unit_t>(
            make_creation(*system, *info::find_unitinf(row_id::fighter), at,
                          stratum::dir::south, unit_flag::enemy),
            1);
        system->units.insert(enemy);
        return enemy;
    };
    const auto holder = make_enemy({4, 4});
    const auto grabber = make_enemy({5, 4});
    hug_link(*holder, *grabber);
    holder->hug->first_position = {3, 4};
    holder->hug->held_position = {6, 5};
    holder->hug->dir = stratum::dir::north_west;
    const hug_t before = *holder->hug;
    const tagged_value_t saved_holder = saved(*holder);
    const tagged_value_t saved_grabber = saved(*grabber);

    const unit_ptr new_holder = restore_unit(saved_holder, *system);
    const unit_ptr new_grabber = restore_unit(saved_grabber, *system);
    system->units.insert(new_holder);
    system->units.insert(new_grabber);
    const serial_map_t serials{{holder->serial(), new_holder->serial()},
                               {grabber->serial(), new_grabber->serial()}};
    EXPECT_FALSE(new_grabber->relink(serials)); // it owns no record
    EXPECT_TRUE(new_holder->relink(serials));
    EXPECT_EQ(new_holder->hug->held.lock(), new_grabber);
    EXPECT_EQ(new_grabber->held_by.lock(), new_holder->hug);
    EXPECT_EQ(new_holder->hug->holder_serial, new_holder->serial());
    // Where the grabber came from, and so where it drops, is kept.
    EXPECT_EQ(new_holder->hug->position, before.position);
    EXPECT_EQ(new_holder->hug->first_position, before.first_position);
    EXPECT_EQ(new_holder->hug->held_position, before.held_position);
    EXPECT_EQ(new_holder->hug->dir, before.dir);
    EXPECT_EQ(new_holder->hug->front_cell(), holder->hug->front_cell());
    // A unit that is held through a living record leaves its own alone.
    new_grabber->hug = std::make_shared<hug_t>();
    EXPECT_FALSE(new_grabber->relink(serials));
    EXPECT_NE(new_grabber->hug, nullptr);
}

TEST_F(UnitTest, FloorObjectsAreRestoredByTheKindOfTheirRow)
{
    const auto trap =
        std::make_shared<ltrap_t>(make_creation(*system, *info::find_unitinf(row_id::trap), {7, 8}));
    const tagged_value_t plain = saved(*trap);
    EXPECT_EQ(plain.members().size(), 4u); // "unit", "race", "x" and "z" only

    trap->target = exit_target::next;
    trap->hidden = true;
    trap->remain = 3;
    const lower_ptr back = restore_lower(saved(*trap), *system);
    ASSERT_NE(back->as<ltrap_t>(), nullptr);
    EXPECT_EQ(back->as<ltrap_t>()->target, exit_target::next);
    EXPECT_TRUE(back->as<ltrap_t>()->hidden);
    EXPECT_EQ(back->as<ltrap_t>()->remain, 3);
    EXPECT_EQ(back->position(), (horizontal_t{7, 8}));
    EXPECT_EQ(restore_lower(plain, *system)->as<ltrap_t>()->remain, ltrap_t::unlimited);

    const auto bun = std::make_shared<litem_t>(
        make_creation(*system, *info::find_unitinf(row_id::bun), {1, 1}), data::item_t{});
    EXPECT_EQ(saved(*bun).find("item"), nullptr);
    EXPECT_NE(restore_lower(saved(*bun), *system)->as<litem_t>(), nullptr);

    const auto marker = std::make_shared<lower_t>(
        make_creation(*system, *info::find_unitinf(row_id::marker), {1, 1}));
    const lower_ptr marker_back = restore_lower(saved(*marker), *system);
    EXPECT_EQ(marker_back->as<ltrap_t>(), nullptr);
    EXPECT_EQ(marker_back->as<litem_t>(), nullptr);
}

} // namespace
} // namespace pellmar::battle::unit::testing
