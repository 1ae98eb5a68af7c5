#include "camp/skill_grid.h"

#include <array>

namespace pellmar::camp {
namespace {

constexpr std::int32_t first_row = 5;
constexpr std::int32_t row_pitch = 4;
constexpr std::int32_t rows = 3; ///< Above the resistance row.
constexpr double first_column = 35.5;
constexpr double column_pitch = 17;
constexpr double rank_column = 69.5;
constexpr std::int32_t sheet_places = 5;

/// The n-th of the grid's own places.
skill_place_t sheet_place(std::int32_t n)
{
    if (n == 0)
        return {first_row, first_column};
    const std::int32_t k = n - 1;
    return {first_row + row_pitch * (1 + k / 2), first_column + column_pitch * (k % 2)};
}

} // namespace

skill_place_t rank_skill_place(std::int32_t slot)
{
    return {row_pitch * slot + 1, rank_column};
}

std::vector<skill_place_t> level_skill_places(std::int32_t count, std::uint32_t slots_taken)
{
    std::vector<skill_place_t> places;
    for (std::int32_t n = 0; n < count && n < sheet_places; ++n)
        places.push_back(sheet_place(n));
    if (count <= sheet_places)
        return places;
    // The cells that the sheet's own places leave: beside the first, then the last column's
    // rows that no rank skill holds, then the counters' row beside the figures.
    std::vector<skill_place_t> spare = {{first_row, first_column + column_pitch}};
    for (std::int32_t slot = 1; slot <= rows; ++slot) {
        if ((slots_taken & (1u << slot)) == 0)
            spare.push_back(rank_skill_place(slot));
    }
    spare.push_back({1, first_column});
    for (std::int32_t n = sheet_places; n < count; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - sheet_places);
        // More than the balloon holds: the sheet's own rule goes on, below it.
        places.push_back(
            i < spare.size() ? spare[i] : sheet_place(n - static_cast<std::int32_t>(spare.size())));
    }
    return places;
}

} // namespace pellmar::camp
