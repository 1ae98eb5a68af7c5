#include "logic_rig.h"

#include "battle/logic/candidate_filters.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::logic::testing {
namespace {

class CandidateFilters : public LogicTest {
protected:
    CandidateFilters()
    {
        weapon.id = 0x11000010;
        weapon.weapon_skill = true;
        basic.id = 0x11000011;
        basic.basic_attack = true;
        plain.id = 0x11000012;
        stray.id = 0x11000013;
        stray.basic_attack = true;
        world.files.add_table<info::skillinf_t>(u"btSkill", {weapon, basic, plain});
    }

    info::skillinf_t weapon{};
    info::skillinf_t basic{};
    info::skillinf_t plain{};
    info::skillinf_t stray{}; ///< Not in the table.
};

TEST_F(CandidateFilters, OnlySkillsOfTheTableThatTheAiMayUseStayInTheirOrder)
{
    skill_candidates_t candidates{
        {&plain, 1, 0}, {&basic, 2, 0}, {nullptr, 3, 0}, {&stray, 4, 0}, {&weapon, 5, 0}};
    EXPECT_EQ(find_candidate(candidates, 0), candidates.end()) << "a null row is no skill";
    EXPECT_EQ(find_candidate(candidates, weapon.id)->value, 5u);
    filter_ai_usable(candidates);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].value, 2u);
    EXPECT_EQ(candidates[1].value, 5u);
}

TEST_F(CandidateFilters, AUnitWithoutTheStrongFlagLosesOnlyWhatItsConditionsSeal)
{
    const test_unit_ptr unit = enter(row_id::fighter, {2, 2});
    give(*unit, {.kind = info::passive::sealed_skill,
                 .subject = 0,
                 .arg_a = basic.id,
                 .arg_b = 0,
                 .arg_c = 1});
    // It would seal the weapon skill of a strong unit, whose conditions lack condition 0.
    give(
        *unit,
        {.kind = info::passive::sealed_by_condition, .subject = weapon.id, .arg_a = 0, .arg_b = 1});
    skill_candidates_t candidates{{&basic, 1, 0}, {&weapon, 2, 0}};
    filter_sealed_skills(*unit, candidates);
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_EQ(candidates[0].value, 2u);
}

TEST_F(CandidateFilters, TheHistoryCountsChoicesAndTheirStreak)
{
    choice_history_t history;
    ai_decision_stamp = 7;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(history.record(2), 2);
    EXPECT_EQ(std::tuple(history.count, history.streak, history.last_choice), std::tuple(3, 3, 2));
    EXPECT_EQ(history.order.at(2), 3);
    history.record(4);
    EXPECT_EQ(std::tuple(history.count, history.streak, history.last_choice), std::tuple(4, 1, 4));
    ai_decision_stamp = 8;
    history.record(4);
    EXPECT_EQ(history.order.size(), 1u) << "a new decision forgets the order only";
    EXPECT_EQ(std::tuple(history.count, history.streak), std::tuple(5, 2));
}

TEST_F(CandidateFilters, ATrialMoveIsUndoneWhenItsGuardGoes)
{
    const test_unit_ptr unit = enter(row_id::giant, {2, 2});
    {
        const position_restore_t guard = guard_position(unit);
        unit->move_to({5, 6});
    }
    EXPECT_EQ(unit->area(), stratum::grid_rect_t::square({2, 2}, 2));
}

} // namespace
} // namespace pellmar::battle::logic::testing
