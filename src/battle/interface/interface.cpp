// The facade itself: its drivers, its waits and callbacks, time, sound, scripts and the camera.

#include "battle/interface/interface.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/command/callbacks.h"
#include "battle/interface/command/waits.h"
#include "battle/interface/implement.h"
#include "battle/stratum/grid.h"
#include "core/core.h"
#include "corex/app_settings.h"
#include "device/sound/sound_effects.h"
#include "script/script_events.h"

#include <cmath>

namespace pellmar::Interface {

namespace {

bool any_nan(const D3DXVECTOR3& point)
{
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}

D3DXVECTOR3 default_look_speeds(const core::has_3d_t::implement_t& holder)
{
    return holder.default_camera_speed.target;
}

/// Calls `action` once driver A has no running node, and then removes itself.
class wait_drive_t final : public suicider::node_t, public advancer::node_t {
public:
    wait_drive_t(const std::shared_ptr<wait_drive_t>& self, const implement_t& implement,
                 std::function<void()> action)
        : advancer::node_t(priority_bits(0x80000004)), implement_(implement),
          action_(std::move(action))
    {
        implement.core().advancers.push(std::shared_ptr<advancer::node_t>(self));
        implement.core().suiciders.attach(std::shared_ptr<suicider::node_t>(self));
    }

    void advance(const advancer::state_t&) override
    {
        if (implement_.driver_a()->first_live_node() || !is_attached())
            return;
        if (auto action = std::exchange(action_, {}))
            action();
        suicide();
    }

private:
    const implement_t& implement_;
    std::function<void()> action_;
};

} // namespace

interface_t::interface_t(stage_t stage)
    : implement_(pre_shared::make<implement_t>(std::move(stage), *this))
{
}

interface_t::~interface_t() = default;

cockpit_t& interface_t::cockpit() const
{
    return implement_->cockpit();
}

const std::shared_ptr<driver::container_t>& interface_t::driver_a() const
{
    return implement_->driver_a();
}

const std::shared_ptr<driver::container_t>& interface_t::driver_b() const
{
    return implement_->driver_b();
}

node_ptr interface_t::junction(const std::shared_ptr<driver::has_push_t>& node) const
{
    auto token = std::make_shared<int>(0);
    const watch_t watched = token;
    node->push(release(std::move(token)));
    return driver_b()->push(wait_watch(watched));
}

std::shared_ptr<void> interface_t::wait_drive(std::function<void()> action) const
{
    return pre_shared::make<wait_drive_t>(*implement_, std::move(action));
}

// Waits and callbacks

node_ptr interface_t::wait_time(double seconds) const
{
    return std::make_shared<wait_time_t>(*implement_, seconds);
}

node_ptr interface_t::wait_watch(watch_t watched) const
{
    return std::make_shared<wait_watch_t>(*implement_, std::move(watched));
}

node_ptr interface_t::waits_watch(std::vector<watch_t> watched) const
{
    return std::make_shared<waits_watch_t>(*implement_, std::move(watched));
}

node_ptr interface_t::odd(watch_t watched) const
{
    return std::make_shared<odd_t>(*implement_, std::move(watched));
}

node_ptr interface_t::wait_adv() const
{
    return std::make_shared<wait_adv_t>(*implement_);
}

node_ptr interface_t::callback(std::function<void()> body) const
{
    return std::make_shared<callback_t>(*implement_, std::move(body));
}

node_ptr interface_t::actor_callback(UNIT_ID unit, std::function<void(actor_t&)> body) const
{
    return std::make_shared<actor_callback_t>(*implement_, unit, std::move(body));
}

node_ptr interface_t::release(token_t token) const
{
    return callback([token = std::move(token)]() mutable { token.reset(); });
}

// Time, sound and scripts

node_ptr interface_t::no_skip(watch_t watched) const
{
    return no_skip_unless(false, std::move(watched));
}

node_ptr interface_t::no_skip_unless(bool skippable, watch_t watched) const
{
    return callback([skippable, watched = std::move(watched)] {
        if (!skippable && AppSettings.BtlSkipEnable == 0)
            core::sweep_weak_refs(watched);
    });
}

node_ptr interface_t::drop_next_step() const
{
    return callback([] { core::frame_clock.skip_one_step = true; });
}

node_ptr interface_t::clear_actor_move_time() const
{
    return callback([&implement = *implement_] {
        for (const auto& [unit, actor] : implement.actors())
            actor->carry_over = 0.0;
    });
}

node_ptr interface_t::se(wstring_t name, float volume) const
{
    return callback([name = std::move(name), volume] {
        if (!name.empty())
            sound::play_se(name.view(), volume, 0.0f);
    });
}

node_ptr interface_t::request_adv(std::string label, std::function<void()> on_start,
                                  std::function<void()> on_end) const
{
    return callback([&link = implement_->stage().script_link, label = std::move(label),
                     on_start = std::move(on_start), on_end = std::move(on_end)] {
        link.push_script_event({{}, label, on_start, on_end});
    });
}

// The camera

node_ptr interface_t::set_player_actor(UNIT_ID unit) const
{
    return callback([&implement = *implement_, unit] {
        if (const auto actor = implement.find_actor(unit))
            implement.player_actor = actor;
    });
}

node_ptr interface_t::regard(UNIT_ID unit) const
{
    return callback([&implement = *implement_, unit] { implement.set_regard(unit); });
}

node_ptr interface_t::reset_regard() const
{
    return callback([&implement = *implement_] { implement.regard.set(nullptr); });
}

node_ptr interface_t::snap_camera() const
{
    return callback([&implement = *implement_] {
        if (implement.regard.target())
            implement.regard.follow();
        else if (const auto player = implement.player_actor.lock())
            implement.holder_3d().look_at(player->position(), 0.0f);
    });
}

node_ptr interface_t::look_at(const D3DXVECTOR3& point, float speed) const
{
    return callback([&holder = implement_->holder_3d(), point, speed] {
        if (any_nan(point))
            return;
        if (std::isnan(speed))
            holder.look_at(point, default_look_speeds(holder));
        else
            holder.look_at(point, speed);
    });
}

node_ptr interface_t::look_at_speeds(const D3DXVECTOR3& point, const D3DXVECTOR3& speeds) const
{
    return callback([&holder = implement_->holder_3d(), point, speeds] {
        if (any_nan(point))
            return;
        const D3DXVECTOR3 defaults = default_look_speeds(holder);
        holder.look_at(point, {std::isnan(speeds.x) ? defaults.x : speeds.x,
                               std::isnan(speeds.y) ? defaults.y : speeds.y,
                               std::isnan(speeds.z) ? defaults.z : speeds.z});
    });
}

node_ptr interface_t::look_at_cell(horizontal_t cell, float height, float speed) const
{
    if (!cell.has_value())
        return look_at_cell(grid_point_t{not_given, not_given}, height, speed);
    return look_at_cell(stratum::grid_to_float(cell), height, speed);
}

node_ptr interface_t::look_at_cell(grid_point_t point, float height, float speed) const
{
    return callback([&holder = implement_->holder_3d(), point, height, speed] {
        if (std::isnan(point.x) || std::isnan(point.z))
            return;
        const D3DXVECTOR3 world = stratum::float_grid_to_world_at_height(point, height);
        if (std::isnan(speed))
            holder.look_at(world, default_look_speeds(holder));
        else
            holder.look_at(world, speed);
    });
}

node_ptr interface_t::look_at_unit(const grid_rect_t& area, float height, float speed) const
{
    return look_at_cell(stratum::rect_center(area), height, speed);
}

node_ptr interface_t::orbit(float yaw, float pitch, float distance, float speed) const
{
    return orbit3(yaw, pitch, distance, {speed, speed, speed});
}

node_ptr interface_t::orbit3(float yaw, float pitch, float distance,
                             const D3DXVECTOR3& speeds) const
{
    return callback([&implement = *implement_, yaw, pitch, distance, speeds] {
        if (std::isnan(yaw) || std::isnan(pitch) || std::isnan(distance))
            return;
        // A transition that is not given takes the default transition of its own parameter. The
        // defaults are not read as a camera whose eye point would stand in for them: that point
        // mixes the look-at speeds with an offset made from the transitions, and is no transition.
        const auto& defaults = implement.holder_3d().default_camera_speed;
        implement.set_orbit(yaw, pitch, distance,
                            {std::isnan(speeds.x) ? defaults.yaw : speeds.x,
                             std::isnan(speeds.y) ? defaults.pitch : speeds.y,
                             std::isnan(speeds.z) ? defaults.distance : speeds.z});
    });
}

node_ptr interface_t::view(float yaw, float pitch, float distance, float speed) const
{
    return view3(yaw, pitch, distance, {speed, speed, speed});
}

node_ptr interface_t::view3(float yaw, float pitch, float distance, const D3DXVECTOR3& speeds) const
{
    return callback([&implement = *implement_, yaw, pitch, distance, speeds] {
        implement.set_yaw(yaw, speeds.x);
        implement.set_pitch(pitch, speeds.y);
        implement.set_distance(distance, speeds.z);
    });
}

node_ptr interface_t::perspective(float field_of_view, float aspect, float speed) const
{
    return callback([&implement = *implement_, field_of_view, aspect, speed] {
        implement.set_perspective0(field_of_view, speed);
        implement.set_perspective1(aspect, speed);
    });
}

node_ptr interface_t::perspective0(float field_of_view, float speed) const
{
    return callback([&implement = *implement_, field_of_view, speed] {
        implement.set_perspective0(field_of_view, speed);
    });
}

node_ptr interface_t::shake(float amplitude, double duration) const
{
    return callback([&holder = implement_->holder_3d(), amplitude, duration] {
        holder.shake(amplitude, duration);
    });
}

node_ptr interface_t::light(token_t token, const D3DLIGHT9& light, double fade_in,
                            double fade_out) const
{
    // Like every callback, it keeps its copy of the token for as long as it lives itself.
    return callback([&implement = *implement_, token = std::move(token), light, fade_in, fade_out] {
        implement.light(token, light, fade_in, fade_out);
    });
}

} // namespace pellmar::Interface
