// The loss screen: the HUD fades out while the party is lost and back in afterwards.

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/hud/party_panel.h"
#include "facade_rig.h"

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;

constexpr std::int32_t valet = 20;

class LossScreen : public FacadeTest {
protected:
    LossScreen()
    {
        cockpit().setup_hud(7, 3, {40.0, 2, 80}, {50.0, 5, 100}, 4);
        cockpit().add_valet_panel(valet, 9, true, 8.0, 40.0);
        cockpit().bind_valet(201, 0, false, valet, true);
        run(); // The valets are placed, and the DP gauge made, at the next step.
    }

    cockpit_t& cockpit() const { return implement().cockpit(); }

    /// The opacity of each faded panel: player, MP, TP, DP and the valet.
    std::vector<double> panels() const
    {
        const auto gauge = cockpit().dp_gauge.lock();
        const auto valet_panel = cockpit().find_valet_by_actor(valet);
        return {cockpit().player_panel->loss, cockpit().mp_gauge->loss, cockpit().tp_gauge->loss,
                gauge ? gauge->loss : -1.0, valet_panel ? valet_panel->loss : -1.0};
    }

    static std::vector<double> all(double alpha) { return std::vector<double>(5, alpha); }

    static std::size_t plate_tokens() { return testing::hp_plate_suppressor_count(); }
};

TEST_F(LossScreen, EndingALossThatNeverBeganDoesNothing)
{
    cockpit().loss(false, false);
    run(10);
    EXPECT_EQ(panels(), all(1.0));
    EXPECT_EQ(cockpit().current_loss(), 1.0);
    EXPECT_EQ(plate_tokens(), 0u);
}

TEST_F(LossScreen, TheHudFadesOutInHalfASecondAndBackWhenTheLossEnds)
{
    cockpit().loss(true, false);
    EXPECT_EQ(plate_tokens(), 1u) << "the party's HP plates hide at once";
    run(15);
    EXPECT_NEAR(cockpit().current_loss(), 0.5, 1e-9);
    EXPECT_NEAR(cockpit().player_panel->loss, 0.5, 1e-9);
    run(16); // the last step ends the fade even for rounding
    EXPECT_EQ(panels(), all(0.0));

    cockpit().loss(false, false);
    EXPECT_EQ(plate_tokens(), 0u);
    run(15);
    EXPECT_NEAR(panels()[4], 0.5, 1e-9);
    run(16);
    EXPECT_EQ(panels(), all(1.0));
    EXPECT_EQ(cockpit().current_loss(), 1.0);
}

TEST_F(LossScreen, ImmediateRequestsSkipTheFadeAndASecondRequestKeepsTheOneToken)
{
    cockpit().loss(true, true);
    EXPECT_EQ(panels(), all(0.0));
    cockpit().loss(true, false);
    cockpit().loss(true, true);
    EXPECT_EQ(plate_tokens(), 1u) << "the plates are hidden once for the one loss";

    cockpit().loss(false, true);
    EXPECT_EQ(panels(), all(1.0));
    run(30);
    EXPECT_EQ(panels(), all(1.0));

    // The loss screen that stayed serves the next loss.
    cockpit().loss(true, false);
    run(6);
    EXPECT_NEAR(cockpit().current_loss(), 0.8, 1e-9);
    EXPECT_EQ(plate_tokens(), 1u);
}

TEST_F(LossScreen, ALossBegunWhileTheHudFadesBackFadesOutFromWhereItWas)
{
    cockpit().loss(true, true);
    cockpit().loss(false, false);
    run(12);
    EXPECT_NEAR(cockpit().current_loss(), 0.4, 1e-9);
    cockpit().loss(true, false);
    run(6);
    EXPECT_NEAR(cockpit().current_loss(), 0.2, 1e-9);
    EXPECT_EQ(plate_tokens(), 1u);
}

TEST_F(LossScreen, ADpGaugeMadeDuringALossStartsAtItsOpacity)
{
    cockpit().remove_valet(201, true);
    run(300);
    ASSERT_TRUE(cockpit().dp_gauge.expired());
    cockpit().loss(true, false);
    run(9);
    cockpit().add_valet_panel(valet, 9, true, 8.0, 40.0);
    cockpit().bind_valet(201, 0, false, valet, true);
    run();
    const auto gauge = cockpit().dp_gauge.lock();
    ASSERT_TRUE(gauge);
    EXPECT_NEAR(gauge->loss, 0.7 - 2.0 / 60.0, 1e-9) << "made at 0.7, faded one step since";
    run(30);
    EXPECT_EQ(panels(), all(0.0));
}

TEST_F(LossScreen, PanelsThatAreGoneAreSkipped)
{
    cockpit().remove_valet(201, true);
    run(300);
    cockpit().loss(true, false);
    run(40);
    EXPECT_EQ(cockpit().player_panel->loss, 0.0);
    cockpit().loss(false, false);
    run(40);
    EXPECT_EQ(cockpit().player_panel->loss, 1.0);
}

} // namespace
} // namespace pellmar::Interface
