// A shop's lists and quantity menus: money and counts after buying and selling, the room for a
// good, the sale across stacks and at the money limit, and the held count of a good's row.

#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/money_viewer.h"
#include "camp/shop_menus.h"
#include "camp/status_viewer.h"
#include "camp/trade_quantity.h"
#include "corex/app_settings.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_value.h"
#include "data/state/script_values.h"
#include "device/sound/direct_sound.h"
#include "platform/glyphs/typeface.h"
#include "support/camp/camp_rig.h"
#include "support/device/sound_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;

data::item_t stack_of(std::int32_t id, std::int32_t count)
{
    data::item_t item(*info::find_unitinf(id), data::appraisal::appraised);
    item.count = count;
    return item;
}

std::int32_t pieces(std::int32_t id)
{
    std::int32_t total = 0;
    for (const data::item_t& item : data::party_items())
        if (item.id == id)
            total += item.count;
    return total;
}

class CampShop : public testing::Test {
protected:
    CampShop()
    {
        AppSettings.BtlSortMode = 2;
        rig.open();
        data::set_ivalue(data::ivalue::active_player, world::hero);
        data::set_ivalue(data::ivalue::money, 1000);
        data::party_items_for_change().items.clear();
        data::party_items_for_change().limit = 10;
        shop = make_shop(0, {});
        shop->goods = {info::find_unitinf(world::bun), info::find_unitinf(world::sword)};
        rig.system->facility = shop.get();
        rig.system->money_viewer = make_dynamic_money_viewer(*rig.system, counter_kind::money);
    }

    std::shared_ptr<itemlike_menu_t> open(std::unique_ptr<itemlike_plugin_t> plugin)
    {
        return make_itemlike_menu(
            *rig.system, rig.facility->first.lock()->chain, std::move(plugin),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            });
    }

    /// The widget row and the list row of the `nth` item row of `menu`.
    std::pair<int, const trade_row_t*> item_row(itemlike_menu_t& menu, int nth)
    {
        int row = 0;
        std::pair<int, const trade_row_t*> found{-1, nullptr};
        menu.widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                        menu2::CMenu2Item*) {
            if (const auto* item = payload.get<row_payload_t>())
                if (nth-- == 0) {
                    found = {row, dynamic_cast<const trade_row_t*>(item->first.get())};
                    return false;
                }
            ++row;
            return true;
        });
        return found;
    }

    /// Chooses the `nth` item row, and answers the quantity menu that it opened.
    template <class Menu>
    std::shared_ptr<Menu> choose(itemlike_menu_t& menu, int nth)
    {
        const int row = item_row(menu, nth).first;
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
        menu.decide(item, *menu.widget->user_data_of(item), state, false);
        for (const auto& node : rig.system->nodes)
            if (auto quantity = std::dynamic_pointer_cast<Menu>(node.lock()))
                if (quantity->is_attached())
                    return quantity;
        return nullptr;
    }

    /// The counts that a quantity menu offers, largest first; empty while it shows a message.
    static std::vector<std::int32_t> counts(trade_menu_t& menu)
    {
        std::vector<std::int32_t> result;
        menu.widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                        menu2::CMenu2Item*) {
            if (payload.is_integer() && payload.integer() >= 1)
                result.push_back(payload.integer());
            return true;
        });
        return result;
    }

    static void take(trade_menu_t& menu, std::int32_t count)
    {
        inputter::state_t state;
        state.pending = true;
        menu.decide(nullptr, any::CAny(count), state, false);
    }

    std::shared_ptr<shop_t> shop; ///< Outlives the visit that points to it.
    support::camp_rig_t rig;
};

TEST_F(CampShop, BuyingTakesThePiecesAndTheirPriceAndTellsTheScript)
{
    const std::int32_t price = data::item_price(stack_of(world::bun, 1));
    ASSERT_GT(price, 0);
    data::set_ivalue(data::ivalue::money, price * 4 + price / 2);
    auto list = open(make_sell_plugin(*rig.system, 0));
    const auto quantity = choose<sell_menu_t>(*list, 0);
    ASSERT_TRUE(quantity);
    EXPECT_TRUE(quantity_list_shown);
    EXPECT_EQ(counts(*quantity), (std::vector<std::int32_t>{4, 3, 2, 1}));
    // Level with the command menu, whichever row was chosen, so that it covers no price.
    EXPECT_EQ(quantity->position.y, 133);

    take(*quantity, 3);
    EXPECT_EQ(pieces(world::bun), 3);
    EXPECT_EQ(data::party_money(), price + price / 2);
    EXPECT_TRUE(shop->sold);
    EXPECT_FALSE(shop->bought);
}

TEST_F(CampShop, GoodsAreOfferedAndSoldAppraised)
{
    auto list = open(make_sell_plugin(*rig.system, 0));
    const trade_row_t* sword_row = item_row(*list, 1).second;
    ASSERT_TRUE(sword_row);
    EXPECT_TRUE(sword_row->item.is_identified());

    const auto quantity = choose<sell_menu_t>(*list, 1);
    ASSERT_TRUE(quantity);
    take(*quantity, 1);
    ASSERT_EQ(data::party_items().size(), 1u);
    EXPECT_EQ(data::party_items()[0].id, world::sword);
    EXPECT_TRUE(data::party_items()[0].is_identified());
}

TEST_F(CampShop, WithoutMoneyForOnePieceTheQuantityMenuShowsAMessageAndNothingIsBought)
{
    data::set_ivalue(data::ivalue::money, 1);
    auto list = open(make_sell_plugin(*rig.system, 0));
    const auto quantity = choose<sell_menu_t>(*list, 1);
    ASSERT_TRUE(quantity);
    EXPECT_FALSE(quantity_list_shown);
    EXPECT_TRUE(counts(*quantity).empty());
    EXPECT_TRUE(data::party_items().empty());
    EXPECT_FALSE(shop->sold);

    // Choosing the message, by Enter or a click on it, closes it as cancelling does, with the
    // cancel's sound.
    const int level = AppSettings.sound_level;
    AppSettings.sound_level = 10000;
    rig.world.files.add(u"sound\\se002.wav", support::steady_wav(1000, 1.0));
    support::sound_rig_t sound{rig.machine};
    const std::size_t before = DirectSound::sounds().size();
    inputter::state_t state;
    state.pending = true;
    quantity->widget->queue_input(menu2::Input_ID::decide);
    quantity->widget->on_input(state);
    AppSettings.sound_level = level;
    EXPECT_FALSE(quantity->is_attached());
    EXPECT_EQ(DirectSound::sounds().size() - before, 1u);
    EXPECT_TRUE(data::party_items().empty());
}

TEST_F(CampShop, AGoodsRowKeepsTheCountHeldWhenItsListWasMade)
{
    data::party_items_for_change().add(stack_of(world::bun, 2));
    auto list = open(make_sell_plugin(*rig.system, 0));
    const trade_row_t* bun = item_row(*list, 0).second;
    ASSERT_TRUE(bun);
    const wstring_t shown = bun->right_text();
    EXPECT_EQ(shown.view().substr(0, 6), u"\u2007\u2007\u2007\u20072\u2007");

    // The bag changes and the active member switches: the row reads what it stored, and the
    // rebuilt list counts anew.
    data::party_items_for_change().add(stack_of(world::bun, 5));
    data::set_ivalue(data::ivalue::active_player, world::friend_);
    rig.system->notify_switch_player();
    EXPECT_EQ(bun->right_text(), shown);
    list->refresh();
    EXPECT_EQ(item_row(*list, 0).second->right_text().view().substr(0, 6),
              u"\u2007\u2007\u2007\u20077\u2007");
}

// The goods' right texts are right-aligned: the count held stands in one column over the rows
// only when what follows it, the price, is as wide whatever its digits, in each language's face.
TEST_F(CampShop, TheCountHeldStandsInOneColumnWhateverThePrices)
{
    const data::item_t bun = stack_of(world::bun, 1);
    const std::int32_t prices[] = {4, 30, 260, 1200};
    const std::pair<const char16_t*, const char*> faces[] = {{u"Noto Sans", "English"},
                                                             {u"Noto Sans CJK JP", "Japanese"}};
    for (const auto& [face, language] : faces) {
        const platform::typeface_t type({.family = face, .em_size = 20});
        std::optional<int> after_count;
        for (const std::int32_t price : prices) {
            const purchase_row_t row(rig.system.get(), bun, -price, 3u);
            const std::u16string text = row.right_text().str();
            const std::size_t count_at = text.find(u'3');
            ASSERT_NE(count_at, std::u16string::npos);
            const int width = type.advance(std::u16string_view(text).substr(count_at + 1));
            if (!after_count)
                after_count = width;
            // Whole pixels of rounding aside.
            EXPECT_NEAR(width, *after_count, 1) << language << ", price " << price;
        }
    }
}

// Pieces the party has not identified are not yet the good they may be: the stall must not name
// them by counting them as held, by offering room on their stacks, or by selling other pieces
// along with them.
TEST_F(CampShop, PiecesNotYetIdentifiedAreNotCountedAsTheGoodTheyMayBe)
{
    data::item_t unknown_buns = stack_of(world::bun, 3);
    unknown_buns.set_appraisal(data::appraisal::unappraised);
    data::item_t unknown_sword = stack_of(world::sword, 1);
    unknown_sword.set_appraisal(data::appraisal::unappraised);
    auto& bag = data::party_items_for_change();
    bag.items = {stack_of(world::bun, 2), unknown_buns, unknown_sword};
    bag.limit = 3;

    auto list = open(make_sell_plugin(*rig.system, 0));
    const std::pair<int, std::uint32_t> held[] = {{0, 2u}, {1, 0u}};
    for (const auto& [nth, count] : held) {
        const auto* row = dynamic_cast<const purchase_row_t*>(item_row(*list, nth).second);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->held, count) << "good " << nth;
    }
    // The bag is full: only the known stack takes more.
    const std::int32_t limit = info::find_unitinf(world::bun)->stack_limit();
    EXPECT_EQ(purchase_room(*info::find_unitinf(world::bun), bag), limit - 2);

    auto sale = open(make_buy_plugin(*rig.system));
    const auto quantity = choose<buy_menu_t>(*sale, 1);
    ASSERT_TRUE(quantity);
    EXPECT_EQ(counts(*quantity).front(), 3);
    take(*quantity, 3);
    ASSERT_EQ(bag.size(), 2u);
    EXPECT_EQ(bag[0].count, 2);
    EXPECT_TRUE(bag[0].is_identified());
}

TEST_F(CampShop, RoomForAGoodCountsFreeEntriesAndTheSpaceLeftOnItsStacks)
{
    const info::unitinf_t& bun = *info::find_unitinf(world::bun);
    const info::unitinf_t& sword = *info::find_unitinf(world::sword);
    const std::int32_t limit = bun.stack_limit();
    data::item_list_t bag;
    bag.limit = 2;
    bag.add(stack_of(world::bun, limit - 2));
    EXPECT_EQ(purchase_room(bun, bag), limit + 2);
    EXPECT_EQ(purchase_room(sword, bag), 1);
    bag.add(stack_of(world::sword, 1));
    EXPECT_EQ(purchase_room(bun, bag), 2);
    EXPECT_EQ(purchase_room(sword, bag), 0);
}

TEST_F(CampShop, SellingMoreThanAStackHoldsGoesOnToTheNextStackOfTheSameItem)
{
    auto& bag = data::party_items_for_change();
    bag.items = {stack_of(world::bun, 5), stack_of(world::sword, 1), stack_of(world::bun, 3)};
    const std::int32_t price = data::scale_by_config_factor(bag[0]);
    auto list = open(make_buy_plugin(*rig.system));
    const auto quantity = choose<buy_menu_t>(*list, 0);
    ASSERT_TRUE(quantity);
    EXPECT_EQ(counts(*quantity).front(), 8);

    take(*quantity, 7);
    EXPECT_EQ(pieces(world::bun), 1);
    EXPECT_EQ(pieces(world::sword), 1);
    EXPECT_EQ(data::party_money(), 1000 + 7 * price);
    EXPECT_TRUE(shop->bought);
    EXPECT_FALSE(quantity->is_attached());
}

TEST_F(CampShop, EquipmentSellsAsOnePieceAndNothingIsSoldAtTheMoneyLimit)
{
    auto& bag = data::party_items_for_change();
    bag.items = {stack_of(world::sword, 1), stack_of(world::sword, 1)};
    const std::int32_t price = data::scale_by_config_factor(bag[0]);
    auto list = open(make_buy_plugin(*rig.system));
    auto quantity = choose<buy_menu_t>(*list, 0);
    ASSERT_TRUE(quantity);
    EXPECT_EQ(counts(*quantity), (std::vector<std::int32_t>{1}));
    take(*quantity, 1);
    EXPECT_EQ(bag.size(), 1u);
    EXPECT_EQ(data::party_money(), 1000 + price);

    support::set_config(9, 1000 + price + price - 1);
    list->refresh();
    quantity = choose<buy_menu_t>(*list, 0);
    ASSERT_TRUE(quantity);
    EXPECT_TRUE(counts(*quantity).empty());
    EXPECT_EQ(bag.size(), 1u);
}

TEST_F(CampShop, SellingAllOfTheLastPieceLeavesTheCursorOnTheNewLastPiece)
{
    auto& bag = data::party_items_for_change();
    bag.items = {stack_of(world::bun, 2), stack_of(world::sword, 1), stack_of(world::sword, 1)};
    auto list = open(make_buy_plugin(*rig.system));
    const int last_row = item_row(*list, 2).first;
    const int row_before = item_row(*list, 1).first;
    list->widget->pending_cursor = last_row;
    const auto quantity = choose<buy_menu_t>(*list, 2);
    ASSERT_TRUE(quantity);
    take(*quantity, 1);
    ASSERT_EQ(bag.size(), 2u);
    list->refresh();
    EXPECT_EQ(list->widget->pending_cursor, row_before);
}

TEST_F(CampShop, AWornLockedSwordIsTakenOffAndSold)
{
    auto& bag = data::party_items_for_change();
    bag.items = {stack_of(world::sword, 1)};
    bag.equip(0, world::hero);
    bag.items[0].flags |= data::item_flag::locked;
    ASSERT_TRUE(bag[0].is_stuck());
    const std::int32_t price = data::scale_by_config_factor(bag[0]);
    auto list = open(make_buy_plugin(*rig.system));
    const auto quantity = choose<buy_menu_t>(*list, 0);
    ASSERT_TRUE(quantity);
    take(*quantity, 1);
    EXPECT_EQ(bag.size(), 0u);
    EXPECT_EQ(data::party_money(), 1000 + price);
    EXPECT_TRUE(shop->bought);
}

TEST_F(CampShop, TheBackRowShowsNoPriceAndTheItemOnThePlayersWithoutColour)
{
    rig.system->status_viewer = make_status_viewer(*rig.system);
    data::party_items_for_change().items = {stack_of(world::sword, 1)};
    auto list = open(make_buy_plugin(*rig.system));
    const auto quantity = choose<buy_menu_t>(*list, 0);
    ASSERT_TRUE(quantity);
    menu2::CMenu2Item* back = nullptr;
    quantity->widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item& item,
                                         menu2::CMenu2Item*) {
        if (payload.is_boolean())
            back = &item;
        return back == nullptr;
    });
    ASSERT_TRUE(back);
    const auto& viewer = dynamic_cast<dynamic_money_viewer_t&>(*rig.system->money_viewer);
    const auto& status = *rig.system->status_viewer;
    const std::size_t previews = status.blocks[0].previews.size();
    menu_node_t::pieces_t shown_pieces;
    quantity->on_focus(back, shown_pieces);
    ASSERT_FALSE(viewer.pending.empty());
    const auto newest = viewer.pending.back().lock();
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->delta, 0);
    // The hero wields blades: the panel shows the sword on him.
    ASSERT_EQ(status.blocks[0].previews.size(), previews + 1);
    const auto shown = status.blocks[0].previews.back().lock();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->sheet.equipment[0], wstring_t{});
}

} // namespace
} // namespace pellmar::camp
