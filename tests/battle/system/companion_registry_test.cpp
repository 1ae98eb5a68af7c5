#include "battle/companion_walks.h"
#include "battle/unit/chain.h"
#include "battle/unit/creation.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit_registry.h"
#include "battle_rig.h"
#include "core/nodes/driver.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/status.h"
#include "data/valet/valets.h"

#include <gmock/gmock.h>

namespace pellmar::battle::testing {
namespace {

using ::testing::ElementsAre;
namespace world = support::world;

class CompanionOrder : public BattleTest {
protected:
    valet_ptr companion(std::int32_t id, follow_key_t key)
    {
        unit::creation_t creation = unit::make_creation(system, *info::find_unitinf(id), {3, 3},
                                                        stratum::dir::south, unit_flag::companion);
        return std::make_shared<valet_unit_t>(creation, key);
    }

    /// The keys of the live companions, in the order of a walk.
    std::vector<follow_key_t> keys() const
    {
        std::vector<follow_key_t> out;
        system.companions.for_each([&](valet_unit_t& c) { out.push_back(c.follow_key); });
        return out;
    }

    system_t& system = start_battle();
    companion_registry_t& registry = system.companions;
};

TEST_F(CompanionOrder, ATakenKeyGivesTheOneAfterTheLast)
{
    const valet_ptr a = companion(world::slime, {3});
    const valet_ptr b = companion(world::visitor, {7});
    const valet_ptr c = companion(world::mimic, {3});
    registry.register_unit(a);
    registry.register_unit(b);
    registry.register_unit(c);
    registry.register_unit(a); // already there: stays as it is
    EXPECT_EQ(c->follow_key, (follow_key_t{8}));
    EXPECT_THAT(keys(), ElementsAre(follow_key_t{3}, follow_key_t{7}, follow_key_t{8}));
    EXPECT_EQ(registry.key_of(c->serial()), (follow_key_t{8}));
    EXPECT_EQ(registry.find_unit(world::visitor, false), b);
    EXPECT_EQ(registry.by_serial(a->serial()), a);
    EXPECT_EQ(registry.find_unit(world::hero, false), nullptr);
}

TEST_F(CompanionOrder, RestoredKeysAreMadeStrictlyIncreasing)
{
    const valet_ptr a = companion(world::slime, {5});
    const valet_ptr b = companion(world::visitor, {5});
    const valet_ptr c = companion(world::mimic, {2});
    registry.register_units({a, b, b, c});
    EXPECT_THAT(keys(), ElementsAre(follow_key_t{2}, follow_key_t{5}, follow_key_t{6}));
    EXPECT_EQ(b->follow_key, (follow_key_t{6}));
}

TEST_F(CompanionOrder, LateOnesComeAfterAllOthers)
{
    const valet_ptr late = companion(world::slime, {1, true});
    const valet_ptr early = companion(world::visitor, {90});
    registry.register_units({late, early});
    EXPECT_THAT(keys(), ElementsAre(follow_key_t{90}, follow_key_t{1, true}));

    // A late one that joins after them goes on from the last key, late as it.
    const valet_ptr another = companion(world::mimic, {1, true});
    registry.add_to_order(another);
    EXPECT_EQ(another->follow_key, (follow_key_t{2, true}));
}

TEST_F(CompanionOrder, NormalisingSortsChangedKeysAndDropsTheExpiredOnlyThen)
{
    valet_ptr a = companion(world::slime, {1});
    const valet_ptr b = companion(world::visitor, {2});
    valet_ptr c = companion(world::mimic, {3});
    registry.register_units({a, b, c});

    c.reset(); // expires, but the keys are in order: nothing changes
    registry.normalize_order();
    EXPECT_EQ(a->follow_key, (follow_key_t{1}));

    b->follow_key = {1}; // equal to the one before it: still in order
    registry.normalize_order();
    EXPECT_EQ(b->follow_key, (follow_key_t{1}));

    b->follow_key = {0};
    registry.normalize_order();
    EXPECT_THAT(keys(), ElementsAre(follow_key_t{0}, follow_key_t{1}));
    EXPECT_EQ(b->follow_key, (follow_key_t{0}));
    EXPECT_EQ(a->follow_key, (follow_key_t{1}));
    EXPECT_EQ(registry.key_of(a->serial()), (follow_key_t{1}));
}

TEST_F(CompanionOrder, OnlyTheOutermostWalkForgetsThoseThatHaveGone)
{
    valet_ptr gone = companion(world::slime, {1});
    const valet_ptr stays = companion(world::visitor, {2});
    registry.register_units({gone, stays});
    gone.reset();

    std::size_t nested_visits = 0;
    registry.for_each(
        [&](valet_unit_t&) { registry.for_each([&](valet_unit_t&) { ++nested_visits; }); });
    EXPECT_EQ(nested_visits, 1u);
    EXPECT_EQ(registry.list().size(), 1u);
    EXPECT_EQ(registry.find_unit(world::slime, false), nullptr);
}

TEST_F(CompanionOrder, WalksSurviveCompanionsJoiningOnTheWay)
{
    const valet_ptr first = companion(world::slime, {1});
    registry.register_unit(first);
    std::vector<std::int32_t> seen;
    valet_ptr joined;
    registry.for_each([&](valet_unit_t& c) {
        seen.push_back(c.valet_id());
        if (!joined) {
            joined = companion(world::visitor, {5});
            registry.add_to_order(joined);
        }
    });
    EXPECT_THAT(seen, ElementsAre(world::slime, world::visitor));
}

TEST_F(CompanionOrder, AliveAndCollectedCompanions)
{
    EXPECT_FALSE(registry.any_companion_alive());
    const valet_ptr fallen = companion(world::slime, {1});
    registry.register_unit(fallen);
    fallen->set_companion_hp(0.0);
    EXPECT_FALSE(registry.any_companion_alive());
    EXPECT_EQ(registry.collect_companions(false), (unit_list_t{fallen}));
    EXPECT_TRUE(registry.collect_companions(true).empty());

    const valet_ptr standing = companion(world::visitor, {2});
    registry.register_unit(standing);
    standing->set_companion_hp(5.0);
    EXPECT_TRUE(registry.any_companion_alive());
    EXPECT_EQ(registry.collect_companions(true), (unit_list_t{standing}));
}

TEST_F(CompanionOrder, TheLineRunsFromThePlayerThroughTheCompanionsInOrder)
{
    const auto player = std::make_shared<player_unit_t>(unit::make_creation(
        system, *info::find_unitinf(world::hero), {2, 2}, stratum::dir::south, unit_flag::player));
    system.units.insert(player);
    player->set_party_hp(10.0);
    EXPECT_EQ(chain_next(*player), nullptr);
    EXPECT_EQ(registry.next_order(), 0);

    const valet_ptr a = companion(world::slime, {4});
    const valet_ptr fallen = companion(world::visitor, {6});
    const valet_ptr c = companion(world::mimic, {9});
    for (const valet_ptr& member : {a, fallen, c})
        registry.register_unit(member);
    a->set_companion_hp(5.0);
    fallen->set_companion_hp(0.0);
    c->set_companion_hp(5.0);
    EXPECT_EQ(registry.next_order(), 10);
    EXPECT_EQ(registry.count_living_companions(), 2);

    // Behind: the first companion for the player, and those who have fallen only when asked.
    EXPECT_EQ(chain_next(*player), a);
    EXPECT_EQ(chain_next(*a), c);
    EXPECT_EQ(chain_next(*a, false), fallen);
    EXPECT_EQ(chain_next(*c), nullptr);

    // Ahead: nobody for the player; the player for the first.
    EXPECT_EQ(chain_prev(*player), nullptr);
    EXPECT_EQ(chain_prev(*c), a);
    EXPECT_EQ(chain_prev(*c, {.living_companion = false}), fallen);
    EXPECT_EQ(chain_prev(*a), player);

    // A player who has fallen leads only when that is allowed; the last to use a skill takes
    // the player's place when it is asked to.
    player->set_party_hp(0.0);
    EXPECT_EQ(chain_prev(*a), nullptr);
    EXPECT_EQ(chain_prev(*a, {.living_player = false}), player);
    EXPECT_EQ(first_living_companion_or_player(system), a);
    system.queues.last_skill_user = c;
    EXPECT_EQ(chain_prev(*a, {.provoker = true}), c);
    EXPECT_EQ(chain_prev(*a, {.provoker = false}), nullptr);

    a->set_companion_hp(0.0);
    c->set_companion_hp(0.0);
    EXPECT_EQ(first_living_companion_or_player(system), nullptr);
    player->set_party_hp(3.0);
    EXPECT_EQ(first_living_companion_or_player(system), player);
}

TEST_F(CompanionOrder, OnesThatDarkenTheFloorAreNotCollectedAndLeaveTheParty)
{
    // Rust darkens the floor here, besides what it does in the small world.
    std::vector<info::passiveinf_t> rows;
    for (const std::int32_t owner : {condition_id::poison, condition_id::rust}) {
        const auto owned = info::passiveinf_equal_range(owner);
        rows.insert(rows.end(), owned.begin(), owned.end());
    }
    rows.push_back({.owner_id = condition_id::rust, .kind = info::passive::darkens});
    std::ranges::stable_sort(rows, {}, &info::passiveinf_t::owner_id);
    world.files.add_table(u"btPassive", rows);
    info::reset_tables();

    const valet_ptr dark = companion(world::slime, {1});
    const valet_ptr plain = companion(world::visitor, {2});
    registry.register_units({dark, plain});
    dark->set_companion_hp(5.0);
    plain->set_companion_hp(5.0);
    dark->conditions_for_change().add(*info::find_conditioninf(condition_id::rust), 5);
    dark->drop_caches();
    ASSERT_TRUE(dark->has_passive(info::passive::darkens));

    EXPECT_EQ(registry.collect_companions(false), (unit_list_t{plain}));
    prune_active_valet_set(system);
    EXPECT_FALSE(data::active_valet_set().contains(world::slime));
    EXPECT_TRUE(data::active_valet_set().contains(world::visitor));
}

TEST_F(CompanionOrder, ThoseWhoStayedBehindLoseTheirConditions)
{
    const info::conditioninf_t& condition = info::condition_rows().front();
    data::status_for_change().companions[world::mimic].conditions.add(condition, 5);
    const valet_ptr present = companion(world::slime, {1});
    registry.register_unit(present);
    present->conditions_for_change();
    data::status_for_change().companions[world::slime].conditions.add(condition, 5);
    data::set_ivalue(data::ivalue::special_floor, 0);

    refresh_party_conditions(system, nullptr, {});
    EXPECT_TRUE(data::status().companions.at(world::mimic).conditions.empty());
    EXPECT_FALSE(data::status().companions.at(world::slime).conditions.empty());
}

TEST_F(CompanionOrder, APendingSpecialFloorIsTakenEvenWithoutItsSkill)
{
    const auto chain = std::make_shared<driver::container_t>(system.advancers, 0);
    data::set_ivalue(data::ivalue::special_floor, 1);
    const valet_ptr plain = companion(world::slime, {1});
    refresh_unit_conditions(system, *plain, chain, false);
    EXPECT_EQ(data::get_ivalue(data::ivalue::special_floor), 1) << "only when asked to apply it";
    refresh_unit_conditions(system, *plain, chain, true);
    EXPECT_EQ(data::get_ivalue(data::ivalue::special_floor), -1);
}

TEST_F(CompanionOrder, APendingSpecialFloorGivesItsConditionsAsTheRulesGiveThem)
{
    // The floor's poison lasts three turns more on one of the party, as any poison given does.
    std::vector<info::conditioninf_t> conditions(info::condition_rows().begin(),
                                                 info::condition_rows().end());
    for (info::conditioninf_t& row : conditions)
        if (row.id == condition_id::poison)
            row.other_side_turns = 3;
    world.files.add_table(u"btCondition", conditions);
    info::skillinf_t effect = info::skillinf_t::built_in(static_cast<info::action_type>(4));
    effect.id = 0x1000055;
    effect.params[0] = condition_id::poison;
    effect.params[1] = effect.params[2] = effect.params[3] = 4;
    world.files.add_table(u"btSkill", std::vector{effect});
    info::reset_tables();

    const auto chain = std::make_shared<driver::container_t>(system.advancers, 0);
    const valet_ptr slime = companion(world::slime, {1});
    slime->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 2);
    data::set_ivalue(data::ivalue::special_floor, 1);
    refresh_unit_conditions(system, *slime, chain, true);
    for (const data::condition_entry_t& entry : slime->conditions().entries())
        EXPECT_EQ(entry.turns, 7) << "four turns and three more";
}

TEST_F(CompanionOrder, ArrivingConditionsAreShownAnewOnlyWhenBringingThemUpToDateChangesThem)
{
    // A condition given with no turns left has run out before the unit arrives; the update drops
    // it, and only then are the conditions shown again.
    const info::conditioninf_t& poison = *info::find_conditioninf(condition_id::poison);
    const info::conditioninf_t& sleep = *info::find_conditioninf(condition_id::sleep);
    data::set_ivalue(data::ivalue::special_floor, 0);
    struct case_t {
        const char* what;
        double sleep_turns;
        std::vector<std::int32_t> left;
        bool shown;
    };
    for (const case_t& c :
         {case_t{"all still running", 2, {condition_id::poison, condition_id::sleep}, false},
          case_t{"sleep has run out", -1, {condition_id::poison}, true}}) {
        const valet_ptr slime = companion(world::slime, {1});
        data::condition_table_t& table = slime->conditions_for_change();
        table.clear();
        table.add(poison, 3);
        table.add(sleep, c.sleep_turns);
        const auto chain = std::make_shared<driver::container_t>(system.advancers, 0);
        EXPECT_EQ(refresh_unit_conditions(system, *slime, chain, false), c.shown) << c.what;
        EXPECT_EQ(slime->conditions().ids(), c.left) << c.what;
    }
}

} // namespace
} // namespace pellmar::battle::testing
