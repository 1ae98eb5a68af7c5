#include "battle/interface/decoration/auras.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/decoration/icons.h"
#include "battle/interface/launch/launcher.h"
#include "battle/interface/launch/singly_rows.h"
#include "core/core.h"
#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "effect/kit/kit.h"
#include "effect/special/leaf_strikes.h"
#include "effect/spell/sparkles.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pellmar::Interface {
namespace {

constexpr double never = std::numeric_limits<double>::infinity();
/// A body this faint or fainter gets no new particles.
constexpr double faintest_shown = 0.25;
constexpr float anchor_shrink = 1.75f;
constexpr std::int32_t twinkle_singly = singly_row::twinkle_aura;

double body_opacity(const actor_t& actor)
{
    double product = 1.0;
    for (const auto& value : actor.puppet->impl->alpha_sources.snapshot())
        product *= *value;
    return product;
}

/// How large an aura is and how far it is pulled towards the eye, by the singly row.
std::pair<float, float> aura_scale(const actor_t* actor, const singlyinf_t* row)
{
    const float radius = actor ? actor->radius() : 5.0f;
    if (row == nullptr)
        return {radius, 0.0f};
    if (std::isnan(row->scale_factor))
        return {row->scale, row->approach};
    return {radius * row->scale_factor, row->approach};
}

int opacity_byte(double opacity)
{
    return std::clamp(static_cast<int>(opacity * 255.0), 0, 255);
}

/// Effects and particles of an aura join the battle's group, unless the actor stands in stopped
/// time.
class group_scope_t {
public:
    explicit group_scope_t(bool on_radar) : scope_(!on_radar) {}

private:
    SpawnClass2Scope scope_;
};

/// A ring of sparkles around a point: the particle size is a share of the second parameter.
void ring(void (*spawn)(const efEffect::SparkleCircleArgs&), D3DXVECTOR3 at, aura_param_t p,
          float size, float particle_share)
{
    spawn({at, size * p.a, p.b * particle_share});
}

constexpr float puff_share = 0.7f;
constexpr float sparkle_share = 1.2f;
constexpr std::int32_t element_singly = singly_row::element_aura;

} // namespace

weak_list_t<aura_i>& resident_auras()
{
    static weak_list_t<aura_i> list;
    return list;
}

// The common part

base_aura_t::base_aura_t(const std::shared_ptr<actor_t>& owner, const singlyinf_t* singly)
    : actor(owner), on_radar(owner && owner->on_radar)
{
    std::tie(scale, approach) = aura_scale(owner.get(), singly);
}

aura_anchor_t base_aura_t::aura_anchor() const
{
    const auto owner = actor.lock();
    if (!owner || !owner->puppet)
        return {};
    aura_anchor_t anchor;
    anchor.opacity = body_opacity(*owner);
    if (anchor.opacity <= faintest_shown) {
        anchor.result = aura_anchor_t::faint;
        return anchor;
    }
    const puppet::implement_t& body = *owner->puppet->impl;
    anchor.result = aura_anchor_t::shown;
    anchor.position = body.position;
    anchor.size = body.base_scale * body.scale_x * scale / anchor_shrink;
    pull_toward_eye(anchor.position, anchor.size, body.height + approach);
    return anchor;
}

bool base_aura_t::actor_inverted() const
{
    const auto owner = actor.lock();
    return owner && owner->inverted();
}

// Emitters

pulse_aura_t::pulse_aura_t(const std::shared_ptr<actor_t>& owner, std::int32_t singly_id,
                           double period, aura_param_t param)
    : aura_t(owner, find_singlyinf(singly_id), param), period(period)
{
}

smoke_aura_t::smoke_aura_t(const std::shared_ptr<actor_t>& owner, aura_param_t param)
    : pulse_aura_t(owner, singly_row::smoke_aura, 0.1, param)
{
}

void smoke_aura_t::emit(const D3DXVECTOR3& position, aura_param_t p, float size)
{
    ring(efEffect::fx_sparkle_circle, position, p, size, puff_share);
}

smoke2_aura_t::smoke2_aura_t(const std::shared_ptr<actor_t>& owner, aura_param_t param)
    : pulse_aura_t(owner, singly_row::smoke2_aura, 0.1, param)
{
}

void smoke2_aura_t::emit(const D3DXVECTOR3& position, aura_param_t p, float size)
{
    ring(efEffect::fx_sparkle_circle, position - D3DXVECTOR3{0.0f, 0.0f, 1.0f}, p, size,
         puff_share);
}

watery_aura_t::watery_aura_t(const std::shared_ptr<actor_t>& owner, aura_param_t param)
    : pulse_aura_t(owner, singly_row::watery_aura, 0.1, param)
{
}

void watery_aura_t::emit(const D3DXVECTOR3& position, aura_param_t p, float size)
{
    ring(efEffect::fx_sparkle_circle_pale, position, p, size, sparkle_share);
}

red_aura_t::red_aura_t(const std::shared_ptr<actor_t>& owner, aura_param_t param)
    : pulse_aura_t(owner, singly_row::red_aura, 0.075, param)
{
}

void red_aura_t::emit(const D3DXVECTOR3& position, aura_param_t p, float size)
{
    ring(efEffect::fx_sparkle_circle_orange, position, p, size, sparkle_share);
}

evasion_aura_t::evasion_aura_t(const std::shared_ptr<actor_t>& owner, aura_param_t param)
    : pulse_aura_t(owner, singly_row::evasion_aura, 0.15, param)
{
}

void evasion_aura_t::emit(const D3DXVECTOR3& position, aura_param_t p, float size)
{
    efEffect::fx_evasion_sparkles(position, size * p.a, p.b * sparkle_share);
}

template <std::int32_t N, std::int32_t M>
void pulse2_aura_t<N, M>::emit(const D3DXVECTOR3& position, aura_param_t p, float size)
{
    efEffect::fx_sparkle_circle_indexed({position, size * p.a, p.b * sparkle_share}, code);
}

element_aura_t::element_aura_t(const std::shared_ptr<actor_t>& owner, aura_param_t param,
                               std::int32_t code)
    : pulse_aura_t(owner, element_singly, 0.1, param), code(code)
{
}

void element_aura_t::emit(const D3DXVECTOR3& position, aura_param_t p, float size)
{
    efEffect::fx_sparkle_circle_kind({position, size * p.a, p.b * sparkle_share}, code);
}

void pulse_aura_t::update(double dt)
{
    countdown -= dt;
    if (countdown > 0.0)
        return;
    const aura_anchor_t anchor = aura_anchor();
    if (anchor.result == aura_anchor_t::gone) {
        countdown = never;
        return;
    }
    countdown = period;
    if (anchor.result == aura_anchor_t::shown) {
        const group_scope_t group(on_radar);
        emit(anchor.position, param, anchor.size);
    }
}

void pulse_aura_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    if (on_radar && actor_inverted())
        return;
    update(state.elapsed);
}

// The resident effect

pre_resident_aura_t::pre_resident_aura_t(std::int32_t singly_id)
    : singly(find_singlyinf(singly_id))
{
}

resident_aura_t::resident_aura_t(const std::shared_ptr<actor_t>& owner, std::int32_t singly_id,
                                 aura_param_t param)
    : pre_resident_aura_t(singly_id), aura_t(owner, singly, param)
{
    if (singly == nullptr)
        return;
    const aura_anchor_t anchor = aura_anchor();
    if (anchor.result == aura_anchor_t::gone)
        return;
    EffectRequest request;
    request.effectId = singly->effect;
    request.position = anchor.position;
    request.scale = anchor.size * param.a;
    const group_scope_t group(on_radar);
    CEffect* const made = CreateEffect(request);
    // An effect that entered the effect manager as it was made is run there, and the aura owns it:
    // so it is marked kept. One handed over outside the manager is the aura's to run.
    managed_ = made && made->registered;
    if (managed_)
        effect_ = KeepEffect(made);
    else
        effect_.reset(made);
    if (effect_)
        effect_->SetAlpha(opacity_byte(anchor.opacity));
}

resident_aura_t::~resident_aura_t() = default;

twinkle_aura_t::twinkle_aura_t(const std::shared_ptr<actor_t>& owner, aura_param_t param)
    : resident_aura_t(owner, twinkle_singly, param)
{
}

void resident_aura_t::update(double dt)
{
    if (!effect_)
        return;
    if (managed_ && !effect_->registered) {
        effect_.reset();
        return;
    }
    const aura_anchor_t anchor = aura_anchor();
    if (anchor.result == aura_anchor_t::gone) {
        effect_.reset();
        return;
    }
    effect_->SetAlpha(opacity_byte(anchor.opacity));
    if (anchor.result == aura_anchor_t::shown) {
        effect_->SetPosition(anchor.position);
        effect_->SetScale(anchor.size * param.a);
    }
    if (managed_)
        return;
    effect_->time += dt;
    if (!effect_->Update(dt))
        effect_.reset();
}

void resident_aura_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    // An effect of the aura's own stands still with its actor in stopped time.
    update(!managed_ && on_radar && actor_inverted() ? 0.0 : state.elapsed);
}

// Emotion marks

manpu_aura_t::manpu_aura_t(const std::shared_ptr<actor_t>& owner,
                           std::vector<std::int32_t> icons, aura_param_t param)
    : aura_t(owner, nullptr, param)
{
    scale = 1.0f;
    approach = 0.0f;
    if (owner)
        manpu_ = pre_shared::make<manpu_t>(owner->core(), owner, std::move(icons), param.a);
}

manpu_aura_t::~manpu_aura_t() = default;

angry_aura_t::angry_aura_t(const std::shared_ptr<actor_t>& owner, aura_param_t param)
    : manpu_aura_t(owner, {1019, 1020}, param)
{
}

void manpu_aura_t::set_param(aura_param_t p)
{
    if (p == param)
        return;
    param = p;
    if (manpu_)
        manpu_->size_factor = p.a;
}

// The maker and the actor's slots

namespace {

template <class Aura, class... Args>
std::shared_ptr<aura_i> pulse(const std::shared_ptr<actor_t>& actor, Args&&... args)
{
    auto aura = std::make_shared<Aura>(actor, std::forward<Args>(args)...);
    actor->core().advancers.push(std::static_pointer_cast<advancer::node_t>(aura));
    return aura;
}

/// The element of each of the kinds 14 to 21.
constexpr std::int32_t element_codes[] = {0, 1, 2, 3, 4, 5, 6, 12};

std::shared_ptr<aura_i> make_kind(std::int32_t kind, const std::shared_ptr<actor_t>& actor,
                                  aura_param_t param)
{
    switch (kind) {
    case 1: return pulse<smoke_aura_t>(actor, param);
    case 2: return pulse<watery_aura_t>(actor, param);
    case 3: return pulse<smoke2_aura_t>(actor, param);
    case 4: return pulse<twinkle_aura_t>(actor, param);
    case 5: return pulse<red_aura_t>(actor, param);
    case 6: return pulse<pulse2_aura_t<4, singly_row::pulse_auras[0]>>(actor, param);
    case 7: return pulse<pulse2_aura_t<1, singly_row::pulse_auras[1]>>(actor, param);
    case 8: return std::make_shared<angry_aura_t>(actor, param);
    case 9: return pulse<pulse2_aura_t<3, singly_row::pulse_auras[2]>>(actor, param);
    case 10: return pulse<pulse2_aura_t<2, singly_row::pulse_auras[3]>>(actor, param);
    case 11: return pulse<pulse2_aura_t<6, singly_row::pulse_auras[4]>>(actor, param);
    case 12: return pulse<pulse2_aura_t<7, singly_row::pulse_auras[5]>>(actor, param);
    case 13: return pulse<evasion_aura_t>(actor, param);
    default: break;
    }
    if (kind >= 14 && kind <= 21)
        return pulse<element_aura_t>(actor, param, element_codes[kind - 14]);
    return nullptr;
}

} // namespace

std::shared_ptr<aura_i> make_aura(std::int32_t kind, const std::shared_ptr<actor_t>& actor,
                                  aura_param_t param)
{
    auto made = make_kind(kind, actor, param);
    // Emotion marks are no effects, and need no running ahead.
    if (made && actor->on_radar && kind != 8)
        resident_auras().add(made);
    return made;
}

void actor_t::set_aura(const aura_entry_t& aura, bool on)
{
    if (aura.kind < 0 || aura.kind >= aura_kind_count)
        return;
    if (!on || aura.kind == 0) {
        slots[aura.kind].reset();
        return;
    }
    aura_param = aura.param;
    slots[aura.kind].reset();
    slots[aura.kind] = make_aura(aura.kind, shared_from_this(), aura_param);
}

} // namespace pellmar::Interface
