#pragma once

#include "battle/interface/weak_list.h"
#include "field/holder_3d.h"

#include <memory>

namespace pellmar::Interface {

class actor_t;

/// Keeps the camera on one actor. A camera that has to travel there aims a little ahead of the
/// actor while that moves; one that starts out on it is carried along exactly.
class regard_t {
public:
    explicit regard_t(core::has_3d_t::implement_t& holder) : holder_(holder) {}

    /// Null ends the following.
    void set(const std::shared_ptr<actor_t>& actor);
    std::shared_ptr<actor_t> target() const { return target_.lock(); }
    /// Whether there is an actor to follow.
    bool is_free() const { return !target_.expired(); }

    /// The step of each frame.
    void follow();

    /// How far the actor is on the screen from what the camera looks at, in pixels.
    D3DXVECTOR2 screen_offset() const;

private:
    enum class state_t { undecided, locked, approaching };

    D3DXVECTOR3 looked_at() const;
    void decide(const actor_t& actor);
    void update_lead(const actor_t& actor);
    void approach(const D3DXVECTOR3& point);

    core::has_3d_t::implement_t& holder_;
    std::weak_ptr<actor_t> target_;
    state_t state_ = state_t::undecided;
    D3DXVECTOR3 lead_{0.0f, 0.0f, 0.0f};
    bool leading_ = false; ///< The camera aims ahead of the actor.
    D3DXVECTOR3 last_place_{0.0f, 0.0f, 0.0f};
};

} // namespace pellmar::Interface
