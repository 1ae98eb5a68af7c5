#pragma once

#include "battle/interface/motion/warp.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"
#include "platform/math/vector.h"

#include <memory>

namespace pellmar::puppet {
class puppet_t;
}

namespace pellmar::Interface {

/// Making one warps the actor to the destination; its end warps it back, if the warp returns.
/// A figure of the actor shrinks away where it was, and the actor grows out of nothing.
class warp_t::executor_t {
public:
    class scale_down_t;
    class scale_up_t;

    executor_t(actor_t& actor, std::shared_ptr<warp_t> warp, bool returns);
    executor_t(const executor_t&) = delete;
    executor_t& operator=(const executor_t&) = delete;
    virtual ~executor_t();

    static constexpr double shrink_time = 0.2;
    static constexpr double grow_time = 0.2;

private:
    /// Moves the actor at once; answers the figure that it leaves behind, if one could be made.
    std::shared_ptr<puppet::puppet_t> perform(actor_t& actor, const D3DXVECTOR3& position,
                                              dir_t direction, float pose_offset);

    std::weak_ptr<actor_t> actor_;
    std::shared_ptr<warp_t> warp_;
    std::weak_ptr<scale_up_t> grow_;
    std::shared_ptr<double> visibility_tie_;
    bool returns_;
};

/// The figure left behind, shrinking to nothing.
class warp_t::executor_t::scale_down_t final : public suicider::node_t, public advancer::node_t {
public:
    scale_down_t(std::shared_ptr<puppet::puppet_t> figure, float from);

    void advance(const advancer::state_t& state) override;

private:
    std::shared_ptr<puppet::puppet_t> figure_;
    double elapsed_ = 0.0;
    double duration_ = shrink_time;
    float from_;
    float to_ = 0.0f;
    float base_width_;
    float base_height_;
};

/// The actor growing back to its size, by a factor on its scale.
class warp_t::executor_t::scale_up_t final : public suicider::node_t,
                                             public suicider::has_on_suicide,
                                             public advancer::node_t {
public:
    explicit scale_up_t(actor_t& actor);

    void advance(const advancer::state_t& state) override;
    void on_suicide(bool destroying) override;
    float current() const { return current_; }

private:
    std::weak_ptr<actor_t> actor_;
    double elapsed_ = 0.0;
    double duration_ = grow_time;
    float from_ = 0.0f;
    float to_ = 1.0f;
    float current_ = 0.0f;
    std::shared_ptr<float> multiplier_;
};

} // namespace pellmar::Interface
