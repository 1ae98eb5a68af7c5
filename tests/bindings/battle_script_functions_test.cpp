// The battle's functions that answer scripts with tables and several values.

#include "bindings/script_interface.h"
#include "data/info/tables.h"
#include "data/info/unit_row.h"
#include "data/item/item_list.h"
#include "data/valet/build_up.h"
#include "data/valet/valets.h"
#include "data/valet/youriki.h"
#include "support/data/small_world.h"
#include "support/script/script_rig.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
namespace world = support::world;

std::string joined(const std::vector<std::int32_t>& values)
{
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? "," : "") + std::to_string(values[i]);
    return text + "]";
}

class BattleScriptFunctions : public testing::Test {
protected:
    BattleScriptFunctions()
    {
        rig_.run("function list(t) return '[' .. table.concat(t, ',') .. ']' end");
    }

    std::string eval(std::string_view expressions) { return rig_.eval(expressions); }

    support::small_world_t world_;
    support::script_rig_t rig_{RegisterScriptInterface};
};

TEST_F(BattleScriptFunctions, Valets)
{
    EXPECT_EQ(eval("BTL_AddValet(0)"), "0 false");
    EXPECT_EQ(eval("BTL_AddValet(4242)"), "0 false") << "no row";
    EXPECT_EQ(eval("BTL_AddValet(130)"), "130 true");
    EXPECT_EQ(eval("BTL_AddValet(130)"), "130 false");
    EXPECT_EQ(eval("BTL_AddValet(110)"), "110 true");
    EXPECT_EQ(eval("list(BTL_GetValets()), list(BTL_GetValets(110)), list(BTL_GetValets(13))"),
              "[110,130] [110] []");
    EXPECT_THAT(eval("BTL_GetValets('many')"), ::testing::HasSubstr("number"));
}

TEST_F(BattleScriptFunctions, CostsAndTrialsAreThoseOfTheGameData)
{
    data::add_valet(world::slime);
    std::vector<std::int32_t> costs = data::build_up_costs(world::slime, false);
    ASSERT_FALSE(costs.empty());
    costs.erase(costs.begin());
    EXPECT_EQ(eval("list(BTL_GetBuildUpCost(110))"), joined(costs));
    EXPECT_EQ(eval("list(BTL_GetBuildUpCost(13, true))"), "[]");

    const auto trial = [](const data::youriki_trial_t& t) {
        return std::to_string(static_cast<int>(t.status)) + " " + std::to_string(t.rank) + " " +
               std::to_string(t.requirement) + " " + std::to_string(t.cost);
    };
    EXPECT_EQ(eval("BTL_TryAddValetYourikiRank(110)"),
              trial(data::try_add_valet_youriki_rank(world::slime, 1)));
    EXPECT_EQ(eval("BTL_TrySetValetYourikiRank(110, 2)"),
              trial(data::try_set_valet_youriki_rank(world::slime, 2)));
    EXPECT_EQ(eval("BTL_TrySetValetYourikiRank()"), "0 0 0 0");
}

TEST_F(BattleScriptFunctions, ItemsLeftByAnImportComeInTheOrderOfTheirRows)
{
    data::cannot_import_items_for_change() = {world::ring, world::sword, 999, world::bun};
    std::vector<std::int32_t> expected = {world::sword, world::ring, world::bun};
    std::ranges::stable_sort(expected, {}, [](std::int32_t id) {
        return info::find_unitinf(id)->sort_order;
    });
    expected.push_back(999);
    EXPECT_EQ(eval("list(BTL_GetCannotImportItems())"), joined(expected));
}

TEST_F(BattleScriptFunctions, PlaceholdersGiveTheirFixedAnswers)
{
    EXPECT_EQ(eval("BTL_GetZakoLevel(5), _BTL_GetDungeonReminiscences()"), "0 0 0");
    EXPECT_EQ(eval("list(_BTL_GetReminiscenceNumbers()), BTL_ResetDisableZako(1, 2)"), "[]");
    EXPECT_EQ(eval("BTL_AddInitialStopSp({50, 110})"), "") << "no battle to fill";
}

} // namespace
