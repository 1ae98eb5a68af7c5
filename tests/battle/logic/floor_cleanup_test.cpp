#include "logic_rig.h"

#include "battle/act/state_change.h"
#include "battle/logic/floor_cleanup.h"
#include "battle/unit/lower.h"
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

TEST_F(FloorCleanup, EveryExitLeavesTheFloorAtOnceInOneChange)
{
    const serial_t a = add_object(stairs, {2, 2});
    const serial_t b = add_object(stairs, {3, 2});
    const serial_t trap = add_object(needle, {4, 2});
    const serial_t c = add_object(stairs, {5, 2});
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
    EXPECT_NE(system->lowers.find(trap), nullptr);

    orders.clear();
    remove_kind4_floor_objects(*system, orders);
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(system->lowers.change_serial(), before + 1) << "nothing taken, nothing changed";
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
