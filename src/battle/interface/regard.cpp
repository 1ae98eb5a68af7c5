#include "battle/interface/regard.h"

#include "battle/interface/actor/actor.h"
#include "device/graphics/application.h"
#include "platform/math/projection.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {

namespace {

/// How far ahead of a moving actor the camera aims.
constexpr float lead_distance = 2.5f;
/// Closer than this the camera is on the actor.
constexpr float on_target = 0.001f;
/// Within this the camera slows down as it closes in, to no less than the least share.
constexpr float near_distance = 5.0f;
constexpr float least_share = 0.25f;

float distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const D3DXVECTOR3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

} // namespace

void regard_t::set(const std::shared_ptr<actor_t>& actor)
{
    if (!actor) {
        target_.reset();
        return;
    }
    const auto current = target_.lock();
    if (actor != current) {
        target_ = actor;
        last_place_ = actor->position();
        lead_ = {0.0f, 0.0f, 0.0f};
        leading_ = false;
        state_ = state_t::undecided;
    } else if (state_ == state_t::locked) {
        return;
    }
    decide(*actor);
}

D3DXVECTOR3 regard_t::looked_at() const
{
    return holder_.current_camera().target;
}

void regard_t::decide(const actor_t& actor)
{
    state_ =
        distance(actor.position(), looked_at()) < on_target ? state_t::locked : state_t::approaching;
}

void regard_t::follow()
{
    const auto actor = target_.lock();
    if (!actor)
        return;
    if (state_ == state_t::undecided)
        decide(*actor);
    update_lead(*actor);

    if (state_ == state_t::locked) {
        holder_.look_at(actor->position(), {0.0f, 0.0f, 0.0f});
        return;
    }
    approach(actor->position() + lead_);
}

void regard_t::update_lead(const actor_t& actor)
{
    const D3DXVECTOR3& place = actor.position();
    if (!actor.is_moving()) {
        // Only the end of a lead moves where the next one starts from.
        if (leading_) {
            lead_ = {0.0f, 0.0f, 0.0f};
            leading_ = false;
            last_place_ = place;
        }
        return;
    }
    if (place == last_place_)
        return;
    const float dx = place.x - last_place_.x;
    const float dz = place.z - last_place_.z;
    last_place_ = place;
    leading_ = true;
    // A move straight up or down has no direction, and keeps the lead it had.
    if (dx == 0.0f && dz == 0.0f)
        return;
    const float angle = std::atan2(dx, dz);
    lead_ = {std::sin(angle) * lead_distance, 0.0f, std::cos(angle) * lead_distance};
}

void regard_t::approach(const D3DXVECTOR3& point)
{
    const D3DXVECTOR3 now = looked_at();
    if (point == now)
        return;
    const float d = distance(point, now);
    if (d < on_target)
        holder_.look_at(point, {0.0f, 0.0f, 0.0f});
    else if (d < near_distance)
        holder_.look_at(point, holder_.follow_speed *
                                   std::max(least_share, std::sqrt(d / near_distance)));
    else
        holder_.look_at(point, holder_.default_camera_speed.target);
}

D3DXVECTOR2 regard_t::screen_offset() const
{
    const auto actor = target_.lock();
    const D3DApplication* application = D3DApplication::Get();
    if (!actor || application == nullptr || actor->position() == looked_at())
        return {0.0f, 0.0f};
    const D3DXMATRIX to_clip = application->view * application->projection;
    const D3DXVECTOR3 at = D3DXVec3Project(actor->position(), application->viewport, to_clip);
    const D3DXVECTOR3 aim = D3DXVec3Project(looked_at(), application->viewport, to_clip);
    return {at.x - aim.x, at.y - aim.y};
}

} // namespace pellmar::Interface
