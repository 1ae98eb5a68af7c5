#include "logic_rig.h"

#include "battle/logic/actions/summon_support.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"

namespace pellmar::battle::logic::testing {
namespace {

using GuestConditions = LogicTest;

// The guest's mark comes off a companion that leaves, whatever words the passive that it brings
// holds; its other conditions stay for the rest of its leaving to deal with.
TEST_F(GuestConditions, AGuestLeavesItsMarkBehindAndKeepsTheRest)
{
    const valet_ptr companion = add_companion({2, 2});
    companion->conditions_for_change().add(*info::find_conditioninf(condition_id::guest), 9);
    companion->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 3);
    ASSERT_TRUE(companion->has_passive(info::passive::summoned));

    clear_guest_conditions(*companion);
    EXPECT_FALSE(companion->has_condition(condition_id::guest));
    EXPECT_TRUE(companion->has_condition(condition_id::poison));
}

} // namespace
} // namespace pellmar::battle::logic::testing
