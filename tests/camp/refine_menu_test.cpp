// The refinery: the price of each number of steps, also below zero, and a refine that takes the
// money of the steps it made.

#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/money_viewer.h"
#include "camp/status_viewer.h"
#include "camp/refine_menu.h"
#include "camp/trade_quantity.h"
#include "corex/app_settings.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_value.h"
#include "data/state/script_values.h"
#include "support/camp/camp_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;
using steps_t = std::map<std::int32_t, std::int32_t>;

/// A sword; without the world's tables, an equipment entry of no kind.
data::item_t sword_at(std::int32_t refine)
{
    data::item_t item;
    if (const info::unitinf_t* row = info::find_unitinf(world::sword))
        item = data::item_t(*row, data::appraisal::appraised);
    item.flags |= data::item_flag::equipment;
    item.refine = refine;
    return item;
}

TEST(CampRefineSteps, PricesEachNumberOfStepsFromTheCurrentLevel)
{
    struct case_t {
        const char* what;
        std::vector<std::int32_t> costs;
        std::int32_t refine;
        std::int32_t money;
        bool allow_all;
        std::optional<steps_t> steps;
    };
    const case_t cases[] = {
        {"from zero", {0, 100, 200, 300}, 0, 1000, false, steps_t{{1, -100}, {2, -300}, {3, -600}}},
        {"from one", {0, 100, 200, 300}, 1, 1000, false, steps_t{{1, -200}, {2, -500}}},
        {"money runs out", {0, 100, 200, 300}, 0, 350, false, steps_t{{1, -100}, {2, -300}}},
        {"no money, all shown", {0, 100, 200}, 0, 0, true, steps_t{{1, -100}, {2, -300}}},
        {"no money", {0, 100, 200}, 0, 0, false, steps_t{}},
        {"at the last level", {0, 100, 200}, 2, 1000, false, std::nullopt},
        {"no table", {}, 0, 1000, false, std::nullopt},
        // Below zero each step costs the first price...
        {"below zero", {100, 200, 300}, -2, 100000, false,
         steps_t{{1, -100}, {2, -200}, {3, -400}, {4, -700}}},
        // ...or the second while the first is free.
        {"below zero, first free", {0, 100, 200}, -1, 100000, false,
         steps_t{{1, -100}, {2, -200}, {3, -400}}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refine_steps(c.costs, sword_at(c.refine), c.money, c.allow_all), c.steps);
    }
}

class CampRefinery : public testing::Test {
protected:
    CampRefinery()
    {
        AppSettings.BtlSortMode = 2;
        rig.open();
        data::set_ivalue(data::ivalue::active_player, world::hero);
        data::party_items_for_change().items = {sword_at(0)};
        refinery = std::make_shared<refinery_t>();
        rig.system->facility = refinery.get();
        rig.system->money_viewer = make_dynamic_money_viewer(*rig.system, counter_kind::money);
    }

    std::shared_ptr<refine_menu_t> choose_sword()
    {
        auto list = make_itemlike_menu(
            *rig.system, rig.facility->first.lock()->chain, make_refine_plugin(*rig.system, -1),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            });
        lists.push_back(list);
        int row = 0, found = -1;
        list->widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                         menu2::CMenu2Item*) {
            if (payload.get<row_payload_t>() && found < 0)
                found = row;
            ++row;
            return true;
        });
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item* item = list->widget->grid().GetItemAt(0, found);
        list->decide(item, *list->widget->user_data_of(item), state, false);
        for (const auto& node : rig.system->nodes)
            if (auto menu = std::dynamic_pointer_cast<refine_menu_t>(node.lock()))
                if (menu->is_attached())
                    return menu;
        return nullptr;
    }

    std::shared_ptr<refinery_t> refinery; ///< Outlives the visit that points to it.
    support::camp_rig_t rig;
    std::vector<std::shared_ptr<itemlike_menu_t>> lists;
};

TEST_F(CampRefinery, RefiningRaisesTheLevelAndTakesThePriceOfTheStepsMade)
{
    const std::vector<std::int32_t> costs = data::refine_cost_table();
    ASSERT_GE(costs.size(), 3u);
    data::set_ivalue(data::ivalue::money, costs[1] + costs[2]);
    const auto menu = choose_sword();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(quantity_list_shown);
    EXPECT_EQ(menu->steps.rbegin()->first, 2);

    inputter::state_t state;
    state.pending = true;
    menu->decide(nullptr, any::CAny(std::int32_t{2}), state, false);
    EXPECT_EQ(data::party_items()[0].refine, 2);
    EXPECT_EQ(data::party_money(), 0);
    EXPECT_TRUE(refinery->refined);
}

TEST_F(CampRefinery, WithoutMoneyForOneStepTheMenuShowsAMessageAndStillKnowsThePrices)
{
    data::set_ivalue(data::ivalue::money, 0);
    const auto menu = choose_sword();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(quantity_list_shown);
    EXPECT_FALSE(menu->steps.empty());
    EXPECT_EQ(data::party_items()[0].refine, 0);
    EXPECT_FALSE(refinery->refined);
}

TEST_F(CampRefinery, TheStatusPanelUnderlinesTheValueThatRefiningRaisesWhileTheListIsOpen)
{
    rig.system->status_viewer = make_status_viewer(*rig.system);
    const auto& status = *rig.system->status_viewer;
    auto list = make_itemlike_menu(*rig.system, rig.facility->first.lock()->chain,
                                   make_refine_plugin(*rig.system, 1),
                                   [](itemlike_menu_t&, menu2::CMenu2Item&, const itemlike_data_t&,
                                      const inputter::state_t&, bool) { return result_id::stay; });
    ASSERT_TRUE(list);
    EXPECT_EQ(status.blocks[0].remarked_row, 1);
    list->suicide();
    list.reset();
    EXPECT_EQ(status.blocks[0].remarked_row, 4);
}

} // namespace
} // namespace pellmar::camp
