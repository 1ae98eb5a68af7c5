#include "execution_rig.h"

#include "battle/logic/ai_record.h"
#include "battle/logic/execution_support.h"
#include "battle/unit/creation.h"
#include "battle/unit/npc_unit.h"
#include "data/info/tables.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using ::testing::ElementsAre;

class ExecutionSupport : public ExecutionTest {
protected:
    target_group_t group(std::int32_t x, unit_list_t units)
    {
        return {.aim = stratum::grid_rect_t::square({x, 1}), .cells = {}, .units = std::move(units)};
    }
};

TEST_F(ExecutionSupport, GroupsAreChosenByTheirHitsInTheirOrder)
{
    const unit_ptr rock = add_enemy({1, 1}, row_id::rock);
    const unit_ptr a = add_enemy({2, 1});
    const unit_ptr b = add_enemy({3, 1});
    std::vector<target_group_t> groups{group(1, {rock}), group(2, {a, b, rock}),
                                       group(3, {b, a, a}), group(4, {}), group(5, {a})};
    EXPECT_EQ(most_hits_group(groups) - groups.begin(), 1) << "the first of two with three";
    EXPECT_EQ(first_group_without_real_hit(groups) - groups.begin(), 0);
    EXPECT_EQ(first_group_with_real_hit(groups) - groups.begin(), 1);
    groups.erase(drop_groups_without_real_hit(groups), groups.end());
    std::vector<std::int32_t> kept;
    for (const target_group_t& g : groups)
        kept.push_back(g.aim.x0);
    EXPECT_THAT(kept, ElementsAre(2, 3, 5));
}

TEST_F(ExecutionSupport, AnEmptyListOfRequiredValuesNeverBlocks)
{
    const auto enemy = add_enemy({2, 2});
    enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 3);
    act::actor_state_t record(enemy);
    EXPECT_FALSE(misses_required({}, record));
    EXPECT_FALSE(misses_all({}, record));
    EXPECT_FALSE(misses_required({condition_id::poison}, record));
    EXPECT_TRUE(misses_required({condition_id::poison, condition_id::sleep}, record));
    EXPECT_FALSE(misses_all({condition_id::sleep, condition_id::poison}, record));
    EXPECT_TRUE(misses_all({condition_id::sleep}, record));
}

TEST_F(ExecutionSupport, ACountOfNoneAllowsEveryAnswerAndOthersAskTheMemory)
{
    const auto enemy = add_enemy({2, 2});
    ai_t& ai = enemy->get_ai();
    EXPECT_TRUE(reaction_allowed(*enemy, 7, 0));
    EXPECT_FALSE(ai.once_only_armed) << "a count of 0 leaves the record alone";
    EXPECT_FALSE(reaction_allowed(*enemy, 7, 1));
    EXPECT_TRUE(reaction_allowed(*enemy, 7, -1));
    EXPECT_TRUE(ai.once_only_armed);
    ai.once_only_used.insert(7);
    EXPECT_TRUE(reaction_allowed(*enemy, 7, 1));
    EXPECT_FALSE(reaction_allowed(*enemy, 7, -1));
    const auto player = add_player({3, 3});
    EXPECT_TRUE(reaction_allowed(*player, 7, 1)) << "only the AI keeps such a memory";
}

TEST_F(ExecutionSupport, ABossSealsItsAnswerOutsideItsShareOfHitPoints)
{
    const auto reactor = info::passiveinf_equal_range(row_id::reactor);
    ASSERT_EQ(reactor.size(), 1u);
    const auto answers = [&](std::uint32_t flags, double hp) {
        auto unit = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::sealed), {2, 2},
                                stratum::dir::south, flags),
            1);
        system->units.insert(unit);
        unit->set_hp(hp);
        std::vector<const info::passiveinf_t*> candidates{&reactor[0]};
        filter_reaction_candidates(*unit, candidates);
        system->units.erase(unit->serial());
        return candidates.size();
    };
    // Sealed unless its hit points are above none and at most half.
    EXPECT_EQ(answers(unit_flag::boss, 20.0), 0u);
    EXPECT_EQ(answers(unit_flag::boss, 8.0), 1u);
    EXPECT_EQ(answers(unit_flag::enemy, 20.0), 1u) << "only a boss is sealed so";
}

TEST_F(ExecutionSupport, AComputerDrivenTargetArmsItsGateEvenWithNothingGated)
{
    const auto reactor = info::passiveinf_equal_range(row_id::reactor);
    ASSERT_EQ(reactor.size(), 1u);
    auto unit = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::sealed), {2, 2},
                            stratum::dir::south, unit_flag::enemy),
        1);
    system->units.insert(unit);
    std::vector<const info::passiveinf_t*> candidates{&reactor[0]};
    filter_reaction_candidates(*unit, candidates);
    EXPECT_EQ(candidates.size(), 1u);
    EXPECT_TRUE(unit->get_ai().once_only_armed);
    system->units.erase(unit->serial());
}

TEST_F(ExecutionSupport, AHeldConditionSealsTheAnswerOfAnyUnit)
{
    const auto reactor = info::passiveinf_equal_range(row_id::sealed_by_poison);
    ASSERT_FALSE(reactor.empty());
    const auto answers = [&](std::uint32_t flags, bool poisoned) {
        auto unit = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::sealed_by_poison), {2, 2},
                                stratum::dir::south, flags),
            1);
        system->units.insert(unit);
        if (poisoned)
            unit->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 3);
        std::vector<const info::passiveinf_t*> candidates;
        for (const info::passiveinf_t& row : reactor)
            if (row.kind == info::passive::reaction_skill)
                candidates.push_back(&row);
        filter_reaction_candidates(*unit, candidates);
        system->units.erase(unit->serial());
        return candidates.size();
    };
    for (const std::uint32_t flags : {std::uint32_t{unit_flag::boss}, std::uint32_t{unit_flag::enemy}}) {
        EXPECT_EQ(answers(flags, true), 0u) << flags;
        EXPECT_EQ(answers(flags, false), 1u) << flags;
    }
}

} // namespace
} // namespace pellmar::battle::logic::testing
