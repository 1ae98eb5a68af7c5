#include "turn_rig.h"

#include "battle/act/flow_orders.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/awareness.h"
#include "data/config/entries.h"
#include "support/data/small_world.h"

namespace pellmar::battle::turn_testing {
namespace {

/// A watchful enemy on the floor's first row, after the battle has begun.
class AwarenessTest : public TurnTest {
protected:
    AwarenessTest()
    {
        system->turn.round = 5;
        enemy = add_enemy(row_id::fighter, {1, 2});
        enemy->watch.enabled = true;
    }

    enemy_ptr enemy;
};

TEST_F(AwarenessTest, AnEnemySensesThePlayerWithinItsRange)
{
    struct {
        std::int32_t player_x;
        double range; ///< Of the configuration; 0 for its default of 3.
        bool sensed;
    } const cases[] = {
        {5, 0, true},   // 3 cells between them
        {6, 0, false},  // 4
        {7, 10, true},  // 5, the most that any range gives
        {8, 10, false}, // 6
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.player_x);
        if (c.range > 0)
            support::set_config(config::entry::enemy_sensing_range, c.range);
        const player_ptr player = add_player({c.player_x, 5});
        enemy->get_ai().last_seen_turn = system->turn.round;

        EXPECT_EQ(enemy->react(false), c.sensed ? unit::reaction::sensed : unit::reaction::none);
        system->units.erase(player->serial());
    }
}

TEST_F(AwarenessTest, AnEnemyShowsItselfATurnAfterItLastSensed)
{
    add_player({10, 3});
    logic::ai_t& ai = enemy->get_ai();
    ai.last_seen_turn = 4;
    EXPECT_EQ(enemy->react(false), unit::reaction::none);
    EXPECT_EQ(enemy->react(true), unit::reaction::lost);
    ai.last_seen_turn = 3;
    EXPECT_EQ(enemy->react(false), unit::reaction::lost);
    EXPECT_EQ(ai.last_seen_turn, 3);
}

TEST_F(AwarenessTest, AFreshEnemySensesBeforeTheBattleBegins)
{
    system->turn.round = 1;
    enemy->watch.fresh = true;
    system->sighting.pending_reactions.emplace(enemy->serial(), enemy);
    add_player({3, 3});

    EXPECT_EQ(enemy->react(false), unit::reaction::sensed);
    EXPECT_FALSE(enemy->watch.fresh);
    EXPECT_TRUE(system->sighting.pending_reactions.empty());
    EXPECT_EQ(enemy->get_ai().last_seen_turn, 1);
}

TEST_F(AwarenessTest, OneThatDoesNotWatchNeverReacts)
{
    enemy->watch.enabled = false;
    add_player({2, 2});
    EXPECT_EQ(enemy->react(true), unit::reaction::none);
}

TEST_F(AwarenessTest, ACompanionKeepsAnEyeOnTheNearestOpponent)
{
    const valet_ptr slime = add_companion(row_id::slime, {9, 3});
    slime->watch.enabled = true;
    const enemy_ptr rock = add_enemy(row_id::rock, {9, 2}); // scenery is not watched
    EXPECT_EQ(slime->react(false), unit::reaction::lost);

    enemy->move_to({6, 1}); // two cells between them
    EXPECT_EQ(slime->react(false), unit::reaction::sensed);
    EXPECT_EQ(slime->get_ai().last_seen_turn, 5);
    (void)rock;
}

TEST_F(AwarenessTest, ShowingForgetsTheHiding)
{
    const valet_ptr observer = add_companion(row_id::slime, {5, 3});
    enemy->watch.token = std::make_shared<int>(0);
    enemy->watch.shown_value = 0.0;
    enemy->get_ai().hidden = true;
    const std::weak_ptr<int> token = enemy->watch.token;
    order_list_t orders;

    logic::show_unit(*enemy, orders, false, observer.get());

    ASSERT_EQ(orders.size(), 2u);
    const auto* first = dynamic_cast<act::discard_t*>(orders[0].get());
    const auto* second = dynamic_cast<act::discard_t*>(orders[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->target, observer->serial());
    EXPECT_EQ(second->target, enemy->serial());
    EXPECT_FALSE(enemy->is_hidden());
    EXPECT_EQ(enemy->watch.shown_value, 1.0);
    EXPECT_EQ(enemy->watch.token, nullptr);
    orders.clear();
    EXPECT_TRUE(token.expired());

    logic::show_unit(*enemy, orders, false, nullptr);
    EXPECT_TRUE(orders.empty());
}

TEST_F(AwarenessTest, HidingAgainAsMuchShowsNothingNew)
{
    enemy->watch.token = std::make_shared<int>(0);
    enemy->watch.shown_value = enemy->react_value();
    order_list_t orders;

    logic::hide_unit(*enemy, orders, nullptr);

    EXPECT_TRUE(orders.empty());
    EXPECT_TRUE(enemy->is_hidden());
    EXPECT_FALSE(enemy->is_present());
}

TEST_F(AwarenessTest, AnEnemyOffTheFloorIsPresentOnlyAsAnOrdinaryOne)
{
    enemy->watch.enabled = false;
    enemy->move_to({-1, -1});
    EXPECT_TRUE(enemy->is_present());
    enemy->flags.set(unit_flag::enemy, false);
    EXPECT_FALSE(enemy->is_present());
}

} // namespace
} // namespace pellmar::battle::turn_testing
