#include "battle/stratum/grid.h"
#include "facade_rig.h"

#include <cmath>

namespace pellmar::Interface {
namespace {

using testing::FacadeTest;

class FacadeCamera : public FacadeTest {
protected:
    void start(const node_ptr& command) { facade->driver_a()->push(command); }
};

TEST_F(FacadeCamera, AValueThatIsNotGivenGivesTheFloorsOwnBackOnlyAfterAnOverride)
{
    holder().floor_camera.yaw = 0.3f;
    holder().camera.yaw = 0.7f;
    holder().camera_speed.yaw = 2.0f;
    start(facade->view(not_given, not_given, not_given, not_given));
    EXPECT_EQ(holder().camera.yaw, 0.7f) << "nothing to restore";
    EXPECT_EQ(holder().camera_speed.yaw, 2.0f);

    start(facade->view(1.0f, not_given, not_given, not_given));
    EXPECT_EQ(holder().camera.yaw, 1.0f);
    EXPECT_EQ(holder().camera_speed.yaw, holder().default_camera_speed.yaw);

    holder().camera_speed.yaw = 2.0f;
    start(facade->view(not_given, not_given, not_given, 4.0f));
    EXPECT_EQ(holder().camera.yaw, 0.3f);
    EXPECT_EQ(holder().camera_speed.yaw, 4.0f);

    holder().floor_perspective.fieldOfView = 0.8f;
    start(facade->perspective0(1.2f, 0.0f));
    EXPECT_EQ(holder().perspective.fieldOfView, 1.2f);
    start(facade->perspective(not_given, not_given, 0.0f));
    EXPECT_EQ(holder().perspective.fieldOfView, 0.8f);
}

TEST_F(FacadeCamera, LookingAtCellsAndPointsNeedsEveryCoordinate)
{
    stratum::publish_floor_size(10, 8);
    const D3DXVECTOR3 before = holder().camera.target;
    start(facade->look_at_cell(horizontal_t{no_int_value, 3}, 0.0f, 0.0f));
    start(facade->look_at({1.0f, NAN, 2.0f}, 0.0f));
    start(facade->orbit(0.5f, NAN, 40.0f, 0.0f));
    EXPECT_EQ(holder().camera.target, before);

    start(facade->look_at_cell(horizontal_t{0, 0}, 4.0f, 0.0f));
    EXPECT_EQ(holder().camera.target, D3DXVECTOR3(-25.0f, 4.0f, 15.0f));
    EXPECT_EQ(holder().camera_speed.target, D3DXVECTOR3(0.0f, 0.0f, 0.0f));

    start(facade->look_at_cell(grid_point_t{1.5f, 7.0f}, not_given, not_given));
    EXPECT_EQ(holder().camera.target, D3DXVECTOR3(-17.5f, 0.0f, -20.0f));
    EXPECT_EQ(holder().camera_speed.target, holder().default_camera_speed.target);

    start(facade->look_at_speeds({1, 2, 3}, {7.0f, NAN, 9.0f}));
    EXPECT_EQ(holder().camera_speed.target,
              D3DXVECTOR3(7.0f, holder().default_camera_speed.target.y, 9.0f));

    start(facade->orbit(0.5f, 0.25f, 40.0f, 0.0f));
    EXPECT_EQ(holder().camera.yaw, 0.5f);
    EXPECT_EQ(holder().camera.distance, 40.0f);
}

/// The light of a slot as the scene has it.
D3DXCOLOR diffuse_of(const core::has_3d_t::implement_t& holder, int slot)
{
    return holder.field().settings.lights[slot].Diffuse;
}

TEST_F(FacadeCamera, ALightFadesInWhileItsTokenLivesAndOutAfterwards)
{
    D3DLIGHT9 light;
    light.Type = static_cast<D3DLIGHTTYPE>(1);
    light.Diffuse = {1.0f, 0.5f, 0.0f, 1.0f};
    light.Position = {NAN, 2.0f, 3.0f};
    const int slot = holder().find_free_light();
    ASSERT_GE(slot, 0);

    auto token = std::make_shared<int>(0);
    start(facade->light(token, light, 0.5, 0.25));
    EXPECT_EQ(holder().find_free_light(), slot + 1) << "the slot is taken";
    EXPECT_EQ(diffuse_of(holder(), slot).r, 0.0f);
    EXPECT_EQ(holder().field().settings.lights[slot].Position.x, 0.0f);
    run(1, 0.25);
    EXPECT_FLOAT_EQ(diffuse_of(holder(), slot).r, 0.5f);
    run(1, 0.5);
    EXPECT_FLOAT_EQ(diffuse_of(holder(), slot).r, 1.0f);

    token.reset();
    run(1, 0.125);
    EXPECT_FLOAT_EQ(diffuse_of(holder(), slot).g, 0.25f);
    run(1, 0.125);
    EXPECT_EQ(holder().find_free_light(), slot) << "the slot is given back";
}

TEST_F(FacadeCamera, ALightWithoutFadeShinesAtOnceAndANinthIsNotShown)
{
    D3DLIGHT9 light;
    light.Diffuse = {0.25f, 0.25f, 0.25f, 1.0f};
    auto token = std::make_shared<int>(0);
    for (int i = 0; i < 9; ++i)
        start(facade->light(token, light, 0.0, 0.0));
    EXPECT_EQ(holder().find_free_light(), -1);
    EXPECT_FLOAT_EQ(diffuse_of(holder(), 7).r, 0.25f);

    token.reset();
    run();
    EXPECT_EQ(holder().find_free_light(), 0);
}

TEST_F(FacadeCamera, ALightsCommandHoldsItsTokenForAsLongAsTheCommandLives)
{
    D3DLIGHT9 light;
    light.Diffuse = {0.25f, 0.25f, 0.25f, 1.0f};
    const int slot = holder().find_free_light();
    auto token = std::make_shared<int>(0);
    node_ptr command = facade->light(token, light, 0.0, 0.0);
    start(command);
    token.reset();
    run(3);
    EXPECT_NE(holder().find_free_light(), slot) << "the command still holds the token";
    command.reset();
    run();
    EXPECT_EQ(holder().find_free_light(), slot) << "the light goes with its command";
}

TEST_F(FacadeCamera, TeardownWithLightsStillShiningIsClean)
{
    D3DLIGHT9 light;
    auto token = std::make_shared<int>(0);
    start(facade->light(token, light, 1.0, 1.0));
    run(3);
    facade.reset();
    stage->release_nodes();
    token.reset();
}

} // namespace
} // namespace pellmar::Interface
