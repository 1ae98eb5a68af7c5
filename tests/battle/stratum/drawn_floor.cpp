#include "battle/stratum/drawn_floor.h"

namespace pellmar::stratum::testing {

ROGUE::CRogueMap
drawn_floor(std::initializer_list<std::string_view> picture,
            std::initializer_list<std::pair<ROGUE::CRogueMap::Side, horizontal_t>> doors)
{
    ROGUE::CRogueMap map;
    map.width = static_cast<std::int32_t>(picture.begin()->size());
    map.height = static_cast<std::int32_t>(picture.size());
    for (const std::string_view row : picture)
        for (const char tile : row)
            map.floor.push_back(tile == '#'   ? floor_cell_t{}
                                : tile == '.' ? floor_cell_t{0, tile_kind::corridor, -1, true}
                                              : floor_cell_t{0, tile_kind::room, 1, true});
    map.cols = 1;
    map.rows = 1;
    map.areas = {{0, 0, 1, 1}};
    ROGUE::CRogueMap::Cell area;
    for (const auto& [side, door] : doors) {
        area.sides[side] = ROGUE::CRogueMap::kPassage;
        area.doors[side] = door;
    }
    map.cells = {area};
    return map;
}

} // namespace pellmar::stratum::testing
