#include "battle/interface/motion/warp_executor.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/look_maker.h"
#include "battle/interface/command/callbacks.h"
#include "battle/interface/command/waits.h"
#include "battle/interface/implement.h"
#include "battle/interface/motion/facing.h"
#include "battle/stratum/grid.h"
#include "core/core.h"
#include "core/nodes/driver.h"
#include "device/sound/sound_effects.h"
#include "puppet/puppet.h"

namespace pellmar::Interface {
namespace {

constexpr stratum::dir_t facing_the_camera = stratum::dir::south;
/// How long the figure of a return warp is kept in sight.
constexpr double return_figure_time = 0.3;

D3DXVECTOR3 ground_cell(horizontal_t cell)
{
    D3DXVECTOR3 world = stratum::grid_to_world(cell);
    world.y = 0.0f;
    return world;
}

float progress(double elapsed, double duration, float from, float to)
{
    const double share = duration > 0.0 ? elapsed / duration : 1.0;
    return from == to ? from : static_cast<float>(from + (static_cast<double>(to) - from) * share);
}

} // namespace

std::shared_ptr<warp_t::executor_t> warp_t::executor(actor_t& actor)
{
    if (actor.unit != unit)
        return nullptr;
    if (std::shared_ptr<executor_t> running = executor_.lock())
        return running;
    auto made = std::make_shared<executor_t>(actor, shared_from_this(), returns);
    executor_ = made;
    return made;
}

warp_t::executor_t::executor_t(actor_t& actor, std::shared_ptr<warp_t> warp, bool returns)
    : actor_(actor.weak_from_this()), warp_(std::move(warp)), returns_(returns)
{
    const float pose_offset = warp_->direction == facing_the_camera ? 0.5f : 2.0f;
    const std::shared_ptr<puppet::puppet_t> figure =
        perform(actor, ground_cell(warp_->destination), warp_->direction, pose_offset);
    // A hidden actor shows while it is away, and its figure does not.
    if (figure && actor.is_hidden_on_request()) {
        visibility_tie_ = figure->add_shared_value(0.0);
        actor.show({visibility_tie_, true, true, -2});
    }
}

warp_t::executor_t::~executor_t()
{
    // An actor that has left the presentation, or one that is going away, stays where it is.
    const std::shared_ptr<actor_t> actor = actor_.lock();
    if (!returns_ || !actor || !actor->core().is_live() ||
        actor->owner.find_actor(actor->unit) != actor)
        return;
    horizontal_t cell = warp_->current_cell ? warp_->current_cell() : actor->radar.cell;
    if (!cell.has_value())
        cell = actor->radar.cell;
    const std::shared_ptr<puppet::puppet_t> figure =
        perform(*actor, ground_cell(cell), warp_->return_direction, 0.0f);
    implement_t& owner = actor->owner;
    if (!figure || !visibility_tie_ || !owner.driver_b())
        return;
    std::shared_ptr<double> shown = figure->add_shared_value(1.0);
    owner.driver_b()
        ->push(std::make_shared<wait_time_t>(owner, return_figure_time))
        ->push(std::make_shared<callback_t>(owner, [shown = std::move(shown)] {}));
}

std::shared_ptr<puppet::puppet_t> warp_t::executor_t::perform(actor_t& actor,
                                                              const D3DXVECTOR3& position,
                                                              dir_t direction, float pose_offset)
{
    float reached = 1.0f;
    if (const std::shared_ptr<scale_up_t> growing = grow_.lock()) {
        reached = growing->current();
        growing->suicide();
    }
    core::core_t& core = actor.core();
    std::shared_ptr<puppet::puppet_t> figure;
    if (actor.info() && actor.puppet) {
        body_options_t options;
        options.on_radar = actor.on_radar;
        options.base_scale = actor.base_scale_copy;
        options.body_flag = actor.body_flag;
        figure = make_body(puppet::render_host_t(actor.owner.stage().scene), *actor.info(), options)
                     .puppet;
    }
    if (figure) {
        const puppet::implement_t& from = *actor.puppet->impl;
        puppet::implement_t& to = *figure->impl;
        to.position = from.position;
        to.offset = from.offset;
        to.body().facing = from.body().facing;
        to.draw_angle = from.draw_angle;
        to.take_motion(from);
        to.alpha_sources.push(actor.look_alpha_value);
        core.add(std::make_shared<scale_down_t>(figure, reached * actor.base_scale_copy));
    }
    grow_ = core.add(std::make_shared<scale_up_t>(actor));
    actor.set_position(position);
    // A direction above 7 leaves the facing as it was.
    const grid_point_t heading = stratum::dir_unit_vector(direction);
    actor.set_yaw(stratum::is_dir(direction) ? step_yaw(heading.x, heading.z) : NAN);
    if (actor.info() && actor.puppet)
        actor.puppet->impl->set_height(pose_offset + actor.info()->pose_value, 1.0f);
    sound::play_se(u"sb036");
    return figure;
}

warp_t::executor_t::scale_down_t::scale_down_t(std::shared_ptr<puppet::puppet_t> figure, float from)
    : figure_(std::move(figure)), from_(from), base_width_(figure_->impl->scale_x),
      base_height_(figure_->impl->scale_y)
{
}

void warp_t::executor_t::scale_down_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    elapsed_ += state.elapsed;
    if (elapsed_ >= duration_) {
        suicide();
        return;
    }
    const float value = progress(elapsed_, duration_, from_, to_);
    figure_->impl->scale_x = value * base_width_;
    figure_->impl->scale_y = value * base_height_;
}

warp_t::executor_t::scale_up_t::scale_up_t(actor_t& actor)
    : actor_(actor.weak_from_this()), multiplier_(actor.add_scale_factor(0.0f))
{
    actor.refresh_scale();
}

void warp_t::executor_t::scale_up_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    elapsed_ += state.elapsed;
    if (elapsed_ >= duration_) {
        current_ = to_;
        suicide();
        return;
    }
    const float value = progress(elapsed_, duration_, from_, to_);
    if (value == current_)
        return;
    current_ = value;
    *multiplier_ = value;
    if (const std::shared_ptr<actor_t> actor = actor_.lock())
        actor->refresh_scale();
}

void warp_t::executor_t::scale_up_t::on_suicide(bool /*destroying*/)
{
    multiplier_.reset();
    if (const std::shared_ptr<actor_t> actor = actor_.lock())
        actor->refresh_scale();
}

} // namespace pellmar::Interface
