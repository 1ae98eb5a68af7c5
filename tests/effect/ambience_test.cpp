#include "effect/mesh_holder.h"
#include "effect/scene_ambience.h"

#include "corex/files/file_names.h"
#include "device/model/mesh_container.h"
#include "effect/effect_system.h"
#include "field/model.h"
#include "platform/mesh/mesh.h"
#include "support/device/model_files.h"
#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

namespace {

class Ambience : public support::EffectTest {
protected:
    ~Ambience() override
    {
        scene_settings = {};
        scene_camera = {};
    }
};

TEST_F(Ambience, EachKindHasItsBoxAndItsPicture)
{
    scene_set_info(scene_kind::fireflies, {}, 1, 1, 1);
    EXPECT_EQ(scene_settings.textureName, "firefly");
    EXPECT_EQ(scene_settings.top, 20);
    EXPECT_EQ(scene_settings.bottom, -20);
    scene_set_info(scene_kind::snow, "*", 1, 1, 1);
    EXPECT_EQ(scene_settings.textureName, "ball_02");
    EXPECT_EQ(scene_settings.top, 50);
    scene_set_info(7, "leaf", 1, 1, 1);
    EXPECT_EQ(scene_settings.textureName, "leaf");
    // Only the lone star asks for the default: a name that merely begins with one is kept.
    scene_set_info(7, "*leaf", 1, 1, 1);
    EXPECT_EQ(scene_settings.textureName, "*leaf");
    EXPECT_EQ(scene_settings.top, 50); // another kind keeps the box
}

TEST_F(Ambience, MotesComeAtTheirIntervalAndAPrewarmedBoxStartsFull)
{
    scene_set_info(scene_kind::fireflies, {}, 1, 1, 1);
    scene_set_info(7, {}, 1, 1, 0.0625); // another kind takes the interval as it is
    CSceneMgr& scene = scene_exec(false);
    frame(0);
    for (int i = 0; i < 6; ++i)
        frame(0.0625);
    EXPECT_EQ(scene.MoteCount(), 6);
    EXPECT_EQ(&scene_exec(false), &scene);

    scene_set_info(7, {}, 1, 1, 0);
    const int before = scene.MoteCount();
    frame(0.05);
    EXPECT_LE(scene.MoteCount(), before);
    delete &scene;
    EXPECT_EQ(CSceneMgr::Get(), nullptr);

    scene_set_info(scene_kind::snow, {}, 1, 1, 1);
    EXPECT_GT(scene_exec(true).MoteCount(), 100);
}

TEST_F(Ambience, TheSceneLeavesTheCameraAsItFoundIt)
{
    scene_set_info(scene_kind::rain, {}, 3, 2, 1);
    scene_camera.to = {1, 0.3f, 0};
    scene_camera.duration = 2;
    scene_exec(true);
    const platform::DeviceState before = device().state();
    for (int i = 0; i < 5; ++i)
        frame(0.1);
    EXPECT_TRUE(device().state() == before);
    EXPECT_GT(scene_camera.time, 0.4);
}

class EffectMeshes : public support::EffectTest {
protected:
    support::model_files_t files;
};

TEST_F(EffectMeshes, AModelIsSharedUnlessAskedAndFadesWholeOrFromItsFoot)
{
    files.add(u"mesh\\effect\\tower.x",
              support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;2;0;; 1; 3;0,1,2;; }"));
    EffectMeshHolder holder;
    EXPECT_FALSE(load_effect_model(holder, u"missing", static_cast<int>(file_row::effect_mesh), true));
    EXPECT_FALSE(holder);
    ASSERT_TRUE(load_effect_model(holder, u"tower", static_cast<int>(file_row::effect_mesh), true));
    EXPECT_EQ(holder.bounds().max.y, 2);
    EffectMeshHolder shared;
    ASSERT_TRUE(load_effect_model(shared, u"tower", static_cast<int>(file_row::effect_mesh), false));
    EXPECT_EQ(shared.model(), holder.model());

    holder.SetAlphaGradient(0, 1);
    D3DMeshContainer& mesh = support::first_container(*holder.model()->object());
    const auto colors = mesh.mesh().colors();
    EXPECT_EQ(alpha_of(colors[0]), 0);
    EXPECT_EQ(alpha_of(colors[2]), 255);
    EXPECT_EQ(alpha_of(colors[1]), 0);
    holder.SetAlpha(0.5f);
    EXPECT_EQ(alpha_of(mesh.mesh().colors()[2]), 127);
    EXPECT_EQ(alpha_of(mesh.mesh().colors()[0]), 127);
}

TEST_F(EffectMeshes, AGradientRunsFromTheFootOfTheWholeModelToItsTop)
{
    // Two parts a unit high, the second standing on the first in a frame of its own.
    files.add(u"mesh\\effect\\stack.x",
              support::x_text("Frame low { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }"
                              "Frame high { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, "
                              "0,1,0,1;; } Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }"));
    EffectMeshHolder holder;
    ASSERT_TRUE(load_effect_model(holder, u"stack", static_cast<int>(file_row::effect_mesh), true));
    EXPECT_EQ(holder.bounds().max.y, 2);
    holder.SetAlphaGradient(0, 1);
    std::vector<std::vector<int>> alphas;
    holder.model()->object()->ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& part) {
        std::vector<int>& own = alphas.emplace_back();
        const auto colors = part.mesh().colors();
        for (std::uint32_t i = 0; i < colors.size(); ++i)
            own.push_back(static_cast<int>(alpha_of(colors[i])));
        return true;
    });
    // Half way up the model, not at the top of the lower part, is half the alpha.
    EXPECT_THAT(alphas, testing::ElementsAre(testing::ElementsAre(0, 0, 127),
                                             testing::ElementsAre(127, 127, 255)));
}

} // namespace
