#pragma once

#include "battle/interface/command/command.h"
#include "battle/interface/motion/arc.h"
#include "data/horizontal.h"

#include <memory>
#include <optional>

namespace pellmar::puppet {
class locater_t;
}

// Straight moves in a fixed time, which take the actor's place when they first run.

namespace pellmar::Interface {

/// To a cell, hopping when `height` is above 0, or else sliding; with `puffs` it kicks up dust on
/// take-off and landing, or all along a slide. Turns to `direction` at the end.
class move2_t final : public sustained_actor_command_t {
public:
    move2_t(implement_t& owner, UNIT_ID unit, horizontal_t destination, dir_t direction,
            double duration, bool puffs, float height);

private:
    void step(actor_t& actor, double seconds) override;

    D3DXVECTOR3 origin_;
    D3DXVECTOR3 destination_;
    double elapsed_ = 0.0;
    double duration_;
    std::optional<float_arc_t> arc_;
    bool puffs_;
    double puff_bank_;
    dir_t direction_;
    bool begun_ = false;
};

/// Out to a point in `time_out`, a stay there, and back to a cell; a follower whose way back ends
/// on its leader comes back to its place beside it instead.
class recipro_t final : public sustained_actor_command_t {
public:
    recipro_t(implement_t& owner, UNIT_ID unit, horizontal_t back, grid_point_t out,
              double time_out, double time_stay, double time_back);

private:
    void step(actor_t& actor, double seconds) override;

    D3DXVECTOR3 origin_;
    double out_until_;
    D3DXVECTOR3 out_;
    double stay_until_;
    D3DXVECTOR3 back_;
    double back_until_;
    std::int32_t phase_ = 0;
    double elapsed_ = 0.0;
    std::shared_ptr<int> own_move_; ///< Holds a follower off its leader's side meanwhile.
    bool begun_ = false;
};

/// Hops onto an anchor of another actor's body, however that moves meanwhile.
class dynamic_t final : public sustained_actor_command_t {
public:
    dynamic_t(implement_t& owner, UNIT_ID unit, UNIT_ID target, std::int32_t anchor, float height,
              double duration);
    ~dynamic_t() override;

private:
    void start(actor_t& actor) override;
    void step(actor_t& actor, double seconds) override;
    void fit();

    std::weak_ptr<actor_t> target_actor_;
    std::unique_ptr<puppet::locater_t> target_anchor_;
    std::unique_ptr<puppet::locater_t> own_anchor_;
    double elapsed_ = 0.0;
    double duration_;
    float height_;
    D3DXVECTOR3 origin_;
    D3DXVECTOR3 target_point_;
    D3DXVECTOR3 offset_{0.0f, 0.0f, 0.0f};
    float_arc_t arc_;
};

/// Kicks up dust at a point, in the effects' second group.
void dust_puff(const D3DXVECTOR3& point, float size);

} // namespace pellmar::Interface
