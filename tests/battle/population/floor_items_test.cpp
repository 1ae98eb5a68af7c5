// Items and traps on the floor, and the floors whose tables the population takes.

#include "battle/act/flow_orders.h"
#include "battle/floor_items.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/turn/turn_orders.h"
#include "battle/unit/lower.h"
#include "data/state/dungeon.h"
#include "population_rig.h"

namespace pellmar::battle::testing {
namespace {

using ::testing::SizeIs;

class FloorItems : public PopulationTest {
protected:
    std::vector<std::shared_ptr<ltrap_t>> traps(const system_t& system) const
    {
        std::vector<std::shared_ptr<ltrap_t>> found;
        for (const lower_ptr& object : system.lowers.objects()) {
            if (auto trap = std::dynamic_pointer_cast<ltrap_t>(object))
                found.push_back(trap);
        }
        return found;
    }
};

TEST_F(FloorItems, ReferenceFloorsStayInTheStratum)
{
    std::vector<info::floorinf_t> rows;
    for (std::int32_t id = 3001; id <= 3010; ++id)
        rows.push_back(floor_row(id, info::floor_kind::normal));
    rows.push_back(floor_row(4001, info::floor_kind::normal));
    world.files.add_table(u"btFloor", rows);
    info::reset_tables();
    describe_floor(*info::find_floorinf(3005));
    system_t& system = start_on_floor();
    ASSERT_NE(system.floor_info.row, nullptr);

    struct case_t {
        std::int32_t offset;
        std::int32_t id;
    };
    for (const case_t c :
         {case_t{0, 3005}, case_t{3, 3008}, case_t{9, 3010}, case_t{-3, 3002}, case_t{-9, 3001}}) {
        const info::floorinf_t* row = floor_at_offset(system, c.offset);
        ASSERT_NE(row, nullptr) << c.offset;
        EXPECT_EQ(row->id, c.id) << c.offset;
    }

    // On the first floor of a stratum nothing lies before it but the floor itself; a stratum
    // without the floor gives the current row.
    describe_floor(*info::find_floorinf(4001));
    EXPECT_EQ(floor_at_offset(system, -2)->id, 4001);
    data::set_ivalue(data::ivalue::floor_id, 5001);
    EXPECT_EQ(floor_at_offset(system, 2), system.floor_info.row);
}

TEST_F(FloorItems, TheReferenceFloorIsLookedUpOnceForAFloor)
{
    system_t& system = start_on_floor();
    const info::floorinf_t* trap_floor = reference_floor(system, reference_kind::trap);
    ASSERT_NE(trap_floor, nullptr);
    EXPECT_EQ(trap_floor->id, floor_ids::first);
    system.floor_info.references.trap = info::find_floorinf(floor_ids::third);
    EXPECT_EQ(reference_floor(system, reference_kind::trap)->id, floor_ids::third);
}

TEST_F(FloorItems, TheTrapRangeGivesTheCountAndOneUniqueTrapShutsOutTheOthers)
{
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        data::set_ivalue(data::ivalue::seed_0, static_cast<std::int32_t>(seed * 0x10001));
        system_t& system = start_on_floor();
        ASSERT_TRUE(add_initial_traps(system, false, false));
        const auto laid = traps(system);
        ASSERT_THAT(laid, SizeIs(2)) << seed;
        std::int32_t unique = 0;
        for (const auto& trap : laid) {
            unique += trap->row().unique_trap ? 1 : 0;
            EXPECT_NE(system.floor->room_of_cell(trap->position()), stratum::no_room);
            if (trap->info_id() == population_ids::needle)
                EXPECT_EQ(trap->remain, 3);
            else
                EXPECT_TRUE(trap->hidden) << "laid hidden";
        }
        EXPECT_LE(unique, 1) << seed;
        end_battle();
    }
}

TEST_F(FloorItems, BasicOnlyLaysNoUniqueTrap)
{
    system_t& system = start_on_floor();
    EXPECT_EQ(add_trap(system, nullptr, 5, false, false, true), 0)
        << "no row of the table is a basic trap";
    EXPECT_EQ(add_trap(system, nullptr, 0, false, true, false), 0) << "nor is any fixed";
}

TEST_F(FloorItems, TrapsLaidInATurnStayOutOfSightUntilItsPresentationComesToThem)
{
    Interface::actorinf_t look; // one look for every row
    look.chara = 900;
    world.files.add_table<Interface::actorinf_t>(u"btActor", {look});
    system_t& system = start_on_floor();
    const auto hidden = [&](const ltrap_t& trap) { return system.facade().is_busy(trap.serial()); };
    const auto play = [&] {
        for (int frame = 0; frame < 30; ++frame)
            system.update(1.0 / 60.0);
    };
    order_list_t orders;
    act::lay_traps(system, 2, orders);
    const auto laid = traps(system);
    ASSERT_THAT(laid, SizeIs(2)) << "drawn from the floor's table, its fixed traps not again";
    ASSERT_THAT(orders, SizeIs(1));
    auto* discard = dynamic_cast<act::discard_t*>(orders[0].get());
    ASSERT_NE(discard, nullptr);
    ASSERT_THAT(discard->objects, SizeIs(1));

    play();
    for (const auto& trap : laid)
        ASSERT_NE(system.facade().implement().find_actor(trap->serial()), nullptr);
    for (const auto& trap : laid)
        EXPECT_TRUE(hidden(*trap)) << trap->info_id();
    // The discard lets the token go where the turn's presentation reaches it.
    orders.clear();
    play();
    for (const auto& trap : laid)
        EXPECT_FALSE(hidden(*trap)) << trap->info_id();

    act::lay_traps(system, 0, orders);
    EXPECT_THAT(traps(system), SizeIs(2)) << "none asked for, none laid";
}

TEST_F(FloorItems, TheFirstItemsFollowTheCategoryCounts)
{
    system_t& system = start_on_floor();
    info::floorinf_t reference = *system.floor_info.row;
    const auto food =
        static_cast<std::size_t>(info::item_category(*info::find_unitinf(support::world::bun)));
    const auto medicine =
        static_cast<std::size_t>(info::item_category(*info::find_unitinf(support::world::potion)));
    ASSERT_NE(food, medicine);
    // The row has no count for the last category, the rest: none of it is ever laid out.
    ASSERT_EQ(info::item_category(*info::find_unitinf(support::world::ore)),
              info::item_category_count);
    std::ranges::fill(reference.items, info::count_range_t{0, 0});
    reference.items[0] = {3, 3};
    reference.items[food] = {2, 2};
    reference.items[medicine] = {2, 2};
    system.floor_info.references.item = &reference;

    ASSERT_TRUE(btl_add_initial_item(system, false));
    const lower_list_t items = system.lowers.objects();
    EXPECT_THAT(items, SizeIs(3)) << "four asked for, trimmed to the total";
    for (const lower_ptr& object : items) {
        ASSERT_NE(object->as<litem_t>(), nullptr);
        EXPECT_NE(object->info_id(), support::world::ore);
        EXPECT_NE(system.floor->room_of_cell(object->position()), stratum::no_room);
    }

    // With all, each category takes its largest count and nothing is trimmed: one of each row.
    system.lowers = {};
    EXPECT_TRUE(btl_add_initial_item(system, true));
    EXPECT_THAT(system.lowers.objects(), SizeIs(2));

    reference.items[0] = {0, 0};
    EXPECT_FALSE(btl_add_initial_item(system, false)) << "no total, no items";
}

TEST_F(FloorItems, OnlySomeWaysOfDroppingIdentifyAnItem)
{
    system_t& system = start_on_floor();
    data::dungeon_state_for_change().known_items.insert(support::world::potion);
    const info::unitinf_t& potion = *info::find_unitinf(support::world::potion);
    struct case_t {
        std::int32_t mode;
        data::appraisal before;
        bool identified;
    };
    for (const case_t c : {case_t{drop_mode::initial, data::appraisal::as_its_kind, true},
                           case_t{drop_mode::thrown, data::appraisal::as_its_kind, false},
                           case_t{drop_mode::reward, data::appraisal::unappraised, true},
                           case_t{drop_mode::kept, data::appraisal::as_its_kind, true},
                           case_t{drop_mode::kept, data::appraisal::unappraised, false}}) {
        data::item_t item(potion, c.before);
        const put_item_t put = put_item(system, potion, {4, 4}, c.mode, item);
        ASSERT_NE(put.item, nullptr);
        EXPECT_EQ(put.item->item.is_identified(), c.identified) << c.mode;
        EXPECT_EQ(system.lowers.find(put.item->serial()), put.item);
    }
}

} // namespace
} // namespace pellmar::battle::testing
