// The form that a member of the party takes on a floor, from the conditions that it brings along.

#include "battle/unit/unit.h"
#include "data/info/ids.h"

namespace pellmar::battle::unit {

void unit_t::adopt_form_of_conditions()
{
    const std::uint32_t flag =
        is_player() ? unit_flag::player_mutant : unit_flag::companion_mutant;
    const bool shrunk = has_condition(condition_id::shrink);
    if (has_condition(condition_id::mutant)) {
        flags.set(flag, true);
        set_data_row(base_row(), true, shrunk);
        return;
    }
    flags.set(flag, false);
    if (shrunk)
        set_data_row(base_row(), false, true);
}

} // namespace pellmar::battle::unit
