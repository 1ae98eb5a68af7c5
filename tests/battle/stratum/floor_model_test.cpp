#include "battle/stratum/floor_handle.h"
#include "battle/stratum/floor_queries.h"
#include "battle/stratum/piece_choice.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"

#include <gmock/gmock.h>

namespace pellmar::stratum {
namespace {

using ROGUE::CRogueMap;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

/// Digits are rooms and dots corridors. Room 0 reaches room 1 by a short way in the north and by a
/// long one in the south, and has a dead end to the west.
constexpr std::string_view picture[] = {
    "############", //
    "###000...11#", //
    "#..000###11#", //
    "###000###11#", //
    "####.####.##", //
    "####......##", //
    "############",
};

CRogueMap two_rooms()
{
    CRogueMap map;
    map.width = picture[0].size();
    map.height = std::size(picture);
    for (const std::string_view row : picture)
        for (const char tile : row)
            map.floor.push_back(tile == '#' ? floor_cell_t{}
                                : tile == '.'
                                    ? floor_cell_t{0, tile_kind::corridor, -1, true}
                                    : floor_cell_t{0, tile_kind::room, tile - '0' + 1, true});
    map.cols = 2;
    map.rows = 1;
    map.areas = {{0, 0, 1, 1}, {1, 0, 1, 1}};
    map.cells = {{.sides = {2, 9, 3, 2}, .doors = {{{2, 2}, {4, 0}, {6, 1}, {4, 4}}}},
                 {.sides = {3, 9, 9, 10}, .doors = {{{8, 1}, {9, 0}, {11, 2}, {9, 4}}}}};
    return map;
}

class FloorModel : public testing::Test {
protected:
    static grid_no at(int x, int z) { return grid_index(x, z); }

    support::test_files_t no_tables;
    draw::container_t draw_nodes;
    advancer::container_t advance_nodes;
    implement_t floor{two_rooms(), draw_nodes, advance_nodes};
};

TEST_F(FloorModel, FindsRoomsDoorsAndEachPassageOnce)
{
    EXPECT_EQ(floor.room_rect(0), (grid_rect_t{3, 1, 6, 4}));
    EXPECT_EQ(floor.room_rect(2), grid_rect_t{});
    EXPECT_THAT(floor.room_doors(0), ElementsAre(at(6, 1), at(2, 2), at(4, 4)));
    EXPECT_EQ(floor.room_of_cell(at(10, 3)), 1);
    EXPECT_EQ(floor.room_of_cell(at(7, 1)), no_room);

    const auto& passages = floor.passages();
    ASSERT_EQ(passages.size(), 3u);
    EXPECT_THAT(passages[0].path, ElementsAre(at(6, 1), at(7, 1), at(8, 1)));
    EXPECT_EQ(passages[1].path.size(), 8u);
    EXPECT_EQ(passages[2].room_b, no_room);
    EXPECT_EQ(passages[2].cell_b, at(1, 2));
}

TEST_F(FloorModel, RoutesAvoidBlockedCorridorsForOneQuery)
{
    const grid_no from = at(3, 3);
    const grid_no to = at(10, 2);
    const grid_no blocked[] = {at(7, 1), at(6, 5)};
    EXPECT_THAT(floor.route(from, to, std::span(blocked, 1)),
                ElementsAre(from, at(4, 4), at(9, 4), to));
    EXPECT_THAT(floor.route(from, to, blocked), IsEmpty());
    EXPECT_THAT(floor.route(from, to), ElementsAre(from, at(6, 1), at(8, 1), to));
    EXPECT_THAT(floor.route(from, at(5, 1)), ElementsAre(from, at(5, 1)));
    EXPECT_THAT(floor.route(at(8, 5), to), ElementsAre(at(8, 5), at(9, 4), to));

    const auto part = floor.passage_between(at(7, 5), at(4, 5));
    ASSERT_TRUE(part && part->reversed);
    EXPECT_THAT(grid_list_t(part->cells.begin(), part->cells.end()),
                ElementsAre(at(5, 5), at(6, 5)));
    EXPECT_FALSE(floor.passage_between(at(7, 5), at(4, 5), blocked));
}

TEST_F(FloorModel, TheRadarShowsWhatIsKnown)
{
    const platform::Image radar = paint_radar_map(floor.map(), 8);
    EXPECT_EQ(radar.at(3 * 8, 8), 0xff4040ff);
    EXPECT_EQ(radar.at(4 * 8, 6), 0xffffffff);
    EXPECT_EQ(radar.at(4 * 8, 5), 0xff606060);
    EXPECT_EQ(radar.at(4 * 8, 4), 0u);

    floor.enter_room(1);
    floor.mark_seen({9, 1}, 0);
    const platform::Image mask = paint_open_map(floor.map());
    EXPECT_EQ(mask.at(9, 1), 0xffffffff);
    EXPECT_EQ(mask.at(10, 3), 0xff010101);
    EXPECT_EQ(mask.at(11, 4), 0xffffffff);
    EXPECT_EQ(mask.at(8, 1), 0u);

    floor.forget_map();
    EXPECT_EQ(floor.cell({10, 3}).sight, 0);
    floor.enter_room(1);
    EXPECT_EQ(floor.cell({10, 3}).sight, sight::mapped);
}

TEST_F(FloorModel, TheBlobKeepsSightAndADamagedOneChangesNothing)
{
    floor.map_blob();
    floor.reveal_all_floor_cells();
    bytes_t blob = floor.map_blob();
    EXPECT_EQ(blob.size(), 9 * 4 + 2 * 60 + 2 * 16 + 84 * 25u);
    floor.forget_map();
    ASSERT_TRUE(floor.restore_map_blob(blob));
    EXPECT_EQ(floor.cell({0, 0}).sight, sight::revealed);

    EXPECT_FALSE(floor.restore_map_blob(std::span(blob).first(blob.size() - 1)));
    constexpr std::size_t width_field = 5 * 4 + 2 * 60 + 2 * 16;
    ++blob[width_field];
    EXPECT_FALSE(floor.restore_map_blob(blob));
    EXPECT_EQ(floor_width(), 12);
}

TEST_F(FloorModel, OverlaysLiveWhileHeldAndRaysStopAtRock)
{
    overlays_t& overlays = floor.overlays();
    overlay_ptr outlines = overlays.cell_outlines({at(3, 1)}, 0xffff0000);
    EXPECT_EQ(overlays.cell_outlines({at(3, 1)}, 0xffff0000), outlines);
    EXPECT_NE(overlays.cell_outlines({at(3, 1)}, 0xff00ff00), outlines);
    outlines.reset();
    EXPECT_TRUE(draw_nodes.empty());

    const overlay_ptr facing = overlays.make_grid_dir({3, 1, 5, 3}, dir::east);
    ASSERT_EQ(facing->parts.size(), 2u);
    EXPECT_EQ(facing->parts[0]->cells.size(), 6u);
    EXPECT_THAT(facing->parts[1]->cells, ElementsAre(horizontal_t{5, 2}));
    EXPECT_EQ(overlays.make_grid_oblique({3, 1, 5, 3})->parts.size(), 4u);
    EXPECT_EQ(grid_segments(ROGUE::CreatePlainMap(2, 1)).size(), 2 * 7u);
}

TEST(GridSegments, TheWalkStartsPastTheFirstRowAndAnEmptyGridIsOnePoint)
{
    // The cell paved on a 3 x 3 map of rock, and how many segment ends its grid has.
    const std::pair<std::int32_t, std::size_t> cases[] = {{4, 8}, {3, 2}, {1, 2}};
    for (const auto& [paved, ends] : cases) {
        CRogueMap map;
        map.width = map.height = 3;
        map.floor.resize(9);
        map.floor[paved].paved = true;
        const std::vector<D3DXVECTOR3> segments = grid_segments(map);
        EXPECT_EQ(segments.size(), ends) << paved;
        if (ends == 2) {
            EXPECT_THAT(segments, Each(D3DXVECTOR3{0, 0, 0})) << paved;
        }
    }
}

TEST(RoomAt, ARoomNumberPastTheFloorsCellsIsNoRoom)
{
    // Two cells: rock, then a tile that names room 3 of a map with three areas.
    CRogueMap map;
    map.width = 2;
    map.height = 1;
    map.floor = {floor_cell_t{}, floor_cell_t{0, tile_kind::room, 3, true}};
    map.cols = map.rows = 1;
    map.cells.resize(1);
    map.areas.resize(3, {0, 0, 1, 1});
    support::test_files_t no_tables;
    draw::container_t draw_nodes;
    advancer::container_t advance_nodes;
    const implement_t floor{std::move(map), draw_nodes, advance_nodes};

    EXPECT_EQ(floor.room_of_cell(horizontal_t{1, 0}), 2);
    const std::pair<horizontal_t, std::int32_t> cases[] = {
        {{1, 0}, no_room}, {{0, 0}, no_room}, {{2, 0}, no_room}};
    for (const auto& [cell, room] : cases)
        EXPECT_EQ(room_at(floor, cell), room) << cell.x;
}

TEST_F(FloorModel, PiecesFollowTheGroundAround)
{
    const CRogueMap& map = floor.map();
    EXPECT_EQ(choose_pattern(map, {4, 0}, false), pattern::wall_south);
    EXPECT_EQ(choose_pattern(map, {11, 4}, false), pattern::corner_north_west);
    EXPECT_EQ(choose_pattern(map, {6, 2}, false), pattern::wall_north_west);
    EXPECT_EQ(choose_pattern(map, {6, 2}, true), pattern::wall_west);
    EXPECT_EQ(choose_pattern(map, {7, 2}, true), pattern::solid);
    EXPECT_EQ(choose_corridor_piece(map, {6, 1}), (corridor_piece_t{1, 'b'}));
    EXPECT_EQ(choose_corridor_piece(map, {8, 1}), (corridor_piece_t{1, 'c'}));
    EXPECT_EQ(choose_corridor_piece(map, {4, 5}), (corridor_piece_t{3, 'c'}));
}

TEST_F(FloorModel, AHandleBuildsOnceAndSurvivesABadSize)
{
    floor_handle_t handle(draw_nodes, advance_nodes);
    EXPECT_FALSE(handle.build_plain_floor({0, 5}));
    SIZE size;
    ASSERT_TRUE(handle.build_floor({}, floor_mode::plain, 7, size));
    EXPECT_EQ(size, (SIZE{21, 15}));
    EXPECT_EQ(handle->bounds(), (grid_rect_t{0, 0, 25, 20}));
    EXPECT_EQ(handle->room_rect(0), (grid_rect_t{2, 2, 23, 17}));
    EXPECT_FALSE(handle.build_floor({}, floor_mode::random, 7, size));

    const support::log_capture_t log;
    handle->dump_grid_text();
    EXPECT_THAT(log.text(), testing::HasSubstr("        ##" + std::string(21, '0') + "##"));
    EXPECT_THAT(log.text(), testing::HasSubstr("rink: 1"));
}

} // namespace
} // namespace pellmar::stratum
