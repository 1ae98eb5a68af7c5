#include "battle/interface/hud/scope.h"

#include "corex/app_settings.h"
#include "facade_rig.h"

namespace pellmar::Interface::testing {
namespace {

class ScopeTest : public FacadeTest {
protected:
    ScopeTest() { AppSettings.view_rect = {0, 0, 1280, 720}; }
    // Some cases narrow the view; the cases after them find it as the settings start.
    ~ScopeTest() override { AppSettings = {}; }

    cockpit_t& cockpit() const { return implement().cockpit(); }

    /// The scopes on the stage, oldest first.
    std::vector<std::weak_ptr<scope_t>> scopes() const
    {
        std::vector<std::weak_ptr<scope_t>> found;
        stage->advancers.for_each([&](const std::shared_ptr<advancer::node_t>& node) {
            if (auto scope = std::dynamic_pointer_cast<scope_t>(node))
                found.push_back(scope);
        });
        return found;
    }
};

TEST_F(ScopeTest, TheWindowSitsAtItsAnchorAndTheRingReachesTheBorders)
{
    const auto scope = make_scope(implement(), 1, true);
    const auto& v = scope->vertices();
    // 140 pixels about (640, 322.2): rounded, then moved half a pixel to cover whole pixels.
    EXPECT_EQ(v[5].x, 499.5f);
    EXPECT_EQ(v[6].x, 779.5f);
    EXPECT_EQ(v[5].y, 181.5f);
    EXPECT_EQ(v[9].y, 461.5f);
    EXPECT_EQ(v[0].x, -0.5f);
    EXPECT_EQ(v[15].x, 1279.5f);
    EXPECT_EQ(v[0].y, -0.5f);
    EXPECT_EQ(v[15].y, 719.5f);
    EXPECT_EQ(v[5].u, 0.0f);
    EXPECT_EQ(v[10].u, 1.0f);
    EXPECT_EQ(v[10].v, 1.0f);
}

TEST_F(ScopeTest, AWindowWiderThanTheViewLeavesTheOuterCellsEmpty)
{
    AppSettings.view_rect = {0, 0, 400, 300};
    const auto scope = make_scope(implement(), 4, true); // 416 x 288 half extents
    const auto& v = scope->vertices();
    EXPECT_EQ(v[0].x, v[1].x);
    EXPECT_EQ(v[3].x, v[2].x);
    EXPECT_EQ(v[0].y, v[4].y);
    EXPECT_EQ(v[12].y, v[8].y);
}

TEST_F(ScopeTest, SizeClassesWidenAndFlattenTheWindow)
{
    const struct {
        int size;
        float half_width;
        float half_height;
    } cases[] = {{-3, 80, 80}, {0, 80, 80}, {2, 220, 193.2f}, {3, 312, 242.58f}, {9, 416, 288}};
    for (const auto& c : cases) {
        const auto scope = make_scope(implement(), c.size, true);
        EXPECT_NEAR(scope->half_extent().x, c.half_width, 1e-3) << c.size;
        EXPECT_NEAR(scope->half_extent().y, c.half_height, 1e-3) << c.size;
    }
}

TEST_F(ScopeTest, ItFadesInWhileKeptAndOutWhenEveryKeeperHasGone)
{
    auto keeper = std::make_shared<int>(0);
    cockpit().scope(2, keeper, false);
    run(1);
    ASSERT_EQ(scopes().size(), 1u);
    const std::weak_ptr<scope_t> scope = scopes().front();
    EXPECT_NEAR(scope.lock()->alpha(), 3 * frame, 1e-9);
    run(20);
    EXPECT_EQ(scope.lock()->alpha(), 1.0);

    keeper.reset();
    run(10);
    EXPECT_LT(scope.lock()->alpha(), 0.6);
    // The same size again revives it instead of making another.
    auto second = std::make_shared<int>(0);
    cockpit().scope(2, second, true);
    run(20);
    ASSERT_EQ(scopes().size(), 1u);
    ASSERT_FALSE(scope.expired());
    EXPECT_EQ(scope.lock()->alpha(), 1.0);

    // Another size replaces it; the old one fades out and goes.
    cockpit().scope(3, second, true);
    run(1);
    EXPECT_EQ(scopes().size(), 2u);
    run(20);
    EXPECT_TRUE(scope.expired());
    ASSERT_EQ(scopes().size(), 1u);
    EXPECT_EQ(scopes().front().lock()->size, 3);
}

TEST_F(ScopeTest, TheVeilFollowsTheContextsOpacityAndDrawsNothingAtZero)
{
    const auto scope = make_scope(implement(), 1, true);
    draw::context_t context;
    context.opacity = 0.5;
    scope->draw(context);
    EXPECT_EQ(scope->drawn()[0].colour, 0x30000000u);
    context.opacity = 1.0;
    scope->draw(context);
    EXPECT_EQ(scope->drawn()[15].colour, scope_t::veil);
    context.opacity = 0.0;
    scope->draw(context);
    EXPECT_EQ(scope->drawn()[15].colour, scope_t::veil) << "nothing drawn, nothing changed";
}

} // namespace
} // namespace pellmar::Interface::testing
