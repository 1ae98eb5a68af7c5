#include "core/input/mouse_cursor.h"
#include "core/process.h"
#include "device/model/mesh_container.h"
#include "device/model/object.h"
#include "field/field_map.h"
#include "field/model.h"
#include "scene/camera_object.h"
#include "scene/current_field.h"
#include "scene/effect_test.h"
#include "scene/model_object.h"
#include "script/variables.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ostrand::CEffTest;

TEST(EffectTestSceneTest, MissingFieldAndCharacterFailWithoutTouchingThePlayer)
{
    const support::log_capture_t log;
    {
        CEffTest scene;
        EXPECT_FALSE(scene.Create(u"map\\nowhere\\nowhere", u"nobody"));
        EXPECT_TRUE(log.contains("error: is not 3d-data.")) << log.text();
        EXPECT_EQ(scene.player(), nullptr);
        // Only the camera came to be, and it still runs.
        ASSERT_EQ(SceneObjects.size(), 1u);
        EXPECT_NE(SceneObjects.FindByTag(object_tag::camera), nullptr);
        scene.Update(0.5);
        EXPECT_NEAR(scene.total_time(), 30 / 30.0 + 1 / 12.0, 1e-9);
        EXPECT_FALSE(scene.AddObject(u"map\\nowhere\\piece", {}, {1, 1, 1}, {}));
    }
    EXPECT_EQ(SceneObjects.size(), 0u);
    CurrentFieldSettings = FieldSettings();
}

TEST(EffectTestSceneTest, AModelCharacterIsDrawnInItsColourAndStopsAfterAMotionPlayedOnce)
{
    const HeadlessGraphics graphics;
    const support::sample_files_t sample;
    {
        CEffTest scene;
        ASSERT_TRUE(scene.Create(u"map\\garden\\garden", u"enemy\\capling"));
        const auto player = std::dynamic_pointer_cast<ostrand::CModelObj>(scene.player());
        ASSERT_NE(player, nullptr);
        D3DObject& model = *player->map->model->object();

        player->SetColor(1, 1, 1, 0.5f);
        scene.Update(0.1);
        int meshes = 0;
        model.ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
            EXPECT_EQ(container.alpha(), 128);
            ++meshes;
            return true;
        });
        EXPECT_GT(meshes, 0);

        player->PlayMotion("ATTACK", false, 0);
        EXPECT_TRUE(model.hold_at_end);
        player->PlayMotion("STAND", true, 0);
        EXPECT_FALSE(model.hold_at_end);
    }
    CurrentFieldSettings = FieldSettings();
}

TEST(EffectTestSceneTest, PlaysAskedForLaterRunInTheirOrderOnceTheirTimeHasCome)
{
    CEffTest scene;
    std::vector<int> played;
    for (const int number : {3, 1, 2})
        scene.PlayLater(0.1 * number, [&played, number] { played.push_back(number); });
    // Two asked for the same moment keep the order in which they came.
    scene.PlayLater(0.1, [&played] { played.push_back(10); });
    scene.PlayLater(-1, [&played] { played.push_back(0); });
    EXPECT_EQ(scene.waiting_plays(), 5);

    scene.Update(0.05);
    EXPECT_EQ(played, (std::vector<int>{0}));
    scene.Update(0.05 + 1e-9);
    EXPECT_EQ(played, (std::vector<int>{0, 1, 10}));
    // A long step is cut to the scene's longest, so what lies beyond that still waits.
    scene.Update(0.1);
    EXPECT_EQ(scene.waiting_plays(), 2);
    scene.Update(0.02);
    EXPECT_EQ(played, (std::vector<int>{0, 1, 10, 2}));
    // What a play asks for waits at least a step.
    scene.PlayLater(0, [&] { scene.PlayLater(0, [&played] { played.push_back(20); }); });
    scene.Update(0.1);
    EXPECT_EQ(played, (std::vector<int>{0, 1, 10, 2}));
    EXPECT_EQ(scene.waiting_plays(), 2);
    scene.Update(0.02);
    EXPECT_EQ(played, (std::vector<int>{0, 1, 10, 2, 20, 3}));
    EXPECT_EQ(scene.waiting_plays(), 0);
    CurrentFieldSettings = FieldSettings();
}

/// The script's process, which the scene stands under until it is raised.
class script_stub_t final : public CProcess {
public:
    script_stub_t() : CProcess(process_name::script) {}
    int update(double) override { return 1; }
    int draw() override { return 1; }
};

TEST(EffectTestControlsTest, WithoutACharacterKeysHideTheCursorAndEscapeStillLeaves)
{
    const HeadlessGraphics graphics;
    platform::HeadlessHost host;
    support::input_rig_t rig{host};
    const std::unique_ptr<script_stub_t> script = std::make_unique<script_stub_t>();
    auto* process =
        new ostrand::CEffTestProcess(&ostrand::EffectTestProcess(), std::make_unique<CEffTest>());
    EXPECT_FALSE(process->scene->Create(u"map\\nowhere\\nowhere", u"nobody"));
    CProcess::Raise(process);
    SetScriptVar("Result", 0);

    host.press_key(VK_UP);
    rig.frame();
    process->update(1 / 60.0);
    EXPECT_EQ(MouseCursorType, mouse_cursor::hidden);
    process->on_message({WM_MOUSEMOVE});
    EXPECT_EQ(MouseCursorType, mouse_cursor::arrow);

    // Opening the menu stops what was still to play.
    bool played = false;
    process->scene->PlayLater(10, [&played] { played = true; });
    host.release_key(VK_UP);
    host.press_key(VK_ESCAPE);
    rig.frame();
    process->update(1 / 60.0);
    EXPECT_EQ(ProcessStack::top(), script.get());
    EXPECT_EQ(GetScriptVar("Result"), 1);
    EXPECT_EQ(process->scene->waiting_plays(), 0);
    process->scene->Update(20);
    EXPECT_FALSE(played);

    process->Release();
    EXPECT_EQ(ostrand::EffectTestProcess(), nullptr);
    SetMouseCursorType(mouse_cursor::arrow);
    CurrentFieldSettings = FieldSettings();
}

TEST(EffectTestControlsTest, AKeyThatGivesNoWayStillLetsTheCharacterTurnToTheMovingCursor)
{
    const HeadlessGraphics graphics;
    const support::sample_files_t sample;
    platform::HeadlessHost host;
    support::input_rig_t rig{host};
    auto* process =
        new ostrand::CEffTestProcess(&ostrand::EffectTestProcess(), std::make_unique<CEffTest>());
    ASSERT_TRUE(process->scene->Create(u"map\\garden\\garden", u"enemy\\capling"));
    CProcess::Raise(process);
    SetMouseCursorType(mouse_cursor::arrow);
    const std::shared_ptr<ostrand::CObject> player = process->scene->player();
    ASSERT_NE(player, nullptr);
    host.move_pointer({100, 100});
    rig.frame();
    process->update(1 / 60.0);

    // Under a level camera Up pushes along the line of sight, which leaves no way on the ground:
    // the character does not walk, but still turns to the cursor that moved.
    player->SetYaw(0);
    const D3DXVECTOR3 start = player->GetPosition();
    CurrentFieldSettings.camera.angle = 0;
    host.press_key(VK_UP);
    host.move_pointer({900, 650});
    rig.frame();
    process->update(1 / 60.0);
    EXPECT_NE(player->GetYaw(), 0.0f);
    EXPECT_EQ(player->GetPosition(), start);

    host.release_key(VK_UP);
    process->Release();
    SetMouseCursorType(mouse_cursor::arrow);
    CurrentFieldSettings = FieldSettings();
}

/// A process that notes its draws in a shared list, and whether the test scene drew meanwhile.
class painter_t final : public CProcess {
public:
    painter_t(std::string_view name, std::vector<std::string>& drawn) : CProcess(name), drawn(drawn)
    {
    }
    int update(double) override { return 1; }
    int draw() override
    {
        drawn.push_back(name());
        scene_drawing = ostrand::EffectTestProcess()->draw_enabled;
        return 1;
    }
    std::vector<std::string>& drawn;
    bool scene_drawing = false;
};

TEST(EffectTestSceneTest, WhatStandsBeneathIsDrawnFirstWhileTheSceneIsOnTop)
{
    const HeadlessGraphics graphics;
    std::vector<std::string> drawn;
    const auto battle = std::make_unique<painter_t>(process_name::battle, drawn);
    const auto script = std::make_unique<painter_t>(process_name::script, drawn);
    auto* process =
        new ostrand::CEffTestProcess(&ostrand::EffectTestProcess(), std::make_unique<CEffTest>());
    CProcess::Raise(process);

    // The story above the battle is drawn, and then the battle.
    process->draw();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Script", "Battle"}));
    EXPECT_FALSE(battle->scene_drawing || script->scene_drawing);
    EXPECT_TRUE(process->draw_enabled);

    // Without the battle the story alone stands beneath.
    drawn.clear();
    battle->draw_enabled = false;
    process->draw();
    EXPECT_EQ(drawn, (std::vector<std::string>{"Script"}));

    // Not on top, the scene draws only itself.
    drawn.clear();
    CProcess::Raise(script.get());
    process->draw();
    EXPECT_TRUE(drawn.empty());

    process->Release();
    CurrentFieldSettings = FieldSettings();
}

} // namespace
