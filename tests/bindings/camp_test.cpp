// `_DAT_Camp`: the kind and the argument a script opens a facility with.

#include "bindings/script_interface.h"
#include "camp/facilities.h"
#include "camp/system.h"
#include "core/core_process.h"
#include "corex/app_settings.h"
#include "data/info/list_rows.h"
#include "data/info/unit_row.h"
#include "support/data/small_world.h"
#include "support/script/script_rig.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

namespace {

using namespace pellmar;
using namespace support;

class CampFunction : public testing::Test {
protected:
    CampFunction()
    {
        world_.files.add_table(u"btShop", std::vector<info::shopinf_t>{{5, {world::sword, 0, 0, 0}},
                                                                       {6, {world::bun, 0, 0, 0}}});
        AppSettings = {};
        AppSettings.fix_display();
        ui::start_toolkit();
    }
    ~CampFunction() override
    {
        process::immediate::camp_process_record.release();
        ui::release_toolkit();
        AppSettings = {};
    }

    static camp::facilitator_t* facility()
    {
        const auto system = process::immediate::camp_process_record.system<camp::system_t>();
        return system ? system->facility : nullptr;
    }

    static std::vector<std::int32_t> goods()
    {
        std::vector<std::int32_t> ids;
        if (const auto* shop = dynamic_cast<camp::shop_t*>(facility()))
            for (const info::unitinf_t* unit : shop->goods)
                ids.push_back(unit->id);
        return ids;
    }

    small_world_t world_;
    script_rig_t rig_{RegisterScriptInterface};
};

TEST_F(CampFunction, AShopTakesTheNumbersOfATableOrOneNumber)
{
    EXPECT_EQ(rig_.eval("_DAT_Camp(2, {5, 'x', '6'})"), "true");
    EXPECT_EQ(goods(), (std::vector<std::int32_t>{world::sword, world::bun})) << "numeric text";
    EXPECT_EQ(rig_.eval("_DAT_Camp(2, '6')"), "true");
    EXPECT_EQ(goods(), (std::vector<std::int32_t>{world::bun}));
    EXPECT_EQ(rig_.eval("_DAT_Camp(6, 'no list')"), "true");
    EXPECT_TRUE(goods().empty());
}

TEST_F(CampFunction, TheBarnTakesItsPictureByName)
{
    EXPECT_EQ(rig_.eval("_DAT_Camp(7, 'barn_night')"), "true");
    const auto* barn = dynamic_cast<camp::barn_t*>(facility());
    ASSERT_NE(barn, nullptr);
    EXPECT_EQ(barn->bg_name.view(), u"barn_night");
    EXPECT_EQ(rig_.eval("_DAT_Camp(7, 12)"), "true");
    EXPECT_EQ(dynamic_cast<camp::barn_t*>(facility())->bg_name.view(), u"12") << "as its text";
    EXPECT_EQ(rig_.eval("_DAT_Camp(7)"), "true");
    EXPECT_TRUE(dynamic_cast<camp::barn_t*>(facility())->bg_name.empty());
}

TEST_F(CampFunction, WithoutAKnownKindNothingOpens)
{
    EXPECT_EQ(rig_.eval("_DAT_Camp()"), "false");
    EXPECT_EQ(rig_.eval("_DAT_Camp(8, {1})"), "false");
    EXPECT_EQ(facility(), nullptr);
}

} // namespace
