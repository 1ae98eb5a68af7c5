#include "platform/mesh/animation_controller.h"
#include "support/platform/x_files.h"

#include <gmock/gmock.h>

using namespace platform;
using support::vector_near;
using testing::ElementsAre;

namespace {

class AnimationControllerTest : public testing::Test {
protected:
    enum { turn, lift, still };

    AnimationControllerTest()
    {
        controller.SetTrackAnimationSet(0, turn);
        controller.SetTrackEnable(0, true);
    }

    static std::vector<AnimationSet> sets()
    {
        const D3DXQUATERNION third = D3DXQuaternionRotationAxis({0, 1, 0}, D3DXToRadian(120));
        return {
            {"turn", 10, {{.frame = "a", .rotations = {{0, {}}, {10, third}}}, {.frame = "lost"}}},
            {"lift", 10, {{.frame = "a", .translations = {{0, {0, 8, 0}}, {10, {0, 8, 0}}}}}},
            {"still", 10, {}}};
    }

    void advance(double seconds)
    {
        controller.AdvanceTime(seconds,
                               [&](int, const CallbackKey& key) { heard.push_back(key.id); });
    }

    D3DXMATRIX matrix;
    AnimationController controller{
        sets(), [&](std::string_view name) { return name == "a" ? &matrix : nullptr; }};
    std::vector<int> heard;
};

TEST_F(AnimationControllerTest, TurnsAtAnEvenPaceAndLoops)
{
    controller.SetTrackSpeed(0, 2);
    advance(0.625);
    EXPECT_TRUE(vector_near(matrix.axis(0), D3DXMatrixRotationY(D3DXToRadian(30)).axis(0)));
}

TEST_F(AnimationControllerTest, KeysFireOnceAPassAndInOrderWhateverTheStep)
{
    controller.SetCallbackKeys(turn, {{10, 3}, {0, 1}, {3, 2}});
    for (const int steps : {1, 7, 35, 210}) {
        heard.clear();
        controller.SetTrackPosition(0, 0);
        for (int i = 0; i < steps; ++i)
            advance(3.5 / steps);
        EXPECT_THAT(heard, ElementsAre(1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2)) << steps;
    }
}

TEST_F(AnimationControllerTest, ASetWithoutLengthFiresOnce)
{
    controller.SetCallbackKeys(still, {{-1, 7}});
    controller.SetTrackAnimationSet(0, still);
    advance(1);
    advance(1);
    EXPECT_THAT(heard, ElementsAre(7));
}

TEST_F(AnimationControllerTest, AHandlerThatDisablesItsTrackHearsNoMoreAndThePoseStays)
{
    controller.SetCallbackKeys(turn, {{5, 1}, {6, 2}});
    advance(0.25);
    const D3DXMATRIX last = matrix;
    controller.AdvanceTime(0.5, [&](int track, const CallbackKey& key) {
        heard.push_back(key.id);
        controller.SetTrackEnable(track, false);
    });
    advance(1);
    EXPECT_THAT(heard, ElementsAre(1));
    EXPECT_EQ(matrix, last);
}

TEST_F(AnimationControllerTest, TimedKeysFadeAndDisableAcrossAResetOfTime)
{
    advance(5);
    controller.SetTrackAnimationSet(1, lift);
    controller.SetTrackEnable(1, true);
    controller.KeyTrackWeight(1, 0, 6, 2);
    controller.KeyTrackEnable(1, false, 8);
    controller.ResetTime();

    advance(1);
    EXPECT_FLOAT_EQ(matrix._42, 4);
    advance(1.5);
    EXPECT_FLOAT_EQ(matrix._42, 8 * 0.25f / 1.25f);
    advance(0.5);
    EXPECT_FALSE(controller.GetTrackDesc(1).enabled);
    EXPECT_EQ(matrix._42, 0);
}

} // namespace
