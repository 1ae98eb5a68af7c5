#pragma once

#include "battle/logic/action.h"

// Skills that set something aside for later turns: a mark that a later skill clears, floor
// objects that go once the turns run out, or the user leaving the floor to come back. A row with
// a negative turn count instead carries out and forgets the earlier ones of its key.

namespace pellmar::battle::logic {

/// `Kind` is a `data::reserve_kind`: 1 a mark, 2 a removal of floor objects, 3 a comeback.
template <int Kind>
class reserve_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;

private:
    void cancel();
    void reserve();
};

/// The reserves of removals and comebacks, made apart from the table like the other actions
/// that the use itself may add.
template <int Kind>
std::unique_ptr<action_t> make_reserve(const action_args_t& args);

extern template class reserve_t<1>;
extern template class reserve_t<2>;
extern template class reserve_t<3>;

} // namespace pellmar::battle::logic
