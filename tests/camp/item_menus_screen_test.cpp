// The shop, storage, refinery and belongings menus drawn with their balloons and counters. With
// WENDREL_SCREENSHOTS set to a folder, the screens are written there as PNGs, to be looked at.

#include "camp/balloon_viewer.h"
#include "camp/belongings_menu.h"
#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/money_viewer.h"
#include "camp/refine_menu.h"
#include "camp/shop_menus.h"
#include "camp/status_viewer.h"
#include "camp/storage_menus.h"
#include "camp/tool_menus.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/script_values.h"
#include "platform/input/virtual_keys.h"
#include "support/camp/camp_screen.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pellmar::camp {
namespace {

namespace world = support::world;

/// The shop that the visit points to, held apart so that it outlives the visit.
struct held_shop_t {
    std::shared_ptr<shop_t> shop;
};

class CampItemScreens : public testing::Test, protected held_shop_t, protected support::camp_screen_t {
protected:
    CampItemScreens()
    {
        rig.open();
        data::set_ivalue(data::ivalue::active_player, world::hero);
        data::set_ivalue(data::ivalue::money, 2500);
        auto& bag = data::party_items_for_change();
        bag.limit = 20;
        bag.items.clear();
        for (const std::int32_t id : {world::sword, world::coat, world::bun, world::ring})
            bag.add(data::item_t(*info::find_unitinf(id), data::appraisal::appraised));
        data::item_list_for_change(data::item_store::delivery)
            .add(data::item_t(*info::find_unitinf(world::staff), data::appraisal::appraised));
        shop = make_shop(0, {});
        shop->goods = {info::find_unitinf(world::bun), info::find_unitinf(world::sword),
                       info::find_unitinf(world::coat)};
        rig.system->facility = shop.get();
        rig.system->money_viewer = make_dynamic_money_viewer(*rig.system, counter_kind::money);
        rig.system->balloon_viewer = make_balloon_viewer(*rig.system);
        rig.system->status_viewer = make_status_viewer(*rig.system);
        frames(3);
    }

    /// Opens the list of `plugin` beside the command menu, moves the cursor `downs` rows down
    /// and chooses that row; answers whether a menu opened beside the list.
    bool open_and_choose(std::unique_ptr<itemlike_plugin_t> plugin, int downs)
    {
        const auto command = rig.facility->first.lock();
        lists.push_back(make_itemlike_menu(
            *rig.system, command->chain, std::move(plugin),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            }));
        frames(10);
        for (int i = 0; i < downs; ++i)
            key(VK_DOWN);
        const std::size_t before = rig.system->nodes.size();
        key(VK_RETURN);
        frames(10);
        return rig.system->nodes.size() > before;
    }

    std::vector<std::shared_ptr<itemlike_menu_t>> lists;
};

TEST_F(CampItemScreens, TheShopsGoodsWithTheirQuantities)
{
    EXPECT_TRUE(open_and_choose(make_sell_plugin(*rig.system, 0), 0));
    save("camp_shop_buy");
}

TEST_F(CampItemScreens, TheShopBuyingFromTheBag)
{
    EXPECT_TRUE(open_and_choose(make_buy_plugin(*rig.system), 2));
    save("camp_shop_sell");
}

TEST_F(CampItemScreens, TheRefinerysSteps)
{
    EXPECT_TRUE(open_and_choose(make_refine_plugin(*rig.system, 1), 1));
    save("camp_refine");
}

TEST_F(CampItemScreens, TheStorageAndTheDeliveries)
{
    open_and_choose(make_entrust_plugin(*rig.system), 1);
    save("camp_entrust");
    lists.clear();
    open_and_choose(make_delivery_plugin(*rig.system), 0);
    save("camp_delivery");
}

TEST_F(CampItemScreens, AToolsListWhoseRowsTheCampRefuses)
{
    // The camp sends nothing to the storage: every row is grey and nothing opens.
    EXPECT_FALSE(open_and_choose(make_transfer_plugin(*rig.system, world::bun, 2), 1));
    save("camp_tool_transfer");
}

TEST_F(CampItemScreens, TheBelongingsCommands)
{
    EXPECT_TRUE(open_and_choose(make_belongings_plugin(*rig.system, 34), 1));
    save("camp_belongings");
}

} // namespace
} // namespace pellmar::camp
