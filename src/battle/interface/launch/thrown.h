#pragma once

#include "battle/interface/motion/arc.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"
#include "corex/basic_string.h"
#include "effect/catalogue/request.h"

#include <cstdint>
#include <memory>

// Bodies that fly across the field in place of an effect: an item thrown at a unit, a ball, and a
// toy ball that flies out and comes back. Each runs by itself on its core and ends with its flight.

namespace pellmar::core {
class core_t;
}

namespace pellmar::puppet {
class passive_t;
class puppet_t;
} // namespace pellmar::puppet

namespace pellmar::Interface {

/// A flight along an arc from the request's `position` to its `target`, in `param1` seconds, as
/// high above the straight line at its middle as `param2`.
class fly_parabola_t : public suicider::node_t, public advancer::node_t {
public:
    fly_parabola_t(core::core_t& core, const EffectRequest& request);

    void advance(const advancer::state_t& state) override;

    const D3DXVECTOR3 from;
    const D3DXVECTOR3 to;
    const float angle;
    const double duration;

protected:
    virtual void place(const D3DXVECTOR3& position, double t) = 0;

private:
    float_arc_t height_curve;
    double elapsed_ = 0.0;
};

class fly_puppet_t : public fly_parabola_t {
public:
    fly_puppet_t(core::core_t& core, const EffectRequest& request, std::int32_t body_kind,
                 const wstring_t& model, const string_t& accessory);
    ~fly_puppet_t() override;

    const std::shared_ptr<puppet::puppet_t>& body() const { return body_; }
    /// The accessory started on the body; null without one.
    const std::shared_ptr<puppet::passive_t>& accessory() const { return accessory_; }

protected:
    void place(const D3DXVECTOR3& position, double t) final;
    virtual void move_body(const D3DXVECTOR3& position, double t);

private:
    std::shared_ptr<puppet::puppet_t> body_;
    std::shared_ptr<puppet::passive_t> accessory_;
};

/// A battle item, which swells to 1.25 times its size halfway.
class fly_appearance_t final : public fly_puppet_t {
public:
    fly_appearance_t(core::core_t& core, const EffectRequest& request, const string_t& accessory);

private:
    void move_body(const D3DXVECTOR3& position, double t) override;

    float_arc_t scale_curve;
};

/// Straight out to the target, and back along an arc in one and a half times the time.
class fly_temari_t final : public suicider::node_t, public advancer::node_t {
public:
    /// The flags are the two of the throwing unit, which choose its size.
    fly_temari_t(core::core_t& core, const EffectRequest& request, std::uint8_t first_flags,
                 std::uint8_t second_flags);
    ~fly_temari_t() override;

    void advance(const advancer::state_t& state) override;

    const std::shared_ptr<puppet::puppet_t>& body() const { return body_; }
    bool outbound() const { return outbound_; }

private:
    void place(const D3DXVECTOR3& position);

    D3DXVECTOR3 from_;
    D3DXVECTOR3 to_;
    double duration_;
    float_arc_t height_curve;
    double elapsed_ = 0.0;
    std::shared_ptr<puppet::puppet_t> body_;
    bool outbound_ = true;
};

std::shared_ptr<fly_appearance_t> make_fly_appearance(core::core_t& core,
                                                      const EffectRequest& request,
                                                      const string_t& accessory);
std::shared_ptr<fly_puppet_t> make_fly_puppet(core::core_t& core, const EffectRequest& request,
                                              std::int32_t body_kind, const wstring_t& model,
                                              const string_t& accessory);
std::shared_ptr<fly_temari_t> make_fly_temari(core::core_t& core, const EffectRequest& request,
                                              std::uint8_t first_flags, std::uint8_t second_flags);

} // namespace pellmar::Interface
