#include "logic_rig.h"

#include "battle/logic/ai_record.h"
#include "battle/logic/candidate_filters.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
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

// A strong enemy's seals, by its conditions, its hit points and its chances, shared by the use of
// its skills and by the AI's choice of them.
TEST_F(CandidateFilters, AStrongUnitsSealsFollowItsConditionsLifeAndGates)
{
    enum : std::int32_t { absent = 1, present, by_life, rolled, never_rolled };
    using info::passive;
    world.files.add_table<info::passiveinf_t>(
        u"btPassive",
        {{.owner_id = condition_id::poison, .kind = passive::condition_mark},
         {.owner_id = row_id::giant,
          .kind = passive::sealed_skill,
          .subject = condition_id::poison,
          .arg_a = absent,
          .arg_b = 0,
          .arg_c = 1},
         {.owner_id = row_id::giant,
          .kind = passive::sealed_by_condition,
          .subject = present,
          .arg_a = condition_id::poison,
          .arg_b = 0},
         {.owner_id = row_id::giant, .kind = passive::sealed_by_hp, .subject = by_life,
          .amount = 0.25f, .rate = 0.5f},
         {.owner_id = row_id::giant, .kind = passive::sealed_by_chance, .subject = rolled,
          .arg_a = 0, .amount = 0.5f},
         {.owner_id = row_id::giant, .kind = passive::sealed_by_chance, .subject = never_rolled,
          .arg_a = 1, .amount = 0.0f}});
    info::reset_tables();
    const auto make = [&](std::uint32_t flags) {
        auto unit = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::giant), {2, 2},
                                stratum::dir::south, flags),
            1);
        system->units.insert(unit);
        return unit;
    };
    const enemy_ptr boss = make(unit_flag::boss);
    ai_t& ai = boss->get_ai();
    const double max_hp = boss->max_hp();
    ASSERT_GT(max_hp, 0.0);
    using ids = std::set<std::int32_t>;

    // The gates are closed: the chance seals hold without a roll.
    boss->set_hp(max_hp * 0.5);
    skill_restrictions_t sets = skill_restrictions(*boss);
    EXPECT_EQ(sets.first, (ids{absent, never_rolled})) << "half its life is inside the band";
    EXPECT_EQ(sets.second, ids{rolled});
    EXPECT_TRUE(ai.roll_cache.empty());

    boss->set_hp(max_hp * 0.25);
    boss->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 5);
    EXPECT_EQ(skill_restrictions(*boss).first, (ids{present, by_life, never_rolled}))
        << "a quarter is outside it; the conditions turn the two seals round";

    // An open gate rolls once for each skill, and keeps the outcome; a chance of 0 never seals.
    ai.seal_gate_a = 1;
    sets = skill_restrictions(*boss);
    EXPECT_FALSE(sets.first.contains(never_rolled));
    ASSERT_EQ(ai.roll_cache.size(), 1u);
    EXPECT_EQ(sets.second.contains(rolled), ai.roll_cache.at(rolled));
    const auto stream = ai.order_stream;
    EXPECT_EQ(skill_restrictions(*boss).second, sets.second);
    EXPECT_EQ(ai.order_stream, stream) << "the kept roll draws nothing";

    // An enemy without the flag of the strong has only the seal by its conditions.
    const enemy_ptr plain_enemy = make(unit_flag::enemy);
    sets = skill_restrictions(*plain_enemy);
    EXPECT_EQ(sets.first, ids{absent});
    EXPECT_TRUE(sets.second.empty());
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
