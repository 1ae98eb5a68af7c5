// The storage and the delivery counter: items move between the lists one piece at a time or a
// whole stack with shift, and the deliveries go into the storage all at once after a question.

#include "camp/itemlike_menu.h"
#include "camp/storage_menus.h"
#include "corex/app_settings.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/script_values.h"
#include "platform/input/virtual_keys.h"
#include "support/camp/camp_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;
using data::item_store;

/// The pieces of `id` in a list.
std::int32_t pieces(item_store store, std::int32_t id)
{
    std::int32_t total = 0;
    for (const data::item_t& item : data::item_list(store))
        if (item.id == id)
            total += item.count;
    return total;
}

data::item_t stack_of(std::int32_t id, std::int32_t count)
{
    data::item_t item(*info::find_unitinf(id), data::appraisal::appraised);
    item.count = count;
    return item;
}

class CampStorage : public testing::Test {
protected:
    CampStorage()
    {
        AppSettings.BtlSortMode = 2;
        rig.open();
        data::set_ivalue(data::ivalue::active_player, world::hero);
        for (const item_store store : {item_store::bag, item_store::storage, item_store::delivery}) {
            data::item_list_for_change(store).items.clear();
            data::item_list_for_change(store).limit = 10;
        }
    }

    std::shared_ptr<itemlike_menu_t> open(std::unique_ptr<itemlike_plugin_t> plugin)
    {
        plugin_ = plugin.get();
        return make_itemlike_menu(
            *rig.system, rig.facility->first.lock()->chain, std::move(plugin),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            });
    }

    /// The widget row that carries the item at `index`, or the first text row with `index` -1.
    int widget_row(itemlike_menu_t& menu, int index)
    {
        int row = 0;
        int found = -1;
        menu.widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                        menu2::CMenu2Item*) {
            const auto* item = payload.get<row_payload_t>();
            const auto* text = payload.get<text_payload_t>();
            const bool match =
                item ? dynamic_cast<const item_data_t&>(*item->first).key().id != 0 && index-- == 0
                     : text && index == -1;
            if (match) {
                found = row;
                return false;
            }
            ++row;
            return true;
        });
        return found;
    }

    void decide(itemlike_menu_t& menu, int index)
    {
        const int row = widget_row(menu, index);
        ASSERT_GE(row, 0);
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
        const any::CAny payload = *menu.widget->user_data_of(item);
        menu.decide(item, payload, state, false);
    }

    bool receive_all_enabled(itemlike_menu_t& menu)
    {
        const int row = widget_row(menu, -1);
        const any::CAny payload = *menu.widget->user_data_of(menu.widget->grid().GetItemAt(0, row));
        return payload.get<text_payload_t>()->second;
    }

    void key(int virtual_key)
    {
        rig.host.press_key(virtual_key);
        rig.frame();
        rig.host.release_key(virtual_key);
        rig.frame();
    }

    support::camp_rig_t rig;
    itemlike_plugin_t* plugin_ = nullptr;
};

TEST_F(CampStorage, EntrustingMovesOnePieceAndShiftMovesTheWholeStack)
{
    data::party_items_for_change().add(stack_of(world::bun, 5));
    auto menu = open(make_entrust_plugin(*rig.system));
    decide(*menu, 0);
    EXPECT_EQ(pieces(item_store::bag, world::bun), 4);
    EXPECT_EQ(pieces(item_store::storage, world::bun), 1);

    rig.host.press_key(VK_LSHIFT);
    rig.frame();
    decide(*menu, 0);
    rig.host.release_key(VK_LSHIFT);
    EXPECT_EQ(pieces(item_store::bag, world::bun), 0);
    EXPECT_EQ(pieces(item_store::storage, world::bun), 5);
}

TEST_F(CampStorage, WithdrawingRefusedByAFullBagChangesNothing)
{
    data::item_list_for_change(item_store::storage).add(stack_of(world::sword, 1));
    data::party_items_for_change().limit = 0;
    auto menu = open(make_withdraw_plugin(*rig.system));
    decide(*menu, 0);
    EXPECT_EQ(pieces(item_store::storage, world::sword), 1);
    EXPECT_EQ(pieces(item_store::bag, world::sword), 0);

    data::party_items_for_change().limit = 10;
    decide(*menu, 0);
    EXPECT_EQ(pieces(item_store::storage, world::sword), 0);
    EXPECT_EQ(pieces(item_store::bag, world::sword), 1);
}

TEST_F(CampStorage, ADeliveryRowTakesItsItemIntoTheBag)
{
    data::item_list_for_change(item_store::delivery).add(stack_of(world::coat, 1));
    auto menu = open(make_delivery_plugin(*rig.system));
    decide(*menu, 0);
    EXPECT_EQ(pieces(item_store::delivery, world::coat), 0);
    EXPECT_EQ(pieces(item_store::bag, world::coat), 1);
}

TEST_F(CampStorage, ReceiveAllIsGreyWithNothingDeliveredOrAStorageThatTakesNothing)
{
    auto menu = open(make_delivery_plugin(*rig.system));
    EXPECT_FALSE(receive_all_enabled(*menu));
    const std::size_t nodes = rig.system->suiciders.size();
    decide(*menu, -1);
    EXPECT_EQ(rig.system->suiciders.size(), nodes + 1); // The notice that nothing came.

    // A full storage still takes buns onto its own stack of them.
    auto& storage = data::item_list_for_change(item_store::storage);
    storage.limit = 1;
    storage.add(stack_of(world::bun, 2));
    data::item_list_for_change(item_store::delivery).add(stack_of(world::bun, 3));
    menu->refresh();
    EXPECT_TRUE(receive_all_enabled(*menu));

    data::item_list_for_change(item_store::delivery).items.clear();
    data::item_list_for_change(item_store::delivery).add(stack_of(world::sword, 1));
    menu->refresh();
    EXPECT_FALSE(receive_all_enabled(*menu));
}

TEST_F(CampStorage, ReceivingAllMovesWhatFitsAfterAYesAndNothingAfterANo)
{
    auto& storage = data::item_list_for_change(item_store::storage);
    storage.limit = 2;
    auto& delivery = data::item_list_for_change(item_store::delivery);
    for (const std::int32_t id : {world::sword, world::coat, world::staff})
        delivery.add(stack_of(id, 1));
    auto menu = open(make_delivery_plugin(*rig.system));

    decide(*menu, -1);
    key('N');
    EXPECT_EQ(delivery.size(), 3u);
    EXPECT_TRUE(storage.empty());

    decide(*menu, -1);
    key('Y');
    // Two fit; the third waits among the deliveries, and nothing is lost or doubled.
    EXPECT_EQ(storage.size(), 2u);
    ASSERT_EQ(delivery.size(), 1u);
    EXPECT_EQ(pieces(item_store::storage, world::sword) + pieces(item_store::storage, world::coat) +
                  pieces(item_store::storage, world::staff) + delivery[0].count,
              3);
    EXPECT_TRUE(menu->is_attached());
}

} // namespace
} // namespace pellmar::camp
