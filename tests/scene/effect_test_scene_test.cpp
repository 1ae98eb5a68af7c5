#include "scene/camera_object.h"
#include "scene/current_field.h"
#include "scene/effect_test.h"
#include "support/corex/log_capture.h"

#include <gtest/gtest.h>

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

} // namespace
