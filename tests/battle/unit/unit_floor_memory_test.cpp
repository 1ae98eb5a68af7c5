#include "battle/logic/ai_record.h"
#include "battle/stratum/floor_model.h"

#include "../logic/logic_rig.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using ::testing::ElementsAre;

/// Two rooms with a corridor between them, on a floor 8 cells wide. Its rooms have no doors.
class AiMemory : public LogicTest {
protected:
    AiMemory()
    {
        draw_floor({
            "########",
            "#111.22#",
            "#111.22#",
            "########",
        });
    }

    const stratum::implement_t& floor() const { return *system->floor; }

    ai_t ai{xorshift64_t(1), {}};
};

TEST_F(AiMemory, TheSurroundingsAreRememberedOnce)
{
    ai.trail = {2};
    ai.destination = 5;
    ai.remember_surroundings(floor(), {2, 1});
    EXPECT_THAT(ai.trail, ElementsAre(2, 3, 11, 19, 18, 17, 9, 1));
    EXPECT_EQ(ai.destination, stratum::no_grid);

    // At the floor's corner the cells off it are left out.
    ai_t corner{xorshift64_t(1), {}};
    corner.remember_surroundings(floor(), {0, 0});
    EXPECT_THAT(corner.trail, ElementsAre(1, 9, 8));
}

TEST_F(AiMemory, AReversedLogRemembersWhatItDidNot)
{
    ai.trail = {2, 11};
    ai.destination = 5;
    ai.reverse_log(floor(), {2, 1});
    EXPECT_THAT(ai.trail, ElementsAre(3, 19, 18, 17, 9, 1));
    EXPECT_EQ(ai.destination, stratum::no_grid);
}

} // namespace
} // namespace pellmar::battle::logic::testing
