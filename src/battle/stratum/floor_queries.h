#pragma once

#include "battle/stratum/floor_model.h"

namespace pellmar::stratum {

/// The room that a position lies in; `no_room` in a corridor, in rock and off the floor.
inline std::int32_t room_at(const implement_t& floor, horizontal_t position)
{
    return floor.room_of_cell(position);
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
