#pragma once

#include "battle/interface/actor/actor.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"
#include "device/graphics/render_node.h"

#include <memory>

namespace pellmar::Interface {

/// One actor clinging to another: its body is lifted in an arc onto a point beside the carrier,
/// goes along with it, and drops back in an arc onto its own place at the end, or as soon as the
/// carrier is gone. Neither actor's own place changes.
class actor_t::hug_t final : public pre_shared::enable_pre_shared_from_this<hug_t>,
                             public render::node_t,
                             public advancer::node_t,
                             public suicider::node_t {
public:
    enum class state_t { lifting, held, dropping, done };

    hug_t(const std::shared_ptr<hug_t>& self, actor_t& carrier, actor_t& carried, bool quick);

    void advance(const advancer::state_t& state) override;
    void render(const render::context_t& context) override;
    void render_pass(const render::pass_t&) override {}

    /// At once, without the drop and without restoring the body; or else the drop begins.
    void end(bool at_once);

    const actor_t* carrier_actor() const { return carrier_actor_; }
    state_t state() const { return state_; }

private:
    D3DXVECTOR3 held_point(const actor_t& carried, float& yaw) const;
    void place(const D3DXVECTOR3& point, const float* yaw);

    const actor_t* carrier_actor_;
    const actor_t* carried_actor_;
    std::weak_ptr<actor_t> carrier_;
    std::weak_ptr<actor_t> carried_;
    std::weak_ptr<puppet::puppet_t> carried_body_;
    std::shared_ptr<const void> hug_motion_;
    state_t state_ = state_t::lifting;
    double elapsed_;
    D3DXVECTOR3 start_{0.0f, 0.0f, 0.0f};
    std::shared_ptr<D3DXVECTOR3> display_point_;
    D3DXVECTOR3 carrier_position_;
    D3DXVECTOR3 carrier_offset_;
};

} // namespace pellmar::Interface
