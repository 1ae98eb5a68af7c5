#include "battle/interface/motion/point_moves.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/motion/facing.h"
#include "battle/interface/motion/followers.h"
#include "battle/stratum/grid.h"
#include "effect/effect_system.h"
#include "effect/skill/dust.h"
#include "puppet/locater.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {
namespace {

constexpr double puff_interval = 0.025;
constexpr float landing_puff = 6.0f;

D3DXVECTOR3 ground_point(grid_point_t point)
{
    D3DXVECTOR3 world = stratum::float_grid_to_world(point);
    world.y = 0.0f;
    return world;
}

D3DXVECTOR3 ground_cell(horizontal_t cell)
{
    return ground_point(stratum::grid_to_float(cell));
}

/// The share of a stretch that is made; a stretch of no time is made at once.
double share_of(double elapsed, double time)
{
    return time > 0.0 ? elapsed / time : 1.0;
}

std::unique_ptr<puppet::locater_t> anchor_of(const actor_t* actor, std::int32_t key)
{
    if (!actor || !actor->puppet)
        return nullptr;
    return actor->puppet->impl->get_locater_at(key);
}

} // namespace

void dust_puff(const D3DXVECTOR3& point, float size)
{
    const SpawnClass2Scope second_group;
    efEffect::fx_dust_puff(point, size);
}

move2_t::move2_t(implement_t& owner, UNIT_ID unit, horizontal_t destination, dir_t direction,
                 double duration, bool puffs, float height)
    : sustained_actor_command_t(owner, unit, true), origin_(NAN, NAN, NAN),
      destination_(ground_cell(destination)), duration_(duration), puffs_(puffs),
      puff_bank_(puff_interval), direction_(direction)
{
    if (height > 0.0f)
        arc_ = float_arc_t::hop(height);
}

void move2_t::step(actor_t& actor, double seconds)
{
    if (!begun_) {
        begun_ = true;
        origin_ = actor.position();
        if (puffs_ && arc_)
            dust_puff(origin_, landing_puff);
    }
    elapsed_ += seconds;
    if (elapsed_ < duration_) {
        const double u = std::max(share_of(elapsed_, duration_), 0.0);
        D3DXVECTOR3 at = vec3_lerp(origin_, destination_, u);
        if (arc_) {
            at.y += (*arc_)(static_cast<float>(u));
        } else if (puffs_) {
            puff_bank_ += seconds;
            if (puff_bank_ > puff_interval) {
                puff_bank_ -= puff_interval;
                dust_puff(at, static_cast<float>(6.0 - 5.0 * std::sqrt(u)));
            }
        }
        actor.set_position(at);
        return;
    }
    if (puffs_ && arc_)
        dust_puff(destination_, landing_puff);
    actor.set_position(destination_);
    if (direction_ != stratum::dir::none)
        actor.set_yaw(direction_yaw(direction_));
    finish();
}

recipro_t::recipro_t(implement_t& owner, UNIT_ID unit, horizontal_t back, grid_point_t out,
                     double time_out, double time_stay, double time_back)
    : sustained_actor_command_t(owner, unit, true), origin_(NAN, NAN, NAN), out_until_(time_out),
      out_(ground_point(out)), stay_until_(time_out + time_stay), back_(ground_cell(back)),
      back_until_(time_out + time_stay + time_back)
{
}

void recipro_t::step(actor_t& actor, double seconds)
{
    if (!begun_) {
        begun_ = true;
        origin_ = actor.position();
        back_ = landing_beside_leader(actor, back_);
        own_move_ = actor.leave_leader();
    }
    elapsed_ += seconds;
    if (elapsed_ < out_until_) {
        phase_ = 1;
        actor.set_position(vec3_lerp(origin_, out_, share_of(elapsed_, out_until_)));
    } else if (elapsed_ < stay_until_) {
        if (phase_ != 2)
            actor.set_position(out_);
        phase_ = 2;
    } else if (elapsed_ < back_until_) {
        phase_ = 3;
        const double u = share_of(elapsed_ - stay_until_, back_until_ - stay_until_);
        actor.set_position(vec3_lerp(out_, back_, u));
    } else {
        if (phase_ != 4)
            actor.set_position(back_);
        phase_ = 4;
        own_move_.reset();
        finish();
    }
}

dynamic_t::dynamic_t(implement_t& owner, UNIT_ID unit, UNIT_ID target, std::int32_t anchor,
                     float height, double duration)
    : sustained_actor_command_t(owner, unit, true), duration_(duration), height_(height),
      origin_(NAN, NAN, NAN), target_point_(NAN, NAN, NAN)
{
    const std::shared_ptr<actor_t> found = owner.find_actor(target);
    target_actor_ = found;
    target_anchor_ = anchor_of(found.get(), anchor);
}

dynamic_t::~dynamic_t() = default;

void dynamic_t::start(actor_t& actor)
{
    origin_ = actor.position();
    own_anchor_ = anchor_of(&actor, 0);
    // Until the own anchor is read the body is taken to stand on its anchor.
    if (target_anchor_)
        target_point_ = target_anchor_->position();
    else if (const std::shared_ptr<actor_t> target = target_actor_.lock())
        target_point_ = target->position();
    else
        target_point_ = origin_;
    fit();
}

void dynamic_t::fit()
{
    const D3DXVECTOR3 destination = target_point_ + offset_;
    arc_ =
        float_arc_t::through(0.0f, origin_.y, 1.0f, destination.y, 0.5f, destination.y + height_);
}

void dynamic_t::step(actor_t& actor, double seconds)
{
    bool moved = false;
    if (target_anchor_) {
        const D3DXVECTOR3 point = target_anchor_->position();
        moved = point != target_point_;
        if (moved)
            target_point_ = point;
    }
    if (own_anchor_) {
        const D3DXVECTOR3 offset = actor.position() - own_anchor_->position();
        if (offset != offset_) {
            offset_ = offset;
            moved = true;
        }
    }
    if (moved)
        fit();
    elapsed_ += seconds;
    const D3DXVECTOR3 destination = target_point_ + offset_;
    if (elapsed_ < duration_) {
        const double u = std::min(elapsed_ / duration_, 1.0);
        D3DXVECTOR3 at = vec3_lerp(origin_, destination, u);
        at.y = arc_(static_cast<float>(u));
        actor.set_position(at);
        return;
    }
    actor.set_position(destination);
    finish();
}

} // namespace pellmar::Interface
