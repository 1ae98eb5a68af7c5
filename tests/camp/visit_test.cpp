// Starting a visit: the script's facilities by kind, the battle's entry, and a visit that
// replaces the one running.

#include "battle/driver/camp_menus.h"
#include "camp/battle_menus.h"
#include "camp/command_menu.h"
#include "camp/facilities.h"
#include "core/core_process.h"
#include "data/query/data_io.h"
#include "script/variables.h"
#include "support/camp/visit_rig.h"

namespace pellmar::camp::testing {
namespace {

class Visit : public CampTest {};

template <class Facility>
bool runs(const std::shared_ptr<system_t>& system)
{
    return system && dynamic_cast<Facility*>(system->facility) != nullptr;
}

TEST_F(Visit, EachKindOfTheScriptOpensItsFacilityOverTheGameData)
{
    EXPECT_TRUE(open_facility(1, {}, {}));
    EXPECT_TRUE(runs<camp_t>(camp()));
    EXPECT_NE(dynamic_cast<camp_io_t*>(camp()->io), nullptr);
    EXPECT_TRUE(open_facility(2, {}, {}));
    ASSERT_TRUE(runs<shop_t>(camp()));
    EXPECT_EQ(dynamic_cast<shop_t*>(camp()->facility)->mode, 0);
    EXPECT_TRUE(open_facility(3, {}, {}));
    EXPECT_TRUE(runs<refinery_t>(camp()));
    EXPECT_TRUE(open_facility(4, {}, {}));
    EXPECT_TRUE(runs<storage_t>(camp()));
    EXPECT_TRUE(open_facility(5, {}, {}));
    EXPECT_TRUE(runs<delivery_t>(camp()));
    EXPECT_TRUE(open_facility(6, {}, {}));
    ASSERT_TRUE(runs<shop_t>(camp()));
    EXPECT_EQ(dynamic_cast<shop_t*>(camp()->facility)->mode, 2);
    EXPECT_TRUE(open_facility(7, {}, u"camp_barn"));
    ASSERT_TRUE(runs<barn_t>(camp()));
    EXPECT_EQ(dynamic_cast<barn_t*>(camp()->facility)->bg_name.view(), u"camp_barn");
    EXPECT_TRUE(camp()->facility->scripted);
}

TEST_F(Visit, AnyOtherKindOpensNothing)
{
    for (const std::int32_t kind : {0, 8, -1}) {
        EXPECT_FALSE(open_facility(kind, {}, {}));
        EXPECT_EQ(camp(), nullptr);
    }
}

TEST_F(Visit, ANewVisitReplacesTheRunningOneWhoseFacilityThenReports)
{
    ASSERT_TRUE(open_facility(2, {}, {}));
    auto& shop = *dynamic_cast<shop_t*>(camp()->facility);
    shop.sold = true;
    SetScriptVar("Result", -1);
    ASSERT_TRUE(open_facility(4, {}, {}));
    EXPECT_EQ(GetScriptVar("Result"), 1);
    EXPECT_TRUE(runs<storage_t>(camp()));
    EXPECT_EQ(current_camp_system.lock(), camp());
}

TEST_F(Visit, AVisitHeldElsewhereIsNotReplacedYetTheRequestStillSucceeds)
{
    ASSERT_TRUE(open_facility(2, {}, {}));
    std::shared_ptr<system_t> shop = camp();
    SetScriptVar("Result", -1);
    {
        const ProcessHold hold(*CProcess::Find(process_name::camp));
        EXPECT_TRUE(open_facility(4, {}, {}));
        EXPECT_EQ(camp(), shop) << "the held visit goes on";
        EXPECT_EQ(GetScriptVar("Result"), -1);
    }
    EXPECT_EQ(camp(), nullptr) << "the old visit ends with its last reference";
    shop.reset();
    EXPECT_EQ(GetScriptVar("Result"), 0) << "and the shop reports when its system goes";
}

TEST_F(Visit, TheBattleOpensItsMenuOverItsOwnAnswers)
{
    connect_battle_menus();
    auto io = std::make_shared<fake_io_t>();
    io->battle = true;
    const auto opened = battle::make_shortcut(io, battle::battle_menu_kind, 0);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened, camp());
    ASSERT_TRUE(runs<camp_t>(camp()));
    EXPECT_FALSE(camp()->facility->scripted);
    EXPECT_FALSE(camp()->facility->with_script_process);
    EXPECT_EQ(camp()->io, io.get());
    battle::set_camp_menus(nullptr);
}

TEST_F(Visit, TheBattleAsksForNoOtherKind)
{
    auto io = std::make_shared<fake_io_t>();
    EXPECT_EQ(open_from_battle(io, 2, 0), nullptr);
    EXPECT_EQ(camp(), nullptr);
}

TEST_F(Visit, TheVisitEndsWhenItsCommandMenuCloses)
{
    ASSERT_TRUE(open_facility(4, {}, {}));
    frames(2);
    ASSERT_NE(command_menu(), nullptr);
    command_menu()->suicide();
    frames(2);
    EXPECT_EQ(camp(), nullptr);
    EXPECT_EQ(camp::detail::live_node_count(), 0);
}

} // namespace
} // namespace pellmar::camp::testing
