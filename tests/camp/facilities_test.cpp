// The facilities of a camp visit: the command rows each offers, what it tells the script when
// the visit ends, and a shop's goods.

#include "adv/system_flags.h"
#include "camp/facilities.h"
#include "data/info/list_rows.h"
#include "data/info/unit_row.h"
#include "script/variables.h"
#include "support/camp/visit_rig.h"

namespace pellmar::camp::testing {
namespace {

using namespace command_colour;
namespace c = command;

constexpr std::uint32_t Y = yellow;
constexpr std::uint32_t W = white;
constexpr std::uint32_t G = grey;

std::shared_ptr<command_facilitator_t> made(std::shared_ptr<command_facilitator_t> facility)
{
    return facility;
}

struct rows_case_t {
    const char* name;
    std::function<std::shared_ptr<command_facilitator_t>()> make;
    std::vector<row_t> rows; ///< With one player; with two the switch row is enabled.
};

class FacilityRows : public CampTest {};

TEST_F(FacilityRows, EachFacilityListsItsCommandsInAndOutOfBattle)
{
    const std::vector<rows_case_t> cases = {
        {"shop",
         [] { return made(make_shop(0, {})); },
         {{c::sell, true, Y},
          {c::buy, true, Y},
          {c::items, true, W},
          {c::switch_player, false, W},
          {c::leave, true, W}}},
        {"exchange",
         [] { return made(make_shop(2, {})); },
         {{c::exchange, true, Y},
          {c::items, true, W},
          {c::switch_player, false, W},
          {c::leave, true, W}}},
        {"other shop mode",
         [] { return made(make_shop(5, {})); },
         {{c::items, true, W}, {c::switch_player, false, W}, {c::leave, true, W}}},
        {"refinery",
         [] { return made(std::make_shared<refinery_t>()); },
         {{c::refine, true, Y},
          {c::buy, true, Y},
          {c::items, true, W},
          {c::switch_player, false, W},
          {c::leave, true, W}}},
        {"storage",
         [] { return made(std::make_shared<storage_t>()); },
         {{c::entrust, true, Y},
          {c::withdraw, true, Y},
          {c::items, true, W},
          {c::switch_player, false, W},
          {c::leave, true, W}}},
        {"delivery",
         [] { return made(std::make_shared<delivery_t>()); },
         {{c::delivery, true, Y},
          {c::items, true, W},
          {c::switch_player, false, W},
          {c::leave, true, W}}},
        {"barn",
         [] { return made(std::make_shared<barn_t>()); },
         {{c::buildup, true, Y},
          {c::youkon, true, Y},
          {c::youriki, true, Y},
          {c::record, true, W},
          {c::leave, true, W}}},
    };
    for (const bool battle : {false, true}) {
        fake_io_t io;
        io.battle = battle;
        for (const rows_case_t& row_case : cases) {
            SCOPED_TRACE(std::string(row_case.name) + (battle ? " in battle" : ""));
            const auto facility = row_case.make();
            EXPECT_EQ(list_rows(*facility, io, false), row_case.rows);
            std::vector<row_t> two = row_case.rows;
            for (row_t& row : two)
                row.enabled = row.enabled || row.id == c::switch_player;
            EXPECT_EQ(list_rows(*facility, io, true), two);
        }
    }
}

TEST_F(FacilityRows, TheCampOffersSavingAndLoadingAsTheScenarioAllows)
{
    fake_io_t io;
    const auto camp = make_camp(0);
    SetSystemFlag(system_flag::save_enable, false);
    SetSystemFlag(system_flag::load_enable, true);
    EXPECT_EQ(list_rows(*camp, io, true), (std::vector<row_t>{{c::belongings, true, W},
                                                              {c::switch_player, true, W},
                                                              {c::settings, true, W},
                                                              {c::save, false, W},
                                                              {c::load, true, W},
                                                              {c::leave, true, W}}));
    ResetSystemFlags();
}

TEST_F(FacilityRows, TheBattleMenuKeepsWhatLiesUnderfootAndGreysWhatIsBarred)
{
    fake_io_t io;
    io.battle = true;
    SetSystemFlag(system_flag::save_enable, true);
    const auto camp = make_camp(1);
    const std::vector<row_t> open = {
        {c::belongings, true, W},     {c::underfoot, false, W}, {c::skills, true, W},
        {c::switch_player, false, W}, {c::devil, true, W},      {c::repos, true, W},
        {c::settings, true, W},       {c::save, true, W},       {c::leave, true, W}};
    EXPECT_EQ(list_rows(*camp, io, false), open);
    EXPECT_EQ(camp->lower_lists(), nullptr);

    io.under.items.resize(1);
    io.barred = true;
    io.saving = false;
    SetSystemFlag(system_flag::save_enable, false);
    const std::vector<row_t> barred = {
        {c::belongings, true, W},     {c::underfoot, true, W},        {c::skills, true, W},
        {c::switch_player, false, W}, {c::devil, false, G},           {c::repos, false, G},
        {c::settings, true, W},       {c::return_to_title, false, G}, {c::leave, true, W}};
    EXPECT_EQ(list_rows(*camp, io, false), barred);
    ASSERT_NE(camp->lower_lists(), nullptr);
    EXPECT_EQ(camp->lower_lists()->items.size(), 1u);
    camp->clear_lower_lists();
    EXPECT_EQ(camp->lower_lists(), nullptr);
    ResetSystemFlags();
}

class FacilityResult : public CampTest {
protected:
    std::int32_t result_after(std::shared_ptr<facilitator_t> facility)
    {
        SetScriptVar("Result", -1);
        facility.reset();
        return GetScriptVar("Result");
    }
};

TEST_F(FacilityResult, TradesRefiningAndAScriptedCampReportHowTheVisitWent)
{
    for (const auto& [party_bought, party_sold, expected] :
         std::vector<std::tuple<bool, bool, int>>{
             {false, false, 0}, {true, false, 1}, {false, true, 2}, {true, true, 3}}) {
        auto shop = make_shop(0, {});
        shop->sold = party_bought;
        shop->bought = party_sold;
        EXPECT_EQ(result_after(std::move(shop)), expected);
    }
    EXPECT_EQ(result_after(std::make_shared<refinery_t>()), 0);
    auto refinery = std::make_shared<refinery_t>();
    refinery->refined = true;
    EXPECT_EQ(result_after(std::move(refinery)), 1);

    auto scripted = make_camp(0);
    scripted->result = camp_t::result_load;
    EXPECT_EQ(result_after(std::move(scripted)), 2);
}

TEST_F(FacilityResult, TheBattleMenuStorageDeliveryAndBarnLeaveResultAlone)
{
    auto battle_camp = make_camp(1);
    battle_camp->result = camp_t::result_save;
    EXPECT_EQ(result_after(std::move(battle_camp)), -1);
    EXPECT_EQ(result_after(std::make_shared<storage_t>()), -1);
    EXPECT_EQ(result_after(std::make_shared<delivery_t>()), -1);
    EXPECT_EQ(result_after(std::make_shared<barn_t>()), -1);
}

TEST_F(FacilityResult, MakersSetTheFlagsOfTheirVisit)
{
    const auto scripted = make_camp(0);
    EXPECT_TRUE(scripted->scripted);
    EXPECT_TRUE(scripted->with_script_process);
    const auto battle_camp = make_camp(1);
    EXPECT_FALSE(battle_camp->scripted);
    EXPECT_FALSE(battle_camp->with_script_process);
    EXPECT_FALSE(battle_camp->shows_balloon());
    const auto shop = make_shop(2, {});
    EXPECT_TRUE(shop->scripted);
    EXPECT_FALSE(shop->with_script_process);
    EXPECT_EQ(shop->counter_value, 2);
    EXPECT_TRUE(shop->shows_balloon());
}

/// A shop's tables: list 5 with two goods and a repeat, exchange list 5 with another.
class Goods : public CampTest {
protected:
    static constexpr std::int32_t bread = 0x0A000001;
    static constexpr std::int32_t jam = 0x0A000002;
    static constexpr std::int32_t cloak = 0x08000005;
    static constexpr std::int32_t extra = 0x080200FF;

    Goods()
    {
        units = {unit(cloak, 2), unit(extra, 9), unit(bread, 3), unit(jam, 1)};
        world.files.add_table(u"btUnit", units);
        world.files.add_table(u"btShop",
                              std::vector<info::shopinf_t>{{5, {bread, 0, jam, 0x0A0000FF}},
                                                           {5, {cloak, 0, 0, 0}},
                                                           {6, {jam, 0, 0, 0}}});
        world.files.add_table(u"btExchange",
                              std::vector<info::exchangeinf_t>{{5, {cloak, 0, 0, 0}}});
    }

    static info::unitinf_t unit(std::int32_t id, std::int32_t order)
    {
        info::unitinf_t row{.id = id, .kind = info::unit_kind::consumable};
        row.sort_order = order;
        return row;
    }

    static std::vector<std::int32_t> ids(const shop_t& shop)
    {
        std::vector<std::int32_t> found;
        for (const info::unitinf_t* unit : shop.goods)
            found.push_back(unit->id);
        return found;
    }

    std::vector<info::unitinf_t> units;
};

TEST_F(Goods, NegativeIdsOfferTheExtraGoodsOnceInTheLargestCount)
{
    const auto shop = make_shop(0, {-3, -7, 5});
    EXPECT_EQ(shop->extra_count, 7u);
    ASSERT_NE(shop->extra_record, nullptr);
    EXPECT_EQ(shop->extra_record->id, extra);
    // Sorted by their order; the copy stands for the extra goods, not the table's row.
    EXPECT_EQ(ids(*shop), (std::vector<std::int32_t>{jam, cloak, bread, extra}));
    EXPECT_EQ(shop->goods.back(), shop->extra_record.get());
}

TEST_F(Goods, AnItemListedTwiceIsOfferedOnce)
{
    const auto shop = make_shop(0, {jam, 5, 6, cloak, 0x0AFFFFFF});
    EXPECT_EQ(ids(*shop), (std::vector<std::int32_t>{jam, cloak, bread}));
    EXPECT_EQ(shop->extra_count, 0u);
    EXPECT_EQ(shop->extra_record, nullptr);
}

TEST_F(Goods, EachModeReadsItsOwnListsAndOnlyShopsOfferExtraGoods)
{
    EXPECT_EQ(ids(*make_shop(2, {5, -4})), (std::vector<std::int32_t>{cloak}));
    EXPECT_EQ(make_shop(2, {-4})->extra_count, 0u);
    EXPECT_EQ(ids(*make_shop(1, {5})), (std::vector<std::int32_t>{cloak}));
    EXPECT_EQ(ids(*make_shop(3, {5, bread})), (std::vector<std::int32_t>{bread}));
    EXPECT_TRUE(make_shop(0, {})->goods.empty());
}

} // namespace
} // namespace pellmar::camp::testing
