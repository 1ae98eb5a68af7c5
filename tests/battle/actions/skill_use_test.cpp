#include "execution_rig.h"

#include "battle/act/action.h"
#include "battle/logic/actions/action_values.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

namespace row_id {
enum : std::int32_t {
    dazed = 530,      ///< Its skills may go astray.
    boosted = 531,    ///< Its skills are strengthened.
    parrier = 532,    ///< Knocks the weapon out of the hand that strikes it.
    soft_parrier = 533, ///< Has the passive, with no chance.
};
}

constexpr std::int32_t use_title = 0x23000001;

/// The rig's blow, shown under the usual title of a use.
info::skillinf_t titled_blow_row()
{
    info::skillinf_t row = blow_row();
    row.motion_id = use_title;
    return row;
}

class SkillUse : public ExecutionTest {
protected:
    SkillUse()
    {
        std::vector<info::unitinf_t> units = rig_units();
        std::vector<info::passiveinf_t> passives = rig_passives();
        const auto add = [&](std::int32_t id, info::passive kind, float amount) {
            info::unitinf_t row = units[2]; // a fighter
            row.id = id;
            units.push_back(row);
            passives.push_back({.owner_id = id, .kind = kind, .amount = amount});
        };
        add(row_id::dazed, info::passive::confused, 0);
        add(row_id::boosted, info::passive::far_throw, 0);
        add(row_id::parrier, info::passive::flicks_weapon, 1.0f);
        add(row_id::soft_parrier, info::passive::flicks_weapon, 0.0f);
        world.files.add_table(u"btUnit", units);
        world.files.add_table(u"btPassive", passives);
        info::reset_tables();
    }

    /// An enemy at (2, 2) facing the player at (3, 2).
    std::pair<enemy_ptr, player_ptr> duel()
    {
        const player_ptr player = add_player({3, 2});
        player->set_hp(20.0);
        const enemy_ptr enemy = add_enemy({2, 2});
        enemy->dir = stratum::dir::east;
        return {enemy, player};
    }

    std::shared_ptr<act::action_t> order_of(const unit_t& unit, const info::skillinf_t& row,
                                            std::int32_t title)
    {
        auto order = std::make_shared<act::action_t>(act::make_user(unit, false, false, row), 0,
                                                     false, nullptr, 1, row, 0);
        order->motion_id = title;
        return order;
    }
};

xorshift32_t& stream(data::stream which)
{
    return data::dungeon_stream(which);
}

// Double uses

TEST_F(SkillUse, ADoubleUseRunsTwiceAndTitlesEachHalf)
{
    const auto [enemy, player] = duel();
    info::skillinf_t row = titled_blow_row();
    row.double_use = true;
    use_context_t context = use_context_t::for_skill(row);
    order_list_t orders;
    EXPECT_EQ(use_skill(orders, *enemy, context, nullptr, nullptr, 0), 1);
    ASSERT_EQ(orders.size(), 2u);
    const auto* first = dynamic_cast<const act::action_t*>(orders[0].get());
    const auto* second = dynamic_cast<const act::action_t*>(orders[1].get());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->motion_id, 0x23020002);
    EXPECT_EQ(second->motion_id, 0x23020003);
    // The first half announces the use and costs nothing; the second charges the costs.
    EXPECT_EQ(first->option_bits, use_flag::announce | use_flag::free);
    EXPECT_EQ(second->option_bits, use_flag::second_pass | use_flag::free);
    EXPECT_TRUE(context.reaction);
}

TEST_F(SkillUse, ADoubleUseStopsAfterTheFirstHalfOnceTheBattleIsDecided)
{
    const auto [enemy, player] = duel();
    info::skillinf_t row = titled_blow_row();
    row.double_use = true;
    data::latest_result_for_change().kind = data::battle_result::escape;
    use_context_t context = use_context_t::for_skill(row);
    order_list_t orders;
    EXPECT_EQ(use_skill(orders, *enemy, context, nullptr, nullptr, 0), 1);
    EXPECT_EQ(orders.size(), 1u);
}

TEST_F(SkillUse, ASingleUseAnnouncesAndChargesInOnePass)
{
    const auto [enemy, player] = duel();
    const info::skillinf_t row = titled_blow_row();
    use_context_t context = use_context_t::for_skill(row);
    order_list_t orders;
    const std::uint64_t serial = use_serial;
    EXPECT_EQ(use_skill(orders, *enemy, context, nullptr, nullptr, 0), 1);
    ASSERT_EQ(orders.size(), 1u);
    const auto& order = dynamic_cast<const act::action_t&>(*orders[0]);
    EXPECT_EQ(order.motion_id, use_title); // told once, so not retitled
    EXPECT_EQ(order.option_bits, use_flag::announce | use_flag::second_pass);
    EXPECT_EQ(use_serial, serial + 1);
    EXPECT_EQ(order.serial, serial + 1);
}

TEST_F(SkillUse, OnlyOneOrderOfTheUserTitledAsAUseIsRetitled)
{
    const auto [enemy, player] = duel();
    info::skillinf_t row = titled_blow_row();
    info::skillinf_t quiet_spell = row;
    quiet_spell.spell = true;
    quiet_spell.no_cast_effect = true;

    struct case_t {
        const char* name;
        std::function<order_list_t()> orders;
        bool retitled;
        std::int32_t first_title;
    };
    const std::vector<case_t> cases = {
        {"one order of the user", [&] { return order_list_t{order_of(*enemy, row, use_title)}; },
         true, 0x23020002},
        {"a quiet spell",
         [&] { return order_list_t{order_of(*enemy, quiet_spell, use_title)}; }, true,
         0x23020000},
        {"two orders",
         [&] {
             return order_list_t{order_of(*enemy, row, use_title), order_of(*enemy, row, use_title)};
         },
         false, use_title},
        {"another user's", [&] { return order_list_t{order_of(*player, row, use_title)}; }, false,
         use_title},
        {"another title", [&] { return order_list_t{order_of(*enemy, row, 0x23000003)}; }, false,
         0x23000003},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        order_list_t orders = c.orders();
        EXPECT_EQ(retitle_double_use(orders, *enemy, 0, true), c.retitled);
        const auto& last = dynamic_cast<const act::action_t&>(*orders.back());
        EXPECT_EQ(last.motion_id, c.first_title);
        if (c.retitled) {
            order_list_t again = c.orders();
            retitle_double_use(again, *enemy, 0, false);
            EXPECT_EQ(dynamic_cast<const act::action_t&>(*again.back()).motion_id,
                      c.first_title + 1);
        }
    }
}

// Seeds and flags

TEST_F(SkillUse, OwnStreamSkillsDrawFreshSeedsAndOthersTheFixedOne)
{
    const enemy_ptr enemy = add_enemy({2, 2});
    const xorshift64_t before = enemy->seed_stream();
    const rand_seed_t a = rand_seed_t::from_unit(0x220000F6, *enemy);
    const rand_seed_t b = rand_seed_t::from_unit(0x220000F6, *enemy);
    EXPECT_NE(a.seed, 0u);
    EXPECT_NE(b.seed, 0u);
    EXPECT_NE(a.seed, b.seed);
    EXPECT_NE(enemy->seed_stream(), before);
    EXPECT_EQ(a.kind, 0x220000F6);

    const xorshift64_t after = enemy->seed_stream();
    EXPECT_EQ(rand_seed_t::from_unit(0x22000010, *enemy).seed, rand_seed_t::fixed_seed);
    EXPECT_EQ(rand_seed_t::from_unit(0, *enemy).seed, 0u);
    EXPECT_EQ(enemy->seed_stream(), after);
}

TEST_F(SkillUse, ConfusionFollowsTheConfiguredChance)
{
    const enemy_ptr dazed = add_enemy({2, 2}, row_id::dazed);
    const info::skillinf_t row = titled_blow_row();
    const use_context_t context = use_context_t::for_skill(row);

    support::set_config(config::entry::confused_skill_chance, 1.0);
    xorshift32_t state = stream(data::stream::confusion);
    EXPECT_EQ(skill_flags_t::init(*dazed, context).confused, 1);
    EXPECT_EQ(stream(data::stream::confusion), state); // a certain outcome draws nothing

    support::set_config(config::entry::confused_skill_chance, 0.0);
    EXPECT_EQ(skill_flags_t::init(*dazed, context).confused, 0);
    EXPECT_EQ(stream(data::stream::confusion), state);

    support::set_config(config::entry::confused_skill_chance, 0.5);
    int confused = 0;
    for (int i = 0; i < 400; ++i)
        confused += skill_flags_t::init(*dazed, context).confused;
    EXPECT_GT(confused, 150);
    EXPECT_LT(confused, 250);

    const enemy_ptr boosted = add_enemy({4, 2}, row_id::boosted);
    const skill_flags_t flags = skill_flags_t::init(*boosted, context);
    EXPECT_EQ(flags.boost, 1);
    EXPECT_EQ(flags.confused, 0);
}

// Breakage

TEST_F(SkillUse, BreakCountAdvancesTheStoredStreamOnceAndDrawsFromACopy)
{
    support::set_config(config::entry::break_chance, 1.0);
    struct case_t {
        std::uint32_t pieces;
        double weights[3];
        std::uint32_t broken;
    };
    const case_t cases[] = {
        {1, {0, 0, 5}, 1}, // one piece breaks whatever the weights
        {2, {0, 0, 5}, 2}, // three drawn, but only two pieces
        {3, {0, 0, 5}, 3},
        {2, {0, 0, 0}, 1}, // no weight: one
        {3, {0, 4, 0}, 2},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.pieces);
        for (int i = 0; i < 3; ++i)
            support::set_config(config::entry::break_weights + i, c.weights[i]);
        xorshift32_t expected = stream(data::stream::breakage);
        expected.next();
        EXPECT_EQ(break_count(c.pieces), c.broken);
        EXPECT_EQ(stream(data::stream::breakage), expected);
    }

    const xorshift32_t untouched = stream(data::stream::breakage);
    EXPECT_EQ(break_count(0), 0u);
    EXPECT_EQ(stream(data::stream::breakage), untouched);
}

TEST_F(SkillUse, BreakCountsFollowTheWeightsOnAFixedStream)
{
    support::set_config(config::entry::break_chance, 0.5);
    for (int i = 0; i < 3; ++i)
        support::set_config(config::entry::break_weights + i, 1.0);
    stream(data::stream::breakage) = xorshift32_t(12345);
    std::array<int, 4> counts{};
    for (int i = 0; i < 3000; ++i)
        ++counts.at(break_count(3));
    // Half break, and those spread evenly over one, two and three pieces.
    EXPECT_NEAR(counts[0], 1500, 120);
    for (int n = 1; n <= 3; ++n)
        EXPECT_NEAR(counts[n], 500, 90) << n;

    stream(data::stream::breakage) = xorshift32_t(12345);
    std::array<int, 4> again{};
    for (int i = 0; i < 3000; ++i)
        ++again.at(break_count(3));
    EXPECT_EQ(again, counts);
}

// The weapon flick

TEST_F(SkillUse, AParryingTargetFlicksTheWeaponOnlyWhenItBlocked)
{
    const player_ptr player = add_player({2, 2});
    const enemy_ptr sure = add_enemy({3, 2}, row_id::parrier);
    const enemy_ptr never = add_enemy({4, 2}, row_id::soft_parrier);

    target_states_t targets;
    targets.push_back(std::make_unique<act::actor_state_t>(never));
    targets.front()->guarded = true;
    const xorshift32_t state = stream(data::stream::flick);
    EXPECT_EQ(roll_weapon_flick(targets), FLICK_WEAPON::nothing);
    EXPECT_EQ(stream(data::stream::flick), state); // a rate of 0 draws nothing

    targets.push_back(std::make_unique<act::actor_state_t>(sure));
    EXPECT_EQ(roll_weapon_flick(targets), FLICK_WEAPON::nothing); // it did not block
    targets.back()->guarded = true;
    EXPECT_EQ(roll_weapon_flick(targets), FLICK_WEAPON::flicked);
    EXPECT_EQ(stream(data::stream::flick), state);

    // Only the player's own skills can cost it its weapon.
    const info::skillinf_t row = [] {
        info::skillinf_t r = titled_blow_row();
        r.can_be_flicked = true;
        return r;
    }();
    const use_context_t context = use_context_t::for_skill(row);
    const act::actor_state_t enemy_user(never);
    EXPECT_EQ(test_flick_weapon(context, enemy_user, targets), FLICK_WEAPON::nothing);
    const info::skillinf_t plain_row = titled_blow_row();
    const use_context_t plain = use_context_t::for_skill(plain_row);
    const act::actor_state_t player_user(player);
    EXPECT_EQ(test_flick_weapon(plain, player_user, targets), FLICK_WEAPON::nothing);
}

TEST_F(SkillUse, TurningAroundIsTakenNonNegative)
{
    EXPECT_EQ(turned_around(7), 3);
    EXPECT_EQ(turned_around(2), 6);
    EXPECT_EQ(turned_around(stratum::dir::none), 3);
}

// Landing

TEST_F(SkillUse, AThrownItemLandsOnTheLineOfItsFlightFirst)
{
    const player_ptr player = add_player({1, 1});
    const info::skillinf_t row = titled_blow_row();
    const std::shared_ptr<act::action_t> held = order_of(*player, row, use_title);
    act::action_t& order = *held;
    order.target_area = {3, 1, 6, 4}; // x 3..5, z 1..3
    const horizontal_t start{1, 1};
    const stratum::grid_point_t point{1.5f, 1.5f};

    player->dir = stratum::dir::east;
    stratum::grid_point_t landing = find_throw_landing(order, start, point, *player);
    EXPECT_EQ(landing, (stratum::grid_point_t{3, 1})); // in its row, the nearest there

    player->dir = stratum::dir::south_east;
    landing = find_throw_landing(order, start, point, *player);
    EXPECT_EQ(landing, (stratum::grid_point_t{3, 3})); // on the diagonal, before the nearer (3, 1)

    order.target_area = {5, 5, 6, 6};
    EXPECT_EQ(find_throw_landing(order, start, point, *player), (stratum::grid_point_t{5, 5}));
}

} // namespace
} // namespace pellmar::battle::logic::testing
