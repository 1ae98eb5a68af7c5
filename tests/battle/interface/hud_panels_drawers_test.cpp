// The panels' common parts: a panel that slides, and a number that rolls.

#include "battle/interface/hud/widget_drawers.h"
#include "facade_rig.h"

#include <cmath>

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;
using testing::frame;

/// A bare movable panel.
struct slider_t final : movable_widgets_drawer_t {
    slider_t(const std::shared_ptr<slider_t>& self, core::core_t& core, point_t start)
        : movable_widgets_drawer_t(self, core, start)
    {
    }
};

D3DXVECTOR2 translation(const draw::has_bone_t& node)
{
    return {node.bone->_41, node.bone->_42};
}

TEST(RollingValue, TheFirstValueShowsAtOnceAndCountsAsAChange)
{
    for (const bool immediate : {false, true}) {
        rolling_value_t value;
        EXPECT_TRUE(value.set(0, immediate)) << "even 0, which NaN does not truncate to";
        EXPECT_EQ(value.shown(), 0);
        EXPECT_FALSE(value.moving);
        EXPECT_FALSE(value.advance(frame));
    }
}

TEST(RollingValue, ItRunsFastWhileFarAndArrivesExactly)
{
    rolling_value_t value;
    value.set(0, false);
    EXPECT_FALSE(value.set(100, false)) << "not shown at once";
    EXPECT_TRUE(value.advance(frame));
    EXPECT_NEAR(value.current, std::pow(100.0, 0.75) * 15.0 / 60.0, 1e-9);
    EXPECT_EQ(value.shown(), 7);
    int frames = 1;
    while (value.moving && frames < 1000) {
        value.advance(frame);
        ++frames;
    }
    EXPECT_EQ(value.current, 100.0);
    EXPECT_GT(frames, 20) << "it slows down at the end";
    EXPECT_LT(frames, 200);
}

TEST(RollingValue, AnImmediateValueShowsAndTheNextAdvanceReportsIt)
{
    rolling_value_t value;
    value.set(10, false);
    EXPECT_TRUE(value.set(40, true));
    EXPECT_EQ(value.shown(), 40);
    EXPECT_TRUE(value.advance(frame));
    EXPECT_FALSE(value.advance(frame));
    EXPECT_FALSE(value.set(40, false));
    EXPECT_FALSE(value.moving) << "already there";
}

class Drawers : public FacadeTest {
protected:
    std::shared_ptr<slider_t> make(movable_widgets_drawer_t::point_t start)
    {
        return pre_shared::make<slider_t>(*stage, start);
    }
};

TEST_F(Drawers, APanelSlidesInWholePixelsAndSnapsToItsTarget)
{
    const auto panel = make({-300.0f, 78.0f});
    EXPECT_FLOAT_EQ(translation(*panel).x, -300.0f);
    panel->move_to({0.0f, 78.0f}, false, false);
    EXPECT_FLOAT_EQ(panel->position.x, 0.0f) << "the destination at once";
    EXPECT_FLOAT_EQ(translation(*panel).x, -300.0f) << "the panel not yet";
    run();
    const float first = translation(*panel).x;
    EXPECT_NEAR(first, -300.0 + std::sqrt(300.0) * 50.0 / 60.0, 1e-3);
    run(600);
    EXPECT_FALSE(panel->movement);
    EXPECT_EQ(translation(*panel).x, 0.0f);
    EXPECT_EQ(translation(*panel).y, 78.0f);
}

TEST_F(Drawers, FractionsOfAPixelDoNotMoveThePanelOnScreen)
{
    const auto panel = make({0.0f, 0.0f});
    panel->move_to({100.0f, 0.0f}, false, false);
    run(1, 0.001); // half a pixel
    EXPECT_NEAR(panel->movement->x, 0.5, 1e-9);
    EXPECT_EQ(translation(*panel).x, 0.0f);
    run(1, 0.001);
    EXPECT_EQ(translation(*panel).x, 0.0f);
    run(1, 0.001);
    EXPECT_GT(translation(*panel).x, 1.0f) << "a whole pixel crossed";
}

TEST_F(Drawers, EachAxisFollowsItsOwnLawSoTheShorterArrivesFirst)
{
    const auto panel = make({0.0f, 0.0f});
    panel->move_to({400.0f, 4.0f}, false, false);
    run(10);
    ASSERT_TRUE(panel->movement);
    EXPECT_NEAR(panel->movement->y, 4.0, 1e-9);
    EXPECT_LT(panel->movement->x, 300.0);
}

TEST_F(Drawers, SendingAPanelWhereItIsGoingKeepsItsMovement)
{
    const auto panel = make({0.0f, 104.0f});
    panel->move_to({0.0f, 130.0f}, false, false);
    run(3);
    const double y = panel->movement->y;
    panel->move_to({0.0f, 130.0f}, false, false);
    EXPECT_EQ(panel->movement->y, y);
    panel->move_to({0.0f, 104.0f}, false, false);
    EXPECT_EQ(panel->movement->y, y) << "a new target keeps the current point";
    EXPECT_EQ(panel->movement->target_y, 104.0);
}

TEST_F(Drawers, AVanishingPanelEndsOnArrivalAndAnInstantOneAtTheNextStep)
{
    std::weak_ptr<slider_t> sliding = make({0.0f, 78.0f});
    sliding.lock()->move_to({-300.0f, 78.0f}, false, true);
    run(5);
    EXPECT_FALSE(sliding.expired()) << "the core keeps it on its way";
    run(300);
    EXPECT_TRUE(sliding.expired());

    std::weak_ptr<slider_t> jumping = make({0.0f, 78.0f});
    jumping.lock()->move_to({-300.0f, 78.0f}, true, true);
    EXPECT_FLOAT_EQ(translation(*jumping.lock()).x, -300.0f);
    stage->update(frame, true);
    EXPECT_FALSE(jumping.expired()) << "a halted step does nothing";
    run();
    EXPECT_TRUE(jumping.expired());
}

TEST_F(Drawers, APanelWithoutAnOwnerCannotEndItself)
{
    const auto panel = make({0.0f, 0.0f});
    panel->detach();
    panel->move_to({-300.0f, 0.0f}, true, true);
    run(2);
    EXPECT_FLOAT_EQ(translation(*panel).x, -300.0f);
    EXPECT_FALSE(panel->movement);
}

} // namespace
} // namespace pellmar::Interface
