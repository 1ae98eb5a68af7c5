// The sample's "btEffect" rows as the launcher plays them: nothing it launches outlives the deed,
// and what travels goes the way the deed goes.

#include "battle/interface/launch/launcher.h"
#include "battle/stratum/grid.h"
#include "corex/formats/fld.h"
#include "effect/catalogue/row.h"
#include "support/corex/game_files.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace pellmar::Interface {
namespace {

// The launcher lets what it launches run by itself and keeps no handle: an effect that plays
// until its holder stops it (a trap's marker) would stay on its cell for the rest of the floor.
TEST(SampleEffectRows, NoRowPlaysAnEffectThatOnlyAHolderEnds)
{
    support::sample_files_t sample;
    const fld_t<effectinf_t> table(u"btEffect");
    ASSERT_FALSE(table.empty());
    for (const effectinf_t& row : table) {
        const efEffect::Row* effect = efEffect::find_row(row.effect);
        EXPECT_FALSE(effect != nullptr && effect->example.lasting)
            << "row " << row.id << " plays " << row.effect << ", which never ends by itself";
    }
}

bool at_cell(const D3DXVECTOR3& point, horizontal_t cell)
{
    const D3DXVECTOR3 world = stratum::grid_to_world(cell);
    return std::abs(point.x - world.x) < 0.01f && std::abs(point.z - world.z) < 0.01f;
}

// A launched effect is placed at the entry's end and aimed at its start; these effects go from
// where they are placed to where they are aimed, and land there.
TEST(SampleEffectRows, WhatTravelsLandsWhereTheDeedGoes)
{
    support::sample_files_t sample;
    const struct {
        std::int32_t row;
        const char* what;
        bool lands_on_foe;
    } cases[] = {
        {212, "Gale Thrust's wind strike", true},
        {203, "the sunbeam", true},
        {1701, "sap drawn from the foe", false},
    };
    const horizontal_t user{4, 8};
    const horizontal_t foe{4, 6};
    effect_launch_t launch;
    launch.user_area = grid_rect_t::square(user);
    launch.first_units = {{static_cast<float>(foe.x), static_cast<float>(foe.z)}};
    for (const auto& c : cases) {
        const effectinf_t* row = find_effectinf(c.row);
        ASSERT_NE(row, nullptr) << c.what;
        const std::vector<effect_entry_t> entries = effect_entries(*row, launch, nullptr);
        ASSERT_EQ(entries.size(), 1u) << c.what;
        const horizontal_t from = c.lands_on_foe ? user : foe;
        const horizontal_t to = c.lands_on_foe ? foe : user;
        EXPECT_TRUE(at_cell(entries[0].end, from)) << c.what << " sets out from the wrong side";
        EXPECT_TRUE(at_cell(entries[0].start, to)) << c.what << " lands on the wrong side";
    }
}

} // namespace
} // namespace pellmar::Interface
