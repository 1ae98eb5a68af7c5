#include "battle/stratum/direction.h"
#include "battle/stratum/map_blob.h"
#include "corex/formats/zip_block.h"
#include "support/corex/game_files.h"

#include <gtest/gtest.h>

namespace pellmar::stratum {
namespace {

using ROGUE::CreateRogueMap;
using ROGUE::CRogueMap;

xorshift128_t seed_of(std::uint32_t number)
{
    xorshift128_t seed({number * 2654435761u, 362436069, 521288629, 88675123});
    seed.discard(8);
    return seed;
}

const std::vector<roominf_t> sound_rows = {
    {.id = 1000},
    {.id = 1001, .layout_cols = 3, .layout_rows = 2, .area_count_min = 2, .area_count_max = 4},
    {.id = 1002, .layout_cols = 1, .layout_rows = 1, .area_count_min = 1, .area_count_max = 1},
    // Blocks may be too narrow for the smallest room.
    {.id = 1003,
     .layout_rows = 3,
     .area_count_min = 5,
     .area_count_max = 5,
     .block_min_w = 7,
     .block_min_h = 7},
    // Some areas find no space and stay without a room.
    {.id = 1004,
     .layout_cols = 4,
     .layout_rows = 4,
     .area_min_w = 2,
     .area_min_h = 2,
     .area_count_min = 2,
     .area_count_max = 2},
};

bool is_connected(const CRogueMap& map)
{
    std::vector<horizontal_t> reached{map.rooms[0].cells().first()};
    std::vector<char> seen(map.floor.size());
    seen[reached[0].x + reached[0].z * map.width] = true;
    for (std::size_t i = 0; i < reached.size(); ++i)
        for (const dir_t direction : {dir::north, dir::east, dir::south, dir::west}) {
            const horizontal_t next = reached[i] + dir_offset(direction);
            if (map.tile(next).paved && !std::exchange(seen[next.x + next.z * map.width], true))
                reached.push_back(next);
        }
    return std::ssize(reached) == std::ranges::count(map.floor, true, &floor_cell_t::paved);
}

/// Each room's rectangle holds that room's tiles and no others: no overlap, and no corridor across.
bool rooms_are_whole(const CRogueMap& map)
{
    for (int room = 0; room < std::ssize(map.rooms); ++room)
        for (const horizontal_t at : map.rooms[room].cells())
            if (map.tile(at).room != room + 1)
                return false;
    return true;
}

class GeneratorRows : public testing::TestWithParam<roominf_t> {};

TEST_P(GeneratorRows, EveryFloorIsConnectedAndItsRoomsLieApart)
{
    support::test_files_t files;
    files.add_table(u"btRoom", sound_rows);
    const roominf_t& row = GetParam();
    // Each row has seeds of its own: 10,000 over the five.
    constexpr std::uint32_t seeds_a_row = 2000;
    const std::uint32_t first_seed = (row.id - sound_rows[0].id) * seeds_a_row;
    for (std::uint32_t number = first_seed; number < first_seed + seeds_a_row; ++number) {
        const CRogueMap map = CreateRogueMap(row.id, seed_of(number));
        ASSERT_GE(std::ssize(map.rooms), row.area_count_min) << number;
        ASSERT_LE(std::ssize(map.rooms), row.area_count_max) << number;
        ASSERT_TRUE(is_connected(map)) << number;
        ASSERT_TRUE(rooms_are_whole(map)) << number;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GeneratorRows, testing::ValuesIn(sound_rows));

/// What a saved battle would rebuild from a seed, the scratch marks left out.
std::uint32_t checksum_of(std::uint32_t room_id, std::uint32_t number)
{
    CRogueMap map = CreateRogueMap(room_id, seed_of(number));
    for (CRogueMap::Cell& cell : map.cells)
        cell.mark = 0;
    return Crc32(save_map_blob(map));
}

/// Saved battles rebuild their floors from seeds: a change here breaks every one of them.
TEST(Generator, TheCatalogueOfSeedsStillHolds)
{
    constexpr std::uint32_t checksums[] = {
        1957811072, 2352360471, 2477559453, 4215825301, 3590037200, 3671992181, 244921493,
        1228319460, 976122646,  1699413616, 784706492,  2002077612, 569730968,  3014389565,
        1685014477, 1062849770, 2797180601, 4058368915, 3938413111, 3458426605, 2667407627,
        3853653216, 3046603091, 1974897178, 1917771935};
    const support::test_files_t no_room_table;
    for (std::uint32_t number = 0; number < std::size(checksums); ++number)
        EXPECT_EQ(checksum_of(0, number), checksums[number]) << "seed " << number;
}

/// The other rows take the ways that the default never does: drawn area counts, blocks too narrow
/// for the smallest room, and areas that find no space.
TEST(Generator, TheCatalogueHoldsForOtherRows)
{
    // By row after the first, which is the default.
    constexpr std::uint32_t checksums[][5] = {
        {2379362889, 3286426487, 1264696220, 3067686207, 405781218},
        {2962767481, 1010629937, 163289490, 643752167, 3740327417},
        {2953028495, 3289080539, 1427195714, 1301124241, 1381754841},
        {1401398449, 2569369745, 2411104107, 798941069, 3174425845}};
    support::test_files_t files;
    files.add_table(u"btRoom", sound_rows);
    for (std::size_t row = 0; row < std::size(checksums); ++row) {
        const std::uint32_t id = sound_rows[row + 1].id;
        for (std::uint32_t number = 0; number < std::size(checksums[row]); ++number)
            EXPECT_EQ(checksum_of(id, number), checksums[row][number])
                << "row " << id << ", seed " << number;
    }
}

/// Wide layouts join their ground and choose their walls over many more cells than the default, by
/// the same draws: one as densely filled as the default, one of 9 x 10 with a drawn count.
TEST(Generator, TheCatalogueHoldsForWideLayouts)
{
    const std::vector<roominf_t> rows = {
        {.id = 1000, .layout_cols = 7, .layout_rows = 7, .area_count_min = 17, .area_count_max = 17},
        {.id = 1001, .layout_cols = 9, .layout_rows = 10, .area_count_min = 1, .area_count_max = 29},
    };
    constexpr std::uint32_t checksums[][5] = {
        {4081169123, 4039676377, 2026925663, 1773601115, 2585587909},
        {568740806, 1188066064, 2706233193, 574055868, 3788500815}};
    support::test_files_t files;
    files.add_table(u"btRoom", rows);
    for (std::size_t row = 0; row < std::size(checksums); ++row)
        for (std::uint32_t number = 0; number < std::size(checksums[row]); ++number)
            EXPECT_EQ(checksum_of(rows[row].id, number), checksums[row][number])
                << "row " << rows[row].id << ", seed " << number;
}

/// Every field of the layout's cells, its areas and rooms and every tile of a floor, and where the
/// process-wide generator stands afterwards: the floor's enemies and items are drawn from there.
std::uint32_t floor_digest(const CRogueMap& map)
{
    std::vector<std::int32_t> parts{map.cols, map.rows, map.width, map.height};
    for (const CRogueMap::Cell& cell : map.cells) {
        parts.insert(parts.end(), {cell.type, cell.owner});
        parts.insert(parts.end(), cell.sides.begin(), cell.sides.end());
        for (const horizontal_t door : cell.doors)
            parts.insert(parts.end(), {door.x, door.z});
    }
    for (const auto* rects : {&map.areas, &map.rooms})
        for (const CRogueMap::Rect& rect : *rects)
            parts.insert(parts.end(), {rect.x, rect.y, rect.w, rect.h});
    for (const floor_cell_t& tile : map.floor)
        parts.insert(parts.end(), {tile.layout_cell,
                                   tile.room * 8 + static_cast<int>(tile.kind) * 2 + tile.paved});
    for (const std::uint32_t state : process_xorshift128().state)
        parts.push_back(static_cast<std::int32_t>(state));
    return Crc32({reinterpret_cast<const std::uint8_t*>(parts.data()), parts.size() * 4});
}

std::uint32_t digest_of(std::uint32_t room_id, std::uint32_t seeds)
{
    std::uint32_t digest = 0;
    for (std::uint32_t number = 0; number < seeds; ++number)
        digest = digest * 16777619u ^ floor_digest(CreateRogueMap(room_id, seed_of(number)));
    return digest;
}

/// A layout row of `cols` x `rows` blocks holding `fewest` to `most` areas; the rest as the
/// table's defaults.
roominf_t layout(std::uint32_t id, std::int32_t cols, std::int32_t rows, std::int32_t fewest,
                 std::int32_t most)
{
    return {.id = id,
            .layout_cols = cols,
            .layout_rows = rows,
            .area_count_min = fewest,
            .area_count_max = most};
}

roominf_t narrow_blocks(roominf_t row)
{
    row.block_min_w = row.block_min_h = 7;
    row.block_max_w = row.block_max_h = 9;
    return row;
}

roominf_t larger_areas(roominf_t row)
{
    row.area_min_w = 2;
    row.area_max_w = 4;
    row.area_max_h = 3;
    return row;
}

/// The catalogue again, over many seeds of each size and shape of layout: however the generator
/// does its work, the same seed makes the same floor by the same draws.
TEST(Generator, ManySeedsOfEverySizeMakeTheFloorsTheyAlwaysMade)
{
    struct case_t {
        roominf_t row;
        std::uint32_t seeds;
        std::uint32_t digest;
    };
    // Square layouts of the sizes that the benchmarks time, as densely filled with rooms as the
    // default; a wide one with a drawn count; a large one of narrow blocks; larger areas.
    const case_t cases[] = {
        {layout(1003, 3, 3, 3, 3), 400, 3310617563},
        {layout(1005, 5, 5, 9, 9), 300, 288646820},
        {layout(1007, 7, 7, 17, 17), 200, 1796618190},
        {layout(1010, 9, 10, 1, 29), 100, 3468106374},
        {narrow_blocks(layout(1012, 12, 12, 40, 40)), 60, 339093750},
        {larger_areas(layout(1020, 8, 6, 3, 6)), 200, 1864341743},
    };
    std::vector<roominf_t> rows;
    for (const case_t& each : cases)
        rows.push_back(each.row);
    support::test_files_t files;
    files.add_table(u"btRoom", rows);
    for (const case_t& each : cases)
        EXPECT_EQ(digest_of(each.row.id, each.seeds), each.digest) << "row " << each.row.id;
}

TEST(Generator, RowsThatAllowNoFloorAreRefused)
{
    const std::vector<roominf_t> rows = {
        {.id = 1000, .area_min_w = 0},
        {.id = 1001, .area_count_min = 26, .area_count_max = 26},
        {.id = 1002, .layout_cols = 0},
        {.id = 1003, .block_max_w = INT32_MAX},
        {.id = 1004,
         .layout_cols = 2,
         .layout_rows = 1,
         .area_min_w = 1,
         .area_max_w = -1,
         .area_count_min = 1,
         .area_count_max = 1},
        // Room enough, but chance never makes every cell an area of its own.
        {.id = 1005, .area_count_min = 25, .area_count_max = 25},
    };
    support::test_files_t files;
    files.add_table(u"btRoom", rows);
    for (const roominf_t& row : rows)
        EXPECT_THROW(CreateRogueMap(row.id, seed_of(1)), std::domain_error) << row.id;
}

TEST(FloorTables, SmallRoomIdsAreAScaleAndLargeOnesMustMatch)
{
    support::test_files_t files;
    files.add_table(u"btRoom", std::vector<roominf_t>{{.id = 1001},
                                                      {.id = 5, .layout_cols = 1},
                                                      {.id = 5, .layout_cols = 2},
                                                      {.id = 9}});
    xorshift128_t engine;
    EXPECT_EQ(find_roominf(2, engine)->layout_cols, 1);
    EXPECT_EQ(find_roominf(999, engine)->id, 9u);
    EXPECT_EQ(find_roominf(1001, engine)->id, 1001u);
    EXPECT_EQ(find_roominf(1000, engine), nullptr);
    EXPECT_EQ(engine, xorshift128_t{});

    std::set<int> drawn;
    for (int i = 0; i < 20; ++i)
        drawn.insert(find_roominf(5, engine)->layout_cols);
    EXPECT_EQ(drawn.size(), 2u);
}

TEST(FloorTables, FieldsAreFoundByNameOrFallBackToTheDefault)
{
    fieldinf_t unterminated{.id = 3};
    unterminated.name.fill('x');
    support::test_files_t files;
    files.add_table(u"btField",
                    std::vector<fieldinf_t>{{.id = 1, .name = {"moss\\moss"}, .field_value = NAN},
                                            {.id = 0x2dffffff},
                                            {.id = 2, .field_value = 0.5},
                                            unterminated});
    const fieldinf_t moss = find_fieldinf(floor_base_string("Moss"));
    EXPECT_EQ(moss.id, 1u);
    EXPECT_EQ(moss.field_value, 0.5);
    EXPECT_EQ(find_fieldinf(std::string(16, 'X')).id, 3u);
    EXPECT_EQ(find_fieldinf(std::string(900, 'x')).id, 2u);
}

} // namespace
} // namespace pellmar::stratum
