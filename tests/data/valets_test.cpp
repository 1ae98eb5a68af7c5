#include "data/state/script_values.h"
#include "data/valet/build_up.h"
#include "data/valet/youkon.h"
#include "data/valet/youriki.h"
#include "support/data/small_world.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar::data;
using namespace support;
using testing::ElementsAre;
using testing::FieldsAre;

class Valets : public testing::Test {
    small_world_t world_;
};

TEST_F(Valets, OneCaughtBelowItsLevelIsOwedThatLevel)
{
    set_capture_attempts(world::slime, 3);
    EXPECT_TRUE(add_valet(world::slime, 2).is_new);
    EXPECT_FALSE(add_valet(world::slime, 5).is_new);
    EXPECT_EQ(add_valet(999).valet, nullptr);
    EXPECT_EQ(capture_attempts(world::slime), 0);
    EXPECT_EQ(valet_level(world::slime), 2);
    EXPECT_EQ(valet_battle_level(world::slime), 3);
    {
        const valet_experience_scope_t scope(world::slime);
        EXPECT_EQ(valet_level(world::slime), 3);
    }
    EXPECT_EQ(find_valet(world::slime)->state, (level_state_t{2, 3, 10}));
}

TEST_F(Valets, TrainingCostsStopAtWhatThePartyCanPay)
{
    add_valet(world::slime);
    set_ivalue(ivalue::money, 1000);
    EXPECT_THAT(build_up_costs(world::slime, false), ElementsAre(0, 400, 1000, 2000));
    EXPECT_THAT(build_up_costs(world::slime, true), ElementsAre(0, 400, 1000));
    EXPECT_TRUE(build_up_costs(world::mimic, false).empty());
    EXPECT_TRUE(buildup_costs_between(4, 9, false).empty());
}

TEST_F(Valets, ARankNeedsItsPointsAndItsPrice)
{
    using enum youriki_status;
    set_ivalue(ivalue::money, 400);
    btl_set_valet_youriki(world::slime, 5);
    EXPECT_THAT(try_add_valet_youriki_rank(world::slime, 1), FieldsAre(reached, 100, 5, 1));
    EXPECT_THAT(try_add_valet_youriki_rank(world::slime, 2), FieldsAre(refused, 400, 15, 2));
    EXPECT_FALSE(raise_youriki_rank(world::slime, 2));

    btl_set_valet_youriki(world::slime, 15);
    EXPECT_THAT(try_set_valet_youriki_rank(world::slime, 9), FieldsAre(stops_at_limit, 400, 15, 2));
    EXPECT_TRUE(raise_youriki_rank(world::slime, 1));
    set_ivalue(ivalue::money, party_money() - 1);
    EXPECT_FALSE(raise_youriki_rank(world::slime, 1));
    EXPECT_EQ(party_money(), 299);
}

TEST_F(Valets, TheFormsOfAShapeChangerShareTheirProgress)
{
    for (const std::int32_t id : {world::slime, world::mimic, world::mimic_form})
        add_valet(id);
    set_valet_youkon(world::mimic_form, 3, 50);
    set_valet_youkon(world::mimic, 1, 40);
    sync_shared_youkon(world::mimic);
    EXPECT_THAT(valet_youkon_block(world::mimic_form), ElementsAre(0, 40, 0, 0));

    set_ivalue(ivalue::money, 500);
    btl_set_valet_youriki(world::mimic, 5);
    ASSERT_TRUE(raise_youriki_rank(world::mimic, 1));
    ASSERT_TRUE(btl_build_up_valet(world::mimic, 1).done);
    EXPECT_EQ(valet_youriki_rank(world::mimic_form), 1);
    EXPECT_EQ(valet_battle_level(world::mimic_form), 2);
    EXPECT_EQ(valet_level(world::mimic_form), 1);
    EXPECT_EQ(valet_battle_level(world::slime), 1);
}

} // namespace
