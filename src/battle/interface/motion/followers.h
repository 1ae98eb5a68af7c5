#pragma once

#include <functional>

#include "battle/interface/actor/actor.h"
#include "core/nodes/advancer.h"

#include <memory>
#include <optional>
#include <vector>

namespace pellmar::puppet {
struct passive_t;
}

namespace pellmar::stratum {
class implement_t;
}

namespace pellmar::Interface {

/// A place relative to a leader: the point (0, 0, distance) raised by `pitch` and turned by `yaw`.
struct polar_offset_t {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float distance = 0.0f;

    D3DXVECTOR3 point() const;
    static polar_offset_t of(const D3DXVECTOR3& point);
    bool operator==(const polar_offset_t&) const = default;
};

/// Where a follower stands beside a leader that faces `yaw`: behind it, to its left.
polar_offset_t follower_place(float yaw);
/// The same beside a leader on `cell` of `floor`, on ground that can be walked: where that place
/// lies in rock or off the floor, as beside a corridor or at a room's edge, or so near the edge
/// of its square that rock lies within a quarter of a square of it, as beside a corridor's mouth,
/// the first of its mirror, straight behind, the sides, the front corners and straight ahead
/// that lies on the floor with floor all round it, and at a point of the grid that `held` does
/// not tell of another figure standing over, so that the follower is not drawn inside someone
/// who walks behind in a corridor one cell wide or stands beside the leader. Where none is all
/// that, the first that is clear of others; where every place on the floor is taken, as in a
/// corridor with a friend behind and a foe ahead, a place close behind the leader inside the
/// leader's own square rather than inside someone else; without a floor, or with no place on it,
/// the place of `follower_place`.
polar_offset_t follower_place_on(const stratum::implement_t* floor, horizontal_t cell, float yaw,
                                 const std::function<bool(stratum::grid_point_t)>& held = {});

/// Where a move of the actor's own that ends at `landing` should end. A follower's unit stands in
/// its leader's cell, so a move back to that cell would end on the leader, whose body is drawn over
/// it there: such a move comes back to its place beside the leader instead.
D3DXVECTOR3 landing_beside_leader(const actor_t& actor, const D3DXVECTOR3& landing);

/// A follower walking beside its leader: it takes over the leader's size, facing, tilt, the side
/// its image is turned to and the motion it holds, and eases back into its place after every
/// change. It lives while the follower holds it.
class actor_t::connect_bogey_t final : public advancer::node_t, noncopyable {
public:
    connect_bogey_t(actor_t& leader, actor_t& follower);

    void advance(const advancer::state_t& state) override;

    std::shared_ptr<actor_t> leader() const { return leader_.lock(); }
    std::shared_ptr<actor_t> follower() const { return follower_.lock(); }
    /// Where the follower's place beside the leader is now; none when the leader is gone.
    std::optional<D3DXVECTOR3> place() const;

    watch_list_t follow_pauses; ///< While any lives the follower stays where it is.
    watch_list_t motion_pauses; ///< While any lives the leader's motions are not copied.

    static constexpr float ease_time = 0.1f;

private:
    void copy_motion(const actor_t& leader, actor_t& follower);
    void keep_in_step(const actor_t& leader, actor_t& follower);
    void keep_behind(const actor_t& leader, actor_t& follower);
    bool take_up(actor_t& leader, actor_t& follower, bool first);
    /// The follower's place beside the leader as it faces and stands now.
    polar_offset_t place_beside(const actor_t& leader) const;
    void ease(float seconds);

    std::weak_ptr<actor_t> leader_;
    std::weak_ptr<actor_t> follower_;
    std::weak_ptr<const puppet::passive_t> leader_motion_;
    std::shared_ptr<const void> follower_motion_;
    std::weak_ptr<const void> leader_play_; ///< What the leader's body played when last looked at.
    /// The height that the follower's body is drawn with, so that it keeps behind the leader's
    /// rather than cutting through it.
    std::shared_ptr<float> body_value_;
    polar_offset_t target_;
    polar_offset_t current_;
    bool following_ = true;
    D3DXVECTOR3 offset_{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 leader_position_{0.0f, 0.0f, 0.0f};
    float leader_scale_ = 0.0f;
    float leader_yaw_ = 0.0f;
    float leader_tilt_ = 0.0f;
    float leader_bias_ = 0.0f;
    bool leader_mirrored_ = false;
};

} // namespace pellmar::Interface
