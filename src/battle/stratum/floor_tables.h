#pragma once

#include "corex/random.h"
#include "data/info/row_parts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellmar::stratum {

/// A row of "btField": what belongs to one set of floor pieces.
struct fieldinf_t {
    enum flag : std::uint8_t {
        field_work_mode = 0x01,
        tall_ring = 0x04, ///< More rock is shown north of the floor.
        running_flag = 0x08,
        wide_ring = 0x10, ///< More rock is shown on all sides but the south.
    };
    /// Of `special_objects`.
    static constexpr std::uint8_t no_specials_on_fixed_floors = 0x40;

    std::uint32_t id = 0;
    std::array<char, 16> name{}; ///< The resource base in upper case; it may lack a terminator.
    info::unaligned_t<double> field_value; ///< Handed to every actor on the floor.
    float special_chance_1 = 0;
    float special_chance_2 = 0;
    std::uint32_t spare = 0;
    std::uint8_t field_flags = 0;
    std::uint8_t spare_flags = 0;
    std::uint8_t special_objects = 0; ///< A bit for each special object that may appear.
    std::uint8_t size_mask = 0;       ///< A bit for each size that a fixed floor may have.
};
static_assert(sizeof(fieldinf_t) == 44);

/// A row of "btRoom": how one kind of floor is laid out. The defaults serve when there is no row.
struct roominf_t {
    std::uint32_t id = 0;
    // In layout cells.
    std::int32_t layout_cols = 5;
    std::int32_t layout_rows = 5;
    std::int32_t area_min_w = 1;
    std::int32_t area_min_h = 1;
    std::int32_t area_max_w = 2;
    std::int32_t area_max_h = 2;
    std::int32_t area_count_min = 9;
    std::int32_t area_count_max = 9;
    // In tiles.
    std::int32_t block_min_w = 10;
    std::int32_t block_min_h = 10;
    std::int32_t block_max_w = 13;
    std::int32_t block_max_h = 13;
    std::int32_t room_min_w = 6;
    std::int32_t room_min_h = 6;
    // The one room of a plain floor.
    std::int32_t fixed_width = 21;
    std::int32_t fixed_height = 15;
};
static_assert(sizeof(roominf_t) == 68);

struct floor_path_t {
    std::string folder;
    std::string file;
};

/// A name without a folder is its own folder.
floor_path_t split_floor_path(std::string_view name);

/// "folder\file", with which the names of all the floor's resources begin.
std::string floor_base_string(std::string_view name);

/// The row of that resource base, whatever its case, or else the default row.
fieldinf_t find_fieldinf(std::string_view name);

/// The row without a name; all zero when there is none.
fieldinf_t default_fieldinf();

/// An id below 1000 is a step on a scale: it takes the next row that there is, and draws among
/// rows of equal id. Any other must match. Null when there is no such row.
const roominf_t* find_roominf(std::uint32_t id, xorshift128_t& engine);

} // namespace pellmar::stratum
