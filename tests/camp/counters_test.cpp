// The money and youkon counters: what each kind counts and writes, and the changes the menus
// preview.

#include "camp/facilities.h"
#include "camp/money_viewer.h"
#include "data/item/item_list.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "script/variables.h"
#include "support/camp/visit_rig.h"

namespace pellmar::camp::testing {
namespace {

class Counters : public CampTest {
protected:
    static void hold_items(std::int32_t stack, bool with_equipment)
    {
        data::item_t item;
        item.id = counted_item_id;
        item.count = stack;
        data::party_items_for_change().add(item);
        if (with_equipment) {
            item.count = 1;
            item.flags = data::item_flag::equipment;
            data::party_items_for_change().add(item);
        }
    }

    /// The value column (1, or 4 for the youkon) of rows 0 to 2.
    static std::vector<std::u16string> column(const dynamic_money_viewer_t& counter, std::size_t at)
    {
        std::vector<std::u16string> texts;
        for (const auto& [row, cells] : counter.rows)
            texts.push_back(cells.at(at).text.str());
        return texts;
    }

    dynamic_money_viewer_t& money_counter()
    {
        return dynamic_cast<dynamic_money_viewer_t&>(*camp()->money_viewer);
    }
};

TEST_F(Counters, EachKindCountsItsOwnMeans)
{
    data::set_ivalue(data::ivalue::money, 1000);
    hold_items(4, true);
    SetScriptVar("TMP_KOTODAMA", 12);
    EXPECT_EQ(counter_amount(counter_kind::money), 1000);
    EXPECT_EQ(counter_amount(counter_kind::item), 5); // a stack of 4 and one piece of equipment
    EXPECT_EQ(counter_amount(counter_kind::script_tally), 12);
    EXPECT_EQ(counter_amount(7), 0);

    set_counter_amount(counter_kind::money, 250);
    set_counter_amount(counter_kind::script_tally, 3);
    EXPECT_EQ(data::get_ivalue(data::ivalue::money), 250);
    EXPECT_EQ(GetScriptVar("TMP_KOTODAMA"), 3);
}

TEST_F(Counters, ItemsAreOnlyEverTakenAway)
{
    hold_items(5, false);
    set_counter_amount(counter_kind::item, 8);
    EXPECT_EQ(counter_amount(counter_kind::item), 5);
    set_counter_amount(counter_kind::item, 2);
    EXPECT_EQ(counter_amount(counter_kind::item), 2);
    set_counter_amount(counter_kind::item, -4);
    EXPECT_EQ(counter_amount(counter_kind::item), 0);
}

TEST_F(Counters, AStaticCounterWritesOneCaptionForTheWholeVisit)
{
    data::set_ivalue(data::ivalue::money, 1000);
    data::set_ivalue(data::ivalue::youkon, 10);
    auto io = std::make_shared<fake_io_t>();
    open(std::make_shared<storage_t>(), io);
    open(make_camp(0), io);
    ASSERT_EQ(io->captions.size(), 2u);
    const std::u16string coins = bt_menu_text(109).str();
    const std::u16string youkon = bt_menu_text(152).str();
    EXPECT_EQ(io->captions[0].first.str(), coins + u" 1000");
    EXPECT_EQ(io->captions[1].first.str(), coins + u" 1000  " + youkon + u" 10");
    EXPECT_TRUE(io->captions[0].second.expired()); // that visit is over
    EXPECT_FALSE(io->captions[1].second.expired());
}

TEST_F(Counters, APreviewShowsTheChangeWhileItsTokenIsHeld)
{
    data::set_ivalue(data::ivalue::money, 1000);
    open(std::make_shared<refinery_t>());
    auto& counter = money_counter();
    EXPECT_EQ(column(counter, 1), (std::vector<std::u16string>{u"1000", u"", u""}));

    auto loss = counter.preview(-300);
    EXPECT_EQ(column(counter, 1),
              (std::vector<std::u16string>{u"1000", u"[ffff796a]300", u"[ffffc060]700"}));
    auto gain = counter.preview(0);
    EXPECT_EQ(column(counter, 1),
              (std::vector<std::u16string>{u"1000", u"[ffffffff]0", u"[ffffc060]1000"}));

    gain.reset();
    frame();
    EXPECT_EQ(column(counter, 1)[1], u"[ffff796a]300");
    loss.reset();
    frame();
    EXPECT_EQ(column(counter, 1), (std::vector<std::u16string>{u"1000", u"", u""}));
}

TEST_F(Counters, TheAmountAfterAChangeIsTheSumEvenBelowNothing)
{
    data::set_ivalue(data::ivalue::money, 4);
    open(std::make_shared<refinery_t>());
    auto& counter = money_counter();
    auto exact = counter.preview(-4);
    EXPECT_EQ(column(counter, 1), (std::vector<std::u16string>{u"4", u"[ffff796a]4", u"[ffffc060]0"}));
    auto short_by_six = counter.preview(-10);
    EXPECT_EQ(column(counter, 1),
              (std::vector<std::u16string>{u"4", u"[ffff796a]10", u"[ffffc060]-6"}));
    EXPECT_EQ(column(counter, 0), (std::vector<std::u16string>{u"Coins", u"Change", u"After"}))
        << "the rows keep their labels";
}

TEST_F(Counters, ReleasingTheOlderPreviewChangesNothingShown)
{
    data::set_ivalue(data::ivalue::money, 50);
    open(std::make_shared<refinery_t>());
    auto& counter = money_counter();
    auto older = counter.preview(20);
    const auto newer = counter.preview(-5);
    older.reset();
    frame();
    EXPECT_EQ(column(counter, 1),
              (std::vector<std::u16string>{u"50", u"[ffff796a]5", u"[ffffc060]45"}));
}

TEST_F(Counters, ATradeWritesTheAmountOfTheShopsKind)
{
    SetScriptVar("TMP_KOTODAMA", 9);
    open(make_shop(2, {}));
    auto& counter = money_counter();
    EXPECT_EQ(counter.kind, counter_kind::script_tally);
    EXPECT_EQ(counter.amount(), 9);
    counter.set_amount(4);
    counter.refresh();
    EXPECT_EQ(GetScriptVar("TMP_KOTODAMA"), 4);
    EXPECT_EQ(column(counter, 1)[0], u"4");
    // Whatever it counts, the table's rows carry the same three labels.
    EXPECT_EQ(column(counter, 0), (std::vector<std::u16string>{u"Coins", u"Change", u"After"}));
}

TEST_F(Counters, AShopCountsCoins)
{
    data::set_ivalue(data::ivalue::money, 1000);
    open(make_shop(0, {}));
    EXPECT_EQ(column(money_counter(), 0),
              (std::vector<std::u16string>{u"Coins", u"Change", u"After"}));
}

TEST_F(Counters, TheBarnShowsTheYoukonOnlyWhileAMenuSelectsIt)
{
    data::set_ivalue(data::ivalue::youkon, 10);
    open(std::make_shared<barn_t>());
    auto& counter = dynamic_cast<dynamic_youkon_viewer_t&>(*camp()->money_viewer);
    for (const auto& [row, cells] : counter.rows)
        EXPECT_EQ(cells.at(4).width, 0u);

    auto target =
        counter.select_target(std::make_shared<gameid::RACE_ID>(party_youkon_target), true);
    auto change = counter.preview_youkon(5);
    EXPECT_EQ(column(counter, 4),
              (std::vector<std::u16string>{u"10", u"[ff6ab5ff]5", u"[ffffc060]15"}));
    EXPECT_EQ(counter.rows.at(0).at(3).text.str(), bt_menu_text(152).str());
    EXPECT_EQ(counter.rows.at(0).at(3).width, 55u);
    EXPECT_EQ(counter.rows.at(1).at(2).width, 40u);

    change.reset();
    frame();
    EXPECT_EQ(column(counter, 4), (std::vector<std::u16string>{u"10", u"", u""}));
    // Beyond the youkon held, the column reads the amount after it under the row "After": the
    // row's label follows the money, which is not short.
    auto beyond = counter.preview_youkon(-15);
    EXPECT_EQ(column(counter, 4),
              (std::vector<std::u16string>{u"10", u"[ffff796a]15", u"[ffffc060]-5"}));
    EXPECT_EQ(counter.rows.at(2).at(0).text.str(), bt_menu_text(111).str());
    beyond.reset();
    frame();
    target.reset();
    frame();
    for (const auto& [row, cells] : counter.rows)
        EXPECT_EQ(cells.at(4).width, 0u);
}

} // namespace
} // namespace pellmar::camp::testing
