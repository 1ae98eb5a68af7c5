#include "scene/camera_object.h"
#include "scene/current_field.h"
#include "scene/object.h"

#include <gtest/gtest.h>

namespace {

using ostrand::CCameraObj;
using ostrand::CObject;

void expect_near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

struct SceneObjectsTest : testing::Test {
    void TearDown() override
    {
        SceneObjects.clear();
        CurrentFieldSettings = FieldSettings();
    }
};

TEST(SceneObjectTest, DirectionOfAnAngleWrapsIntoEightSectors)
{
    const struct {
        float angle;
        int direction;
    } cases[] = {{-0.1f, 0}, {0.4f, 1}, {6.2f, 0}, {3.1415927f, 4}, {-1.5707964f, 6}, {-20.0f, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(AngleToDirection(c.angle), c.direction) << c.angle;
}

TEST(SceneObjectTest, RotationTakesTheYawFirstAndDirectionKeepsPitchAndRoll)
{
    CObject object;
    object.SetRotation(1, 2, 3);
    expect_near(object.rotation, {2, 1, 3});
    object.SetDirection(3);
    expect_near(object.rotation, {2, 2.3561945f, 3});
    EXPECT_EQ(object.GetDirection(), 3);
}

TEST(SceneObjectTest, ValuesGrowWithZerosAndSizeIsScaled)
{
    CObject object;
    object.SetValue(3, 7);
    EXPECT_EQ(object.values, (std::vector<std::int32_t>{0, 0, 0, 7}));

    ObjectDesc desc = ObjectDesc::Init(ObjectDesc::sprite);
    desc.size_scale = 2;
    desc.radius = 1;
    desc.height = 8;
    desc.lift = 0.5f;
    object.ApplyDesc(desc);
    expect_near(object.GetSize(), {2, 16.5f, 0});
}

TEST_F(SceneObjectsTest, FindByTagAnswersTheFirstCreatedAndRemovalKeepsOrder)
{
    std::vector<std::shared_ptr<CObject>> made;
    for (const int tag : {5, 7, 5, 8}) {
        made.push_back(std::make_shared<CObject>());
        made.back()->tag = tag;
        SceneObjects.push_back(made.back());
    }
    EXPECT_EQ(SceneObjects.FindByTag(5), made[0]);
    EXPECT_EQ(SceneObjects.FindByTag(9), nullptr);
    EXPECT_EQ(SceneObjects.FindByPointer(made[3].get()), made[3]);

    made[0]->flags |= CObject::ObjectFlags::remove;
    made[1]->flags |= CObject::ObjectFlags::remove;
    SceneObjects.RemoveFlagged();
    EXPECT_EQ(SceneObjects.snapshot(), (std::vector<std::shared_ptr<CObject>>{made[2], made[3]}));
    EXPECT_EQ(SceneObjects.FindByTag(5), made[2]);
}

TEST_F(SceneObjectsTest, CameraEyeAndSetEyeAreInverses)
{
    const auto camera = CreateCameraObject();
    EXPECT_EQ(SceneObjects.FindByPointer(camera.get()), camera);
    EXPECT_EQ(camera->desc.kind, ObjectDesc::camera);
    camera->SetZoom(10);
    expect_near(camera->GetEye(), {0, 0, -10});

    camera->SetLookAt({1, 2, 3});
    camera->SetRotation(0.7f, 0.3f, 0);
    camera->SetZoom(25);
    const D3DXVECTOR3 eye = camera->GetEye();
    camera->SetRotation(0, 0, 0);
    camera->SetEye(eye);
    EXPECT_NEAR(camera->GetYaw(), 0.7f, 1e-4f);
    EXPECT_NEAR(camera->rotation.x, 0.3f, 1e-4f);
    EXPECT_NEAR(camera->GetZoom(), 25, 1e-3f);

    camera->SetEye({1, 12, 3});
    EXPECT_NEAR(camera->rotation.x, 1.5707964f, 1e-5f);
    EXPECT_EQ(camera->GetYaw(), 0.0f);
}

TEST_F(SceneObjectsTest, CameraEyeAtTheLookAtPointKeepsItsAngles)
{
    CCameraObj camera;
    camera.SetRotation(0.5f, 0.25f, 0);
    camera.SetEye({0, 0, 0});
    EXPECT_EQ(camera.GetZoom(), 0.0f);
    EXPECT_EQ(camera.GetYaw(), 0.5f);
    EXPECT_EQ(camera.rotation.x, 0.25f);
}

TEST_F(SceneObjectsTest, CameraTargetAndSpeedsFromTheField)
{
    CCameraObj camera;
    EXPECT_EQ(camera.GetTarget(), 0);
    camera.SetTarget(object_tag::player);
    EXPECT_EQ(camera.GetTarget(), -10);

    CurrentFieldSettings.camera = {{4, 5, 6}, 1.5f, 0.5f, 70};
    CurrentFieldSettings.camera_speed = {{2, 3, 4}, 5, 6, 7};
    camera.PullFromField();
    expect_near(camera.GetLookAt(), {4, 5, 6});
    EXPECT_EQ(camera.GetYaw(), 1.5f);
    EXPECT_EQ(camera.rotation.x, 0.5f);
    EXPECT_EQ(camera.GetZoom(), 70);
    EXPECT_EQ(camera.GetSpeeds(), (D3DXCOLOR{2, 5, 6, 7}));
}

TEST_F(SceneObjectsTest, CameraUpdatePushesTowardsTheFieldOnlyWhenActive)
{
    CCameraObj camera;
    camera.SetLookAt({10, 0, 0});
    camera.SetZoom(50);
    camera.flags = 0;
    const FieldCamera before = CurrentFieldSettings.camera;
    camera.Update(1.0 / 60);
    EXPECT_EQ(CurrentFieldSettings.camera, before);

    camera.flags = CObject::ObjectFlags::active;
    camera.Update(1.0 / 60); // speeds of 1 close the whole way
    EXPECT_EQ(CurrentFieldSettings.camera, (FieldCamera{{10, 0, 0}, 0, 0, 50}));

    camera.SaveState();
    camera.SetLookAt({});
    camera.RestoreState();
    expect_near(camera.GetLookAt(), {10, 0, 0});
    EXPECT_EQ(camera.GetZoom(), 50);
}

} // namespace
