#include "battle/interface/launch/thrown.h"

#include "core/core.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "field/holder_3d.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pellmar::Interface {
namespace {

constexpr double shortest_flight = std::numeric_limits<float>::min();
/// The accessory of a thrown body is started with face 0, at priority 0 and idle, so that it plays
/// over the body's own stand.
constexpr puppet::face_ex accessory_face{0, false};
constexpr std::int32_t accessory_priority = 0;
constexpr std::uint8_t mutant_bits = 0x0c;
constexpr double return_stretch = 1.5;

puppet::render_host_t host_of(core::core_t& core)
{
    if (auto* scene = dynamic_cast<core::has_3d_t*>(&core))
        return puppet::render_host_t(*scene);
    return puppet::render_host_t(core, core.renderers, core.renderers);
}

/// The height at the middle of a flight: `rise` over the middle of the two ends.
float peak_of(float from, float to, float rise)
{
    return rise + (from == to ? from : from + (to - from) * 0.5f);
}

std::shared_ptr<puppet::puppet_t> make_body(core::core_t& core, std::int32_t kind,
                                            const wstring_t& model, float scale)
{
    return std::make_shared<puppet::puppet_t>(host_of(core), kind, model, scale, true);
}

} // namespace

// The parabola

fly_parabola_t::fly_parabola_t(core::core_t& /*core*/, const EffectRequest& request)
    : from(request.position), to(request.target), angle(request.angle()),
      duration(std::max<double>(request.param1, shortest_flight)),
      height_curve(float_arc_t::through(0.0f, from.y, 0.5f,
                                         peak_of(from.y, to.y, request.param2), 1.0f, to.y))
{
}

void fly_parabola_t::advance(const advancer::state_t& state)
{
    if (!state.running || !is_attached())
        return;
    elapsed_ += state.elapsed;
    if (elapsed_ < duration) {
        const double t = elapsed_ / duration;
        D3DXVECTOR3 at = vec3_lerp(from, to, t);
        at.y = height_curve(static_cast<float>(t));
        place(at, t);
        return;
    }
    place(to, 1.0);
    suicide();
}

// Bodies

fly_puppet_t::fly_puppet_t(core::core_t& core, const EffectRequest& request,
                           std::int32_t body_kind, const wstring_t& model,
                           const string_t& accessory)
    : fly_parabola_t(core, request), body_(make_body(core, body_kind, model, request.scale))
{
    body_->body().facing =
        std::atan2(from.x - to.x, from.z - to.z) + std::numbers::pi_v<float> / 2.0f;
    if (!accessory.empty())
        accessory_ = body_->add_passive(accessory, accessory_priority, true, false, accessory_face);
    body_->impl->position = from;
}

fly_puppet_t::~fly_puppet_t() = default;

void fly_puppet_t::place(const D3DXVECTOR3& position, double t)
{
    if (body_)
        move_body(position, t);
}

void fly_puppet_t::move_body(const D3DXVECTOR3& position, double /*t*/)
{
    body()->impl->position = position;
}

fly_appearance_t::fly_appearance_t(core::core_t& core, const EffectRequest& request,
                                   const string_t& accessory)
    : fly_puppet_t(core, request, puppet::body_kind::sprite, u"BATTLE\\ITEM", accessory),
      scale_curve(float_arc_t::through(0.0f, 1.0f, 0.5f, 1.25f, 1.0f, 1.0f))
{
}

void fly_appearance_t::move_body(const D3DXVECTOR3& position, double t)
{
    fly_puppet_t::move_body(position, t);
    const float swell = scale_curve(static_cast<float>(t));
    body()->impl->scale_x = swell;
    body()->impl->scale_y = swell;
}

// The toy ball

fly_temari_t::fly_temari_t(core::core_t& core, const EffectRequest& request,
                           std::uint8_t first_flags, std::uint8_t second_flags)
    : from_(request.position), to_(request.target),
      duration_(std::max<double>(request.param1, shortest_flight)),
      height_curve(float_arc_t::through(0.0f, to_.y, 0.5f,
                                         peak_of(from_.y, to_.y, request.param2), 1.0f, from_.y))
{
    float size = 1.0f;
    if ((first_flags & mutant_bits) != 0)
        size = btconfig_float(config::entry::party_mutant_scale, 1.0f);
    else if ((second_flags & mutant_bits) != 0)
        size = btconfig_float(config::entry::enemy_mutant_scale, 1.0f);
    body_ = make_body(core, puppet::body_kind::model, u"..\\MESH\\ENEMY\\CH490ZASHIKIW_WEAPON",
                      request.scale * size);
    body_->impl->position = from_;
}

fly_temari_t::~fly_temari_t() = default;

void fly_temari_t::advance(const advancer::state_t& state)
{
    if (!state.running || !is_attached())
        return;
    elapsed_ += state.elapsed;
    if (outbound_) {
        if (elapsed_ < duration_) {
            place(vec3_lerp(from_, to_, elapsed_ / duration_));
            return;
        }
        outbound_ = false;
        elapsed_ -= duration_;
        duration_ *= return_stretch;
    }
    if (elapsed_ < duration_) {
        const double t = elapsed_ / duration_;
        D3DXVECTOR3 at = vec3_lerp(to_, from_, t);
        at.y = height_curve(static_cast<float>(t));
        place(at);
        return;
    }
    place(to_);
    suicide();
}

void fly_temari_t::place(const D3DXVECTOR3& position)
{
    body_->impl->position = position;
}

// The makers

std::shared_ptr<fly_appearance_t> make_fly_appearance(core::core_t& core,
                                                      const EffectRequest& request,
                                                      const string_t& accessory)
{
    return core.add(std::make_shared<fly_appearance_t>(core, request, accessory));
}

std::shared_ptr<fly_puppet_t> make_fly_puppet(core::core_t& core, const EffectRequest& request,
                                              std::int32_t body_kind, const wstring_t& model,
                                              const string_t& accessory)
{
    return core.add(std::make_shared<fly_puppet_t>(core, request, body_kind, model, accessory));
}

std::shared_ptr<fly_temari_t> make_fly_temari(core::core_t& core, const EffectRequest& request,
                                              std::uint8_t first_flags, std::uint8_t second_flags)
{
    return core.add(std::make_shared<fly_temari_t>(core, request, first_flags, second_flags));
}

} // namespace pellmar::Interface
