#include "battle/interface/hud/popups.h"
#include "facade_rig.h"
#include "puppet/anime.h"
#include "puppet/parts/holder.h"
#include "puppet/puppet.h"
#include "support/corex/game_files.h"

#include <cmath>

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;
using testing::frame;

/// Notes what a pop-up does to its picture.
struct recording_shape_t final : shape_t {
    void set_position(float x, float y) override { position = {x, y}; }
    void set_scale(float s) override
    {
        scale = s;
        least_scale = std::min(least_scale, s);
        ++scalings;
    }
    void set_alpha(double a) override { alpha = a; }

    D3DXVECTOR2 position{0.0f, 0.0f};
    float scale = 0.0f;
    float least_scale = 99.0f;
    int scalings = 0;
    double alpha = -1.0;
};

class FacadePopups : public FacadeTest {
protected:
    std::weak_ptr<POP_ANY::pop_any_t> pop(std::int32_t profile,
                                          horizontal_t cell = horizontal_t{2, 3})
    {
        return POP_ANY::pop_any_t::create(*stage, cell, POP_ANY::pop_profile(profile), {}, shape);
    }

    std::shared_ptr<recording_shape_t> shape = std::make_shared<recording_shape_t>();
};

TEST_F(FacadePopups, AnUnknownProfileIsTheSecond)
{
    for (const std::int32_t index : {-1, 5, 7})
        EXPECT_EQ(&POP_ANY::pop_profile(index), &POP_ANY::pop_profile(1));
    EXPECT_DOUBLE_EQ(POP_ANY::pop_profile(1).hold_end, 1.25 - 0.33);
    EXPECT_EQ(POP_ANY::pop_profile(2).scale_to, 0.66f);
}

TEST_F(FacadePopups, APopUpRisesFadesAndEndsOnTime)
{
    const auto popup = pop(0);
    EXPECT_EQ(shape->alpha, 0.0) << "placed for its first frame already";
    EXPECT_FALSE(popup.expired()) << "the core owns it";

    run(30);
    EXPECT_NEAR(shape->alpha, 1.0, 1e-9) << "faded in at half a second";
    stage->update(frame, true);
    for (int i = 0; i < 5; ++i)
        stage->update(0.0);
    EXPECT_FALSE(popup.expired()) << "frames without time do not age it";

    run(110);
    EXPECT_LT(shape->alpha, 1.0);
    EXPECT_GT(shape->alpha, 0.0);
    EXPECT_GE(shape->least_scale, std::pow(0.25f, 0.2f) - 1e-6f);
    EXPECT_FLOAT_EQ(shape->scale, 1.0f);
    EXPECT_FALSE(popup.expired());
    run(11);
    EXPECT_TRUE(popup.expired()) << "gone at 2.5 s";
}

TEST_F(FacadePopups, TheQuickProfileIsOpaqueAndOfOneSizeThroughout)
{
    const auto popup = pop(2);
    EXPECT_EQ(shape->alpha, 1.0);
    EXPECT_EQ(shape->scale, 0.66f);
    run(40);
    EXPECT_EQ(shape->scalings, 1);
    EXPECT_FALSE(popup.expired());
    run(3);
    EXPECT_TRUE(popup.expired());
}

TEST_F(FacadePopups, ACellWithoutAValueStillEndsOnTime)
{
    const auto popup = pop(1, horizontal_t::none());
    EXPECT_TRUE(std::isnan(shape->position.x));
    run(76);
    EXPECT_TRUE(popup.expired());
}

TEST_F(FacadePopups, ItemsWithoutARowShowNothing)
{
    const std::size_t nodes = stage->suiciders.size();
    facade->driver_a()->push(facade->pop_item(-12345, {1, 1}, 0));
    EXPECT_EQ(stage->suiciders.size(), nodes);
}

TEST_F(FacadePopups, TeardownInMidFlightIsClean)
{
    pop(0);
    pop(3);
    run(10);
    facade.reset();
    stage->release_nodes();
    EXPECT_EQ(stage->suiciders.size(), 0u);
}

TEST_F(FacadePopups, AnExclamationMarkLastsASecondAndIsNotKeptByTheCockpit)
{
    const std::size_t before = stage->suiciders.size();
    facade->driver_a()->push(facade->pop_exclamation({3, 3}));
    facade->driver_a()->push(facade->pop_exclamation({3, 3}));
    EXPECT_EQ(stage->suiciders.size(), before + 2) << "two at once, each on its own";
    run(59);
    EXPECT_EQ(stage->suiciders.size(), before + 2);
    run(2);
    EXPECT_EQ(stage->suiciders.size(), before);
}

class FacadeSatellite : public FacadePopups {
protected:
    node_ptr satellite(double total, double fade_in, double fade_out)
    {
        return facade->satellite(maren_look, {0.0f, 0.0f, 0.0f}, 1.0f, not_given, "STAND", {},
                                 total, fade_in, fade_out);
    }

    static constexpr gameid::RACE_ID maren_look = 10;
    support::sample_files_t sample;
};

TEST_F(FacadeSatellite, AFigureFadesInHoldsAndGoesAtItsTotal)
{
    const std::size_t before = stage->suiciders.size();
    facade->driver_a()->push(satellite(1.0, 0.25, 0.25));
    facade->driver_a()->push(satellite(0.0, 0.0, 0.0));
    EXPECT_EQ(stage->suiciders.size(), before + 2);
    run();
    EXPECT_EQ(stage->suiciders.size(), before + 1) << "one of no length ends on its first frame";
    run(58);
    EXPECT_EQ(stage->suiciders.size(), before + 1);
    run(2);
    EXPECT_EQ(stage->suiciders.size(), before);

    facade->driver_a()->push(
        facade->satellite(-5, {}, 1.0f, not_given, "STAND", {}, 1.0, 0.0, 0.0));
    EXPECT_EQ(stage->suiciders.size(), before) << "no figure for an unknown look";
}

TEST_F(FacadeSatellite, AFigureFacesTheWayItIsGiven)
{
    cockpit_t& cockpit = implement().cockpit();
    const auto turned = cockpit.satellite(maren_look, {}, 1.0f, 1.25f, "STAND", {}, 1.0, 0.0, 0.0);
    ASSERT_NE(turned, nullptr);
    EXPECT_FLOAT_EQ(turned->body().facing, 1.25f);
    const auto unturned =
        cockpit.satellite(maren_look, {}, 1.0f, not_given, "STAND", {}, 1.0, 0.0, 0.0);
    ASSERT_NE(unturned, nullptr);
    EXPECT_FLOAT_EQ(unturned->body().facing, 0.0f) << "as it was made";
}

} // namespace
} // namespace pellmar::Interface
