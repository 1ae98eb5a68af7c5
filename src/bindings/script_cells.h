#pragma once

#include "corex/numbers.h"
#include "data/horizontal.h"

#include <cstdint>

// Scripts see a floor without its border of two cells; a coordinate without value stays so.

namespace bindings {

inline constexpr std::int32_t floor_border = 2;

constexpr std::int32_t to_grid(std::int32_t script_coordinate)
{
    return script_coordinate == no_int_value ? no_int_value
                                                      : script_coordinate + floor_border;
}

constexpr std::int32_t to_script(std::int32_t grid_coordinate)
{
    return grid_coordinate == no_int_value ? no_int_value
                                                    : grid_coordinate - floor_border;
}

constexpr pellmar::horizontal_t to_grid(std::int32_t x, std::int32_t z)
{
    return {to_grid(x), to_grid(z)};
}

} // namespace bindings
