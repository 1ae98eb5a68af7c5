#pragma once

#include "battle/interface/types.h"
#include "battle/interface/weak_list.h"
#include "core/nodes/advancer.h"
#include "core/pre_shared.h"
#include "platform/math/vector.h"

#include <cstdint>
#include <memory>

// Lasting visuals on one actor: a ring of sparkles or puffs emitted at a fixed period, a catalogue
// effect that stays on the unit, or emotion marks over it. Each ends by itself once its actor is
// gone, and with the actor's slot that holds it.

class CEffect;

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

class actor_t;
class manpu_t;
struct singlyinf_t;

/// What an actor's slot and the list of resident auras hold.
class aura_i {
public:
    virtual ~aura_i() = default;
    /// One step of `dt` seconds.
    virtual void update(double dt) = 0;
};

/// Where and how large an aura is drawn now.
struct aura_anchor_t {
    enum result_t : std::int32_t { gone = 0, shown = 1, faint = -1 };

    result_t result = gone;
    D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
    float size = 0.0f;
    double opacity = 0.0;
};

/// The data that every aura has.
class base_aura_t {
public:
    base_aura_t(const std::shared_ptr<actor_t>& actor, const singlyinf_t* singly,
                aura_param_t param);

    /// The point is pulled towards the eye by the body's height and `approach`.
    aura_anchor_t aura_anchor() const;
    bool actor_inverted() const;

    std::weak_ptr<actor_t> actor;
    float scale = 1.0f;
    float approach = 0.0f;
    bool on_radar = false;
    aura_param_t param;
};

/// Emits at a fixed period. Paused while an actor that stands in stopped time is inverted.
class pulse_aura_t : public base_aura_t, public aura_i, public advancer::node_t {
public:
    pulse_aura_t(const std::shared_ptr<actor_t>& actor, std::int32_t singly_id, double period,
                 aura_param_t param);

    void update(double dt) override;
    void advance(const advancer::state_t& state) override;

    const double period;
    double countdown = 0.0;

protected:
    virtual void emit(const D3DXVECTOR3& position, aura_param_t param, float size) = 0;
};

/// Keeps one catalogue effect on the actor, as an effect that it owns.
class resident_aura_t : public base_aura_t, public aura_i, public advancer::node_t {
public:
    resident_aura_t(const std::shared_ptr<actor_t>& actor, std::int32_t singly_id,
                    aura_param_t param);
    ~resident_aura_t() override;

    void update(double dt) override;
    void advance(const advancer::state_t& state) override;

    const CEffect* effect() const { return effect_.get(); }

private:
    const singlyinf_t* singly_;
    std::unique_ptr<CEffect> effect_;
};

/// A pair of emotion marks over the actor.
class manpu_aura_t : public base_aura_t, public aura_i {
public:
    manpu_aura_t(const std::shared_ptr<actor_t>& actor, std::vector<std::int32_t> icons,
                 aura_param_t param);
    ~manpu_aura_t() override;

    void update(double) override {}
    void set_param(aura_param_t param);

    const std::shared_ptr<manpu_t>& marks() const { return manpu_; }

private:
    std::shared_ptr<manpu_t> manpu_;
};

/// The aura of a kind 1 to 21, made and registered on the actor's core; null for any other kind.
std::shared_ptr<aura_i> make_aura(std::int32_t kind, const std::shared_ptr<actor_t>& actor,
                                  aura_param_t param);

/// The auras of actors that stand in stopped time, which a battle runs ahead at its start.
weak_list_t<aura_i>& resident_auras();

} // namespace pellmar::Interface
