#include "battle/interface/hud/dark_screen.h"

#include "facade_rig.h"

namespace pellmar::Interface::testing {
namespace {

constexpr D3DCOLOR grey = 0xFF808080u;

class DarkScreenTest : public FacadeTest {
protected:
    DarkScreenTest() { holder().base_ambient = holder().ambient = grey; }

    cockpit_t& cockpit() const { return implement().cockpit(); }
    int red() const { return static_cast<int>((holder().ambient >> 16) & 0xFFu); }
};

TEST_F(DarkScreenTest, FadesInHoldsAndFadesOutRestoringTheScene)
{
    cockpit().dark(1, 0.5f);
    run(23); // Short of the 0.75 s fade-in: part of the way.
    EXPECT_GT(red(), 64);
    EXPECT_LT(red(), 128);
    run(30);
    EXPECT_EQ(red(), 64); // trunc(128 x 0.5 + 0.5)
    EXPECT_EQ(holder().ambient >> 24, 0xFFu) << "the alpha byte stays";
    const auto light = cockpit().dark_light();
    ASSERT_TRUE(light.enabled);
    EXPECT_EQ(light.base_ambient, grey);
    EXPECT_EQ(holder().find_free_light(), light.slot + 1);

    cockpit().dark(1, 0.0f);
    run(30); // Halfway through the 1.5 s fade-out, which starts from the full level.
    EXPECT_GT(red(), 64);
    EXPECT_LT(red(), 128);
    run(70);
    EXPECT_EQ(holder().ambient, grey);
    EXPECT_FALSE(cockpit().dark_light().enabled);
    EXPECT_EQ(holder().find_free_light(), 0) << "the light slot is given back";
}

TEST_F(DarkScreenTest, TheScenesFactorScalesTheLevel)
{
    // 0.6 at half strength darkens as 0.3 does; at strength 0 it is no darkness at all.
    const struct {
        float factor;
        int red;
        bool light;
    } cases[] = {{1.0f, 51, true}, {0.5f, 90, true}, {0.0f, 128, false}};
    for (const auto& c : cases) {
        stage->darkness_factor = c.factor;
        cockpit().dark(1, 0.6f);
        run(60);
        EXPECT_EQ(red(), c.red) << c.factor;
        EXPECT_EQ(cockpit().dark_light().enabled, c.light) << c.factor;
        cockpit().dark(1, 0.0f);
        run(120);
        EXPECT_EQ(holder().ambient, grey);
    }
}

TEST_F(DarkScreenTest, TheStrongestSourceShowsAndTheNextTakesOver)
{
    cockpit().dark(7, 0.3f);
    cockpit().dark(2, 0.6f);
    run(60); // Both show while the weaker one fades out.
    EXPECT_LT(red(), 51);
    run(40);
    EXPECT_EQ(red(), 51); // trunc(128 x 0.4 + 0.5)
    cockpit().dark(2, 0.0f);
    run(200);
    EXPECT_EQ(red(), 90); // trunc(128 x 0.7 + 0.5)
    EXPECT_TRUE(cockpit().dark_light().enabled);
}

TEST_F(DarkScreenTest, ReleasedDuringTheFadeInFadesOutFromTheFullLevel)
{
    auto dark = make_dark(implement(), 0.8);
    run(6);
    dark->release();
    run(1);
    EXPECT_EQ(dark->darkness(), 0.8);
    run(1);
    EXPECT_NEAR(dark->darkness(), 0.8 - 0.8 * frame / dark_t::fade_out_seconds, 1e-9);
}

TEST_F(DarkScreenTest, WithoutAFreeLightSlotTheAmbientStillDims)
{
    for (int slot = 0; slot < 8; ++slot)
        holder().enable_light(slot, true);
    cockpit().dark(1, 0.5f);
    run(60);
    EXPECT_EQ(red(), 64);
    EXPECT_FALSE(cockpit().dark_light().enabled);
}

TEST_F(DarkScreenTest, TearingDownInMidShowLeavesTheFacadeAlone)
{
    cockpit().dark(1, 0.5f);
    run(10);
    facade.reset();
    stage->release_nodes(); // Under the sanitizers: the node must not reach the facade.
}

} // namespace
} // namespace pellmar::Interface::testing
