#include "logic_rig.h"

#include "battle/act/state_change.h"
#include "battle/act/unit_list.h"
#include "battle/logic/floor_cleanup.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/valet_unit.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic::testing {
namespace {

class FloorCleanup : public LogicTest {
protected:
    serial_t add_object(const info::unitinf_t& row, horizontal_t at)
    {
        auto object = std::make_shared<ltrap_t>(unit::make_creation(*system, row, at));
        system->lowers.insert(object);
        return object->serial();
    }

    const info::unitinf_t stairs{.id = 700, .kind = info::unit_kind::portal, .size = 1};
    const info::unitinf_t needle{.id = 701, .kind = info::unit_kind::trap, .size = 1};
};

TEST_F(FloorCleanup, EveryFloorTrapLeavesTheFloorAtOnceInOneChange)
{
    const serial_t a = add_object(needle, {2, 2});
    const serial_t b = add_object(needle, {3, 2});
    const serial_t way_down = add_object(stairs, {4, 2});
    const serial_t c = add_object(needle, {5, 2});
    const std::uint32_t before = system->lowers.change_serial();
    order_list_t orders;
    remove_kind4_floor_objects(*system, orders);
    EXPECT_EQ(system->lowers.change_serial(), before + 1);
    ASSERT_EQ(orders.size(), 3u);
    std::vector<serial_t> removed;
    for (const auto& order : orders)
        removed.push_back(dynamic_cast<const act::del_unit_actor_t&>(*order).unit);
    EXPECT_EQ(removed, (std::vector<serial_t>{a, b, c}));
    EXPECT_EQ(system->lowers.size(), 1u);
    EXPECT_NE(system->lowers.find(way_down), nullptr) << "the stairs stay";

    orders.clear();
    remove_kind4_floor_objects(*system, orders);
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(system->lowers.change_serial(), before + 1) << "nothing taken, nothing changed";
}

TEST_F(FloorCleanup, AllEnemiesGoTheOrdinaryOnesFirst)
{
    const auto enemy = [&](horizontal_t at, std::uint32_t flags) {
        auto unit = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::fighter), at,
                                stratum::dir::south, flags),
            1);
        system->units.insert(unit);
        return unit;
    };
    const enemy_ptr third = enemy({2, 2}, unit_flag::boss);
    const enemy_ptr ordinary = enemy({4, 2}, unit_flag::enemy);
    const valet_ptr companion = add_companion({6, 2});
    add_object(needle, {3, 3});
    const order_list_t orders = wipe_out_enemies({}, *system);
    EXPECT_EQ(system->units.size(), 1u);
    EXPECT_NE(system->units.by_serial(companion->serial()), nullptr);
    EXPECT_TRUE(system->lowers.empty());
    std::vector<serial_t> dying;
    for (const auto& order : orders) {
        if (const auto* anime = dynamic_cast<const act::dead_anime_t*>(order.get()))
            dying.push_back(anime->unit);
    }
    EXPECT_EQ(dying, (std::vector<serial_t>{ordinary->serial(), third->serial()}));
}

TEST_F(FloorCleanup, AnEnemySweptAwayIsKeptWithTheGrabberItCarriesUntilItsOrdersAreLetGo)
{
    auto enemy = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::fighter), {2, 2},
                            stratum::dir::south, unit_flag::enemy),
        1);
    system->units.insert(enemy);
    const valet_ptr grabber = add_companion({3, 2});
    unit::hug_link(*enemy, *grabber);
    enemy->shown = true;
    grabber->shown = true;
    const std::weak_ptr<enemy_unit_t> watched = enemy;
    const serial_t id = enemy->serial();
    enemy.reset();

    order_list_t orders = wipe_out_enemies({}, *system);
    EXPECT_EQ(system->units.by_serial(id), nullptr);
    const auto& held = act::order_list_units(orders).units;
    EXPECT_EQ(held.size(), 2u);
    EXPECT_TRUE(held.contains(id));
    EXPECT_TRUE(held.contains(grabber->serial()));
    ASSERT_FALSE(watched.expired());
    EXPECT_FALSE(watched.lock()->shown);
    EXPECT_FALSE(grabber->shown);
    EXPECT_EQ(std::ranges::count_if(orders, [](const auto& order) {
                  return dynamic_cast<const act::held_units_t*>(order.get()) != nullptr;
              }),
              1)
        << "one list of units for the whole list of orders";
    orders.clear();
    EXPECT_TRUE(watched.expired());
}

TEST_F(FloorCleanup, AnItemKindIsNewToTheExpeditionOnlyOnce)
{
    EXPECT_FALSE(appraise_item_kind(0));
    EXPECT_TRUE(appraise_item_kind(0x31000001));
    EXPECT_FALSE(appraise_item_kind(0x31000001));
    EXPECT_TRUE(data::dungeon_state().known_items.contains(0x31000001));
}

} // namespace
} // namespace pellmar::battle::logic::testing
