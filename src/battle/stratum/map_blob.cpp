#include "battle/stratum/map_blob.h"

#include "corex/log.h"

namespace pellmar::stratum {
namespace {

using ROGUE::CRogueMap;

constexpr std::int32_t blob_version = 1;
constexpr std::size_t stored_tile_size = 25;
constexpr std::size_t reserved_tile_bytes = 8;

template <class Record>
void write_list(byte_writer_t& out, const std::vector<Record>& records)
{
    out.u32(records.size());
    out.write_array(records);
}

template <class Record>
std::vector<Record> read_list(byte_reader_t& in)
{
    return in.read_array<Record>(in.u32());
}

void write_tiles(byte_writer_t& out, const std::vector<floor_cell_t>& tiles)
{
    out.u32(tiles.size());
    for (const floor_cell_t& tile : tiles) {
        out.i32(tile.layout_cell);
        out.write(tile.kind);
        out.i32(tile.room);
        out.u8(tile.paved);
        out.i32(tile.sight);
        out.zeros(reserved_tile_bytes);
    }
}

std::vector<floor_cell_t> read_tiles(byte_reader_t& in)
{
    const std::uint32_t count = in.u32();
    std::vector<floor_cell_t> tiles(in.expect(count, stored_tile_size) ? count : 0);
    for (floor_cell_t& tile : tiles) {
        tile.layout_cell = in.i32();
        tile.kind = in.read<tile_kind>();
        tile.room = in.i32();
        tile.paved = in.u8() != 0;
        tile.sight = in.i32();
        in.skip(reserved_tile_bytes);
    }
    return tiles;
}

bool fills_grid(std::size_t count, std::int64_t width, std::int64_t height)
{
    return width > 0 && height > 0 && std::cmp_equal(count, width * height);
}

} // namespace

bytes_t save_map_blob(const CRogueMap& map)
{
    byte_writer_t out;
    out.i32(blob_version);
    out.i32(map.cols);
    out.i32(map.rows);
    write_list(out, map.cells);
    write_list(out, map.areas);
    out.i32(map.width);
    out.i32(map.height);
    write_tiles(out, map.floor);
    write_list(out, map.rooms);
    return out.take();
}

std::optional<CRogueMap> parse_map_blob(byte_view_t blob)
{
    byte_reader_t in(blob);
    CRogueMap map;
    in.skip(sizeof blob_version);
    map.cols = in.i32();
    map.rows = in.i32();
    map.cells = read_list<CRogueMap::Cell>(in);
    map.areas = read_list<CRogueMap::Rect>(in);
    map.width = in.i32();
    map.height = in.i32();
    map.floor = read_tiles(in);
    map.rooms = read_list<CRogueMap::Rect>(in);

    if (in.ok() && fills_grid(map.cells.size(), map.cols, map.rows) &&
        fills_grid(map.floor.size(), map.width, map.height))
        return map;
    debug_printf(u"restore_map_blob: the saved map is damaged.");
    return std::nullopt;
}

} // namespace pellmar::stratum
