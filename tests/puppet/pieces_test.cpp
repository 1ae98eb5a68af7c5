#include "core/round_shadow.h"
#include "puppet/locater.h"
#include "puppet/pieces.h"

#include <gtest/gtest.h>

namespace pellmar::puppet {
namespace {

using shadow_t = implement_t::shadow_t;
using locus_t = implement_t::locus_t;

struct shadow_case_t {
    float density;
    float size;
    int opacity;
    int copies;
    std::uint32_t alpha;
};

TEST(PuppetShadow, ADarkShadowIsDrawnAsSeveralFainterSquares)
{
    for (const shadow_case_t& c : {shadow_case_t{100, 1, 255, 2, 127}, {300, 8, 255, 5, 229},
                                   {100, 1, 100, 1, 100},
                                   // The darkness is worked out in single precision.
                                   {4, 1, 225, 1, 9}}) {
        render::container_t ground;
        shadow_t shadow(ground, {}, {}, c.density, c.size);
        shadow.update({0, 0, 0}, 1);
        shadow.set_alpha(c.opacity);
        EXPECT_EQ(shadow.copies(), c.copies) << c.density;
        EXPECT_EQ(shadow.colour() >> 24, c.alpha) << c.density;
    }
}

TEST(PuppetShadow, AFaintShadowAddsNothingAndAVisibleOneASquareAFrame)
{
    render::container_t ground;
    shadow_t shadow(ground, {0, 1, 0}, {}, 100, 1);
    shadow.set_alpha(8);
    shadow.update({3, 7, 4}, 1);
    EXPECT_EQ(shadow.batch()->triangle_count(), 0u);
    shadow.set_alpha(200);
    shadow.update({3, 7, 4}, 1);
    shadow.update({3, 7, 4}, 1);
    EXPECT_EQ(shadow.batch()->triangle_count(), 2u);
    // It lies flat above the ground whatever the height of the point, raised by the offset.
    EXPECT_FLOAT_EQ(shadow.square()[0].position.y, 1.2f);
    EXPECT_FLOAT_EQ(shadow.square()[3].position.x, 3.5f);
}

/// A point that the test moves.
struct fixed_locater_t : locater_t {
    explicit fixed_locater_t(const D3DXVECTOR3* at) : at(at) {}
    D3DXMATRIX matrix() const override { return D3DXMatrixTranslation(*at); }
    std::unique_ptr<locater_t> clone() const override
    {
        return std::make_unique<fixed_locater_t>(at);
    }
    const D3DXVECTOR3* at;
};

class PuppetLocus : public testing::Test {
protected:
    std::unique_ptr<locus_t> make(locus_param_t parameters)
    {
        std::array<std::unique_ptr<locater_t>, 2> ends{std::make_unique<fixed_locater_t>(&hilt),
                                                       std::make_unique<fixed_locater_t>(&tip)};
        return std::make_unique<locus_t>(std::move(ends),
                                         std::make_shared<locus_param_t>(parameters),
                                         locus_t::look_t{nullptr, 0, parameters.repeat.value_or(1)});
    }

    D3DXVECTOR3 hilt{0, 0, 0};
    D3DXVECTOR3 tip{0, 2, 0};
};

TEST_F(PuppetLocus, TheFirstSampleIsTakenEvenWithoutTimeAndLaterOnesNeedIt)
{
    auto locus = make({});
    locus->sample(0);
    locus->sample(0);
    EXPECT_EQ(locus->strip().size(), 2u);
    EXPECT_TRUE(locus->age(0));
    tip = {1, 2, 0};
    locus->sample(0.1);
    EXPECT_EQ(locus->strip().size(), 4u);
    EXPECT_EQ(locus->white_strip()[3].position, tip);
}

TEST_F(PuppetLocus, SamplesShrinkTowardsTheirFirstEndAndFadeOut)
{
    locus_param_t parameters;
    parameters.duration = 0.2;
    parameters.shrink_end = 0.5f;
    parameters.shrink_time = 0;
    parameters.fade_curve = 0;
    parameters.fade_time = 1.0;
    auto locus = make(parameters);
    locus->sample(0);
    ASSERT_TRUE(locus->age(0.5));
    EXPECT_FLOAT_EQ(locus->strip()[1].position.y, 1.0f);
    EXPECT_EQ(locus->strip()[0].colour >> 24, 128u); // Halfway faded.
    EXPECT_FALSE(locus->age(0.5));                    // Faded, and its time is over.
    EXPECT_EQ(locus->strip()[0].colour, 0u);
}

TEST_F(PuppetLocus, WithoutAShrinkTheTipStaysAndTheNewestSampleLiesAtTheEndOfTheTexture)
{
    locus_param_t parameters;
    parameters.repeat = 3.0f;
    auto locus = make(parameters);
    locus->sample(0);
    locus->age(0.1);
    locus->sample(0.1);
    locus->age(0.1);
    EXPECT_EQ(locus->strip()[1].position, tip);
    EXPECT_FLOAT_EQ(locus->strip()[0].v, 0.0f);
    EXPECT_FLOAT_EQ(locus->strip()[2].v, 3.0f);
}

} // namespace
} // namespace pellmar::puppet
