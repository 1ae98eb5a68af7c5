#include "logic_rig.h"

#include "battle/logic/activation_roll.h"
#include "battle/act/actor_state.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/use_context.h"
#include "data/info/skill_row.h"
#include "data/state/party.h"
#include "data/state/script_values.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstddef>

namespace pellmar::battle::logic::testing {
namespace {

using ::testing::ElementsAre;

/// Support skills of the partner, open to the hero; and one of another family.
namespace key {
enum : std::int32_t {
    strike = 0x13000001,
    table = 0x13000002,  ///< A support table with no skill in it.
    closed = 0x13000003, ///< Listed, but for the partner only.
    foreign = 0x12000001,
};
}

class ActivationRoll : public LogicTest {
protected:
    ActivationRoll()
    {
        const auto partner_row = [](std::int32_t source, std::int32_t member) {
            return info::passiveinf_t{.owner_id = passive_owner::partner,
                                      .kind = info::passive::partner_passive,
                                      .subject = source,
                                      .arg_a = (100 << 16) | 1,
                                      .arg_c = member};
        };
        world.files.add_table<info::passiveinf_t>(
            u"btPassive", {partner_row(key::strike, support::world::hero),
                           partner_row(key::table, support::world::hero),
                           partner_row(key::closed, support::world::friend_)});
        info::skillinf_t strike{};
        strike.id = key::strike;
        strike.type = info::action_type::attack;
        info::skillinf_t table{};
        table.id = key::table;
        table.type = info::action_type::support_table;
        table.params[0] = no_int_value;
        world.files.add_table<info::skillinf_t>(u"btSkill", {strike, table});
        data::exist_map_for_change() = {support::world::hero, support::world::friend_};
        data::set_ivalue(data::ivalue::seed_2, 0x2468ACE);
        data::set_ivalue(data::ivalue::seed_3, 0x1357BDF);
        begin_roll_stamp();
        // Tables that are added afterwards would take the unit's row away.
        hero = enter(support::world::hero, {2, 2}, unit_flag::player);
    }

    /// The draws that the stream of `source` will give, as a copy of it.
    static xorshift64_t stream_of(std::int32_t source)
    {
        return xorshift64_t(0x1357BDFu ^ static_cast<std::uint32_t>(source), 0x2468ACEu);
    }

    static info::passiveinf_t support(std::int32_t source, float chance,
                                      std::array<std::int32_t, 3> boosts = {100, 100, 100})
    {
        return {.source_id = source,
                .kind = info::passive::support_when_hit,
                .subject = boosts[0],
                .arg_a = boosts[1],
                .arg_b = boosts[2],
                .amount = chance};
    }

    test_unit_ptr hero;
};

TEST_F(ActivationRoll, ARateWorksExactlyWhenTheDrawIsNoHigher)
{
    xorshift64_t draws = stream_of(key::strike);
    const double first = draws.canonical();
    const double second = draws.canonical();
    EXPECT_TRUE(passive_triggers(
        *hero, give(*hero, support(key::strike, std::nextafter(float(first), 1.0f)))));
    begin_roll_stamp();
    EXPECT_FALSE(passive_triggers(
        *hero, give(*hero, support(key::strike, std::nextafter(float(second), 0.0f)))));
}

TEST_F(ActivationRoll, TheChanceIsTheFirstRealOfTheRow)
{
    static_assert(offsetof(info::passiveinf_t, amount) == 32);
    // The second real is another matter to some kinds, such as the mode of a trap support.
    info::passiveinf_t sure = support(key::strike, 1.0f);
    sure.rate = 0.0f;
    EXPECT_TRUE(passive_triggers(*hero, give(*hero, sure)));
    begin_roll_stamp();
    info::passiveinf_t never = support(key::strike, 0.0f);
    never.rate = 1.0f;
    EXPECT_FALSE(passive_triggers(*hero, give(*hero, never)));
}

TEST_F(ActivationRoll, AKeyRollsOnceInAStamp)
{
    const info::passiveinf_t& sure = give(*hero, support(key::strike, 1.0f));
    EXPECT_TRUE(passive_triggers(*hero, sure));
    EXPECT_FALSE(passive_triggers(*hero, sure));
    begin_roll_stamp();
    EXPECT_TRUE(passive_triggers(*hero, sure));
}

TEST_F(ActivationRoll, OnlyOpenSupportSkillsOfThePartnerWork)
{
    EXPECT_FALSE(passive_triggers(*hero, give(*hero, support(key::foreign, 1.0f))));
    EXPECT_FALSE(passive_triggers(*hero, give(*hero, support(key::closed, 1.0f))));
    info::passiveinf_t anonymous = support(key::strike, 1.0f);
    anonymous.anonymous = true;
    EXPECT_FALSE(passive_triggers(*hero, give(*hero, anonymous)));
    EXPECT_EQ(passive_source_open(*system, *hero, key::strike).source, key::strike);
    EXPECT_EQ(passive_source_open(*system, *hero, key::closed).source, 0);
    // Past the levels for which the partner teaches it, the skill closes at once.
    data::player_record_for_change().best_level = 100;
    EXPECT_FALSE(passive_source_open(*system, *hero, key::strike).open);
    data::player_record_for_change().best_level = 99;
    EXPECT_TRUE(passive_source_open(*system, *hero, key::strike).open);
    // Before the set-up is over nothing is rolled for.
    system->progress.setup_ended = false;
    EXPECT_FALSE(passive_triggers(*hero, give(*hero, support(key::table, 1.0f))));
}

TEST_F(ActivationRoll, APinchDoublesTheChance)
{
    xorshift64_t draws = stream_of(key::strike);
    const double first = draws.canonical();
    const double second = draws.canonical();
    EXPECT_FALSE(passive_triggers(
        *hero, give(*hero, support(key::strike, float(first * 0.6), {200, 100, 100}))));
    begin_roll_stamp();
    hero->pinch = true;
    EXPECT_TRUE(passive_triggers(
        *hero, give(*hero, support(key::strike, float(second * 0.6), {200, 100, 100}))));
}

TEST_F(ActivationRoll, ACrowdOfOpponentsRaisesTheChance)
{
    xorshift64_t draws = stream_of(key::strike);
    const double draw = draws.canonical();
    const double next = draws.canonical();
    enter(row_id::fighter, {4, 2});
    enter(row_id::fighter, {5, 5});
    const auto far = enter(row_id::fighter, {9, 2});
    // Two opponents within three steps, and one beyond, make no crowd.
    activation_roll_t roll(*system, *hero, key::strike, {100, 150, 100}, draw * 0.8);
    EXPECT_EQ(roll.state, activation_roll_t::needs_boosts);
    roll.resolve();
    EXPECT_EQ(roll.crowd_cache, activation_roll_t::not_applying);
    EXPECT_LT(roll.multiplier, roll.roll);

    far->move_to({3, 4});
    begin_roll_stamp();
    activation_roll_t crowd(*system, *hero, key::strike, {100, 150, 100}, next * 0.8);
    EXPECT_EQ(crowd.roll, next);
    crowd.resolve();
    EXPECT_EQ(crowd.crowd_cache, activation_roll_t::applying);
    EXPECT_DOUBLE_EQ(crowd.multiplier, next * 0.8 * 1.5);
}

TEST_F(ActivationRoll, HitSupportNamesThePartnerAndQueuesItsSkill)
{
    give(*hero, support(key::table, 1.0f));
    give(*hero, support(key::strike, 1.0f));
    std::vector<std::pair<gameid::RACE_ID, std::int32_t>> offered;
    EXPECT_TRUE(SUPPORT::collect_hit_support(*hero, info::passive::support_when_hit,
                                             [&](gameid::RACE_ID race, const info::passiveinf_t&,
                                                 const info::skillinf_t& row,
                                                 const SUPPORT::hit_support_passive_t&) {
                                                 offered.emplace_back(race, row.id);
                                                 return true;
                                             }));
    // The table names no skill and is passed over, whatever order the shuffle gave.
    EXPECT_THAT(offered, ElementsAre(std::pair{support::world::friend_, key::strike}));

    begin_roll_stamp();
    const use_context_t context;
    EXPECT_TRUE(trigger_hit_support(*hero, info::passive::support_when_hit, context));
    ASSERT_EQ(system->queues.reactions.size(), 1u);
    const reaction_t& queued = system->queues.reactions.front();
    EXPECT_EQ(queued.subject.lock(), hero);
    EXPECT_EQ(queued.source_id, support::world::friend_);
    EXPECT_EQ(queued.row->id, key::strike);
    EXPECT_EQ(queued.text_id, 265);
}

TEST_F(ActivationRoll, APartnerCatchesALethalBlowWhenItsDrawIsWithinTheRate)
{
    // One time in five, as the partner's catch in the sample has it.
    constexpr float rate = 0.2f;
    info::passiveinf_t catch_row = support(key::strike, rate);
    catch_row.kind = info::passive::support_at_death;
    give(*hero, catch_row);
    xorshift64_t draws = stream_of(key::strike);
    int caught = 0;
    int fell = 0;
    for (int blow = 0; blow < 40; ++blow) {
        begin_roll_stamp();
        act::actor_state_t state(hero);
        bool held = false;
        // Neither a blow that leaves a hit point nor one at a unit already down rolls.
        double hp = 3.0;
        EXPECT_FALSE(last_stand(state, hp, 20.0, held));
        hp = -3.0;
        EXPECT_FALSE(last_stand(state, hp, 0.5, held));
        EXPECT_FALSE(held);

        const bool expected = rate >= draws.canonical();
        hp = -4.0;
        ASSERT_EQ(last_stand(state, hp, 1.0, held), expected) << blow;
        EXPECT_EQ(held, expected);
        EXPECT_DOUBLE_EQ(hp, expected ? 1.0 : -4.0);
        ASSERT_TRUE(state.last_stand);
        if (expected) {
            EXPECT_EQ(state.last_stand->race, support::world::friend_);
            EXPECT_EQ(state.last_stand->row->id, key::strike);
            // Within one use the catch is looked for once: a second blow is held without a roll.
            hp = -2.0;
            EXPECT_TRUE(last_stand(state, hp, 1.0, held));
            EXPECT_DOUBLE_EQ(hp, 1.0);
        }
        ++(expected ? caught : fell);
    }
    // The seeded stream gives both outcomes, so both are seen.
    EXPECT_GT(caught, 0);
    EXPECT_GT(fell, caught);
}

TEST(WeightedPick, GoesByTheWeightsAndFallsToTheLast)
{
    const std::vector<weighted_id_t> list{{1.0, 11}, {3.0, 12}, {0.0, 13}};
    xorshift32_t engine(99);
    xorshift32_t copy = engine;
    const double u = copy.canonical();
    EXPECT_EQ(weighted_pick(engine, list), u * 4.0 <= 1.0 ? 11 : 12);
    EXPECT_EQ(engine, copy);
    const std::vector<weighted_id_t> none{{0.0, 21}, {0.0, 22}};
    EXPECT_EQ(weighted_pick(engine, none), 21);
}

} // namespace
} // namespace pellmar::battle::logic::testing
