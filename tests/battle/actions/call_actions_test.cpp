#include "action_rig.h"

#include "battle/act/actor_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/call_actions.h"
#include "battle/logic/ai_record.h"
#include "battle/stratum/drawn_floor.h"
#include "battle/unit/creation.h"
#include "data/info/floor_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <numbers>
#include <set>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class CallActionTest : public ActionTest {
protected:
    static info::skillinf_t call_row(action_type type, std::array<std::int32_t, 5> params,
                                     float real0 = 0.0f, float real1 = 0.0f)
    {
        info::skillinf_t row = effect_row(type);
        std::ranges::copy(params, row.params);
        row.reals[0] = real0;
        row.reals[1] = real1;
        return row;
    }

    enemy_ptr add_boss(horizontal_t position)
    {
        auto boss = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::fighter), position,
                                stratum::dir::south, unit_flag::boss),
            1);
        system->units.insert(boss);
        return boss;
    }

    /// The units that the use brought in, in the order of their entries.
    static std::vector<unit_ptr> entered(const use_t& use)
    {
        std::vector<unit_ptr> units;
        for (const auto& suborder : use.presentation.suborders)
            if (const auto* entry = dynamic_cast<const act::add_actor_t*>(suborder.get()))
                units.push_back(entry->battle_unit);
        return units;
    }

    /// A floor table whose header names `kinds` in its first columns. Before any unit is made:
    /// the tables are read anew.
    void floor_columns(std::initializer_list<std::int32_t> kinds)
    {
        info::floorinf_t header{};
        header.id = no_int_value;
        std::ranges::transform(kinds, header.enemy_weights,
                               [](std::int32_t id) { return static_cast<float>(id); });
        world.files.add_table(u"btFloor", std::vector{header});
    }
};

TEST(FacingRing, StraightAheadComesFirstAndTheSidesShareADirection)
{
    const auto ring = facing_ring(stratum::grid_rect_t::square({4, 3}), stratum::dir::south);
    ASSERT_EQ(ring.size(), 8u);
    EXPECT_EQ(ring.front().cell, (horizontal_t{4, 4}));
    EXPECT_EQ(ring.front().relative, 0);
    EXPECT_EQ(ring.back().cell, (horizontal_t{4, 2}));
    EXPECT_EQ(ring.back().relative, 4);
    for (const horizontal_t side : {horizontal_t{3, 3}, horizontal_t{5, 3}}) {
        const auto found = std::ranges::find(ring, side, &ring_cell_t::cell);
        ASSERT_NE(found, ring.end());
        EXPECT_EQ(found->relative, 2);
    }
    // Of the two at 45 degrees, the one on the negative side comes first.
    EXPECT_EQ(ring[1].relative, 1);
    EXPECT_EQ(ring[2].relative, 1);
    EXPECT_TRUE(facing_ring(stratum::grid_rect_t::square({4, 3}, 2), 0).size() == 12u);
}

TEST(AngleDifference, LiesInTheHalfOpenPeriod)
{
    constexpr float turn = 2.0f * std::numbers::pi_v<float>;
    EXPECT_NEAR(angle_difference(0.1f, turn - 0.1f, turn), 0.2f, 1e-5f);
    EXPECT_NEAR(angle_difference(turn - 0.1f, 0.1f, turn), -0.2f, 1e-5f);
    EXPECT_NEAR(angle_difference(turn / 2, 0.0f, turn), -turn / 2, 1e-5f);
}

TEST_F(CallActionTest, AYSummonFillsTheRingAheadWithConditionedMonsters)
{
    floor_columns({row_id::fighter});
    add_player({1, 1});
    const auto caller = add_enemy({4, 3});
    caller->dir = stratum::dir::south;
    use_t use(caller, call_row(action_type::y_summon, {3, 1, 4, condition_id::slow, 0}));
    use.target(caller);
    EXPECT_EQ(use.run(), std::vector<bool>{true});

    const auto units = entered(use);
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units.front()->position(), (horizontal_t{4, 4}));
    for (const unit_ptr& unit : units) {
        EXPECT_EQ(unit->info_id(), row_id::fighter);
        EXPECT_TRUE(unit->has_condition(condition_id::slow));
        EXPECT_EQ(use.subject(*unit).hits, 2);
        EXPECT_EQ(system->units.by_serial(unit->serial()), unit);
        EXPECT_LE(std::abs(unit->position().x - 4), 1);
        EXPECT_LE(std::abs(unit->position().z - 3), 1);
    }
    EXPECT_EQ(data::dungeon_state().y_summon_count, 1);
    EXPECT_EQ(system->queues.arrivals.size(), 3u);
    // Once the dungeon has seen one, the AI wants no more.
    EXPECT_FALSE(y_summon_wanted(*caller, use.row));
}

TEST_F(CallActionTest, AZSummonStopsAtTheLivingLimitAndKeepsAwayFromTheParty)
{
    add_player({1, 1});
    const auto boss = add_boss({6, 3});
    for (const horizontal_t at : {horizontal_t{1, 5}, horizontal_t{2, 5}, horizontal_t{3, 5}})
        add_enemy(at);
    const auto caller = add_enemy({8, 5});
    const std::int32_t limits = 3 | 5 << 8; // three a use, five living at most
    use_t use(caller, call_row(action_type::z_summon, {row_id::fighter, limits, 0, 0, 0}));
    use.target(caller);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    const auto units = entered(use);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_LE(std::abs(units[0]->position().x - 6), 2);
    EXPECT_LE(std::abs(units[0]->position().z - 3), 2);
    EXPECT_FALSE(units[0]->as<npc_unit_t>()->get_ai().acted);

    use_t again(caller, call_row(action_type::z_summon, {row_id::fighter, limits, 0, 0, 0}));
    again.target(caller);
    EXPECT_EQ(again.run(), std::vector<bool>{false});
}

TEST_F(CallActionTest, AZSummonLeavesTheWayIntoTheRoomClear)
{
    // The room of the rig, in a battle of its own, with a corridor leaving it east at (9, 3),
    // its door.
    system->release_nodes();
    system = pre_shared::make<system_t>();
    ASSERT_TRUE(system->floor.create_model([] {
        return stratum::testing::drawn_floor({"##########", "#00000000#", "#00000000#",
                                              "#00000000.", "#00000000#", "#00000000#",
                                              "##########"},
                                             {{ROGUE::CRogueMap::kEast, {9, 3}}});
    }));
    add_player({1, 1});
    add_boss({7, 3});
    const auto caller = add_enemy({2, 5});
    // More monsters than there are cells around the boss: every cell that may take one does.
    const std::int32_t limits = 30 | 60 << 8;
    use_t use(caller, call_row(action_type::z_summon, {row_id::fighter, limits, 0, 0, 0}));
    use.target(caller);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    std::set<horizontal_t> cells;
    for (const unit_ptr& unit : entered(use))
        cells.insert(unit->position());
    EXPECT_EQ(cells.size(), 18u) << "the 20 free cells within two of the boss, less the way in";
    EXPECT_FALSE(cells.contains({9, 3})) << "the door";
    EXPECT_FALSE(cells.contains({8, 3})) << "beside the door";
    EXPECT_TRUE(cells.contains({8, 2}));
}

TEST_F(CallActionTest, ZSummonChanceRunsBetweenItsTwoEnds)
{
    const auto caller = add_enemy({8, 5});
    add_enemy({1, 5});
    info::skillinf_t row = call_row(action_type::z_summon, {0, 9 << 8 | 4 << 24, 0, 0, 0}, 0.2f, 0.8f);
    // Two living of a reference of four: p = 0.5, a draw.
    const xorshift64_t before = caller->get_ai().usage_stream;
    add_enemy({2, 5});
    z_summon_wanted(*caller, row);
    EXPECT_NE(caller->get_ai().usage_stream, before);
    // With none alive and a certain chance at none, no draw at all.
    row.reals[1] = 1.0f;
    for (const unit_ptr& unit : system->units.all())
        unit->set_hp(0.0);
    const xorshift64_t after = caller->get_ai().usage_stream;
    EXPECT_TRUE(z_summon_wanted(*caller, row));
    EXPECT_EQ(caller->get_ai().usage_stream, after);
}

TEST_F(CallActionTest, WhereThePlayerSeesOnlyItsSightNewcomersBeyondItComeHidden)
{
    // {sight of the player in a corridor, the caller's cell, whether the newcomers are seen}
    const std::tuple<unsigned, horizontal_t, bool> cases[] = {
        {1, {8, 5}, false},
        {20, {3, 2}, true},
    };
    for (const auto& [sight, at, seen] : cases) {
        SCOPED_TRACE(sight);
        floor_columns({row_id::fighter});
        const auto player = add_player({1, 1});
        player->get_pc().sight_token = std::make_shared<unsigned>(sight);
        const auto caller = add_enemy(at);
        use_t use(caller, call_row(action_type::y_summon, {2, 1, 4, 0, 0}));
        use.target(caller);
        EXPECT_EQ(use.run(), std::vector<bool>{true});
        const auto units = entered(use);
        ASSERT_EQ(units.size(), 2u);
        for (const auto& suborder : use.presentation.suborders) {
            const auto* entry = dynamic_cast<const act::add_actor_t*>(suborder.get());
            if (!entry)
                continue;
            EXPECT_EQ(entry->appearance,
                      seen ? act::entry_style::summoned : act::entry_style::fade_in);
            EXPECT_EQ(entry->watch.expired(), seen);
        }
        for (const unit_ptr& unit : units)
            EXPECT_EQ(unit->hide_token == nullptr, seen);
        const bool hides = std::ranges::any_of(use.presentation.suborders, [](const auto& s) {
            return dynamic_cast<const act::hides_so<act::timing_kind::impact_end>*>(s.get()) !=
                   nullptr;
        });
        EXPECT_EQ(hides, !seen);
        // The radar's markers of the others stay as they are.
        EXPECT_FALSE(std::ranges::any_of(use.presentation.suborders, [](const auto& s) {
            return dynamic_cast<const act::marker_so*>(s.get()) != nullptr;
        }));
        const std::vector<unit_ptr> everyone(system->units.all().begin(),
                                             system->units.all().end());
        for (const unit_ptr& unit : everyone)
            system->units.erase(unit->serial());
    }
}

TEST_F(CallActionTest, AnESummonRingsTheParty)
{
    const auto player = add_player({4, 3});
    const auto caller = add_enemy({8, 5});
    system->floor_info.level = 12;
    use_t use(caller, call_row(action_type::e_summon, {row_id::fighter, 0, 2, 0x7FFFFFFF, 2}, 1.5f));
    use.target(caller);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    const auto units = entered(use);
    ASSERT_EQ(units.size(), 2u);
    for (const unit_ptr& unit : units) {
        EXPECT_EQ(unit->level(), 18);
        const std::int32_t away = std::max(std::abs(unit->position().x - 4),
                                           std::abs(unit->position().z - 3));
        EXPECT_GE(away, 2);
        EXPECT_LE(away, 3);
        EXPECT_TRUE(unit->as<npc_unit_t>()->get_ai().acted);
    }
    EXPECT_EQ(caller->get_ai().deliverable_count, 1);
    EXPECT_EQ(action_worth(*caller, *player, use.row), worth::useful);
    use.row.params[3] = 1;
    EXPECT_EQ(action_worth(*caller, *player, use.row), worth::useless);
}

TEST_F(CallActionTest, ACallWithANegativeZeroFactorStillMarksItsSubject)
{
    const auto caller = add_enemy({4, 3});
    use_t use(caller, call_row(action_type::call, {0, 0, 0, 0, 0}, -0.0f));
    use.target(caller);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(use.subject(*caller).voice_codes, std::vector<std::int32_t>{13});
    EXPECT_TRUE(entered(use).empty());
    EXPECT_TRUE(log_lines(use.presentation).empty());
}

TEST_F(CallActionTest, AMissedOrFallenTargetCallsNobody)
{
    const auto caller = add_enemy({4, 3});
    use_t use(caller, call_row(action_type::e_summon, {row_id::fighter, 1, 2, 0, 2}));
    auto& target = use.target(caller);
    use.action = make_action(use.args());
    act::subject_t& subject = use.subject(*caller);
    subject.hits = 0;
    EXPECT_FALSE(use.action->apply(subject, target));
    subject.hits = 2;
    caller->set_hp(0.0);
    EXPECT_FALSE(use.action->apply(subject, target));
    EXPECT_EQ(caller->get_ai().deliverable_count, 0);
}

} // namespace
} // namespace pellmar::battle::logic::testing
