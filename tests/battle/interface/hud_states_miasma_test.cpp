#include "battle/interface/hud/miasma.h"

#include "data/config/bt_config.h"
#include "facade_rig.h"
#include "ui/widget/images.h"

namespace pellmar::Interface::testing {
namespace {

class MiasmaTest : public FacadeTest {
protected:
    MiasmaTest() { levels(3, {0.0, 0.5, 1.0}); }
    ~MiasmaTest() override { config::bt_config().reset(); }

    static void levels(std::int32_t count, std::initializer_list<double> opacities)
    {
        auto& table = config::bt_config();
        table.set(53, config::value_t(count));
        int entry = 55;
        for (const double opacity : opacities) {
            table.set(entry, config::value_t(opacity));
            entry += 3;
        }
    }

    cockpit_t& cockpit() const { return implement().cockpit(); }

    std::shared_ptr<miasma_t> haze() const
    {
        std::shared_ptr<miasma_t> found;
        stage->advancers.for_each([&](const std::shared_ptr<advancer::node_t>& node) {
            if (auto miasma = std::dynamic_pointer_cast<miasma_t>(node))
                found = miasma;
        });
        return found;
    }
};

TEST_F(MiasmaTest, ItEasesTowardsTheLevelsOpacityFastFirstAndSlowNearTheEnd)
{
    cockpit().miasma(2, false);
    const auto miasma = haze();
    ASSERT_TRUE(miasma);
    EXPECT_EQ(miasma->image()->alpha(), 0.0);
    run(1);
    // 255^0.75 x 15 x 0.2 / 60, about 3.2 units of 1/255.
    EXPECT_NEAR(miasma->opacity().current, std::pow(255.0, 0.75) * 15.0 * 0.2 / 60.0, 1e-9);
    EXPECT_EQ(miasma->image()->alpha(), 3.0 / 255.0);
    run(60 * 20);
    EXPECT_EQ(miasma->image()->alpha(), 1.0);

    // A second request takes over from where the haze is.
    cockpit().miasma(1, false);
    run(30);
    const double partway = miasma->opacity().current;
    cockpit().miasma(0, false);
    run(1);
    EXPECT_LT(miasma->opacity().current, partway);
    EXPECT_EQ(haze(), miasma) << "one haze for the whole battle";
}

TEST_F(MiasmaTest, ImmediateJumpsAndLevelsAboveTheHighestShowAsIt)
{
    cockpit().miasma(9, true);
    const auto miasma = haze();
    EXPECT_EQ(miasma->image()->alpha(), 1.0);
    cockpit().miasma(1, true);
    EXPECT_EQ(miasma->image()->alpha(), 127.0 / 255.0);
    run(5);
    EXPECT_EQ(miasma->image()->alpha(), 127.0 / 255.0);
    cockpit().miasma(-1, true); // As an unsigned level it is above every other.
    EXPECT_EQ(miasma->image()->alpha(), 1.0);
}

TEST_F(MiasmaTest, WithOneLevelOrNoneEveryLevelIsTheFirst)
{
    for (const std::int32_t count : {0, 1}) {
        levels(count, {0.25, 1.0});
        cockpit().miasma(1, true);
        EXPECT_EQ(haze()->image()->alpha(), 63.0 / 255.0) << count;
    }
}

TEST_F(MiasmaTest, ALevelWithoutItsOpacityIsClearButAnEmptyEntryIsIrregular)
{
    auto& table = config::bt_config();
    table.set(58, config::value_t::unlisted());
    cockpit().miasma(2, true);
    EXPECT_EQ(haze()->image()->alpha(), 1.0);
    cockpit().miasma(1, true);
    EXPECT_EQ(haze()->image()->alpha(), 0.0);

    // An entry that is there and holds nothing is an error of the data, not a clear haze.
    table.set(58, config::value_t());
    EXPECT_THROW(cockpit().miasma(1, true), config::detail::monostate_exception);
    table.set(58, config::value_t(0.5));
    table.set(53, config::value_t());
    EXPECT_THROW(cockpit().miasma(2, true), config::detail::monostate_exception);
    EXPECT_EQ(haze()->image()->alpha(), 0.0) << "unchanged";
}

} // namespace
} // namespace pellmar::Interface::testing
