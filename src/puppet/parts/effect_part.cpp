#include "puppet/parts/effect_part.h"

#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"

namespace pellmar::puppet {
namespace {

/// At this opacity or below the effect is let go.
constexpr std::uint32_t vanishing_alpha = 16;

} // namespace

effect_t::effect_t(const effect_body_t& body)
    : effect_id_(body.effect_id), group_one_(body.group_one)
{
    request_.effectId = body.effect_id;
    request_.variant = body.value;
    request_.param1 = body.param_a;
    request_.param2 = body.param_b;
}

effect_t::~effect_t() = default;

void effect_t::prepare(const look_t& look)
{
    if ((look.color >> 24) <= vanishing_alpha) {
        live_.reset();
        request_.effectId = effect_id_;
        return;
    }
    const float scale = look.spot.scale.y;
    if (live_) {
        if (!(look.spot.point == request_.position)) {
            request_.position = look.spot.point;
            live_->SetPosition(request_.position);
        }
        if (scale != request_.scale) {
            request_.scale = scale;
            live_->SetScale(scale);
        }
        return;
    }
    if (request_.effectId == 0)
        return;
    effect_id_ = request_.effectId;
    request_.position = look.spot.point;
    request_.scale = scale;
    request_.rotation.x = facing;
    CEffect* made = nullptr;
    {
        const SpawnClass2Scope group(!group_one_);
        made = CreateEffect(request_);
    }
    request_.effectId = 0;
    live_ = KeepEffect(made);
    if (live_) {
        live_->SetPosition(request_.position);
        live_->SetScale(scale);
    }
}

} // namespace pellmar::puppet
