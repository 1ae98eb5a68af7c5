#pragma once

#include "battle/interface/actor/actor.h"
#include "battle/stratum/grid.h"

#include <memory>

namespace pellmar::Interface {

class interface_t;

/// Where a number, a mark or the level-up sign over a unit shows: over the middle of its square,
/// as high as the unit stands. A follower's unit stands in its leader's square while its body
/// walks beside the leader, steps out, or is left behind; its pop-ups show over its body, where
/// that is when they come.
class popup_point_t {
public:
    popup_point_t(const interface_t& facade, stratum::grid_point_t middle, UNIT_ID unit,
                  float extra_height);

    /// The point, at the moment the pop-up comes.
    D3DXVECTOR3 now() const;

private:
    D3DXVECTOR3 over_square_;
    std::weak_ptr<const actor_t> follower_;
};

} // namespace pellmar::Interface
