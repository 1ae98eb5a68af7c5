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
    base_aura_t(const std::shared_ptr<actor_t>& actor, const singlyinf_t* singly);

    /// The point is pulled towards the eye by the body's height and `approach`.
    aura_anchor_t aura_anchor() const;
    bool actor_inverted() const;

    std::weak_ptr<actor_t> actor;
    float scale = 1.0f;
    float approach = 0.0f;
    bool on_radar = false;
};

/// An aura with its two parameters: a scales the radius, b the particles.
class aura_t : public base_aura_t {
public:
    aura_t(const std::shared_ptr<actor_t>& actor, const singlyinf_t* singly, aura_param_t param)
        : base_aura_t(actor, singly), param(param)
    {
    }
    virtual ~aura_t() = default;

    virtual void set_param(aura_param_t p) { param = p; }

    aura_param_t param;
};

/// Emits at a fixed period. Paused while an actor that stands in stopped time is inverted.
class pulse_aura_t : public aura_t, public aura_i, public advancer::node_t {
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

/// Grey puffs at the unit's feet.
class smoke_aura_t final : public pulse_aura_t {
public:
    smoke_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param);

private:
    void emit(const D3DXVECTOR3& position, aura_param_t param, float size) override;
};

/// The same, a little in front of the unit.
class smoke2_aura_t final : public pulse_aura_t {
public:
    smoke2_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param);

private:
    void emit(const D3DXVECTOR3& position, aura_param_t param, float size) override;
};

class watery_aura_t final : public pulse_aura_t {
public:
    watery_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param);

private:
    void emit(const D3DXVECTOR3& position, aura_param_t param, float size) override;
};

class red_aura_t final : public pulse_aura_t {
public:
    red_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param);

private:
    void emit(const D3DXVECTOR3& position, aura_param_t param, float size) override;
};

/// Blue sparkles that fade to white, around a unit that evades.
class evasion_aura_t final : public pulse_aura_t {
public:
    evasion_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param);

private:
    void emit(const D3DXVECTOR3& position, aura_param_t param, float size) override;
};

/// A ring in colour `N` of the indexed table, sized by the singly row `M`.
template <std::int32_t N, std::int32_t M>
class pulse2_aura_t final : public pulse_aura_t {
public:
    pulse2_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param)
        : pulse_aura_t(actor, M, 0.3, param)
    {
    }

    const std::int32_t code = N;

private:
    void emit(const D3DXVECTOR3& position, aura_param_t param, float size) override;
};

/// A ring in the colour of an element.
class element_aura_t final : public pulse_aura_t {
public:
    element_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param, std::int32_t code);

    const std::int32_t code;

private:
    void emit(const D3DXVECTOR3& position, aura_param_t param, float size) override;
};

class pre_resident_aura_t {
public:
    explicit pre_resident_aura_t(std::int32_t singly_id);

    const singlyinf_t* singly; ///< Null when the row is missing.
};

/// Keeps one catalogue effect on the actor, as an effect that it owns.
class resident_aura_t : public pre_resident_aura_t,
                        public aura_t,
                        public aura_i,
                        public advancer::node_t {
public:
    resident_aura_t(const std::shared_ptr<actor_t>& actor, std::int32_t singly_id,
                    aura_param_t param);
    ~resident_aura_t() override;

    void update(double dt) override;
    void advance(const advancer::state_t& state) override;

    const CEffect* effect() const { return effect_.get(); }
    /// Whether the effect runs in the effect manager, which made it: otherwise the aura runs it.
    bool managed() const { return managed_; }

private:
    std::unique_ptr<CEffect> effect_;
    bool managed_ = false;
};

/// Twinkling around the unit.
class twinkle_aura_t final : public resident_aura_t {
public:
    twinkle_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param);
};

/// Emotion marks over the actor.
class manpu_aura_t : public aura_t,
                     public aura_i,
                     public pre_shared::enable_pre_shared_from_this<manpu_aura_t> {
public:
    manpu_aura_t(const std::shared_ptr<actor_t>& actor, std::vector<std::int32_t> icons,
                 aura_param_t param);
    ~manpu_aura_t() override;

    void update(double) override {}
    void set_param(aura_param_t param) override;

    const std::shared_ptr<manpu_t>& marks() const { return manpu_; }

private:
    std::shared_ptr<manpu_t> manpu_;
};

/// Two beats of anger.
class angry_aura_t final : public manpu_aura_t {
public:
    angry_aura_t(const std::shared_ptr<actor_t>& actor, aura_param_t param);
};

/// The aura of a kind 1 to 21, made and registered on the actor's core; null for any other kind.
std::shared_ptr<aura_i> make_aura(std::int32_t kind, const std::shared_ptr<actor_t>& actor,
                                  aura_param_t param);

/// The auras of actors that stand in stopped time, which a battle runs ahead at its start.
weak_list_t<aura_i>& resident_auras();

} // namespace pellmar::Interface
