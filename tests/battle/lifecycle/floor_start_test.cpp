// What the start of a floor does to the party's ageing items, and what it shows on the radar.

#include "battle/floor_loading.h"
#include "battle/floor_names.h"
#include "battle/life_cycle.h"
#include "battle/population.h"
#include "battle/system/battle_rig.h"
#include "battle/unit/player_unit.h"
#include "battle/unit_registry.h"
#include "corex/numbers.h"
#include "data/info/passive_row.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"

#include <gmock/gmock.h>

namespace pellmar::battle::testing {
namespace {

namespace world = support::world;

constexpr std::int32_t no_such_item = 0x06FFFFFF;

class FloorStart : public BattleTest {
protected:
    FloorStart()
    {
        // The hero's buns turn into potions; its potions age towards 8 and turn into nothing.
        const auto ageing = [](std::int32_t item, std::int32_t into, float step, float cap) {
            return info::passiveinf_t{.owner_id = world::hero, .kind = info::passive::item_ageing,
                                      .subject = item, .arg_a = into, .amount = step,
                                      .rate = cap};
        };
        world.files.add_table(u"btPassive",
                              std::vector{ageing(world::bun, world::potion, 0.4f, 50.0f),
                                          ageing(world::potion, no_such_item, 5.0f, 8.0f),
                                          ageing(0, world::potion, 5.0f, 8.0f)});
        info::reset_tables();
        data::exist_map_for_change().insert(world::hero);
        btl_initialize(false, false);
        EXPECT_NE(btl_init_floor(floor_ids::first, 0, 0, false), 0);
        EXPECT_TRUE(btl_load_stratum(battle()));
        EXPECT_TRUE(set_player(battle(), world::hero, horizontal_t::none(), -1, 0).made);
    }

    ~FloorStart() override
    {
        btl_release();
        EffectClearAll();
    }

    static system_t& battle() { return *current_battle(); }

    static void give(std::int32_t id, float age)
    {
        data::item_t item(*info::find_unitinf(id));
        item.rot = age;
        data::party_items_for_change().items.push_back(item);
    }

    static std::vector<std::pair<std::int32_t, float>> bag()
    {
        std::vector<std::pair<std::int32_t, float>> items;
        for (const data::item_t& item : data::party_items())
            items.emplace_back(item.id, item.rot);
        return items;
    }
};

TEST_F(FloorStart, AgeingItemsTurnByTheirAgeAndAgeUpToTheirCap)
{
    give(world::bun, 0.0f);   // too young to turn; ages to at least 1
    give(world::bun, 100.0f); // certain to turn, and then ages as a potion
    give(world::bun, 49.8f);  // ages past the cap, or turns
    give(world::potion, 100.0f); // would turn, into nothing that exists
    give(world::ore, 3.0f);      // not of an ageing kind
    const bool changed = apply_floor_start_passives(battle());
    EXPECT_TRUE(changed);
    const auto items = bag();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0], std::pair(std::int32_t{world::bun}, 1.0f));
    EXPECT_EQ(items[1], std::pair(std::int32_t{world::potion}, 5.0f));
    EXPECT_TRUE(items[2] == std::pair(std::int32_t{world::bun}, 50.0f) ||
                items[2] == std::pair(std::int32_t{world::potion}, 5.0f));
    EXPECT_EQ(items[3], std::pair(std::int32_t{world::potion}, 8.0f));
    EXPECT_EQ(items[4], std::pair(std::int32_t{world::ore}, 3.0f));
}

TEST_F(FloorStart, NothingAgesWithoutItsItemsOrWhileTheFloorLeavesThemAlone)
{
    EXPECT_FALSE(apply_floor_start_passives(battle()));
    EXPECT_TRUE(bag().empty());
    give(world::bun, 100.0f);
    battle().progress.running_flags = 1u << 10;
    EXPECT_FALSE(apply_floor_start_passives(battle()));
    EXPECT_EQ(bag().front(), std::pair(std::int32_t{world::bun}, 100.0f));
}

TEST_F(FloorStart, TheDifficultyMayRevealTheWholeFloor)
{
    ASSERT_TRUE(battle().floor);
    data::dungeon_state_for_change().reveal_mask = 0;
    on_initialized_floor_units(battle());
    const bytes_t hidden = battle().floor->map_blob();
    data::dungeon_state_for_change().reveal_mask = info::reveal::map;
    on_initialized_floor_units(battle());
    EXPECT_NE(battle().floor->map_blob(), hidden);
}

} // namespace
} // namespace pellmar::battle::testing
