#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/combine_usage.h"
#include "battle/logic/ai_record.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class CombineUsageTest : public ActionTest {
protected:
    /// Combines into a giant; the chance is `low` to `high` over 0 to 4 tries or hits.
    static info::skillinf_t combine_row(std::int32_t partner_mode, float low, float high)
    {
        info::skillinf_t r = effect_row(action_type::combine);
        r.params[0] = partner_mode;
        r.params[1] = row_id::resistant;
        r.params[2] = row_id::giant;
        r.reals[0] = 0.0f;
        r.reals[1] = 4.0f;
        r.reals[2] = low;
        r.reals[3] = high;
        return r;
    }
};

TEST_F(CombineUsageTest, TheChanceIsMappedWithoutClamping)
{
    const info::skillinf_t r = combine_row(0, 0.2f, 0.6f);
    EXPECT_FLOAT_EQ(scaled_chance(r, 2.0f), 0.4f);
    EXPECT_FLOAT_EQ(scaled_chance(r, 8.0f), 1.0f);
    info::skillinf_t flat = r;
    flat.reals[1] = 0.0f;
    EXPECT_FLOAT_EQ(scaled_chance(flat, 3.0f), 0.6f);
    EXPECT_FLOAT_EQ(scaled_chance(combine_row(0, 0.3f, 0.3f), 9.0f), 0.3f);
}

TEST_F(CombineUsageTest, TheUsersTriesCountOnceATurn)
{
    const auto user = add_enemy({2, 2});
    const auto target = add_enemy({3, 2});
    const info::skillinf_t never = combine_row(0, 0.0f, 0.0f);
    EXPECT_EQ(action_worth(*user, *target, never), worth::useless);
    EXPECT_EQ(action_worth(*user, *target, never), worth::useless);
    EXPECT_EQ(user->get_ai().combine_count, 1);
    system->turn.player += 1;
    EXPECT_EQ(action_worth(*user, *target, combine_row(0, 1.0f, 1.0f)), worth::useful);
    EXPECT_EQ(user->get_ai().combine_count, 2);
    user->get_ai().combine_count = -1;
    EXPECT_EQ(action_worth(*user, *target, combine_row(0, 1.0f, 1.0f)), worth::useless);
    // The AI's own answer wins.
    EXPECT_EQ(combine_usable(*user, *target, never, 1), worth::useful);
    EXPECT_EQ(combine_usable(*user, *target, never, 2), worth::useless);
}

TEST_F(CombineUsageTest, APartnerMustBeOnTheFloor)
{
    const auto user = add_enemy({2, 2});
    const auto target = add_enemy({3, 2});
    const info::skillinf_t always = combine_row(1, 1.0f, 1.0f);
    EXPECT_FALSE(combine_partners(*target, always).found);
    EXPECT_EQ(action_worth(*user, *target, always), worth::useless);
    const auto partner = add_enemy({5, 5}, row_id::resistant);
    EXPECT_TRUE(combine_partners(*target, always).found);
    EXPECT_EQ(action_worth(*user, *target, always), worth::useful);
    // Not on a unit of the party, and not into a kind that does not exist.
    const auto companion = add_companion({2, 3});
    EXPECT_EQ(action_worth(*user, *companion, always), worth::useless);
    info::skillinf_t unknown = always;
    unknown.params[2] = 999;
    EXPECT_EQ(action_worth(*user, *target, unknown), worth::useless);
    (void)partner;
}

} // namespace
} // namespace pellmar::battle::logic::testing
