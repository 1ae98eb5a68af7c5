#include "unit_rig.h"

#include "battle/unit/eligibility.h"
#include "battle/unit/passive_queries.h"
#include "data/state/script_values.h"
#include "data/state/status.h"

#include <gmock/gmock.h>

namespace pellmar::battle::unit::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(UnitTest, PassivesComeFromTheUnitItsConditionsAndTheFloor)
{
    const auto unit = make(row_id::fighter);
    const auto& own = give(*unit, {.kind = info::passive::badge, .subject = 5});
    put_on(*unit, condition_id::sleep);
    EXPECT_TRUE(unit->has_passive(info::passive::badge));
    EXPECT_TRUE(unit->has_passive(info::passive::incapacitated));
    EXPECT_EQ(unit->passives(info::passive::badge), std::vector{&own});

    system->general.silence.emplace();
    // The floor's rows were worked out before the silence, and are kept until the caches go.
    EXPECT_THAT(badge_ids(*unit), ElementsAre(5));
    unit->drop_caches();
    reset_shared_append_conditions(*system);
    EXPECT_THAT(badge_ids(*unit), ElementsAre(5, badge::hushed, 78));

    // All units share them; scenery never has them.
    const auto other = make(row_id::fighter);
    EXPECT_EQ(other->append_conditions(), unit->append_conditions());
    EXPECT_THAT(badge_ids(*make(row_id::rock)), IsEmpty());

    // A unit that has not dropped its caches keeps the old rows after a reset.
    system->general.silence.reset();
    reset_shared_append_conditions(*system);
    const auto later = make(row_id::fighter);
    EXPECT_THAT(badge_ids(*later), IsEmpty());
    EXPECT_THAT(badge_ids(*unit), ElementsAre(5, badge::hushed, 78));
}

TEST_F(UnitTest, ARowHeldTwiceCountsTwice)
{
    const auto unit = make(row_id::fighter);
    const auto& row = give(*unit, {.kind = info::passive::damage_dealt, .amount = 2});
    unit->own.add(row);
    EXPECT_EQ(unit->collect_passives(info::passive::damage_dealt),
              (data::passive_counts_t{{&row, 2}}));
    EXPECT_EQ(passive_value(*unit, info::passive::damage_dealt), 4);
}

TEST_F(UnitTest, FastAndSlowCancelOnlyWhenOneHoldsInEveryTurn)
{
    const struct {
        std::vector<std::pair<info::passive, std::int32_t>> rows;
        int fast, slow;
    } cases[] = {
        {{}, 0, 0},
        {{{info::passive::fast, 0}}, 1, 0},
        {{{info::passive::fast, 2}}, -1, 0},
        {{{info::passive::slow, 0}}, 0, -1},
        {{{info::passive::slow, 2}}, 0, 1},
        {{{info::passive::fast, 0}, {info::passive::slow, 0}}, 0, 0},
        {{{info::passive::fast, 0}, {info::passive::slow, 2}}, 1, 0},
        {{{info::passive::fast, 2}, {info::passive::slow, 2}}, -1, 1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto unit = make(row_id::fighter);
        for (const auto& [kind, subject] : cases[i].rows)
            give(*unit, {.kind = kind, .subject = subject});
        EXPECT_EQ(fast_tempo(*unit), cases[i].fast) << i;
        EXPECT_EQ(slow_tempo(*unit), cases[i].slow) << i;
    }
}

TEST_F(UnitTest, TrapsAreLaidUpToTheRoomThatEachRowLeaves)
{
    const auto quota = [&](std::vector<info::passiveinf_t> rows, std::int32_t on_floor) {
        const auto unit = make(row_id::fighter);
        for (const auto& row : rows) {
            auto copy = row;
            copy.kind = info::passive::lays_traps;
            give(*unit, copy);
        }
        return trap_quota_scan(*unit, on_floor);
    };
    // The same row twice: the first lays 1 of its 2 and fills the room of 5.
    const info::passiveinf_t two_of_five{.subject = 3, .arg_a = 2, .arg_b = 5};
    trap_quota_t q = quota({two_of_five, two_of_five}, 4);
    EXPECT_EQ(q.added, 1);
    EXPECT_EQ(q.interval, 3);

    q = quota({{.subject = 4, .arg_a = 2, .arg_b = 9}, {.subject = 2, .arg_a = 3, .arg_b = 9}}, 0);
    EXPECT_EQ(q.added, 5);
    EXPECT_EQ(q.interval, 2);

    // A negative count lays nothing, but its interval still counts.
    q = quota({{.subject = 6, .arg_a = -1, .arg_b = 9}}, 0);
    EXPECT_EQ(q.added, 0);
    EXPECT_EQ(q.interval, 6);

    q = quota({}, 0);
    EXPECT_EQ(q.added, 0);
    EXPECT_EQ(q.interval, 1);
}

TEST_F(UnitTest, SmallQueriesOfPassiveRows)
{
    const auto unit = make(row_id::fighter);
    EXPECT_EQ(aura_size(*unit), (Interface::aura_param_t{1, 1}));
    give(*unit, {.kind = info::passive::aura_size, .amount = 0.5f, .rate = 2});
    give(*unit, {.kind = info::passive::aura_size, .amount = 0.25f, .rate = 3});
    EXPECT_EQ(aura_size(*unit), (Interface::aura_param_t{0.5f, 3}));

    give(*unit, {.kind = info::passive::condition_effect, .subject = 0});
    give(*unit, {.kind = info::passive::condition_effect, .subject = 9});
    const auto auras = condition_auras(*unit);
    ASSERT_EQ(auras.size(), 1u);
    EXPECT_EQ(auras[0].kind, 9);
    EXPECT_EQ(auras[0].param, (Interface::aura_param_t{0.5f, 3}));

    give(*unit, {.kind = info::passive::badge, .subject = 9, .arg_a = 7});
    give(*unit, {.kind = info::passive::badge, .subject = 7, .arg_a = 0});
    EXPECT_THAT(badge_ids(*unit), ElementsAre(7, 9));

    const auto& first = give(*unit, {.kind = info::passive::skill_area, .subject = 4, .arg_a = 1});
    give(*unit, {.kind = info::passive::skill_area, .subject = 4, .arg_a = 2});
    EXPECT_EQ(find_passive(*unit, info::passive::skill_area, 4), &first);
    EXPECT_EQ(find_passive(*unit, info::passive::skill_area, 5), nullptr);

    give(*unit, {.kind = info::passive::watches, .amount = 0.5f});
    give(*unit, {.kind = info::passive::watches, .amount = std::nanf("")});
    EXPECT_EQ(largest_amount(*unit, info::passive::watches), 0.5f);
}

TEST_F(UnitTest, PermanentConditionsAreOfferedOnlyWhileMissing)
{
    const auto unit = make(row_id::fighter);
    give(*unit, {.kind = info::passive::permanent_condition, .subject = condition_id::sleep});
    give(*unit, {.kind = info::passive::permanent_condition, .subject = 0x24000777});
    std::vector<std::int32_t> granted;
    const auto grant = [&](const info::conditioninf_t& condition) {
        granted.push_back(condition.id);
        unit->conditions_for_change().add(condition, 1);
    };
    for_each_missing_permanent_condition(*unit, grant);
    for_each_missing_permanent_condition(*unit, grant);
    EXPECT_THAT(granted, ElementsAre(condition_id::sleep));
}

TEST_F(UnitTest, IncapacityFollowsSleepAndParalysisUnderTheirPassive)
{
    const struct {
        std::vector<std::int32_t> conditions;
        incapacity_t reason;
    } cases[] = {
        {{}, incapacity_t::none},
        {{condition_id::sleep}, incapacity_t::asleep},
        {{condition_id::paralysis}, incapacity_t::paralysed},
        {{condition_id::sleep, condition_id::paralysis}, incapacity_t::asleep_and_paralysed},
    };
    for (const auto& c : cases) {
        const auto unit = make(row_id::fighter);
        for (const std::int32_t id : c.conditions)
            put_on(*unit, id);
        EXPECT_EQ(incapacity(*unit), c.reason) << c.conditions.size();
    }
    // The passive alone, as some other condition gives it.
    const auto stunned = make(row_id::fighter);
    give(*stunned, {.kind = info::passive::incapacitated});
    EXPECT_EQ(incapacity(*stunned), incapacity_t::stunned);

    EXPECT_EQ(incapacity(*make(row_id::rock)), incapacity_t::inert);
    EXPECT_EQ(incapacity(*make(row_id::bomb)), incapacity_t::none);

    system->general.time_stop.emplace();
    EXPECT_EQ(incapacity(*make(row_id::fighter)), incapacity_t::stopped);
    EXPECT_EQ(incapacity(*make(row_id::fighter, {1, 1}, unit_flag::companion)),
              incapacity_t::none);
}

TEST_F(UnitTest, AUnitBarredFromEveryKindOfSkillCannotAct)
{
    constexpr std::uint32_t categories[] = {0x08, 0x10, 0x20, 0x100, 0x200, 0x400, 0x800};
    const auto unit = make(row_id::fighter);
    for (const std::uint32_t bit : categories)
        give(*unit, {.kind = info::passive::restriction, .subject = static_cast<std::int32_t>(bit)});
    EXPECT_FALSE(can_act(*unit));
    EXPECT_EQ(turn_incapacity(*unit), incapacity_t::none); // it can still move
    give(*unit, {.kind = info::passive::restriction, .subject = 0x02});
    EXPECT_EQ(turn_incapacity(*unit), incapacity_t::stopped);
    EXPECT_FALSE(can_act_unheld(*unit));

    for (const std::uint32_t missing : categories) {
        const auto other = make(row_id::fighter);
        std::int32_t mask = 0;
        for (const std::uint32_t bit : categories) {
            if (bit != missing)
                mask |= static_cast<std::int32_t>(bit);
        }
        give(*other, {.kind = info::passive::restriction, .subject = mask});
        EXPECT_TRUE(can_act(*other)) << missing;
        EXPECT_EQ(items_allowed(*other), missing == 0x100) << missing;
    }
}

TEST_F(UnitTest, ASkillIsBarredByRestrictionsFormHoldsAndHitPoints)
{
    const auto unit = make(row_id::fighter);
    const info::skillinf_t bite = *info::find_skillinf(row_id::bite);
    const info::skillinf_t food = *info::find_skillinf(row_id::food_skill);
    EXPECT_TRUE(can_act_with(*unit, bite));
    give(*unit, {.kind = info::passive::restriction, .subject = 0x08});
    EXPECT_FALSE(can_act_with(*unit, bite));
    EXPECT_TRUE(can_act_with(*unit, food));
    give(*unit, {.kind = info::passive::restriction, .subject = 0x200});
    EXPECT_FALSE(can_act_with(*unit, food)); // food is of the first barred category

    const auto free = make(row_id::fighter);
    info::skillinf_t skill{};
    skill.needs_form = true;
    EXPECT_FALSE(can_act_with(*free, skill));
    skill = {};
    skill.barred_in_form = true;
    EXPECT_TRUE(can_act_with(*free, skill));
    give(*free, {.kind = info::passive::form});
    EXPECT_FALSE(can_act_with(*free, skill));

    skill = {};
    skill.needs_full_hp = true;
    free->life = 19.5; // truncated, 19 of 20
    EXPECT_FALSE(can_act_with(*free, skill));
    free->life = 20;
    EXPECT_TRUE(can_act_with(*free, skill));

    skill = {};
    skill.needs_free_hands = true;
    const auto partner = make(row_id::fighter, {3, 3});
    hug_link(*free, *partner);
    EXPECT_FALSE(can_act_with(*free, skill));
    EXPECT_FALSE(can_act_with(*partner, skill));
    EXPECT_FALSE(can_act_unheld(*partner));
    free->release_hold();
    EXPECT_TRUE(can_act_with(*partner, skill)); // its end of the hold has expired
    EXPECT_TRUE(can_act_unheld(*partner));
}

TEST_F(UnitTest, ANegativeCostAsksForAsMuchAsAPositiveOne)
{
    const auto unit = make(row_id::fighter);
    data::set_ivalue(data::ivalue::mp_max, 10);
    data::status_for_change().mp = 4;
    ASSERT_EQ(data::party_mp(), 4);
    for (const std::int8_t cost : {5, -5}) {
        info::skillinf_t skill{.mp_cost = cost};
        EXPECT_FALSE(can_use_skill(*unit, skill)) << int{cost};
        data::status_for_change().mp = 5;
        EXPECT_TRUE(can_use_skill(*unit, skill)) << int{cost};
        data::status_for_change().mp = 4;
    }
    info::skillinf_t hungry{.hunger_cost = -3};
    hungry.needs_hunger = true;
    data::set_party_hunger(2);
    EXPECT_FALSE(can_use_skill(*unit, hungry));
    data::set_party_hunger(3);
    EXPECT_TRUE(can_use_skill(*unit, hungry));
}

} // namespace
} // namespace pellmar::battle::unit::testing
