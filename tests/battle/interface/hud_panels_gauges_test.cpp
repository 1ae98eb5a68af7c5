// The MP, TP and DP gauges.

#include "battle/interface/hud/gauges.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "facade_rig.h"
#include "ui/widget/image_text.h"
#include "ui/widget/images.h"

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;
using testing::frame;

class Gauges : public FacadeTest {
protected:
    ~Gauges() override { config::bt_config().reset(); }

    /// A DP gauge of a given capacity, shown.
    std::shared_ptr<dp_drawer_t> dp_gauge(std::int32_t capacity)
    {
        auto gauge = pre_shared::make<dp_drawer_t>(*stage, 1.0);
        gauge->set_capacity(capacity);
        return gauge;
    }

    static int bars_in_use(const dp_drawer_t& gauge)
    {
        int count = 0;
        for (const auto& bar : gauge.bars)
            count += bar.background->alpha() > 0.0;
        return count;
    }
};

TEST_F(Gauges, PipsZigZagOverTwoRowsAndFillUpToTheCurrentPoints)
{
    const auto gauge = pre_shared::make<mp_drawer_t>(*stage, 3, 7, true);
    ASSERT_EQ(gauge->pips.size(), 7u);
    const float xs[] = {109, 120, 131, 142, 153, 164, 175};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(gauge->pips[i]->position().x, xs[i]);
        EXPECT_EQ(gauge->pips[i]->position().y, i % 2 ? 21.0f : 9.0f);
    }
    EXPECT_EQ(gauge->frame->alpha(), 1.0);
    EXPECT_EQ(gauge->mp, 3);
    EXPECT_EQ(gauge->shown_mp.shown(), 3);
}

TEST_F(Gauges, OutOfRangeMpShowsNoPipsOrNoneFilled)
{
    const auto gauge = pre_shared::make<mp_drawer_t>(*stage, 2, 0, true);
    EXPECT_TRUE(gauge->pips.empty());
    gauge->set_mp(-4, 5, false);
    EXPECT_EQ(gauge->pips.size(), 5u);
    EXPECT_EQ(gauge->mp, 0);
}

TEST_F(Gauges, TheMpNumberRollsAndTheHudFadeReachesPipsAndNumberOnly)
{
    auto& cockpit = implement().cockpit();
    cockpit.mp_gauge = pre_shared::make<mp_drawer_t>(*stage, 0, 5, true);
    cockpit.set_mp(5, 5);
    EXPECT_EQ(cockpit.mp_gauge->shown_mp.shown(), 0) << "not at once";
    run(120);
    EXPECT_EQ(cockpit.mp_gauge->shown_mp.shown(), 5);

    cockpit.mp_gauge->loss = 0.0;
    cockpit.mp_gauge->update_loss();
    EXPECT_EQ(cockpit.mp_gauge->pips[0]->alpha(), 0.0);
    EXPECT_EQ(cockpit.mp_gauge->mp_number->alpha(), 0.0);
    EXPECT_EQ(cockpit.mp_gauge->frame->alpha(), 1.0);
}

TEST_F(Gauges, AFlashedPipGrowsFadesAndGoes)
{
    const auto gauge = pre_shared::make<mp_drawer_t>(*stage, 2, 4, true);
    const std::size_t before = stage->suiciders.size();
    gauge->mp_flash(1, *stage);
    EXPECT_EQ(stage->suiciders.size(), before + 1);
    run(44);
    EXPECT_EQ(stage->suiciders.size(), before + 1) << "0.75 s";
    run(2);
    EXPECT_EQ(stage->suiciders.size(), before);
}

TEST_F(Gauges, TheTpGaugeRollsAndNeverPassesItsMaximum)
{
    auto& cockpit = implement().cockpit();
    cockpit.set_tp_gauge(40) /* no gauge yet: nothing */;
    cockpit.tp_gauge = pre_shared::make<tp_drawer_t>(*stage, 150, 100, true);
    EXPECT_EQ(cockpit.tp_gauge->shown_tp.shown(), 100);
    EXPECT_EQ(cockpit.tp_gauge->tp_number->alpha(), 1.0);
    cockpit.set_tp_gauge(20);
    run();
    EXPECT_GT(cockpit.tp_gauge->shown_tp.shown(), 20);
    run(200);
    EXPECT_EQ(cockpit.tp_gauge->shown_tp.shown(), 20);
}

TEST_F(Gauges, TheDpBarsStackAsTheValueGrows)
{
    const auto gauge = dp_gauge(300);
    struct {
        std::int32_t dp;
        int bars;
    } const cases[] = {{0, 1}, {100, 1}, {101, 2}, {200, 2}, {201, 3}, {300, 3}};
    for (const auto& c : cases) {
        gauge->set_dp(c.dp, true);
        EXPECT_EQ(bars_in_use(*gauge), c.bars) << c.dp;
    }
    // The bar in use last is in front, at full size; the ones behind are smaller.
    EXPECT_EQ(gauge->bars[2].background->position().x, 63.0f);
    EXPECT_EQ(gauge->bars[2].background->scale().x, 1.0f);
    EXPECT_EQ(gauge->bars[0].background->scale().x, 0.8f);
    gauge->set_dp(500, true);
    EXPECT_EQ(gauge->dp.target, 300) << "never past the capacity";
    EXPECT_EQ(gauge->bars[1].segments[2]->range().maximum, 200.0) << "each segment a ninth";
    EXPECT_EQ(gauge->bars[1].segments[2]->value(), 300.0);
}

TEST_F(Gauges, TheDpNumberIsAShareOfTheConfiguredWhole)
{
    struct {
        std::int32_t divisor;
        std::int32_t shown;
    } const cases[] = {{100, 150}, {300, 50}, {0, 150}};
    for (const auto& c : cases) {
        config::bt_config().set(config::entry::dp_percent_divisor, config::value_t{c.divisor});
        const auto gauge = dp_gauge(300);
        gauge->set_dp(150, true);
        EXPECT_EQ(gauge->percent(), c.shown) << c.divisor;
    }
}

TEST_F(Gauges, ASmallCapacityStillFillsTheBarsInTurn)
{
    const auto gauge = dp_gauge(2);
    EXPECT_EQ(gauge->per_bar, 0);
    gauge->set_dp(2, true);
    EXPECT_EQ(bars_in_use(*gauge), 2);
}

TEST_F(Gauges, TheDpGaugeSlidesInAndEndsOnceItHasSlidOut)
{
    std::weak_ptr<dp_drawer_t> weak = dp_gauge(300);
    auto gauge = weak.lock();
    gauge->show(false);
    EXPECT_EQ(gauge->hide_timer, -1.0);
    run(300);
    EXPECT_FLOAT_EQ(gauge->bone->_41, 0.0f);
    gauge->hide_timer = 0.1;
    gauge.reset();
    run(7);
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(weak.lock()->hide_timer, 0.0) << "the timer ran out";
    EXPECT_EQ(weak.lock()->position.x, -300.0f);
    run(300);
    EXPECT_TRUE(weak.expired());
}

TEST_F(Gauges, AGaugeNoLongerOwnedIsNotMoved)
{
    const auto gauge = dp_gauge(300);
    gauge->detach();
    gauge->show(true);
    EXPECT_EQ(gauge->hide_timer, 0.0);
    gauge->hide_timer = 2.0;
    gauge->hide(true);
    EXPECT_EQ(gauge->hide_timer, 0.0);
    EXPECT_EQ(gauge->position.x, -300.0f);
    EXPECT_FALSE(gauge->movement);
}

} // namespace
} // namespace pellmar::Interface
