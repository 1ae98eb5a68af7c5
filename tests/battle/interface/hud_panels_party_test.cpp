// The player's panel, the valets' panels and the column that they are arranged in.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/hud/party_panel.h"
#include "battle/interface/hud/valet_roster.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "facade_rig.h"
#include "ui/widget/boxes.h"
#include "ui/widget/image_text.h"

#include <limits>

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;

class PartyPanels : public FacadeTest {
protected:
    ~PartyPanels() override { config::bt_config().reset(); }

    cockpit_t& cockpit() const { return implement().cockpit(); }

    std::shared_ptr<pc_drawer_t> player(double hp = 40.0, double max_hp = 50.0)
    {
        return cockpit().player_panel =
                   pre_shared::make<pc_drawer_t>(*stage, 7, 3, hp, max_hp, true);
    }

    std::vector<float> rows() const
    {
        std::vector<float> ys;
        for (const std::int32_t actor : {11, 12, 13})
            if (const auto panel = cockpit().find_valet_by_actor(actor))
                ys.push_back(panel->bone->_42);
        return ys;
    }
};

TEST_F(PartyPanels, HpIsKeptWithinItsMaximumAndAMaximumOfAtLeastOne)
{
    const auto panel = player();
    struct {
        double hp, max_hp;
        std::int32_t shown, maximum;
    } const cases[] = {{-5, 0, 0, 1}, {150, 100, 100, 100}, {24.9, 100, 24, 100}};
    for (const auto& c : cases) {
        panel->set_hp(c.hp, c.max_hp, true);
        EXPECT_EQ(panel->hp.shown(), c.shown) << c.hp;
        EXPECT_EQ(panel->max_hp, c.maximum) << c.hp;
    }
}

TEST_F(PartyPanels, ThePinchColourFollowsTheShownHpNotTheTarget)
{
    config::bt_config().set(config::entry::pinch_ratio, config::value_t{0.25f});
    const auto panel = player(25.0, 100.0);
    EXPECT_EQ(panel->pinch_color(), 0xff36c100u);
    panel->set_hp(24.0, 100.0, true);
    EXPECT_EQ(panel->pinch_color(), 0xfff2be17u);
    panel->set_hp(90.0, 100.0, false);
    EXPECT_EQ(panel->pinch_color(), 0xfff2be17u) << "still showing 24";
    run(200);
    EXPECT_EQ(panel->pinch_color(), 0xff36c100u);
    EXPECT_EQ(panel->gauge->color(), 0xff36c100u);
    EXPECT_EQ(panel->gauge->value(), 90.0);
}

TEST_F(PartyPanels, WithoutThePinchEntryThereIsNoPinch)
{
    const auto panel = player(0.0, 100.0);
    EXPECT_EQ(panel->pinch_color(), 0xff36c100u);
}

TEST_F(PartyPanels, ThePlayersPanelFollowsThePartysValuesThroughTheCockpit)
{
    cockpit().set_player_hp(10, 20, false); // no panel yet: nothing
    const auto panel = player();
    cockpit().set_player_hp(20.0, 80.0, false);
    EXPECT_EQ(panel->max_hp, 80);
    run(200);
    EXPECT_EQ(panel->hp.shown(), 20);
    EXPECT_EQ(panel->gauge->range().maximum, 80.0);
    cockpit().set_player_level(9);
    EXPECT_EQ(panel->level, 9);
}

TEST_F(PartyPanels, TheHudFadeHidesNumbersAndGaugesButKeepsFramesAndLevels)
{
    const auto panel = player();
    panel->loss = 0.0;
    panel->update_loss();
    EXPECT_EQ(panel->hp_text->alpha(), 0.0);
    EXPECT_EQ(panel->max_hp_text->alpha(), 0.0);
    EXPECT_EQ(panel->gauge->alpha(), 0.0);
    EXPECT_EQ(panel->gauge_background->alpha(), 0.0);
    EXPECT_EQ(panel->frame->alpha(), 1.0);
    EXPECT_EQ(panel->level_text->alpha(), 1.0);
}

TEST_F(PartyPanels, ValetsAddedInOneFrameSlideInTogetherSortedUnderTheDpGauge)
{
    cockpit().add_valet_panel(13, 2, false, 10, 20);
    cockpit().add_valet_panel(11, 2, false, 10, 20);
    cockpit().add_valet_panel(12, 2, false, 10, 20);
    cockpit().bind_valet(103, 0, true, 13, false);
    cockpit().bind_valet(101, 5, false, 11, false);
    cockpit().bind_valet(102, -1, false, 12, false);
    const std::size_t nodes = stage->suiciders.size();
    run();
    EXPECT_EQ(stage->suiciders.size(), nodes) << "one relocater ran and ended; the DP gauge came";
    ASSERT_FALSE(cockpit().dp_gauge.expired());
    EXPECT_EQ(cockpit().dp_gauge.lock()->position.y, 50.0f);
    EXPECT_EQ(cockpit().find_valet_by_unit(101)->position.y, 78.0f) << "ordered first";
    EXPECT_EQ(cockpit().find_valet_by_unit(102)->position.y, 104.0f) << "no order after";
    EXPECT_EQ(cockpit().find_valet_by_unit(103)->position.y, 130.0f) << "trailing last";
    EXPECT_LT(cockpit().find_valet_by_unit(101)->bone->_41, -200.0f) << "sliding in";
    run(300);
    EXPECT_EQ(cockpit().find_valet_by_unit(101)->bone->_41, 0.0f);
    EXPECT_EQ(rows(), (std::vector<float>{78.0f, 104.0f, 130.0f}));
}

TEST_F(PartyPanels, ARelocationThatADriverDrivesRunsAtOnceAndOnlyOnce)
{
    std::vector<bool> runs;
    const auto relocater = pre_shared::make<valet_relocater_t>(
        *stage, cockpit(), true, [&](bool instant) { runs.push_back(instant); });
    driver::has_on_drive_t& driven = *relocater;
    EXPECT_TRUE(driven.on_drive());
    EXPECT_EQ(runs, std::vector<bool>{true});
    EXPECT_FALSE(relocater->is_attached()) << "it has left the core";
    run();
    EXPECT_EQ(runs.size(), 1u) << "and the next step does not run it again";
}

TEST_F(PartyPanels, AnImmediateAddPlacesEveryPanelAtOnce)
{
    cockpit().add_valet_panel(11, 2, false, 10, 20);
    cockpit().add_valet_panel(12, 2, true, 10, 20);
    run();
    EXPECT_EQ(rows(), (std::vector<float>{78.0f, 104.0f}));
    EXPECT_EQ(cockpit().find_valet_by_actor(11)->bone->_41, 0.0f);
}

TEST_F(PartyPanels, AnHpUpdateWithoutAMaximumFillsToThePanelsOwn)
{
    cockpit().add_valet_panel(11, 2, true, 5, 20);
    run();
    const auto panel = cockpit().find_valet_by_actor(11);
    ASSERT_NE(panel, nullptr);
    cockpit().set_valet_hp(*panel, std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(panel->max_hp, 20);
    EXPECT_EQ(panel->hp.target, 20);
}

TEST_F(PartyPanels, RemovingAValetClosesTheGapAndTheLastTakesTheDpGaugeAlong)
{
    cockpit().add_valet_panel(11, 2, true, 10, 20);
    cockpit().add_valet_panel(12, 2, true, 10, 20);
    cockpit().bind_valet(101, 0, false, 11, true);
    cockpit().bind_valet(201, 1, false, 12, true);
    cockpit().bind_valet(202, 1, false, 12, true);
    run();
    const std::weak_ptr<vl_drawer_t> first = cockpit().find_valet_by_actor(11);

    cockpit().remove_valet(999, false);
    EXPECT_EQ(rows(), (std::vector<float>{78.0f, 104.0f})) << "never bound: nothing";

    cockpit().remove_valet(101, false);
    EXPECT_FALSE(cockpit().find_valet_by_actor(11));
    run(300);
    EXPECT_TRUE(first.expired()) << "slid out and ended";
    EXPECT_EQ(cockpit().find_valet_by_actor(12)->bone->_42, 78.0f) << "moved up a row";

    cockpit().remove_valet(202, false);
    EXPECT_FALSE(cockpit().find_valet_by_unit(201)) << "every binding to it goes";
    run();
    const std::weak_ptr<dp_drawer_t> gauge = cockpit().dp_gauge;
    ASSERT_FALSE(gauge.expired());
    EXPECT_NEAR(gauge.lock()->hide_timer, 0.1, 1e-9);
    run(300);
    EXPECT_TRUE(gauge.expired());

    cockpit().add_valet_panel(11, 2, false, 10, 20);
    run();
    EXPECT_FALSE(cockpit().dp_gauge.expired()) << "a new gauge for a new valet";
}

TEST_F(PartyPanels, AValetWhoseActorGoesTakesItsPanelAlongUnlessAnotherStillShowsIt)
{
    cockpit().add_valet_panel(11, 2, true, 10, 20);
    cockpit().add_valet_panel(12, 2, true, 10, 20);
    cockpit().bind_valet(101, 0, false, 11, true);
    cockpit().bind_valet(201, 1, false, 12, true);
    // The same companion called back afresh: a new unit shows the panel before the old one goes.
    cockpit().bind_valet(202, 1, false, 12, true);
    run();

    implement().erase_actor(201);
    EXPECT_TRUE(cockpit().find_valet_by_unit(202)) << "still shown for the new unit";
    EXPECT_FALSE(cockpit().find_valet_by_unit(201));

    implement().erase_actor(101);
    EXPECT_FALSE(cockpit().find_valet_by_actor(11)) << "sent home: its panel goes";
    run(300);
    EXPECT_EQ(cockpit().find_valet_by_actor(12)->bone->_42, 78.0f) << "moved up a row";
}

TEST_F(PartyPanels, AnAddedValetFollowsItsValuesAndAFailedBindForgetsIt)
{
    cockpit().add_valet_panel(11, 2, true, 10, 20);
    cockpit().relocate_now(false, true);
    const auto panel = cockpit().find_valet_by_actor(11);
    EXPECT_EQ(panel->position.y, 78.0f);
    cockpit().add_valet_panel(11, 4, false, 5, 30);
    EXPECT_EQ(panel->level, 4);
    EXPECT_EQ(panel->max_hp, 30);
    cockpit().set_valet_hp(*panel, 30, 30);
    run(200);
    EXPECT_EQ(panel->hp.shown(), 30);
    EXPECT_EQ(panel->gauge->value(), 30.0);

    cockpit().bind_valet(101, 0, false, 42, false);
    EXPECT_FALSE(cockpit().find_valet_by_unit(101)) << "no such valet";
}

} // namespace
} // namespace pellmar::Interface
