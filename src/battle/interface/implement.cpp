#include "battle/interface/implement.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/stratum/floor_handle.h"
#include "core/core.h"

#include <cmath>

namespace pellmar::Interface {

namespace {

constexpr std::int32_t driver_a_priority = priority_bits(0x80000002);
constexpr std::int32_t driver_b_priority = priority_bits(0x80000003);
/// After everything that may move an actor in the frame.
constexpr std::int32_t regard_priority = 0x7ffffffd;
/// What covers the finished picture (a cut-in's portrait, a screen fade, the numbers over the
/// units) covers what the HUD lays on the floor too, the names and HP plates, the marks and the
/// pictures that pop up over a cell; the HUD's windows and gauges stay over it.
constexpr std::int32_t screen_effects_priority = priority_bits(0x7fff8007);

} // namespace

implement_t::implement_t(const std::shared_ptr<implement_t>& self, stage_t stage,
                         interface_t& facade)
    : advancer::node_t(regard_priority), regard(stage.scene.holder_3d()), stage_(std::move(stage)),
      facade_(facade),
      driver_a_(std::make_shared<driver::container_t>(stage_.core.advancers, driver_a_priority)),
      driver_b_(std::make_shared<driver::container_t>(stage_.core.advancers, driver_b_priority)),
      cockpit_(std::make_shared<cockpit_t>(*this)), residua_(std::make_shared<residuum_map_t>())
{
    stage_.core.advancers.push(std::shared_ptr<advancer::node_t>(self));
    holder_3d().set_screen_effects_priority(screen_effects_priority);
}

implement_t::~implement_t()
{
    // Actors and commands may still reach the presentation as they go, so the drivers are
    // emptied while everything else is whole, and each is unreachable while it dies.
    recent_ = {};
    actors_.clear();
    auto lane_b = std::move(driver_b_);
    lane_b.reset();
    auto lane_a = std::move(driver_a_);
    lane_a.reset();
}

void implement_t::advance(const advancer::state_t&)
{
    regard.follow();
}

stratum::implement_t* implement_t::floor() const
{
    return stage_.floor.get();
}

void implement_t::apply_the_world(actor_t& actor) const
{
    if (const token_t frozen = freeze_holder.lock(); frozen && actor.visible)
        actor.take_along(frozen, true);
}

// The camera

namespace {

/// Sets one value of the camera, or with NaN gives the floor's own back.
void set_camera_value(bool& overridden, float value, float floor_value, float& target, float speed,
                      float default_speed, float& target_speed)
{
    if (!std::isnan(value)) {
        overridden = true;
    } else if (overridden) {
        overridden = false;
        value = floor_value;
    }
    if (std::isnan(value))
        return;
    target = value;
    target_speed = std::isnan(speed) ? default_speed : speed;
}

} // namespace

void implement_t::set_yaw(float yaw, float speed)
{
    auto& holder = holder_3d();
    set_camera_value(overrides_.yaw, yaw, holder.floor_camera.yaw, holder.camera.yaw, speed,
                     holder.default_camera_speed.yaw, holder.camera_speed.yaw);
}

void implement_t::set_pitch(float pitch, float speed)
{
    auto& holder = holder_3d();
    set_camera_value(overrides_.pitch, pitch, holder.floor_camera.pitch, holder.camera.pitch, speed,
                     holder.default_camera_speed.pitch, holder.camera_speed.pitch);
}

void implement_t::set_distance(float distance, float speed)
{
    auto& holder = holder_3d();
    set_camera_value(overrides_.distance, distance, holder.floor_camera.distance,
                     holder.camera.distance, speed, holder.default_camera_speed.distance,
                     holder.camera_speed.distance);
}

void implement_t::set_perspective0(float field_of_view, float speed)
{
    auto& holder = holder_3d();
    set_camera_value(overrides_.field_of_view, field_of_view, holder.floor_perspective.fieldOfView,
                     holder.perspective.fieldOfView, speed,
                     holder.default_perspective_speed.fieldOfView,
                     holder.perspective_speed.fieldOfView);
}

void implement_t::set_perspective1(float aspect, float speed)
{
    auto& holder = holder_3d();
    set_camera_value(overrides_.aspect, aspect, holder.floor_perspective.aspect,
                     holder.perspective.aspect, speed, holder.default_perspective_speed.aspect,
                     holder.perspective_speed.aspect);
}

void implement_t::set_orbit(float yaw, float pitch, float distance, const D3DXVECTOR3& speeds)
{
    if (std::isnan(yaw) || std::isnan(pitch) || std::isnan(distance))
        return;
    auto& holder = holder_3d();
    D3DXVECTOR3 used = speeds;
    if (std::isnan(speeds.x) || std::isnan(speeds.y) || std::isnan(speeds.z)) {
        const auto& defaults = holder.default_camera_speed;
        used = {defaults.yaw, defaults.pitch, defaults.distance};
    }
    holder.set_orbit(yaw, pitch, distance, used);
}

} // namespace pellmar::Interface
