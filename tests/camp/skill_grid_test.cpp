#include "camp/skill_grid.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using namespace pellmar::camp;

constexpr std::int32_t resistance_row = 17;

TEST(SkillGrid, EveryListOfAFullMasterRowFitsAboveTheResistanceRow)
{
    const std::vector<skill_place_t> own = {
        {5, 35.5}, {9, 35.5}, {9, 52.5}, {13, 35.5}, {13, 52.5}};
    const struct {
        std::int32_t count;
        std::uint32_t slots_taken;
    } cases[] = {
        {3, 0b110}, {5, 0b110}, {8, 0b110}, {9, 0b10}, {10, 0}, {7, 0b1110},
    };
    for (const auto& c : cases) {
        const std::vector<skill_place_t> places = level_skill_places(c.count, c.slots_taken);
        ASSERT_EQ(places.size(), static_cast<std::size_t>(c.count)) << c.count;
        // The sheet's own places come first, as they always stood.
        for (std::size_t i = 0; i < own.size() && i < places.size(); ++i)
            EXPECT_EQ(places[i], own[i]) << c.count << " " << i;
        std::vector<skill_place_t> taken = places;
        for (std::int32_t slot = 1; slot <= 3; ++slot) {
            if (c.slots_taken & (1u << slot))
                taken.push_back(rank_skill_place(slot));
        }
        for (std::size_t i = 0; i < taken.size(); ++i) {
            EXPECT_LT(taken[i].y, resistance_row) << c.count << " " << i;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(taken[i] == taken[j]) << c.count << ": " << i << " on " << j;
        }
    }
}

TEST(SkillGrid, MoreThanTheBalloonHoldsGoesOnBelowIt)
{
    const std::vector<skill_place_t> places = level_skill_places(12, 0);
    EXPECT_EQ(places[10], (skill_place_t{17, 35.5}));
    EXPECT_EQ(places[11], (skill_place_t{17, 52.5}));
}

} // namespace
