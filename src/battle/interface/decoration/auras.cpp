#include "battle/interface/decoration/auras.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/decoration/icons.h"
#include "battle/interface/launch/launcher.h"
#include "core/core.h"
#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "effect/kit/kit.h"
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
constexpr std::int32_t twinkle_singly = 38;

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

// The emitters

using ring_t = void (*)(const efEffect::SparkleCircleArgs&);

/// A ring of one of the spell effects' fixed colours.
class ring_aura_t final : public pulse_aura_t {
public:
    ring_aura_t(const std::shared_ptr<actor_t>& actor, std::int32_t singly_id, double period,
                aura_param_t param, ring_t ring, float particle_factor, float lift)
        : pulse_aura_t(actor, singly_id, period, param), ring_(ring),
          particle_factor_(particle_factor), lift_(lift)
    {
    }

private:
    void emit(const D3DXVECTOR3& position, aura_param_t p, float size) override
    {
        ring_({D3DXVECTOR3{position.x, position.y, position.z + lift_}, size * p.a,
               p.b * particle_factor_});
    }

    ring_t ring_;
    float particle_factor_;
    float lift_;
};

/// A ring in a colour of the indexed table, or of an element.
class coded_aura_t final : public pulse_aura_t {
public:
    coded_aura_t(const std::shared_ptr<actor_t>& actor, std::int32_t singly_id, double period,
                 aura_param_t param, std::int32_t code, bool element)
        : pulse_aura_t(actor, singly_id, period, param), code(code), element_(element)
    {
    }

    const std::int32_t code;

private:
    void emit(const D3DXVECTOR3& position, aura_param_t p, float size) override
    {
        const efEffect::SparkleCircleArgs args{position, size * p.a, p.b * 1.2f};
        if (element_)
            efEffect::fx_sparkle_circle_kind(args, code);
        else
            efEffect::fx_sparkle_circle_indexed(args, code);
    }

    bool element_;
};

/// Blue sparkles that fade to white, around a unit that evades.
class evasion_aura_t final : public pulse_aura_t {
public:
    using pulse_aura_t::pulse_aura_t;

private:
    void emit(const D3DXVECTOR3& position, aura_param_t p, float size) override
    {
        const float radius = size * p.a;
        for (int i = 0; i < 10; ++i) {
            const float angle = efEffect::random_angle();
            const D3DXVECTOR3 at{position.x + radius * std::cos(angle), position.y,
                                 position.z + radius * std::sin(angle)};
            efEffect::fx_sparkle({at, p.b * 1.2f, 0x500000FF, 0x00FFFFFF, effect_layer::added});
        }
    }
};

std::shared_ptr<aura_i> make_pulse(std::int32_t kind, const std::shared_ptr<actor_t>& actor,
                                   aura_param_t param)
{
    using efEffect::fx_sparkle_circle;
    switch (kind) {
    case 1: return std::make_shared<ring_aura_t>(actor, 33, 0.1, param, fx_sparkle_circle, 0.7f, 0);
    case 2:
        return std::make_shared<ring_aura_t>(actor, 36, 0.1, param,
                                             efEffect::fx_sparkle_circle_pale, 1.2f, 0);
    case 3:
        return std::make_shared<ring_aura_t>(actor, 37, 0.1, param, fx_sparkle_circle, 0.7f,
                                             -1.0f);
    case 5:
        return std::make_shared<ring_aura_t>(actor, 90, 0.075, param,
                                             efEffect::fx_sparkle_circle_orange, 1.2f, 0);
    case 13: return std::make_shared<evasion_aura_t>(actor, 97, 0.15, param);
    default: break;
    }
    constexpr std::pair<std::int32_t, std::int32_t> indexed[] = {
        {6, 4}, {7, 1}, {9, 3}, {10, 2}, {11, 6}, {12, 7}};
    for (const auto& [k, index] : indexed)
        if (k == kind)
            return std::make_shared<coded_aura_t>(actor, 85 + kind, 0.3, param, index, false);
    constexpr std::int32_t elements[] = {0, 1, 2, 3, 4, 5, 6, 12};
    if (kind >= 14 && kind <= 21)
        return std::make_shared<coded_aura_t>(actor, 98, 0.1, param, elements[kind - 14], true);
    return nullptr;
}

} // namespace

weak_list_t<aura_i>& resident_auras()
{
    static weak_list_t<aura_i> list;
    return list;
}

// The common part

base_aura_t::base_aura_t(const std::shared_ptr<actor_t>& owner, const singlyinf_t* singly,
                         aura_param_t param)
    : actor(owner), on_radar(owner && owner->on_radar), param(param)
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
    : base_aura_t(owner, find_singlyinf(singly_id), param), period(period)
{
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

resident_aura_t::resident_aura_t(const std::shared_ptr<actor_t>& owner, std::int32_t singly_id,
                                 aura_param_t param)
    : base_aura_t(owner, find_singlyinf(singly_id), param), singly_(find_singlyinf(singly_id))
{
    if (singly_ == nullptr)
        return;
    const aura_anchor_t anchor = aura_anchor();
    if (anchor.result == aura_anchor_t::gone)
        return;
    EffectRequest request;
    request.effectId = singly_->effect;
    request.position = anchor.position;
    request.scale = anchor.size * param.a;
    const group_scope_t group(on_radar);
    // The effect manager runs it, and the aura owns it: so it is marked kept.
    effect_ = KeepEffect(CreateEffect(request));
    if (effect_)
        effect_->SetAlpha(opacity_byte(anchor.opacity));
}

resident_aura_t::~resident_aura_t() = default;

void resident_aura_t::update(double /*dt*/)
{
    if (!effect_)
        return;
    if (!effect_->registered) {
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
}

void resident_aura_t::advance(const advancer::state_t& state)
{
    if (state.running)
        update(state.elapsed);
}

// Emotion marks

manpu_aura_t::manpu_aura_t(const std::shared_ptr<actor_t>& owner,
                           std::vector<std::int32_t> icons, aura_param_t param)
    : base_aura_t(owner, nullptr, param)
{
    scale = 1.0f;
    approach = 0.0f;
    if (owner)
        manpu_ = pre_shared::make<manpu_t>(owner->core(), owner, std::move(icons), param.a);
}

manpu_aura_t::~manpu_aura_t() = default;

void manpu_aura_t::set_param(aura_param_t p)
{
    if (p == param)
        return;
    param = p;
    if (manpu_)
        manpu_->size_factor = p.a;
}

// The maker and the actor's slots

std::shared_ptr<aura_i> make_aura(std::int32_t kind, const std::shared_ptr<actor_t>& actor,
                                  aura_param_t param)
{
    std::shared_ptr<aura_i> made;
    if (kind == 4) {
        auto resident = std::make_shared<resident_aura_t>(actor, twinkle_singly, param);
        actor->core().advancers.push(resident);
        made = resident;
    } else if (kind == 8) {
        return std::make_shared<manpu_aura_t>(actor, std::vector<std::int32_t>{1019, 1020}, param);
    } else if (auto pulse = make_pulse(kind, actor, param)) {
        actor->core().advancers.push(std::dynamic_pointer_cast<pulse_aura_t>(pulse));
        made = pulse;
    }
    if (made && actor->on_radar)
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
