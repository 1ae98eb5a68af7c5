// A battle written into a save and made anew from it, as loading the save in a new game does.

#include "battle/backup.h"
#include "battle/floor_loading.h"
#include "battle/floor_names.h"
#include "battle/life_cycle.h"
#include "battle/floor_items.h"
#include "battle/placement_chooser.h"
#include "battle/population.h"
#include "battle/stratum/floor_model.h"
#include "battle/system/battle_rig.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/creation.h"
#include "battle/unit/valet_unit.h"
#include "battle/companion_creation.h"
#include "battle/setup_steps.h"
#include "data/valet/valets.h"
#include "battle/unit_registry.h"
#include "core/core_process.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "corex/numbers.h"
#include "data/info/passive_row.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/party.h"
#include "support/corex/log_capture.h"
#include "support/platform/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

namespace pellmar::battle::testing {
namespace {

namespace world = support::world;

/// What a save must bring back of a battle. Serials are not in it: a restored battle numbers
/// its units anew.
struct snapshot_t {
    std::vector<stratum::floor_cell_t> tiles;
    bytes_t sight;
    struct unit_state_t {
        std::int32_t id;
        stratum::grid_rect_t area;
        stratum::dir_t dir;
        double hp;
        std::uint32_t flags;
        bool operator==(const unit_state_t&) const = default;
    };
    std::vector<unit_state_t> units;
    std::vector<std::pair<std::int32_t, stratum::grid_no>> lowers;
    std::vector<std::uint64_t> streams;
    std::array<std::uint32_t, 4> seeds{};
    std::int32_t player_turns = 0;

    bool operator==(const snapshot_t&) const = default;
};

/// The same as text, to be handed from one process to another.
std::string describe(const snapshot_t& shot)
{
    std::ostringstream text;
    text << "map";
    for (const std::uint8_t byte : shot.sight)
        text << ' ' << int{byte};
    text << "\nunits";
    for (const snapshot_t::unit_state_t& unit : shot.units)
        text << ' ' << unit.id << '@' << unit.area.x0 << ',' << unit.area.z0 << '/' << unit.dir
             << ':' << unit.hp << '#' << unit.flags;
    text << "\nlowers";
    for (const auto& [id, cell] : shot.lowers)
        text << ' ' << id << '@' << cell;
    text << "\nstreams";
    for (const std::uint64_t state : shot.streams)
        text << ' ' << state;
    for (const std::uint32_t word : shot.seeds)
        text << ' ' << word;
    text << "\nturns " << shot.player_turns << '\n';
    return text.str();
}

snapshot_t snapshot(system_t& battle)
{
    snapshot_t shot;
    shot.tiles = battle.floor->map().floor;
    shot.sight = battle.floor->map_blob();
    for (const unit_ptr& unit : battle.units.all())
        shot.units.push_back(
            {unit->info_id(), unit->area(), unit->dir, unit->hp(), unit->flags.bits});
    for (const lower_ptr& lower : battle.lowers.objects())
        shot.lowers.emplace_back(lower->info_id(), lower->cell());
    const battle_streams_t& s = battle.streams;
    shot.streams = {s.placement.state, s.trap.state, s.relocation.state, s.item.state,
                    s.bomb.state};
    for (const xorshift64_t& stream : s.acquisition)
        shot.streams.push_back(stream.state);
    shot.seeds = battle.seeds.state;
    shot.player_turns = battle.turn.player;
    return shot;
}

class BattleBackup : public BattleTest {
protected:
    BattleBackup()
    {
        connect_battle_backup();
        data::exist_map_for_change().insert(world::hero);
        data::set_ivalue(data::ivalue::active_player, world::hero);
    }

    ~BattleBackup() override
    {
        btl_release();
        data::set_battle_store(nullptr);
        EffectClearAll();
    }

    /// A battle on the first floor with the player, two enemies, a trap and an item, well into
    /// its turns.
    system_t& battle_in_progress()
    {
        btl_initialize(false, true);
        system_t& battle = *current_battle();
        EXPECT_NE(btl_init_floor(floor_ids::first, 0, 0, false), 0);
        EXPECT_TRUE(btl_load_stratum(battle));
        EXPECT_TRUE(set_player(battle, world::hero, horizontal_t::none(), -1, 0).made);
        for (const std::int32_t id :
             std::array<std::int32_t, 3>{world::slime, world::slime, object_ids::snare})
            EXPECT_NE(btl_add_any_unit(battle, id, no_int_value, no_int_value, -1, no_int_value,
                                       0),
                      0)
                << id;
        const info::unitinf_t& bun = *info::find_unitinf(world::bun);
        horizontal_t cell = horizontal_t::none();
        stratum::dir_t dir = -1;
        EXPECT_TRUE(place_object(battle, placed_object_t::of(bun), cell, dir, 0, false, 0.0));
        EXPECT_TRUE(put_item(battle, bun, cell, drop_mode::initial, data::item_t(bun)).item);
        battle.floor->mark_seen(battle.active_player()->position(), 2);
        battle.turn.player = 7;
        battle.streams.placement.next();
        battle.streams.acquisition[2].next();
        battle.units.all()[1]->set_hp(3.0);
        return battle;
    }

    /// The game data section of a save, written now.
    static bytes_t saved_game()
    {
        bytes_t body;
        EXPECT_TRUE(WriteGameData(body));
        return body;
    }

    /// The battle ends and the game starts afresh, as a new program would, and then loads.
    static void load_in_new_game(const bytes_t& save)
    {
        btl_release();
        data::reset_game_data();
        ASSERT_TRUE(ReadGameData(save));
    }
};

TEST_F(BattleBackup, ASavedBattleComesBackWithItsTilesSightUnitsItemsAndStreams)
{
    system_t& battle = battle_in_progress();
    const snapshot_t before = snapshot(battle);
    const std::size_t unit_count = battle.units.size();
    const bytes_t save = saved_game();

    load_in_new_game(save);
    EXPECT_FALSE(current_battle());
    EXPECT_TRUE(has_restore());
    ASSERT_TRUE(btl_restore());
    EXPECT_FALSE(has_restore());

    system_t& restored = *current_battle();
    EXPECT_EQ(restored.units.size(), unit_count);
    EXPECT_EQ(snapshot(restored), before);
    ASSERT_TRUE(restored.active_player());
    EXPECT_EQ(restored.active_player()->info_id(), world::hero);
    EXPECT_EQ(restored.floor_info.reference->type, stratum_ref_t::type_t::generated);

    // Once more, and the same comes back: nothing was lost on the way.
    const bytes_t again = saved_game();
    load_in_new_game(again);
    ASSERT_TRUE(btl_restore());
    EXPECT_EQ(snapshot(*current_battle()), before);
}

TEST_F(BattleBackup, AReservationStaysWithItsUnitUnderTheUnitsNewSerial)
{
    system_t& battle = battle_in_progress();
    // A gap in the serials, as a defeat leaves one: the restored units are numbered without it.
    const unit_ptr fallen = battle.units.all()[1];
    const unit_ptr owner = battle.units.all()[2];
    ASSERT_EQ(owner->info_id(), world::slime);
    battle.units.erase(fallen->serial());
    auto& reservations = data::dung2_for_change().reservations;
    reservations.clear();
    reservations.emplace(data::reserve_kind::comeback,
                         data::reserve_t{.kind = data::reserve_kind::comeback,
                                         .owner_serial = static_cast<std::int32_t>(owner->serial()),
                                         .key = 7,
                                         .turns = 3,
                                         .cell = owner->position()});
    reservations.emplace(data::reserve_kind::skill,
                         data::reserve_t{.owner_serial = static_cast<std::int32_t>(fallen->serial()),
                                         .key = 8});
    const horizontal_t cell = owner->position();

    load_in_new_game(saved_game());
    ASSERT_TRUE(btl_restore());
    system_t& restored = *current_battle();
    unit_ptr back;
    for (const unit_ptr& unit : restored.units)
        if (unit->info_id() == world::slime && unit->position() == cell)
            back = unit;
    ASSERT_TRUE(back);
    ASSERT_NE(back->serial(), owner->serial()) << "the fixture must renumber the unit";
    const auto& kept = data::dung2().reservations;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept.find(data::reserve_kind::comeback)->second.owner_serial,
              static_cast<std::int32_t>(back->serial()));
    EXPECT_EQ(kept.find(data::reserve_kind::skill)->second.owner_serial, 0)
        << "a unit that is gone owns nothing that a new unit could take for its own";
}

/// Where the saving process leaves the save for the loading one.
constexpr const char* saved_battle_variable = "WENDREL_SAVED_BATTLE";

TEST_F(BattleBackup, ANewProcessRestoresTheSavedBattle)
{
    system_t& battle = battle_in_progress();
    const support::temp_folder_t folder;
    const std::string save = (folder.path() / "battle.sav").string();
    const bytes_t bytes = saved_game();
    std::ofstream(save, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    const std::string output = (folder.path() / "loader.txt").string();
    const std::string command =
        std::string(saved_battle_variable) + "='" + save + "' '" +
        std::filesystem::read_symlink("/proc/self/exe").string() +
        "' --gtest_filter=BattleBackup.RestoredInTheNewProcess > '" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream report(output);
    const std::string text{std::istreambuf_iterator<char>(report), {}};
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("[  PASSED  ] 1 test"), std::string::npos) << text;

    std::ifstream restored(save + ".txt");
    const std::string described{std::istreambuf_iterator<char>(restored), {}};
    EXPECT_EQ(described, describe(snapshot(battle)));
}

/// The second half of the test above, run by it as a process of its own.
TEST_F(BattleBackup, RestoredInTheNewProcess)
{
    const char* save = std::getenv(saved_battle_variable);
    if (!save)
        GTEST_SKIP() << "run by ANewProcessRestoresTheSavedBattle";
    std::ifstream file(save, std::ios::binary);
    const bytes_t bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_TRUE(ReadGameData(bytes));
    ASSERT_TRUE(btl_restore());
    std::ofstream(std::string(save) + ".txt") << describe(snapshot(*current_battle()));
}

/// The saved battle with one key replaced.
bytes_t saved_with(system_t& battle, std::string_view key,
                   const std::function<void(binary_writer_t&)>& value)
{
    const tagged_value_t root = tagged_value_t::parse(battle_backup(battle));
    binary_writer_t writer;
    writer.begin_object();
    for (const tagged_member_t& member : root.members()) {
        if (member.key == key)
            continue;
        writer.write_key(member.key);
        writer.write_value(member.value);
    }
    if (value) {
        writer.write_key(key);
        value(writer);
    }
    return writer.finish();
}

void fixed_stratum(binary_writer_t& writer, std::int32_t x, std::int32_t z, std::string_view name)
{
    const auto scope = writer.object();
    writer.put("type", 2);
    writer.put("ver", 2);
    writer.put("name", name);
    writer.put("x", x);
    writer.put("z", z);
}

TEST_F(BattleBackup, ABackupThatCannotBeTrustedIsRefusedAndTheBattleReleased)
{
    system_t& battle = battle_in_progress();
    struct case_t {
        const char* what;
        bytes_t bytes;
    };
    const case_t cases[] = {
        {"not a document", {0x13, 0x37, 0x00, 0xFF}},
        {"an array",
         [] {
             binary_writer_t writer;
             writer.put_array(std::array{1, 2});
             return writer.finish();
         }()},
        {"a floor name that leaves the data",
         saved_with(battle, "stratum",
                    [](binary_writer_t& w) { fixed_stratum(w, 9, 9, "..\\x"); })},
        {"a rooted floor name",
         saved_with(battle, "stratum", [](binary_writer_t& w) { fixed_stratum(w, 9, 9, "\\x"); })},
        {"a floor without cells",
         saved_with(battle, "stratum", [](binary_writer_t& w) { fixed_stratum(w, 0, 9, "x"); })},
        {"a floor too large to be one",
         saved_with(battle, "stratum",
                    [](binary_writer_t& w) { fixed_stratum(w, 9, 30000, "x"); })},
        {"a floor set that the game has not", saved_with(battle, "stratum",
                                                         [](binary_writer_t& w) {
                                                             const auto scope = w.object();
                                                             w.put("type", 1);
                                                             w.put("ver", 2);
                                                             w.put("name", "nowhere");
                                                             w.put("rank", 1);
                                                         })},
    };
    const support::log_capture_t log;
    for (const case_t& c : cases) {
        data::StoredBattleState() = c.bytes;
        EXPECT_FALSE(btl_restore()) << c.what;
        EXPECT_FALSE(current_battle()) << c.what;
        EXPECT_FALSE(has_restore()) << c.what;
    }
    EXPECT_NE(log.text().find("\"nowhere\""), std::string::npos) << "the log names the floor set";
}

TEST_F(BattleBackup, ABackupWithoutAFloorComesBackWithoutOne)
{
    system_t& battle = battle_in_progress();
    battle.turn.player = 12;
    battle.general.time_stop = time_stop_record_t{2, {}};
    data::StoredBattleState() = saved_with(battle, "stratum", {});
    ASSERT_TRUE(btl_restore());
    system_t& restored = *current_battle();
    EXPECT_FALSE(restored.floor);
    EXPECT_EQ(restored.turn.player, 12);
    // Its presentation comes back all the same.
    for (int frame = 0; frame < 10 && !restored.general.time_stop->token; ++frame)
        restored.update(1.0 / 60.0);
    EXPECT_NE(restored.general.time_stop->token, nullptr) << "the picture is frozen again";
}

TEST_F(BattleBackup, ThePartnerAndTheStoppedTimeComeBackWithTheBattle)
{
    world.files.add_table<info::passiveinf_t>(
        u"btPassive", {{.owner_id = world::hero, .kind = info::passive::counterpart}});
    info::reset_tables();
    system_t& battle = battle_in_progress();
    battle.general.time_stop = time_stop_record_t{2, {}};
    data::StoredBattleState() = battle_backup(battle);
    ASSERT_TRUE(btl_restore());
    system_t& restored = *current_battle();

    ASSERT_NE(restored.partner, nullptr) << "the hero's partner waits at the side again";
    EXPECT_EQ(restored.partner->info_id(), world::friend_);
    ASSERT_TRUE(restored.general.time_stop);
    EXPECT_EQ(restored.general.time_stop->turns, 2);
    for (int frame = 0; frame < 10 && !restored.general.time_stop->token; ++frame)
        restored.update(1.0 / 60.0);
    EXPECT_NE(restored.general.time_stop->token, nullptr) << "the picture is frozen again";
}

TEST_F(BattleBackup, ASaveThatHoldsAMemberAlsoAsACompanionComesBackWithEachOfThemOnce)
{
    world.files.add_table<info::passiveinf_t>(
        u"btPassive", {{.owner_id = world::hero, .kind = info::passive::counterpart}});
    info::reset_tables();
    system_t& battle = battle_in_progress();
    // As a change of leaders could leave it: the partner, and the leader too, walk as companions.
    const player_ptr player = battle.active_player();
    ASSERT_NE(spawn_companion(battle, world::friend_, 0, player->position(), 0).companion, nullptr);
    const auto copy = std::make_shared<valet_unit_t>(
        unit::make_creation(battle, *info::find_unitinf(world::hero), player->position(),
                            stratum::dir::south, unit_flag::companion),
        follow_key_t{.order = 5}, 0);
    battle.units.insert(copy);
    battle.companions.register_unit(copy);
    data::StoredBattleState() = battle_backup(battle);
    ASSERT_TRUE(btl_restore());
    system_t& restored = *current_battle();

    ASSERT_NE(restored.partner, nullptr);
    EXPECT_EQ(restored.partner->info_id(), world::friend_);
    EXPECT_TRUE(restored.companions.list().empty());
    int members = 0;
    for (const unit_ptr& unit : restored.units)
        members += unit->info_id() == world::hero || unit->info_id() == world::friend_;
    EXPECT_EQ(members, 1) << "only the leader is among the units";
    for (const std::int32_t member : {world::hero, world::friend_})
        EXPECT_FALSE(data::active_valet_set().contains(member)) << "nor comes to the next floor";
}

TEST_F(BattleBackup, AFixedFloorComesBackAtItsSize)
{
    btl_initialize(false, true);
    system_t& battle = *current_battle();
    ASSERT_TRUE(load_fixed_stratum(battle, 7, 5, "", 2));
    data::StoredBattleState() = battle_backup(battle);
    ASSERT_TRUE(btl_restore());
    const system_t& restored = *current_battle();
    ASSERT_TRUE(restored.floor);
    EXPECT_EQ(restored.floor_info.plain_width, 7);
    EXPECT_EQ(restored.floor_info.plain_depth, 5);
}

} // namespace
} // namespace pellmar::battle::testing
