#include "action_rig.h"

#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/value_actions.h"
#include "battle/logic/party_gauges.h"
#include "data/state/script_values.h"
#include "data/state/status.h"

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

class ValueActionsTest : public ActionTest {
protected:
    /// Heals `kind` by (a x variable + b) x c.
    static info::skillinf_t heal_row(std::int32_t kind, std::int32_t variable, float a, float b,
                                     float c = 1)
    {
        info::skillinf_t row = effect_row(action_type::repair);
        row.params[1] = kind;
        row.params[2] = variable;
        row.reals[0] = a;
        row.reals[1] = b;
        row.reals[2] = c;
        return row;
    }
};

TEST_F(ValueActionsTest, TheValuesOfAFormula)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2}, row_id::fighter, 2);
    enemy->set_hp(12);
    use_t use(player, effect_row(action_type::repair));
    act::actor_state_t& target = use.target(enemy);
    struct case_t {
        std::int32_t id;
        double value;
    };
    const case_t cases[] = {
        {value_id::stat_max_hp, 30}, {value_id::hp_cap, 30}, {value_id::hp, 12},
        {value_id::level, 2},        {value_id::capacity, 0}, {29, 0},
        {0, 0},
    };
    for (const case_t& c : cases) {
        EXPECT_DOUBLE_EQ(get_value(target, use.user, c.id), c.value) << c.id;
        // 14 to 26 are the counterpart's 1 to 13.
        if (c.id >= 1 && c.id <= 13) {
            EXPECT_DOUBLE_EQ(get_value(use.user, target, c.id + 13), c.value) << c.id;
        }
    }
    EXPECT_DOUBLE_EQ(get_value(use.user, target, 14), get_value(target, use.user, 1));
}

TEST_F(ValueActionsTest, ACompanionFeelsOnlyTheHungerOfTheParty)
{
    add_player({2, 2});
    const auto companion = add_companion({3, 2});
    act::actor_state_t state(companion);
    data::set_ivalue(data::ivalue::mp_max, 50);
    set_party_mp(20);
    set_party_hunger(40);
    EXPECT_FALSE(set_value(state, value_kind::hunger, 25));
    EXPECT_FALSE(set_value(state, value_kind::mp, 5));
    EXPECT_EQ(data::party_hunger(), 25);
    EXPECT_EQ(data::party_mp(), 20);
}

TEST_F(ValueActionsTest, AtTheLastHitPointOnlyWhatEnduresHoldsOn)
{
    add_player({2, 2});
    const auto enduring = add_enemy({3, 2}, row_id::enduring);
    const auto plain = add_enemy({4, 2});
    act::actor_state_t holds(enduring);
    act::actor_state_t falls(plain);
    enduring->set_hp(1);
    EXPECT_TRUE(set_value(holds, value_kind::hp, -5));
    EXPECT_DOUBLE_EQ(enduring->hp(), 1);
    EXPECT_TRUE(set_value(falls, value_kind::hp, -5));
    EXPECT_DOUBLE_EQ(plain->hp(), -5);
    enduring->set_hp(0.5);
    set_value(holds, value_kind::hp, -5);
    EXPECT_DOUBLE_EQ(enduring->hp(), -5);
}

TEST_F(ValueActionsTest, ASmallHealStillHealsOne)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    enemy->set_hp(10);
    use_t use(player, heal_row(value_kind::hp, 0, 0, 0.4f));
    use.target(enemy);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(enemy->hp(), 11);
    const act::subject_t& subject = use.subject(*enemy);
    ASSERT_TRUE(subject.hp);
    EXPECT_DOUBLE_EQ(subject.hp->before, 10);
    EXPECT_DOUBLE_EQ(subject.hp->total, 1);
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);
}

TEST_F(ValueActionsTest, AFullRestoreAddsTheWholeCap)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    enemy->set_hp(5);
    use_t use(enemy, heal_row(value_kind::hp, value_id::capacity, 0, 0));
    use.target(enemy);
    use.target(player);
    const double cap = use.targets[1]->max_hp;
    player->set_hp(5);
    use.run();
    // An enemy may be healed beyond its maximum; the player is not.
    EXPECT_DOUBLE_EQ(use.subject(*enemy).hp->total, 20);
    EXPECT_DOUBLE_EQ(enemy->hp(), 25);
    EXPECT_DOUBLE_EQ(use.subject(*player).hp->total, cap);
    EXPECT_DOUBLE_EQ(player->capped_value(), cap);
}

TEST_F(ValueActionsTest, AHealThatTheTargetSpurnsHurtsIt)
{
    const auto user = add_enemy({2, 2});
    const auto spurner = add_enemy({3, 2}, row_id::spurns_help);
    spurner->set_hp(5);
    use_t use(user, heal_row(value_kind::hp, 0, 0, 2));
    use.target(spurner);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_DOUBLE_EQ(spurner->hp(), 3);
    // From 25 % of its cap to 15 %: it is hurt, and weakened.
    EXPECT_EQ(use.subject(*spurner).voice_codes, (std::vector<std::int32_t>{12, 15}));

    use_t again(user, heal_row(value_kind::hp, 0, 0, 10));
    again.target(spurner);
    again.run();
    EXPECT_FALSE(spurner->is_alive());
    EXPECT_EQ(again.subject(*spurner).voice_codes, (std::vector<std::int32_t>{12, 16}));
    EXPECT_EQ(again.subject(*spurner).fate, 1);
}

TEST_F(ValueActionsTest, HungerIsNotTakenFromWhoNeverHungers)
{
    const auto player = add_player({2, 2});
    const auto sated = add_enemy({3, 2}, row_id::sated);
    const auto plain = add_enemy({4, 2});
    set_party_hunger(50);
    info::skillinf_t row = effect_row(action_type::down_mtg);
    row.params[0] = value_kind::hunger;
    row.reals[0] = 30;
    use_t use(player, row);
    use.target(sated);
    use.target(plain);
    EXPECT_EQ(use.run(), (std::vector<bool>{false, true}));
    EXPECT_EQ(data::party_hunger(), 50);
    EXPECT_FALSE(use.targets[0]->affected);
    EXPECT_TRUE(use.targets[1]->affected);
}

TEST_F(ValueActionsTest, ThePartysHungerFallsFromTheTargetsSide)
{
    const auto enemy = add_enemy({2, 2});
    const auto player = add_player({3, 2});
    set_party_hunger(25);
    info::skillinf_t row = effect_row(action_type::down_mtg);
    row.params[0] = value_kind::hunger;
    row.reals[0] = 10;
    use_t use(enemy, row);
    use.target(player);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_EQ(data::party_hunger(), 15);
    const act::subject_t& subject = use.subject(*player);
    ASSERT_TRUE(subject.stats);
    EXPECT_EQ(subject.stats->tp.first, 25);
    EXPECT_EQ(subject.stats->tp.last, 15);
    EXPECT_EQ(subject.stats->tp.total, -10);
    EXPECT_EQ(subject.voice_codes, std::vector<std::int32_t>{33});

    // Where hunger is free, the player's is not drained, but another target's still is.
    system->progress.config_word = battle_config::free_hunger;
    use_t again(enemy, row);
    again.target(player);
    EXPECT_EQ(again.run(), std::vector<bool>{false});
    EXPECT_EQ(data::party_hunger(), 15);
    const auto companion = add_companion({2, 3});
    use_t on_companion(enemy, row);
    on_companion.target(companion);
    EXPECT_EQ(on_companion.run(), std::vector<bool>{true});
    EXPECT_EQ(data::party_hunger(), 5);
}

TEST_F(ValueActionsTest, FeedingNeedsDamage)
{
    const auto player = add_player({2, 2});
    const auto enemy = add_enemy({3, 2});
    set_party_hunger(10);
    info::skillinf_t row = effect_row(action_type::add_tp);
    row.params[0] = 5;
    use_t use(player, row);
    use.target(enemy);
    use.run();
    EXPECT_EQ(data::party_hunger(), 10);

    use_t hit(player, row);
    hit.target(enemy).damage_taken = 3;
    hit.run();
    EXPECT_EQ(data::party_hunger(), 15);
    ASSERT_EQ(hit.targets.size(), 2u);
    EXPECT_EQ(hit.targets[1]->unit, unit_ptr(player));
}

TEST_F(ValueActionsTest, NothingToRestoreIsNotWorthHealing)
{
    const auto player = add_player({2, 2});
    const auto healer = add_enemy({3, 2});
    data::set_ivalue(data::ivalue::mp_max, 0);
    EXPECT_EQ(repair_worth(*healer, *player, heal_row(11, 0, 0, 1)), worth::useless);
    // Unless hit points are wanted, a healthy target is not worth it either.
    EXPECT_EQ(repair_worth(*healer, *healer, heal_row(value_kind::hp, 0, 0, 1)), worth::useless);
    support::set_config(36, 1);
    support::set_config(37, 1);
    healer->set_hp(5);
    EXPECT_EQ(repair_worth(*healer, *healer, heal_row(value_kind::hp, 0, 0, 1)), worth::useful);
}

TEST_F(ValueActionsTest, AHealersChanceIsDrawnFromItsOwnStreamThreeStepsOnFromItsSeeds)
{
    const auto healer = add_enemy({3, 2});
    healer->set_hp(5);
    support::set_config(36, 0.5);
    support::set_config(37, 0.5);
    xorshift64_t expected = healer->seeds;
    expected.discard(3);
    for (int use = 0; use < 4; ++use) {
        const bool useful = Xorshift::bernoulli(expected, 0.5);
        EXPECT_EQ(repair_worth(*healer, *healer, heal_row(value_kind::hp, 0, 0, 1)),
                  useful ? worth::useful : worth::useless);
        ASSERT_TRUE(healer->get_ai().extra_stream);
        EXPECT_EQ(*healer->get_ai().extra_stream, expected) << "use " << use;
    }
}

} // namespace
} // namespace pellmar::battle::logic::testing
