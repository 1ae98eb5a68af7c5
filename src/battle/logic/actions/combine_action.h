#pragma once

#include "battle/logic/action.h"
#include "battle/stratum/direction.h"
#include "data/horizontal.h"

#include <optional>
#include <utility>

// Two monsters of a kind come together: in a merge both leave and a third kind takes the target's
// place with their hit points and conditions; in a gathering the partner steps up beside it.

namespace pellmar::battle::logic {

class combine_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

private:
    /// The new monster in the target's place; null when it could not come.
    enemy_ptr merge(const std::vector<unit_ptr>& group, const info::unitinf_t& combined,
                    const std::shared_ptr<int>& token);
    /// Brings the partner next to the target; where it went, or none.
    std::optional<std::pair<horizontal_t, stratum::dir_t>> gather(unit_t& target,
                                                                  unit_t& partner);
    void tell(const std::vector<unit_ptr>& group, const unit_t* merged);
};

} // namespace pellmar::battle::logic
