#pragma once

#include "battle/stratum/floor_model.h"

namespace pellmar::stratum {

/// The room that a position lies in; `no_room` in a corridor, in rock and off the floor, and for a
/// room number that lies past the floor's cells.
inline std::int32_t room_at(const implement_t& floor, horizontal_t position)
{
    const std::int32_t room = floor.cell(position).room - 1;
    return static_cast<std::uint32_t>(room) < static_cast<std::uint32_t>(floor.cell_count())
               ? room
               : no_room;
}

/// Whether there is ground to stand on in every cell of the area.
inline bool area_all_open(const implement_t& floor, const grid_rect_t& area)
{
    for (const horizontal_t cell : area) {
        if (!floor.cell(cell).paved)
            return false;
    }
    return true;
}

} // namespace pellmar::stratum
