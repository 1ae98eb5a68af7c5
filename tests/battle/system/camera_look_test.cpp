// A look at the bosses and the look back at the player: where the camera goes, how fast each part
// of it turns, and what the way back gives back.

#include "battle/camera_looks.h"
#include "battle/floor_loading.h"
#include "battle/logic/placement.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle_rig.h"
#include "corex/app_settings.h"
#include "field/holder_3d.h"

#include <cmath>

namespace pellmar::battle::testing {
namespace {

namespace world = support::world;

constexpr float not_given = std::numeric_limits<float>::quiet_NaN();

class CameraLook : public BattleTest {
protected:
    CameraLook()
    {
        for (std::uint32_t i = 0; i < 4; ++i)
            data::set_ivalue(data::ivalue::seed_0 + i, static_cast<std::int32_t>(0x2345 * (i + 3)));
        EXPECT_TRUE(btl_load_stratum(system));
        AppSettings.display_aspect = static_cast<float>(AppSettings.aspect);
        player = place<player_unit_t>(world::hero, unit_flag::player, 0);
        boss = place<enemy_unit_t>(world::slime, unit_flag::enemy | unit_flag::boss, 1, 2);

        // The floor's own view, where the camera stands now.
        core::has_3d_t::implement_t& h = holder();
        h.floor_camera = {{}, 0.1f, 0.2f, 50.0f};
        h.camera = h.floor_camera;
        h.floor_perspective.fieldOfView = 0.8f;
        h.perspective.fieldOfView = 0.8f;
    }

    template <class Unit, class... Extra>
    std::shared_ptr<Unit> place(std::int32_t id, std::uint32_t flags, int room, Extra... extra)
    {
        const info::unitinf_t& row = *info::find_unitinf(id);
        const stratum::grid_rect_t area = system.floor->room_rect(room);
        logic::placement_t rules = logic::placement_t::of(system, row);
        rules.category = info::unit_kind::creature;
        const logic::place_result_t place = logic::find_free_place(
            {area.x0 + (area.x1 - area.x0) / 2, area.z0 + (area.z1 - area.z0) / 2},
            stratum::dir::south, rules);
        EXPECT_TRUE(place.found);
        const auto unit = std::make_shared<Unit>(
            unit::make_creation(system, row, place.position, stratum::dir::south, flags),
            extra...);
        system.units.insert(unit);
        return unit;
    }

    core::has_3d_t::implement_t& holder() { return system.holder_3d(); }

    /// The middle of a unit's cells on the ground.
    static D3DXVECTOR3 centre_of(const unit_t& unit)
    {
        const stratum::grid_rect_t& area = unit.area();
        return stratum::float_grid_to_world({area.x0 + (area.width() - 1) / 2.0f,
                                             area.z0 + (area.height() - 1) / 2.0f});
    }

    system_t& system = start_battle();
    player_ptr player;
    enemy_ptr boss;
};

TEST_F(CameraLook, ALongLookAtTheBossFramesItAndTheLookBackRetracesTheWay)
{
    // Mode 1: the standing bosses, raised by 2; 30 degrees of yaw, 20 units off, a lens of 0.5.
    ASSERT_TRUE(btl_look_boss(system, 1,
                              {0, 0, 2, 0.5f, 0.3f, 20.0f, 0.5f, 3.0f, /*time*/ 4.0f}));
    const core::has_3d_t::implement_t& h = holder();
    const D3DXVECTOR3 boss_at = centre_of(*boss);
    EXPECT_NEAR(h.camera.target.x, boss_at.x, 1e-4);
    EXPECT_NEAR(h.camera.target.z, boss_at.z, 1e-4);
    EXPECT_EQ(h.camera.target.y, 2.0f);
    // The height settles in (4 - 1) / 3 + 1 = 2, the rest in 4.
    EXPECT_EQ(h.camera_speed.target, D3DXVECTOR3(4.0f, 2.0f, 4.0f));
    EXPECT_EQ(h.camera.yaw, 0.5f);
    EXPECT_EQ(h.camera.pitch, 0.3f);
    EXPECT_EQ(h.camera.distance, 20.0f);
    EXPECT_EQ(h.camera_speed.distance, 4.0f);
    EXPECT_EQ(h.perspective.fieldOfView, 0.5f);
    EXPECT_EQ(h.perspective_speed.fieldOfView, 3.0f);

    // The way back: the lens and the view as they stood, at the pace of the look back.
    holder().floor_camera.yaw = 0.7f; // what the floor asks for now is not where the camera stood
    ASSERT_TRUE(btl_look_player(system, 5.0));
    EXPECT_EQ(h.perspective.fieldOfView, 0.8f);
    EXPECT_EQ(h.perspective_speed.fieldOfView, 3.0f);
    const D3DXVECTOR3 player_at = centre_of(*player);
    EXPECT_NEAR(h.camera.target.x, player_at.x, 1e-4);
    EXPECT_NEAR(h.camera.target.z, player_at.z, 1e-4);
    EXPECT_EQ(h.camera.yaw, 0.1f);
    EXPECT_EQ(h.camera.pitch, 0.2f);
    EXPECT_EQ(h.camera.distance, 50.0f);
    EXPECT_EQ(h.camera_speed.yaw, 5.0f);
    EXPECT_EQ(h.camera_speed.distance, 5.0f);
    EXPECT_FALSE(system.progress.camera_saved);

    // Nothing was left over for a second look back.
    holder().perspective.fieldOfView = 0.6f;
    ASSERT_TRUE(btl_look_player(system, 5.0));
    EXPECT_EQ(h.perspective.fieldOfView, 0.6f);
}

TEST_F(CameraLook, AShortLookLeavesTheWayBackToTheFloorsOwnView)
{
    const core::has_3d_t::implement_t& h = holder();
    struct case_t {
        float time;
        D3DXVECTOR3 target_speeds;
    };
    for (const case_t& c : {case_t{1.0f, {1.0f, 1.0f, 1.0f}}, case_t{0.4f, {0.4f, 0.8f, 0.4f}}}) {
        ASSERT_TRUE(btl_look_boss(system, 0,
                                  {not_given, not_given, 1, 0.5f, not_given, 30.0f, not_given,
                                   not_given, c.time}));
        EXPECT_EQ(h.camera.target.x, centre_of(*player).x);
        EXPECT_EQ(h.camera.target.y, 1.0f);
        EXPECT_NEAR(h.camera_speed.target.y, c.target_speeds.y, 1e-6) << c.time;
        EXPECT_EQ(h.camera_speed.target.x, c.target_speeds.x);
        EXPECT_EQ(h.camera.distance, 30.0f);
        EXPECT_FALSE(system.progress.camera_saved) << c.time;

        // Without a time the distance comes back more gently than the camera usually turns.
        ASSERT_TRUE(btl_look_player(system, not_given));
        EXPECT_EQ(h.camera.yaw, 0.1f);
        EXPECT_EQ(h.camera.distance, 50.0f);
        EXPECT_EQ(h.camera_speed.yaw, h.default_camera_speed.yaw);
        EXPECT_EQ(h.camera_speed.distance, 1.5f * h.default_camera_speed.distance);
    }

    // Without a distance nothing is framed and the speeds that are not given are the usual ones.
    ASSERT_TRUE(btl_look_boss(system, 1,
                              {0, 0, 0, not_given, not_given, not_given, 0.3f, 2.0f, not_given}));
    EXPECT_EQ(h.camera_speed.target, h.default_camera_speed.target);
    EXPECT_EQ(h.perspective.fieldOfView, 0.8f);
    EXPECT_EQ(system.progress.pending_camera, nullptr);
}

TEST_F(CameraLook, WithNoBossStandingThereIsNothingToLookAt)
{
    boss->set_hp(0.0);
    const D3DXVECTOR3 before = holder().camera.target;
    EXPECT_FALSE(btl_look_boss(system, 1, {0, 0, 0, 0, 0, 20.0f, 0, 0, 1.0f}));
    EXPECT_EQ(holder().camera.target, before);
}

} // namespace
} // namespace pellmar::battle::testing
