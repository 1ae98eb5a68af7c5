#include "battle/floor_loading.h"
#include "battle/logic/ai_record.h"
#include "battle/occupancy.h"
#include "battle/stratum/floor_model.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit_registry.h"
#include "battle_rig.h"
#include "data/valet/valets.h"

#include <gmock/gmock.h>

namespace pellmar::battle::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace world = support::world;

class Occupancy : public BattleTest {
protected:
    Occupancy() { EXPECT_TRUE(btl_load_stratum(system)); }

    unit_ptr enemy(std::int32_t id, horizontal_t at)
    {
        auto unit = std::make_shared<enemy_unit_t>(
            unit::make_creation(system, *info::find_unitinf(id), at, stratum::dir::south,
                                unit_flag::enemy),
            1);
        system.units.insert(unit);
        return unit;
    }

    player_ptr player(horizontal_t at)
    {
        auto unit = std::make_shared<player_unit_t>(unit::make_creation(
            system, *info::find_unitinf(world::hero), at, stratum::dir::south, unit_flag::player));
        system.units.insert(unit);
        return unit;
    }

    std::shared_ptr<ltrap_t> trap(std::int32_t id, horizontal_t at, std::int32_t target = 0)
    {
        auto object = std::make_shared<ltrap_t>(
            unit::make_creation(system, *info::find_unitinf(id), at), target);
        system.lowers.insert(object);
        return object;
    }

    system_t& system = start_battle();
};

TEST_F(Occupancy, BlockingCellsAreTheFirstCellsOfSceneryAscending)
{
    enemy(object_ids::rock, {9, 6});
    enemy(world::slime, {3, 3});
    enemy(object_ids::rock, {4, 5});
    EXPECT_THAT(blocking_unit_cells(system),
                ElementsAre(stratum::grid_index(4, 5), stratum::grid_index(9, 6)));

    // The list stands until it is dropped, as a creation of scenery does.
    enemy(object_ids::rock, {2, 2});
    EXPECT_EQ(blocking_unit_cells(system).size(), 2u);
    system.floor_info.blocking_unit_cells.reset();
    EXPECT_EQ(blocking_unit_cells(system).front(), stratum::grid_index(2, 2));
}

TEST_F(Occupancy, ZonesAreFoundInRectanglesButNeverOffTheFloor)
{
    trap(object_ids::zone, {-3, 0});
    EXPECT_FALSE(has_marked_floor_objects(system));
    system.floor_info.marker_object_cells.reset();
    trap(object_ids::zone, {5, 5});
    trap(object_ids::zone_b, {8, 2});
    trap(object_ids::snare, {6, 6});
    EXPECT_TRUE(has_marked_floor_objects(system));
    EXPECT_THAT(marker_object_cells(system),
                ElementsAre(stratum::grid_index(8, 2), stratum::grid_index(5, 5)));

    struct case_t {
        stratum::grid_rect_t area;
        bool found;
    };
    const case_t cases[] = {
        {{5, 5, 6, 6}, true},    {{4, 4, 6, 6}, true},  {{6, 6, 8, 8}, false},
        {{-1, -1, 0, 0}, false}, {{7, 1, 10, 3}, true}, {{0, 0, 5, 5}, false},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(rect_has_marker_object(system, c.area), c.found)
            << c.area.x0 << "," << c.area.z0 << " to " << c.area.x1 << "," << c.area.z1;
}

TEST_F(Occupancy, TheDoorsOfAGeneratedFloorAreRememberedOnceAndReversed)
{
    const stratum::implement_t& floor = *system.floor;
    std::vector<stratum::grid_no> doors;
    for (std::int32_t room = 0; room < floor.room_count(); ++room)
        for (const stratum::grid_no door : floor.room_doors(room))
            doors.push_back(door);
    ASSERT_GE(doors.size(), 2u) << "the small floor has rooms joined by corridors";

    // Doors that two rooms share are remembered once, in the order of the rooms.
    std::vector<stratum::grid_no> once;
    for (const stratum::grid_no door : doors)
        if (std::ranges::find(once, door) == once.end())
            once.push_back(door);
    logic::ai_t ai{xorshift64_t(1), {}};
    ai.door_history = {doors.back()};
    ai.remember_surroundings(floor, {1, 1});
    std::vector<stratum::grid_no> expected = {doors.back()};
    for (const stratum::grid_no door : once)
        if (door != doors.back())
            expected.push_back(door);
    EXPECT_THAT(ai.door_history, ::testing::ElementsAreArray(expected));

    // Reversed, what was remembered is forgotten and the rest is remembered.
    logic::ai_t reversed{xorshift64_t(1), {}};
    reversed.door_history = {doors.front()};
    reversed.reverse_log(floor, {1, 1});
    std::vector<stratum::grid_no> rest;
    for (const stratum::grid_no door : doors)
        if (door != doors.front())
            rest.push_back(door);
    EXPECT_THAT(reversed.door_history, ::testing::ElementsAreArray(rest));
}

TEST_F(Occupancy, TheExitToSkipAFloorWinsUnlessOneLeadsOutAtOnce)
{
    EXPECT_EQ(find_exit_trap(system).kind, -1);
    EXPECT_EQ(find_exit_trap(system).trap, nullptr);

    trap(object_ids::snare, {1, 1}, exit_target::retreat); // no exit
    const auto skip = trap(object_ids::exit, {2, 1}, exit_target::skip);
    trap(object_ids::exit, {3, 1}, exit_target::next);
    exit_search_t found = find_exit_trap(system, {.word = 9, .flag = true});
    EXPECT_EQ(found.trap, skip);
    EXPECT_EQ(found.kind, 4);
    EXPECT_EQ(found.target, exit_target::skip);
    EXPECT_EQ(found.word, 9);
    EXPECT_TRUE(found.flag);

    const auto retreat = trap(object_ids::exit, {4, 1}, exit_target::retreat);
    found = find_exit_trap(system);
    EXPECT_EQ(found.trap, retreat);
    EXPECT_EQ(found.target, exit_target::retreat);
}

TEST_F(Occupancy, TheActivePlayerIsTheCachedOneOrTheFirstFlagged)
{
    EXPECT_EQ(system.active_player(), nullptr);
    EXPECT_EQ(system.active_player_serial(), 0);
    enemy(world::slime, {1, 1});
    player_ptr first = player({3, 3});
    const player_ptr second = player({5, 5});
    EXPECT_EQ(system.active_player(), first);

    system.set_active_player(second);
    EXPECT_EQ(system.active_player(), second);

    system.set_active_player(first);
    system.units.erase(first->serial());
    first.reset();
    EXPECT_EQ(system.active_player_serial(), second->serial());
}

TEST_F(Occupancy, TheActivePlayerSpeaksWhileItCan)
{
    EXPECT_TRUE(active_player_voice_list(system, voice_kind::arrival).empty());
    EXPECT_FALSE(active_player_passive_flags(system).on_approach);

    const player_ptr hero = player({3, 3});
    const voice_list_t voices = active_player_voice_list(system, voice_kind::arrival);
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].number, world::hero);
    EXPECT_EQ(voices[0].group, voice_kind::arrival);

    hero->set_party_hp(0.0);
    EXPECT_TRUE(active_player_voice_list(system, voice_kind::arrival).empty());
    EXPECT_EQ(active_player_voice_list(system, voice_kind::death).size(), 1u);
}

TEST_F(Occupancy, WalksOverTheUnitMapSurviveChangesOnTheWay)
{
    const unit_ptr a = enemy(world::slime, {1, 1});
    const unit_ptr b = enemy(world::slime, {2, 1});
    const unit_ptr c = enemy(world::slime, {3, 1});
    std::vector<serial_t> seen;
    unit_ptr added;
    for (const unit_ptr& unit : system.units) {
        seen.push_back(unit->serial());
        if (unit == a) {
            system.units.erase(a->serial());
            system.units.erase(b->serial());
            added = enemy(world::slime, {4, 1});
        }
    }
    EXPECT_THAT(seen, ElementsAre(a->serial(), c->serial(), added->serial()));
    EXPECT_EQ(system.units.by_serial(b->serial()), nullptr);
    EXPECT_EQ(system.units.by_serial(c->serial()), c);
}

TEST_F(Occupancy, ThePlayerStartsInTheMiddleOfTheRoomThatThePlacementStreamPicks)
{
    const xorshift64_t stream = system.streams.placement;
    const std::optional<horizontal_t> start = start_position(system, horizontal_t::none());
    ASSERT_TRUE(start);
    EXPECT_EQ(system.streams.placement, stream);

    xorshift64_t peek = stream;
    const auto room = static_cast<std::int32_t>(peek.next() % system.floor->room_count());
    const stratum::grid_rect_t rect = system.floor->room_rect(room);
    EXPECT_EQ(*start,
              (horizontal_t{rect.x0 + (rect.x1 - rect.x0) / 2, rect.z0 + (rect.z1 - rect.z0) / 2}));
    EXPECT_EQ(system.floor->room_of_cell(*start), room);

    // A coordinate that is given is kept.
    EXPECT_EQ(start_position(system, {3, no_int_value})->x, 3);
    EXPECT_EQ(start_position(system, {3, 4}), (horizontal_t{3, 4}));
}

TEST_F(Occupancy, ANewPlayerTakesTheOldOnesPlaceInAHold)
{
    const player_ptr old = spawn_player(system, world::hero, {3, 3}, stratum::dir::south,
                                        spawn_mode::silent)
                               .player;
    ASSERT_NE(old, nullptr);
    const unit_ptr grabber = enemy(world::slime, {4, 3});
    hug_link(*old, *grabber);
    old->hug->held_position = {5, 3};

    const player_ptr next = spawn_player(system, world::hero, old->position(), old->dir,
                                         spawn_mode::silent)
                                .player;
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(system.active_player(), next);
    ASSERT_NE(next->hug, nullptr);
    EXPECT_EQ(next->hug->holder_serial, next->serial());
    EXPECT_EQ(carried_unit(*next), grabber);
    EXPECT_EQ(carrier_of(*grabber), next);
    EXPECT_EQ(next->hug->held_position, (horizontal_t{5, 3}));

    // Without a row, nobody is made and nothing changes.
    EXPECT_EQ(spawn_player(system, 0x7FFF0000, {3, 3}, stratum::dir::south, spawn_mode::silent)
                  .player,
              nullptr);
    EXPECT_EQ(system.active_player(), next);
}

TEST_F(Occupancy, ChangingThePlayerLeavesNoBodyBehind)
{
    // Switching back and forth many times keeps one player on the floor, and the old units go.
    std::weak_ptr<unit_t> first;
    for (int change = 0; change < 6; ++change) {
        const std::int32_t member = change % 2 == 0 ? world::hero : world::friend_;
        const player_ptr now =
            spawn_player(system, member, {3, 3}, stratum::dir::south, spawn_mode::play).player;
        ASSERT_NE(now, nullptr);
        if (change == 0)
            first = now;
    }
    const auto players = std::ranges::count_if(system.units.all(), [](const unit_ptr& unit) {
        return unit->flags.has(unit_flag::player);
    });
    EXPECT_EQ(players, 1);
    EXPECT_EQ(system.units.by_serial(system.active_player_serial()), system.active_player());
    EXPECT_TRUE(first.expired());
}

TEST_F(BattleTest, CompanionsOfTheRecordArriveFirstAndEachOnce)
{
    data::add_valet(world::visitor);
    data::add_valet(world::slime);
    data::add_valet(world::mimic); // not following the party
    data::set_valet_active(world::mimic, false);
    data::set_valet_active(world::visitor, true);
    data::set_valet_active(world::slime, true);
    data::set_valet_active(world::friend_, true); // follows without a record
    EXPECT_THAT(arriving_companions(), ElementsAre(world::slime, world::visitor, world::friend_));
}

TEST_F(BattleTest, WithoutARoomNobodyArrives)
{
    system_t& system = start_battle();
    const player_setup_t setup =
        set_player(system, world::hero, horizontal_t::none(), stratum::dir::none, 1);
    EXPECT_FALSE(setup.made);
    EXPECT_EQ(setup.player, nullptr);
    EXPECT_TRUE(system.units.empty());
    EXPECT_EQ(system.streams.placement, make_stream(system.seeds, 0, 3));

    EXPECT_FALSE(set_player(system, 12345, {4, 4}, stratum::dir::none, 1).made);
    EXPECT_TRUE(system.units.empty());
}

TEST_F(BattleTest, SerialsCountUpInTheirOwnFamily)
{
    system_t& system = start_battle();
    EXPECT_EQ(system.next_serial(), 0x20000001);
    EXPECT_EQ(system.next_serial(), 0x20000002);
}

} // namespace
} // namespace pellmar::battle::testing
