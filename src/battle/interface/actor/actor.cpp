#include "battle/interface/actor/actor.h"

#include "battle/interface/actor/motion_table.h"
#include "battle/interface/implement.h"
#include "battle/stratum/floor_queries.h"
#include "battle/stratum/grid.h"
#include "corex/random.h"
#include "puppet/puppet.h"

#include <cmath>
#include <numbers>

namespace pellmar::Interface {
namespace {

constexpr float cell_length = 5.0f;
constexpr float depth_bias = 0.01f;
/// Above this height an actor starts to fade, and at twice it is gone.
constexpr float fade_altitude = 10.0f;
constexpr float fade_span = 20.0f;
/// The held motion that an accessory look keeps playing, below every motion that is asked for.
constexpr std::int32_t accessory_priority = priority_bits(0x80007FFF);

D3DXVECTOR3 extent_offset_of(std::int32_t cells)
{
    const float half = static_cast<float>(cells - 1) * cell_length * 0.5f;
    return {half, 0.0f, -half};
}

bool has_nan(const D3DXVECTOR3& point)
{
    return std::isnan(point.x) || std::isnan(point.y) || std::isnan(point.z);
}

/// Of a look with a fixed orientation: within 60 degrees of west, in steps of 10.
float random_facing_jitter()
{
    static Xorshift::xorshift_t<32> engine;
    const std::int32_t step = Xorshift::uniform_int(engine, 0, 12);
    return static_cast<float>(step - 6) * std::numbers::pi_v<float> / 18.0f +
           std::numbers::pi_v<float> * 1.5f;
}

float facing_of(dir_t direction)
{
    return static_cast<std::uint32_t>(direction) < 8
               ? static_cast<float>(direction) * std::numbers::pi_v<float> * 0.25f
               : not_given;
}

float informer_radius(const actorinf_t& info, const puppet::puppet_t& body, float size)
{
    return std::isnan(info.radius) ? cell_length
                                   : info.radius * cell_length * body.impl->scale_x * size;
}

float informer_height(const actorinf_t& info, const puppet::puppet_t& body, float size)
{
    return std::isnan(info.height) ? 1.0f : body.impl->scale_y * info.height * size;
}

/// A body whose files are missing still takes every call and draws nothing, so `puppet` is never
/// null.
std::shared_ptr<puppet::puppet_t> build_body(implement_t& owner, const actorinf_t& info,
                                             const unit_actor_init_t& init, bool on_radar,
                                             std::shared_ptr<double>& look_alpha)
{
    body_t body = make_body(puppet::render_host_t(owner.stage().scene), info,
                            {on_radar, init.base_scale, init.look_alpha, init.body_flag, true});
    look_alpha = std::move(body.look_alpha_value);
    return std::move(body.puppet);
}

} // namespace

actor_t::actor_t(const std::shared_ptr<actor_t>& self, implement_t& owner,
                 const unit_actor_init_t& init, const actorinf_t& info)
    : enable_pre_shared_from_this(self), owner(owner), unit(init.unit), cells(init.cells),
      group_bit(init.group_bit), visible(init.visible),
      on_radar(!info.has(actorinf_t::off_radar) && init.radar_flag), body_flag(init.body_flag),
      shadow_param(init.shadow_param), base_scale_copy(init.base_scale),
      extent_offset(extent_offset_of(init.cells)), info_(&info), look_id_(init.look_id),
      base_scale_(init.base_scale), residua_(owner.residua())
{
    center_ = position_ + extent_offset;
    aura_param = init.aura.param;
    radar.kind = init.kind;
    radar.shown_kind = info.has(actorinf_t::fixture) ? marker_kind::fixture : init.kind;
    radar.discovered = radar.shown_kind == marker_kind::player;
    radar.unit = unit;
    radar.self = self;

    puppet = build_body(owner, info, init, on_radar, look_alpha_value);
    if (info.has(actorinf_t::fixed_orientation))
        facing_jitter = random_facing_jitter();
    if (puppet && !info.accessory_name().empty())
        accessories.push_back(
            puppet->add_passive(string_t(info.accessory_name()), accessory_priority, true));
    place_at_start(init);
    if (puppet) {
        fit_body(*puppet, info);
        yaw_ = puppet->body().facing;
        tilt_ = puppet->impl->draw_angle;
    }
    start_own_auras(init.aura);
    set_floating(info.has(actorinf_t::floats));
    set_cell(init.cell);
}

actor_t::~actor_t()
{
    if (!current_hug.expired())
        end_hug();
    if (const auto residua = residua_.lock(); residua && puppet)
        residua->try_emplace(unit, *this);
    while (!accessories.empty())
        accessories.pop_back();
    if (puppet)
        puppet->set_render_callback({});
}

void actor_t::place_at_start(const unit_actor_init_t& init)
{
    const D3DXVECTOR3 world = stratum::grid_to_world(init.cell);
    if (!has_nan(world)) {
        position_ = world;
        center_ = position_ + extent_offset;
        if (puppet)
            puppet->impl->position = center_;
    }
    if (!puppet)
        return;
    const float facing = facing_of(init.direction);
    if (!std::isnan(facing))
        puppet->body().facing = facing_jitter + facing;
    else if (facing_jitter != 0.0f)
        puppet->body().facing = facing_jitter;
}

void actor_t::fit_body(puppet::puppet_t& body, const actorinf_t& info)
{
    puppet::implement_t& impl = *body.impl;
    impl.offset = {0.0f, info.pivot_y * base_scale_, info.pivot_z};
    impl.draw_bias = depth_bias;
    impl.set_height(info.pose_value, 1.0f);
    impl.set_shadow({0.0f, 0.0f, -info.pivot_z}, info.shadow_size,
                    static_cast<float>(shadow_param));
    light_as_model(body);
}

void actor_t::start_own_auras(const aura_entry_t& first)
{
    if (first.kind != 0)
        set_aura(first, true);
    constexpr std::pair<actorinf_t::flag, std::int32_t> own_auras[] = {
        {actorinf_t::smokes, 1}, {actorinf_t::smokes_in_front, 3}, {actorinf_t::twinkles, 4}};
    for (const auto& [bit, kind] : own_auras)
        if (info_->has(bit))
            set_aura({kind, aura_param}, true);
}

core::core_t& actor_t::core() const
{
    return owner.core();
}

D3DXVECTOR2 actor_t::body_scale() const
{
    return {puppet->impl->scale_x, puppet->impl->scale_y};
}

float actor_t::radius() const
{
    return informer_radius(*info_, *puppet, size);
}

float actor_t::height() const
{
    return informer_height(*info_, *puppet, size);
}

float actor_t::body_factor() const
{
    return puppet->impl->height;
}

void actor_t::set_position(const D3DXVECTOR3& position)
{
    if (position == position_)
        return;
    if (position.y != position_.y)
        fade_by_altitude(position.y);
    position_ = position;
    update_center();
}

void actor_t::fade_by_altitude(float altitude)
{
    const float opacity = 1.0f - (altitude - fade_altitude) / fade_span;
    // A height that is not a number leaves the body as opaque as on the ground, rather than
    // handing the puppet an opacity that is not a number.
    if (opacity >= 1.0f || std::isnan(opacity)) {
        altitude_fade_.reset();
        return;
    }
    if (!altitude_fade_)
        altitude_fade_ = add_shared_value(1.0);
    if (altitude_fade_)
        *altitude_fade_ = std::max(opacity, 0.0f);
}

void actor_t::update_center()
{
    center_ = position_ + extent_offset;
    if (!is_carried())
        puppet->impl->position = center_;
}

void actor_t::set_cell(horizontal_t cell)
{
    if (cell == radar.cell)
        return;
    radar.cell = cell;
    const stratum::implement_t* floor = owner.floor();
    radar.room = floor && cell.has_value() ? stratum::room_at(*floor, cell) : -1;
}

D3DXVECTOR3 actor_t::shown_point() const
{
    const auto point = display_points.newest();
    return point ? *point : center_;
}

void actor_t::set_yaw(float yaw, bool refresh)
{
    if (std::isnan(yaw))
        return;
    yaw_ = yaw;
    if (follows_facing()) {
        puppet->body().facing = yaw + facing_jitter;
        if (refresh)
            puppet->body().snap_facing();
    }
}

void actor_t::set_tilt(float tilt, bool refresh)
{
    if (std::isnan(tilt))
        return;
    tilt_ = tilt;
    if (follows_facing()) {
        puppet->impl->draw_angle = tilt;
        if (refresh)
            puppet->impl->update_height();
    }
}

bool actor_t::follows_facing() const
{
    return !info_->has(actorinf_t::fixed_orientation) && !is_carried();
}

void actor_t::set_scale(float scale)
{
    if (scale == scale_)
        return;
    scale_ = scale;
    refresh_scale();
}

std::shared_ptr<float> actor_t::add_scale_factor(float factor)
{
    auto shared = std::make_shared<float>(factor);
    scale_factors_.add(shared);
    if (factor != 1.0f)
        refresh_scale();
    return shared;
}

void actor_t::refresh_scale()
{
    float scale = scale_;
    for (const auto& factor : scale_factors_.live())
        scale *= *factor;
    puppet->impl->scale_x = scale;
    puppet->impl->scale_y = scale;
}

std::shared_ptr<double> actor_t::add_shared_value(double value)
{
    return puppet->add_shared_value(value);
}

void actor_t::hold_motion(std::int32_t motion, bool on, bool restart)
{
    if (!on) {
        keyed_state_.erase(motion);
        return;
    }
    token_t& handle = keyed_state_[motion];
    if (restart)
        handle.reset();
    if (handle)
        return;
    held.clear();
    handle = hold_body_motion(*puppet, motion, true);
}

} // namespace pellmar::Interface
