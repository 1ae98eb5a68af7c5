#include "actor_rig.h"
#include "battle/interface/decoration/shapes.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/hresult_text.h"
#include "corex/log.h"
#include "device/model/object.h"
#include "field/model.h"
#include "support/device/graphics_fixture.h"
#include "platform/math/matrix.h"

#include <cmath>

namespace pellmar::Interface {
namespace {

using testing::ActorTest;
using testing::frame;

/// Notes where a figure puts its shape.
struct recording_shape_t final : shape_t {
    void set_position(float x, float y) override { position = {x, y}; }
    void set_scale(float s) override { scale = s; }
    void set_alpha(double a) override { alpha = a; }

    D3DXVECTOR2 position{0.0f, 0.0f};
    float scale = 0.0f;
    double alpha = -1.0;
};

class DecoShapes : public ActorTest {
protected:
    ~DecoShapes() override { AppSettings = {}; }
};

TEST_F(DecoShapes, OnlyModelsAndSpritesHaveShapes)
{
    actorinf_t effect_look = *find_actorinf(testing::plain_look);
    effect_look.look = look_kind::effect;
    EXPECT_EQ(make_unit_shape(effect_look, *stage, *stage), nullptr);
    EXPECT_EQ(make_unit_figure(*stage, 99, {0, 0}, 1.0f, 1.0), nullptr) << "no such look";

    const auto shape = make_unit_shape(*find_actorinf(testing::plain_look), *stage, *stage);
    ASSERT_NE(shape, nullptr) << "a sprite shape, even without its file";
    shape->set_position(10, 20);
    shape->set_alpha(0.5);
    EXPECT_EQ(dynamic_cast<sprite_shape_t&>(*shape).sprite, nullptr) << "which then does nothing";
}

TEST_F(DecoShapes, AModelWithoutAStandingMotionLogsEachMissingOneOnce)
{
    HeadlessGraphics graphics;
    files.add(u"mesh\\enemy\\stone.x", R"(xof 0303txt 0032
        Frame stone { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } })");
    actorinf_t stone = *find_actorinf(testing::plain_look);
    stone.look = look_kind::model;
    std::ranges::copy(std::string_view("stone"), stone.model.begin());
    std::vector<std::u16string> lines;
    const auto before = SetLogMirror([&](std::u16string_view text) {
        if (text.find(u"SetAnimation") != text.npos)
            lines.emplace_back(text.substr(0, text.find_first_of(u"\r\n")));
    });
    const auto shape = make_model_shape(stone, *stage);
    SetLogMirror(before);
    ASSERT_NE(shape->model, nullptr);
    const std::u16string& object = shape->model->object()->name();
    const std::u16string name = object.empty() ? u"(no name)" : object;
    const std::u16string fail = to_wide(GetHResultText(E_FAIL));
    std::vector<std::u16string> expected;
    for (const std::u16string motion : {u"STAND", u"MOVE", u"STOP"})
        expected.push_back(u"D3DObject::SetAnimation: " + fail + u" \"" + name + u":" + motion +
                           u"\"");
    EXPECT_EQ(lines, expected);
}

TEST_F(DecoShapes, AModelLeansByItsHeightOnTheScreen)
{
    model_shape_t shape(1.0f);
    const std::pair<float, float> cases[] = {{0.0f, -35.0f}, {360.0f, -20.0f}, {720.0f, -5.0f}};
    for (const auto& [y, degrees] : cases) {
        shape.set_position(100.0f, y);
        EXPECT_NEAR(shape.pitch, D3DXToRadian(degrees), 1e-5f) << y;
    }
    AppSettings.view_rect = {0, 300, 1280, 300};
    shape.set_position(100.0f, 300.0f);
    EXPECT_NEAR(shape.pitch, D3DXToRadian(-5.0f), 1e-5f) << "a display of no height";
}

TEST_F(DecoShapes, OpacitiesRoundToBytes)
{
    model_shape_t shape(1.0f);
    const std::pair<double, std::int32_t> cases[] = {
        {0.0, 0}, {1.0, 255}, {0.5, 128}, {0.998, 254}, {-0.3, 0}, {1.7, 255}};
    for (const auto& [alpha, byte] : cases) {
        shape.set_alpha(alpha);
        EXPECT_EQ(shape.alpha, byte) << alpha;
    }
}

TEST_F(DecoShapes, AFloatingFigureBobsAndAStandingOneStaysStill)
{
    for (const std::int32_t look : {testing::floating_look, testing::plain_look}) {
        auto shape = std::make_shared<recording_shape_t>();
        const auto figure =
            make_puppet_ex(*stage, *find_actorinf(look), {300.0f, 200.0f}, 2.0f, 0.75, shape);
        EXPECT_EQ(shape->position, (D3DXVECTOR2{300.0f, 200.0f}));
        EXPECT_EQ(shape->scale, 2.0f);
        EXPECT_EQ(shape->alpha, 0.75);

        run(45);
        const double phase = 2.0 * 45 * frame;
        const float expected = look == testing::floating_look
                                   ? static_cast<float>(std::sin(phase) * 5.0 + 200.0)
                                   : 200.0f;
        EXPECT_NEAR(shape->position.y, expected, 1e-3f) << look;
        figure->set_alpha(0.25);
        EXPECT_EQ(shape->alpha, 0.25);
    }
}

} // namespace
} // namespace pellmar::Interface
