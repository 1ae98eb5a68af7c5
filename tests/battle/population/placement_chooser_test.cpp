// Where new things go: the candidate cells, their order and the cell that is chosen.

#include "battle/logic/placement.h"
#include "battle/placement_chooser.h"
#include "battle/stratum/floor_model.h"
#include "population_rig.h"

namespace pellmar::battle::testing {
namespace {

using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class PlacementChooser : public PopulationTest {};

bool near_a_door(const stratum::implement_t& floor, stratum::grid_no cell)
{
    const horizontal_t at = stratum::index_to_grid(cell);
    for (std::int32_t room = 0; room < floor.room_count(); ++room) {
        for (const stratum::grid_no door : floor.room_doors(room)) {
            const horizontal_t d = stratum::index_to_grid(door);
            if (std::abs(d.x - at.x) <= 1 && std::abs(d.z - at.z) <= 1)
                return true;
        }
    }
    return false;
}

TEST_F(PlacementChooser, RoomCellsKeepClearOfDoorsThePlayerAndItsRoom)
{
    system_t& system = start_on_floor();
    const player_ptr player = place_player(system);
    const stratum::implement_t& floor = *system.floor;
    ASSERT_GE(floor.room_count(), 2);

    const cell_list_t cells =
        candidate_cells(system, {.radius = 1, .avoid_player_room = true, .rooms_only = true});
    ASSERT_GE(cells.size(), fewest_candidates);
    const std::int32_t player_room = floor.room_of_cell(player->position());
    for (const stratum::grid_no cell : cells) {
        const std::int32_t room = floor.room_of_cell(cell);
        EXPECT_NE(room, stratum::no_room) << cell;
        EXPECT_NE(room, player_room) << cell;
        EXPECT_FALSE(near_a_door(floor, cell)) << cell;
    }
    cell_list_t sorted = cells;
    std::ranges::sort(sorted);
    EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end()) << "a cell is offered twice";

    // Corridors only: paved cells outside every room.
    for (const stratum::grid_no cell : candidate_cells(system, {.corridors_only = true}))
        EXPECT_TRUE(floor.cell(cell).is_corridor()) << cell;
}

TEST_F(PlacementChooser, CellsUnderUnitsComeFirstAndTheStreamMovesOneStep)
{
    system_t& system = start_on_floor();
    const player_ptr player = place_player(system);
    const xorshift64_t before = system.streams.placement;
    const cell_list_t cells = candidate_cells(system, {});
    xorshift64_t expected = before;
    expected.next();
    EXPECT_EQ(system.streams.placement, expected);
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), player->cell()) << "the one occupied cell leads";
    EXPECT_EQ(std::ranges::count(cells, player->cell()), 1);
}

TEST_F(PlacementChooser, TooFewCellsOfferNothing)
{
    describe_floor(*info::find_floorinf(small_floor));
    system_t& system = start_on_floor();
    ASSERT_EQ(system.floor->room_count(), 1);
    const stratum::grid_rect_t room = system.floor->room_rect(0);
    ASSERT_EQ(room.width() * room.height(), 16);
    // Six cells taken away leave ten; eight leave too few to choose among.
    const stratum::grid_rect_t six{room.x0, room.z0, room.x0 + 3, room.z0 + 2};
    EXPECT_THAT(candidate_cells(system, {.rooms_only = true, .excluded = six}), SizeIs(10));
    const stratum::grid_rect_t eight{room.x0, room.z0, room.x0 + 4, room.z0 + 2};
    EXPECT_THAT(candidate_cells(system, {.rooms_only = true, .excluded = eight}), IsEmpty());

    horizontal_t position = horizontal_t::none();
    stratum::dir_t dir = stratum::dir::south;
    const placed_object_t object = placed_object_t::of(*info::find_unitinf(population_ids::hopper));
    EXPECT_FALSE(choose_cell(system, object, position, dir, {}, 0.0));
    EXPECT_FALSE(position.has_value());
}

TEST_F(PlacementChooser, TheRadiusShrinksUntilEnoughCellsAreLeft)
{
    describe_floor(*info::find_floorinf(small_floor));
    system_t& system = start_on_floor();
    const player_ptr player = place_player(system);
    // Grown by 2 or by 1 the player's area leaves fewer than 10 of the 16 cells; only its own
    // cell is taken away.
    const cell_list_t cells = candidate_cells(system, {.radius = 2, .rooms_only = true});
    EXPECT_THAT(cells, SizeIs(15));
    EXPECT_EQ(std::ranges::count(cells, player->cell()), 0);
}

TEST_F(PlacementChooser, AGivenPositionStaysButTheDirectionIsStillDrawn)
{
    system_t& system = start_on_floor();
    const placed_object_t object = placed_object_t::of(*info::find_unitinf(population_ids::hopper));
    horizontal_t position{3, 4};
    stratum::dir_t dir = stratum::dir::none;
    xorshift64_t expected = system.streams.placement;
    const auto drawn = static_cast<stratum::dir_t>(Xorshift::uniform_below(expected, 8));
    EXPECT_TRUE(choose_cell(system, object, position, dir, {}, 1.0));
    EXPECT_EQ(position, (horizontal_t{3, 4}));
    EXPECT_EQ(dir, drawn);
    EXPECT_EQ(system.streams.placement, expected);
}

TEST_F(PlacementChooser, TheLastCandidateThatFitsWins)
{
    system_t& system = start_on_floor();
    const info::unitinf_t& row = *info::find_unitinf(population_ids::hopper);
    const cell_list_t cells = candidate_cells(system, {.rooms_only = true});
    ASSERT_GE(cells.size(), 2u);
    // A unit on the last candidate makes the one before it the choice.
    const auto blocker = std::make_shared<enemy_unit_t>(
        unit::make_creation(system, row, stratum::index_to_grid(cells.back()), stratum::dir::south,
                            unit_flag::enemy),
        1);
    system.units.insert(blocker);
    horizontal_t position = horizontal_t::none();
    stratum::dir_t dir = stratum::dir::south;
    ASSERT_TRUE(choose_cell(system, placed_object_t::of(row), position, dir, cells, 0.0));
    EXPECT_EQ(stratum::grid_index(position), cells[cells.size() - 2]);
    EXPECT_EQ(dir, stratum::dir::south);
}

TEST_F(PlacementChooser, SpreadingPrefersTheEmptiestRoom)
{
    system_t& system = start_on_floor();
    const stratum::implement_t& floor = *system.floor;
    ASSERT_GE(floor.room_count(), 3);
    const info::unitinf_t& row = *info::find_unitinf(population_ids::hopper);
    const cell_list_t cells = candidate_cells(system, {.rooms_only = true});
    // A unit in every room but the one of the first candidate, which comes last of all.
    const std::int32_t empty_room = floor.room_of_cell(cells.front());
    for (std::int32_t room = 0; room < floor.room_count(); ++room) {
        if (room == empty_room)
            continue;
        const stratum::grid_rect_t rect = floor.room_rect(room);
        system.units.insert(std::make_shared<enemy_unit_t>(
            unit::make_creation(system, row, rect.first(), stratum::dir::south, unit_flag::enemy),
            1));
    }
    horizontal_t position = horizontal_t::none();
    stratum::dir_t dir = stratum::dir::south;
    ASSERT_TRUE(choose_cell(system, placed_object_t::of(row), position, dir, cells, 1.0));
    EXPECT_EQ(floor.room_of_cell(position), empty_room);
}

TEST_F(PlacementChooser, TwoFacedObjectsFaceThreeOrFive)
{
    system_t& system = start_on_floor();
    info::unitinf_t row = *info::find_unitinf(object_ids::snare);
    row.faces_two_ways = true;
    for (int i = 0; i < 8; ++i) {
        const auto low = static_cast<std::uint32_t>(system.streams.placement.state);
        const stratum::dir_t expected = ((low & 1) != ((low >> 7) & 1)) ? 5 : 3;
        horizontal_t position{5, 5};
        stratum::dir_t dir = stratum::dir::none;
        ASSERT_TRUE(place_object(system, placed_object_t::of(row), position, dir, 0, false, 0.0));
        EXPECT_EQ(dir, expected);
    }
}

} // namespace
} // namespace pellmar::battle::testing
