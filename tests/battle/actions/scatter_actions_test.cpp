#include "action_rig.h"

#include "battle/act/actor_suborders.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/scatter_actions.h"
#include "battle/logic/area_geometry.h"
#include "data/state/dungeon.h"

#include <algorithm>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class ScatterActionTest : public ActionTest {
protected:
    static info::skillinf_t scatter_row(action_type type, std::int32_t kind, std::int32_t low,
                                        std::int32_t high, std::int32_t nearest = 0)
    {
        info::skillinf_t row = effect_row(type);
        row.params[0] = kind;
        row.params[1] = low;
        row.params[2] = high;
        row.params[3] = 0;
        row.params[4] = nearest;
        row.reals[0] = 0.0f;
        return row;
    }

};

TEST_F(ScatterActionTest, TheBoundsGiveTheNumberOfBombs)
{
    struct case_t {
        std::int32_t low, high;
        std::size_t thrown;
    };
    for (const case_t c : {case_t{2, 2, 2}, case_t{3, 1, 1}, case_t{0, 0, 1}}) {
        const auto caller = add_enemy({1, 1});
        use_t use(caller, scatter_row(action_type::take_bomb, row_id::fighter, c.low, c.high));
        const xorshift32_t before = data::dungeon_stream(data::stream::scatter);
        use.run();
        std::size_t thrown = 0;
        for (const auto& suborder : use.presentation.suborders)
            thrown += dynamic_cast<const act::add_actor_t*>(suborder.get()) != nullptr;
        EXPECT_EQ(thrown, c.thrown) << c.low << ".." << c.high;
        ASSERT_TRUE(use.presentation.throws);
        EXPECT_EQ(use.presentation.throws->size(), c.thrown);
        xorshift32_t advanced = before;
        advanced.next();
        EXPECT_EQ(data::dungeon_stream(data::stream::scatter), advanced);
        for (const unit_ptr& unit : system->units)
            system->units.erase(unit->serial());
    }
}

TEST_F(ScatterActionTest, BombsKeepApartAndOffTheUnits)
{
    const auto caller = add_enemy({4, 3});
    use_t use(caller, scatter_row(action_type::take_bomb, row_id::fighter, 3, 3));
    use.run();
    std::vector<unit_ptr> thrown;
    for (const auto& suborder : use.presentation.suborders)
        if (const auto* entry = dynamic_cast<const act::add_actor_t*>(suborder.get()))
            thrown.push_back(entry->battle_unit);
    ASSERT_EQ(thrown.size(), 3u);
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        EXPECT_NE(thrown[i]->position(), caller->position());
        for (std::size_t j = i + 1; j < thrown.size(); ++j)
            EXPECT_GE(area_distance(thrown[i]->area(), thrown[j]->area()), 2);
    }
    // Thrown bombs may act at once; the AI's check counts them, and the thrower of their kind.
    EXPECT_FALSE(thrown[0]->as<npc_unit_t>()->get_ai().acted);
    info::skillinf_t row = use.row;
    row.params[3] = 4;
    EXPECT_EQ(action_worth(*caller, *caller, row), worth::useful);
    row.params[3] = 3;
    EXPECT_EQ(action_worth(*caller, *caller, row), worth::useless);
}

TEST_F(ScatterActionTest, AMissingKindThrowsNothing)
{
    const auto caller = add_enemy({4, 3});
    use_t use(caller, scatter_row(action_type::scatter_foot, 999, 2, 2));
    const xorshift32_t before = data::dungeon_stream(data::stream::scatter);
    use.run();
    EXPECT_EQ(system->lowers.size(), 0u);
    EXPECT_TRUE(use.presentation.suborders.empty());
    EXPECT_EQ(data::dungeon_stream(data::stream::scatter), before);
}

TEST_F(ScatterActionTest, TrapsAreLaidAndShownWhenTheirTokensGo)
{
    const auto caller = add_enemy({4, 3});
    add_trap({8, 5}, row_id::portal);
    use_t use(caller, scatter_row(action_type::scatter_foot, row_id::shelter, 2, 2));
    use.run();
    std::size_t laid = 0;
    for (const lower_ptr& object : system->lowers.objects()) {
        if (object->info_id() != row_id::shelter)
            continue;
        ++laid;
        EXPECT_NE(object->position(), (horizontal_t{8, 5}));
    }
    EXPECT_EQ(laid, 2u);
    const auto count = [&](auto probe) {
        return std::ranges::count_if(use.presentation.suborders, [&](const auto& s) {
            return probe(s.get());
        });
    };
    EXPECT_EQ(count([](auto* s) { return dynamic_cast<act::discard_object_t<2>*>(s) != nullptr; }), 1);
    EXPECT_EQ(count([](auto* s) { return dynamic_cast<act::discard_object_t<3>*>(s) != nullptr; }), 2);
    // No effect id: nothing flies.
    EXPECT_FALSE(use.presentation.throws);
    ASSERT_TRUE(use.presentation.preloads);
    EXPECT_EQ(use.presentation.preloads->size(), 2u);
}

TEST(ShiftRings, AQuarterOfEachRingMovesInward)
{
    rings_t rings;
    for (std::int32_t i = 0; i < 4; ++i)
        rings[1].push_back({i, 1});
    for (std::int32_t i = 0; i < 6; ++i)
        rings[2].push_back({i, 2});
    for (std::int32_t i = 0; i < 14; ++i)
        rings[3].push_back({i, 3});
    xorshift32_t seed(99);
    shift_rings_inward(rings, seed);
    EXPECT_EQ(rings[1].size(), 6u);
    EXPECT_EQ(rings[2].size(), 8u);
    EXPECT_EQ(rings[3].size(), 10u);
}

} // namespace
} // namespace pellmar::battle::logic::testing
