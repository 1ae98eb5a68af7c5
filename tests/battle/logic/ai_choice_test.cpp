// How a computer-driven unit chooses: the gate of a usage rate, the fair weighted choice, and the
// orders that candidates, directions and options are put in.

#include "logic_rig.h"

#include "battle/logic/ai/fair_choice.h"
#include "battle/logic/ai/skill_choice.h"
#include "battle/logic/ai/think.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/turn_command.h"
#include "battle/logic/warpable.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "data/info/tables.h"
#include "support/corex/game_files.h"

#include <functional>
#include <numeric>

namespace pellmar::battle::logic::testing {
namespace {

constexpr std::int32_t gated_skill = 0x10000042;

class AiChoice : public LogicTest {
protected:
    enemy_ptr add_enemy(horizontal_t at, std::int32_t row = row_id::fighter,
                        stratum::dir_t dir = stratum::dir::south)
    {
        auto enemy = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row), at, dir, unit_flag::enemy), 1);
        system->units.insert(enemy);
        return enemy;
    }

    /// The "usage-rate" objects of skills `gated_skill` + i, each written by `fills[i]`. The
    /// tables are read anew: call it before any unit is made.
    void usage_rates(const std::vector<std::function<void(binary_writer_t&)>>& fills)
    {
        binary_writer_t writer;
        writer.begin_object();
        for (std::size_t i = 0; i < fills.size(); ++i) {
            const auto skill = writer.object(std::to_string(gated_skill + static_cast<std::int32_t>(i)));
            const auto rates = writer.object("usage-rate");
            fills[i](writer);
        }
        world.files.add(u"data\\btParam.dat", writer.finish());
        info::reset_tables();
    }

    static info::skillinf_t gate_row(std::size_t i = 0)
    {
        info::skillinf_t row = info::skillinf_t::built_in(info::action_type::usage_rate);
        row.id = (gated_skill + static_cast<std::int32_t>(i)) | info::extra_rows_bit;
        row.params[0] = 0;
        return row;
    }

    static constexpr std::uint64_t fixed_stream = 0x2545F4914F6CDD1Dull;
};

/// The first number of the fixed stream: each roll of the gate sees it.
double first_number()
{
    xorshift64_t copy(0x2545F4914F6CDD1Dull);
    return copy.canonical();
}

TEST_F(AiChoice, GateAnswersADecisionOrAMissingRateWithoutDrawing)
{
    binary_writer_t writer;
    writer.begin_object();
    world.files.add(u"data\\btParam.dat", writer.finish());
    info::reset_tables();
    const enemy_ptr enemy = add_enemy({2, 2});
    const info::skillinf_t row = gate_row();
    const xorshift64_t before = enemy->get_ai().order_stream;
    EXPECT_EQ(ai_usage_gate(*enemy, nullptr, row, 1), 0);
    EXPECT_EQ(ai_usage_gate(*enemy, nullptr, row, 2), 1);
    EXPECT_EQ(ai_usage_gate(*enemy, nullptr, row, 0), 0);
    EXPECT_EQ(enemy->get_ai().order_stream, before);
}

TEST_F(AiChoice, GateRollsEveryKeyOnTheSameFirstNumber)
{
    const double u = first_number();
    ASSERT_GT(u, 0.04);
    ASSERT_LT(u, 0.48);

    struct case_t {
        const char* key;
        double value; ///< For "friendly-unit" put at index 2, after two zeros.
        double distance;
        std::int32_t expected;
    };
    const std::vector<case_t> cases = {
        {"friendly-unit", u + 0.01, 1.0, 0}, // Refuses when u lies below.
        {"friendly-unit", u - 0.01, 1.0, 1},
        {"trap", (u + 0.02) / 2, 2.0, 1}, // Allows when u lies below; the distance doubles it.
        {"trap", (u - 0.02) / 2, 2.0, 0},
        {"ignited-trap", u + 0.01, 1.0, 0},
        {"ignited-trap", u - 0.01, 1.0, 1},
    };
    std::vector<std::function<void(binary_writer_t&)>> fills;
    for (const case_t& c : cases) {
        fills.push_back([c](binary_writer_t& writer) {
            writer.put("distance", c.distance);
            if (std::string_view(c.key) == "friendly-unit") {
                const auto list = writer.array("friendly-unit");
                writer.put_real(0.0);
                writer.put_real(0.0);
                writer.put_real(c.value);
            } else {
                writer.put(c.key, c.value);
            }
        });
    }
    usage_rates(fills);
    const enemy_ptr enemy = add_enemy({2, 2});
    add_enemy({4, 2});
    add_enemy({2, 4}); // Three living units of the enemy side: index 2.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const case_t& c = cases[i];
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        enemy->get_ai().order_stream = xorshift64_t(fixed_stream);
        EXPECT_EQ(ai_usage_gate(*enemy, nullptr, gate_row(i), 0), c.expected);
        xorshift64_t advanced(fixed_stream);
        advanced.next();
        EXPECT_EQ(enemy->get_ai().order_stream, advanced); // One step, whatever was rolled.
    }
}

TEST_F(AiChoice, GateLetsAHealthyUnitPassAndStillTakesAStep)
{
    usage_rates({[](binary_writer_t& writer) {
        writer.put("life", 0.5);
        writer.put("ignited-trap", 1.0); // Would refuse if it were reached.
    }});
    const enemy_ptr enemy = add_enemy({2, 2});
    enemy->get_ai().order_stream = xorshift64_t(fixed_stream);
    EXPECT_EQ(ai_usage_gate(*enemy, nullptr, gate_row(), 0), 1);
    xorshift64_t advanced(fixed_stream);
    advanced.next();
    EXPECT_EQ(enemy->get_ai().order_stream, advanced);
}

TEST(AiChoiceParts, IndexedParameterTakesTheFirstNumberAtOrAfterTheIndex)
{
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto list = writer.array("list");
        writer.put_real(0.0);
        writer.put_real(0.0);
        writer.put_real(0.5);
    }
    {
        const auto list = writer.array("gap");
        writer.put_real(0.1);
        writer.write_string("x");
        writer.put_real(0.7);
        writer.write_string("y");
    }
    writer.put("plain", 0.25);
    const tagged_value_t root = tagged_value_t::parse(writer.finish());
    struct case_t {
        const char* key;
        std::size_t index;
        double expected;
    };
    for (const case_t c : {case_t{"list", 2, 0.5}, case_t{"list", 4, 0.5}, case_t{"list", 0, 0.0},
                           case_t{"gap", 1, 0.7}, case_t{"gap", 3, 9.0}, case_t{"gap", 9, 9.0},
                           case_t{"plain", 7, 0.25}, case_t{"missing", 0, 9.0}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.index));
        EXPECT_EQ(indexed_parameter(root[c.key], c.index, 9.0), c.expected);
    }
}

// The fair weighted choice

constexpr std::uint8_t use = 1;
constexpr std::uint8_t skip = 0;

std::vector<fair_choice_entry_t> use_or_skip(double p)
{
    return {{p, use}, {1 - p, skip}};
}

TEST(AiChoiceParts, FairChoiceIgnoresWeightsThatAreNotPositive)
{
    fair_choice_memory_t memory;
    xorshift64_t engine(7);
    const xorshift64_t before = engine;
    EXPECT_EQ(fair_choice(memory, engine, {{0.0, 3}, {-1.0, 4}}, 9, 0), 9);
    EXPECT_EQ(memory.counter, 0);
    EXPECT_EQ(engine, before);
    EXPECT_EQ(fair_choice(memory, engine, {{0.0, 3}, {2.0, 4}}, 9, 0), 4);
    EXPECT_EQ(memory.counter, 1);
    EXPECT_EQ(engine, before); // One outcome left: no step.
}

TEST(AiChoiceParts, FairChoiceTakesOneStepAndRepeatsFromItsSeed)
{
    const auto run = [](std::uint64_t seed) {
        fair_choice_memory_t memory;
        xorshift64_t engine(seed);
        std::vector<std::uint8_t> outcomes;
        for (int i = 0; i < 200; ++i) {
            xorshift64_t expected = engine;
            expected.next();
            outcomes.push_back(fair_choice(memory, engine, use_or_skip(0.4), skip, 0));
            EXPECT_EQ(engine, expected);
        }
        return outcomes;
    };
    EXPECT_EQ(run(12345), run(12345));
    EXPECT_NE(run(12345), run(54321));
}

TEST(AiChoiceParts, FairChoiceBreaksUnlikelyStreaks)
{
    struct case_t {
        double p;
        std::int32_t longest; ///< The longest run of use allowed.
    };
    for (const case_t c : {case_t{0.1, 1}, case_t{0.15, 1}, case_t{0.25, 2}, case_t{0.3, 2},
                           case_t{0.48, 3}}) {
        SCOPED_TRACE(c.p);
        fair_choice_memory_t memory;
        xorshift64_t engine(99);
        std::int32_t run = 0;
        std::int32_t longest = 0;
        std::int32_t uses = 0;
        constexpr int calls = 20000;
        for (int i = 0; i < calls; ++i) {
            if (fair_choice(memory, engine, use_or_skip(c.p), skip, 0) == use) {
                longest = std::max(longest, ++run);
                ++uses;
            } else {
                run = 0;
            }
        }
        EXPECT_EQ(longest, c.longest);
        EXPECT_GT(uses, calls * c.p * 0.5);
    }
    // Between 0.30 and 0.45 nothing is broken: independent rolls of 0.4 give long runs.
    fair_choice_memory_t memory;
    xorshift64_t engine(99);
    std::int32_t run = 0;
    std::int32_t longest = 0;
    for (int i = 0; i < 20000; ++i)
        longest = std::max(longest, fair_choice(memory, engine, use_or_skip(0.4), skip, 0) == use
                                        ? ++run
                                        : (run = 0));
    EXPECT_GE(longest, 5);
}

TEST(AiChoiceParts, FairChoiceAnswersTheLastAgainRightAfterANewGeneration)
{
    // Find a seed that draws use first; after it the memory holds use.
    xorshift64_t engine(1);
    fair_choice_memory_t memory;
    while (true) {
        fair_choice_memory_t trial;
        xorshift64_t copy = engine;
        if (fair_choice(trial, copy, use_or_skip(0.1), skip, 0) == use)
            break;
        engine.next();
    }
    ASSERT_EQ(fair_choice(memory, engine, use_or_skip(0.1), skip, 0), use);
    // The same generation: use never comes twice.
    for (int i = 0; i < 50; ++i) {
        fair_choice_memory_t copy = memory;
        xorshift64_t stream = engine;
        EXPECT_EQ(fair_choice(copy, stream, use_or_skip(0.1), skip, 0), skip);
        engine.next();
    }
    // Another generation and skip drawn: the history is gone and step 9 answers use again.
    fair_choice_memory_t fresh = memory;
    xorshift64_t stream(3);
    EXPECT_EQ(fair_choice(fresh, stream, use_or_skip(0.1), skip, 1), use);
    EXPECT_EQ(fresh.generation, 1);
}

TEST(AiChoiceParts, StreakTestBounds)
{
    struct case_t {
        double q;
        std::int32_t limit;
        bool passes;
    };
    for (const case_t c : {case_t{0.15, 1, true}, case_t{0.15, 0, false}, case_t{0.16, 1, false},
                           case_t{0.3, 2, true}, case_t{0.31, 9, false}, case_t{0.45, 9, false},
                           case_t{0.46, 3, true}, case_t{0.46, 2, false}, case_t{0.55, 9, false},
                           case_t{0.7, 2, true}, case_t{0.85, 1, true}}) {
        SCOPED_TRACE(c.q);
        EXPECT_EQ(streak_test(c.q, c.limit), c.passes);
    }
}

// Orders

TEST(AiChoiceParts, ShuffleDrawsOnlyForTwoOrMore)
{
    xorshift64_t engine(5);
    std::vector<int> one{7};
    const xorshift64_t before = engine;
    shuffle_with_stream(one, engine);
    EXPECT_EQ(engine, before);
    std::vector<int> two{1, 2};
    shuffle_with_stream(two, engine);
    EXPECT_NE(engine, before);

    // The same copy shuffles a list first and the directions after it: the direction order
    // depends on the length of the list.
    const auto directions_after = [](std::size_t list_length) {
        xorshift64_t copy(77);
        std::vector<int> list(list_length);
        std::iota(list.begin(), list.end(), 0);
        shuffle_with_stream(list, copy);
        std::vector<int> dirs{0, 1, 2, 3, 4, 5, 6, 7};
        shuffle_with_stream(dirs, copy);
        return dirs;
    };
    EXPECT_EQ(directions_after(1), directions_after(1));
    EXPECT_NE(directions_after(1), directions_after(3));
    std::vector<int> sorted = directions_after(3);
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST(AiChoiceParts, ListOrderRuleReadsTheUpperHalfWithoutDrawing)
{
    for (std::uint32_t bits = 0; bits < 4; ++bits) {
        const xorshift64_t engine(std::uint64_t{bits | 0x100u} << 32 | 0xFFFFu);
        EXPECT_EQ(list_order_rule(engine), bits);
    }
    std::vector<int> items{1, 2, 3, 4, 5};
    reverse_candidates(items);
    EXPECT_EQ(items, (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST_F(AiChoice, OptionsHittingMostUnitsKeepTheirOrder)
{
    const enemy_ptr a = add_enemy({1, 1});
    const enemy_ptr b = add_enemy({2, 1});
    const enemy_ptr c = add_enemy({3, 1});
    std::vector<direction_option_t> options{
        {0, 0, {a, b}}, {1, 0, {a, b, c}}, {2, 0, {c}}, {3, 0, {b, c, a}}, {4, 0, {a, c}}};
    sort_by_target_count(options);
    std::vector<std::int32_t> order;
    for (const direction_option_t& option : options)
        order.push_back(option.direction);
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 3, 0, 4, 2}));
}

// The whole choice

class AiSkillUse : public AiChoice {
protected:
    static constexpr std::int32_t blow_skill = 0x10000101;
    /// The area of a skill that takes in every cell of its range.
    static constexpr std::int32_t whole_range = 0x220000F0;

    AiSkillUse()
    {
        draw_floor({
            "##########",
            "#00000000#",
            "#00000000#",
            "#00000000#",
            "#00000000#",
            "#00000000#",
            "##########",
        });
        give_blow(100.0f, true);
    }

    /// A physical blow at the cell ahead.
    static info::skillinf_t blow_row()
    {
        info::skillinf_t blow = info::skillinf_t::built_in(info::action_type::attack);
        blow.id = blow_skill;
        blow.range_id = shape::front;
        blow.attack = {};
        blow.attack.physical = true;
        blow.affects_opponents = true;
        return blow;
    }

    /// Makes `blow` (its head row first) the one skill of the fighter and of the slime that
    /// joins as a companion, chosen at `rate`; add other tables after this, then reset them.
    void teach(const std::vector<info::skillinf_t>& blow, float rate)
    {
        world.files.add_table(u"btSkill", blow);
        world.files.add_table(u"btMaster",
                              std::vector<info::masterinf_t>{
                                  {.id = row_id::fighter, .entries = {{blow_skill, 0, 99, rate}}},
                                  {.id = support::world::slime,
                                   .entries = {{blow_skill, 0, 99, rate}}}});
    }
    void teach(const info::skillinf_t& blow, float rate) { teach(std::vector{blow}, rate); }

    /// The fighter's one skill strikes the cell ahead; make the units after this.
    void give_blow(float rate, bool basic)
    {
        info::skillinf_t blow = blow_row();
        blow.basic_attack = basic;
        teach(blow, rate);
        info::reset_tables();
    }

    player_ptr add_player(horizontal_t at)
    {
        auto player = std::make_shared<player_unit_t>(unit::make_creation(
            *system, *info::find_unitinf(support::world::hero), at, stratum::dir::south,
            unit_flag::player));
        system->units.insert(player);
        system->set_active_player(player);
        return player;
    }

    std::int32_t evaluate(npc_unit_t& enemy, const unit_ptr& focus, bool blind = false,
                          std::int32_t forced_dir = -1, bool fresh = false)
    {
        warpable_t warp;
        return evaluate_skill_use(enemy, focus, 0, warp, blind, nullptr, 2, forced_dir, fresh,
                                  true, true, orders, command);
    }

    order_list_t orders;
    turn_command_t command;
};

TEST_F(AiSkillUse, AnEnemyBesideThePlayerTurnsToItAndStrikes)
{
    const player_ptr player = add_player({4, 3});
    const enemy_ptr enemy = add_enemy({3, 3}); // West of the player, facing south.
    const ai_t& ai = enemy->get_ai();
    xorshift64_t order = ai.order_stream;
    xorshift64_t usage = ai.usage_stream;
    const double hp = player->hp();
    EXPECT_NE(evaluate(*enemy, player), 0);
    EXPECT_EQ(enemy->dir, stratum::vector_to_dir(horizontal_t{1, 0}));
    EXPECT_FALSE(orders.empty());
    EXPECT_LT(player->hp(), hp);
    // One step each after the use, whatever the copies drew.
    order.next();
    usage.next();
    EXPECT_EQ(ai.order_stream, order);
    EXPECT_EQ(ai.usage_stream, usage);
}

TEST_F(AiSkillUse, NobodyInReachLeavesTheUnitAndItsStreamsAsTheyWere)
{
    const player_ptr player = add_player({7, 5});
    const enemy_ptr enemy = add_enemy({1, 1});
    const ai_t& ai = enemy->get_ai();
    const xorshift64_t order = ai.order_stream;
    const xorshift64_t usage = ai.usage_stream;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(evaluate(*enemy, player), 0);
        EXPECT_EQ(enemy->dir, stratum::dir::south);
        EXPECT_EQ(ai.order_stream, order);
        EXPECT_EQ(ai.usage_stream, usage);
    }
    EXPECT_TRUE(orders.empty());
}

TEST_F(AiSkillUse, AnExplosiveSetOffGoesOffWithNobodyInReachAndIsSpent)
{
    // A burst on its own cell and those beside it, at whoever stands there.
    info::skillinf_t burst = blow_row();
    burst.range_id = shape::plus;
    burst.area_id = whole_range;
    burst.affects_allies = true;
    world.files.add_table(u"btSkill", std::vector{burst});
    world.files.add_table(u"btMaster",
                          std::vector<info::masterinf_t>{
                              {.id = row_id::bomb, .entries = {{blow_skill, 0, 99, 100.0f}}}});
    info::reset_tables();
    const player_ptr player = add_player({7, 5});
    const enemy_ptr bomb = add_enemy({1, 1}, row_id::bomb);
    EXPECT_EQ(evaluate(*bomb, player), 0) << "left alone, it waits";
    bomb->get_ai().knocked_out = 1;
    EXPECT_NE(evaluate(*bomb, player), 0);
    EXPECT_FALSE(orders.empty());
    EXPECT_EQ(system->units.by_serial(bomb->serial()), nullptr) << "its own burst spent it";
}

TEST_F(AiSkillUse, ABlindUnitStrikesOnlyWhereItFaces)
{
    const player_ptr player = add_player({4, 3});
    const enemy_ptr enemy = add_enemy({3, 3}); // Facing south, away from the player.
    system->turn.round = 5;
    const double hp = player->hp();
    EXPECT_NE(evaluate(*enemy, player, true), 0);
    EXPECT_EQ(enemy->dir, stratum::dir::south);
    EXPECT_EQ(player->hp(), hp);
    EXPECT_EQ(enemy->get_ai().wasted_turn, 5) << "it hit nobody";
    // Told to face east, it strikes there without looking.
    EXPECT_NE(evaluate(*enemy, player, false, stratum::vector_to_dir(horizontal_t{1, 0}), true),
              0);
    EXPECT_LT(player->hp(), hp);
}

TEST_F(AiSkillUse, TheRateDecidesWhetherASkillIsUsed)
{
    struct case_t {
        float rate;
        bool basic;
        bool used;
    };
    // A plain attack is the last resort and needs no roll; another skill rolls its rate.
    for (const case_t c : {case_t{0.0f, false, false}, case_t{100.0f, false, true},
                           case_t{0.0f, true, true}}) {
        SCOPED_TRACE(std::to_string(c.rate) + (c.basic ? " basic" : ""));
        const std::vector<unit_ptr> units(system->units.all().begin(), system->units.all().end());
        for (const unit_ptr& unit : units)
            system->units.erase(unit->serial());
        give_blow(c.rate, c.basic);
        const player_ptr player = add_player({4, 3});
        const enemy_ptr enemy = add_enemy({3, 3});
        const xorshift64_t order = enemy->get_ai().order_stream;
        EXPECT_EQ(evaluate(*enemy, player) != 0, c.used);
        EXPECT_EQ(enemy->get_ai().order_stream == order, !c.used);
        orders.clear();
    }
}

// A skill meant for a hold is twice as likely while the unit clings to another, and only then.
TEST_F(AiSkillUse, AGrabberDoublesTheChanceOfASkillMeantForTheHold)
{
    info::skillinf_t blow = blow_row();
    blow.favoured_in_hold = true;
    teach(blow, 50.0f);
    info::reset_tables();
    constexpr int tries = 24;
    for (const bool clinging : {true, false}) {
        SCOPED_TRACE(clinging ? "clinging" : "free");
        int used = 0;
        for (int i = 0; i < tries; ++i) {
            const player_ptr player = add_player({4, 3});
            player->set_hp(player->max_hp()); // the party's health, which every blow has cut
            const enemy_ptr enemy = add_enemy({3, 3});
            if (clinging)
                unit::hug_link(*player, *enemy);
            used += evaluate(*enemy, player) != 0 ? 1 : 0;
            orders.clear();
            system->units.erase(player->serial());
            system->units.erase(enemy->serial());
        }
        if (clinging)
            EXPECT_EQ(used, tries);
        else
            EXPECT_LT(used, tries);
    }
}

TEST_F(AiSkillUse, ABossIsBoostedEarlyOnlyByTheSlowTempo)
{
    using info::passive;
    const struct {
        std::vector<std::pair<passive, std::int32_t>> rows; ///< Kind and subject.
        bool boosted;
    } cases[] = {
        {{}, false},
        {{{passive::fast, 0}}, false},
        {{{passive::fast, 2}}, false},
        {{{passive::slow, 0}}, true},
        {{{passive::slow, 2}}, true},
        {{{passive::fast, 0}, {passive::slow, 2}}, false}, // A fast row of every turn cancels it.
        {{{passive::fast, 2}, {passive::slow, 2}}, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        std::vector<info::passiveinf_t> rows;
        for (const auto& [kind, subject] : cases[i].rows)
            rows.push_back({.owner_id = row_id::fighter, .kind = kind, .subject = subject});
        world.files.add_table(u"btPassive", rows);
        give_blow(0.0f, false);
        const player_ptr player = add_player({4, 3});
        // A boss that sits this early turn out weighs a skill it would never use, rate 0, at 0.25.
        const std::shared_ptr<enemy_unit_t> boss = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::fighter), {3, 3},
                                stratum::dir::south, unit_flag::enemy | unit_flag::boss),
            1);
        system->units.insert(boss);
        system->turn.round = 1;
        ai_t& ai = boss->get_ai();
        ai.resting = 1;
        bool used = false;
        for (std::uint64_t seed = 1; seed <= 16 && !used; ++seed) {
            ai.usage_stream = xorshift64_t(seed * 0x9E3779B97F4A7C15ull);
            used = evaluate(*boss, player) != 0;
        }
        EXPECT_EQ(used, cases[i].boosted);
        system->units.erase(boss->serial());
        system->units.erase(player->serial());
        orders.clear();
    }
}

TEST_F(AiSkillUse, OnlyACompanionsSkillThatSparesTheFocusLeavesItOut)
{
    const struct {
        const char* what;
        bool companion;
        bool spares_focus;
        bool strikes;
    } cases[] = {
        {"an enemy's skill that spares the focus still hits the player", false, true, true},
        {"a companion's plain skill hits the enemy in focus", true, false, true},
        {"a companion's skill that spares the focus leaves it out", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        info::skillinf_t blow = blow_row();
        blow.spares_focus = c.spares_focus;
        teach(blow, 100.0f);
        info::reset_tables();
        const player_ptr player = add_player({6, 4});
        // The user stands west of its focus and faces south, away from it.
        const enemy_ptr enemy = add_enemy(c.companion ? horizontal_t{4, 3} : horizontal_t{2, 3});
        const unit_ptr focus = c.companion ? unit_ptr(enemy) : unit_ptr(player);
        if (!c.companion)
            player->move_to({3, 3});
        npc_unit_t& user = c.companion ? static_cast<npc_unit_t&>(*add_companion({3, 3}))
                                       : static_cast<npc_unit_t&>(*enemy);
        const double hp = focus->hp();
        EXPECT_EQ(evaluate(user, focus) != 0, c.strikes);
        EXPECT_EQ(focus->hp() < hp, c.strikes);
        const std::vector<unit_ptr> units(system->units.all().begin(), system->units.all().end());
        for (const unit_ptr& unit : units)
            system->units.erase(unit->serial());
        orders.clear();
    }
}

TEST_F(AiSkillUse, ASkillKeptForAfarIsPutAsideOnlyWhileAFoeStandsInReachOfAPlainBlow)
{
    constexpr std::int32_t plain = 0x10000102;
    const struct {
        const char* what;
        horizontal_t player;
        bool knows_plain_blow;
        bool strikes;
    } cases[] = {
        {"a foe two cells along the beam's line is no foe at hand", {3, 1}, true, true},
        {"a foe at hand puts the beam aside", {3, 2}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        info::skillinf_t beam = blow_row();
        beam.range_id = shape::line;
        beam.not_in_melee = true;
        info::skillinf_t blow = blow_row();
        blow.id = plain;
        blow.basic_attack = true;
        // The first skill of the list is the plain blow that the fighter reaches with.
        info::masterinf_t master{.id = row_id::fighter, .entries = {{blow_skill, 0, 99, 100.0f}}};
        std::vector<info::skillinf_t> rows{beam};
        if (c.knows_plain_blow) {
            rows.insert(rows.begin(), blow);
            master.entries[1] = master.entries[0];
            master.entries[0] = {plain, 0, 99, 100.0f};
        }
        world.files.add_table(u"btSkill", rows);
        world.files.add_table(u"btMaster", std::vector{master});
        info::reset_tables();
        const player_ptr player = add_player(c.player);
        const enemy_ptr enemy = add_enemy({3, 3}, row_id::fighter, stratum::dir::north);
        const double hp = player->hp();
        EXPECT_EQ(evaluate(*enemy, player) != 0, c.strikes);
        EXPECT_EQ(player->hp() < hp, c.strikes);
        system->units.erase(enemy->serial());
        system->units.erase(player->serial());
        orders.clear();
    }
}

TEST_F(AiSkillUse, ALargeUnitTurnsFromWhereItStandsToTheTargetOfABlowAllRound)
{
    info::skillinf_t sweep = blow_row();
    sweep.range_id = shape::ring;
    world.files.add_table(u"btSkill", std::vector{sweep});
    world.files.add_table(u"btMaster", std::vector<info::masterinf_t>{
                                           {.id = row_id::giant,
                                            .entries = {{blow_skill, 0, 99, 100.0f}}}});
    info::reset_tables();
    // Above the giant's right-hand column: from the cell it stands on the player lies north-east,
    // though from the middle of its body it would lie north.
    const player_ptr player = add_player({3, 1});
    const enemy_ptr giant = add_enemy({2, 2}, row_id::giant);
    const double hp = player->hp();
    EXPECT_NE(evaluate(*giant, player), 0);
    EXPECT_LT(player->hp(), hp);
    EXPECT_EQ(giant->dir, stratum::vector_to_dir(horizontal_t{1, -1}));
}

TEST_F(AiSkillUse, ASubstitutionAppliesByTheWholePartOfItsKind)
{
    // A substitution without a new skill takes the blow away: the fighter then does nothing.
    const struct {
        float kind;
        bool strikes;
    } cases[] = {{-0.5f, false}, {0.5f, false}, {0.89f, false}, {4.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        teach(blow_row(), 100.0f);
        world.files.add_table(u"btPassive", std::vector<info::passiveinf_t>{
                                                {.owner_id = row_id::fighter,
                                                 .kind = info::passive::skill_substitute,
                                                 .arg_a = blow_skill,
                                                 .rate = c.kind}});
        info::reset_tables();
        const player_ptr player = add_player({4, 3});
        const enemy_ptr enemy = add_enemy({3, 3});
        EXPECT_EQ(evaluate(*enemy, player) != 0, c.strikes);
        system->units.erase(enemy->serial());
        system->units.erase(player->serial());
        orders.clear();
    }
}

TEST_F(AiSkillUse, OpeningPicksDrawOneAfterAnotherFromOneCopy)
{
    // A skill that its rate never lets through, named by two opening records at even odds.
    teach(blow_row(), 0.0f);
    const info::passiveinf_t opening{.owner_id = row_id::fighter,
                                     .kind = info::passive::opening_skill,
                                     .subject = blow_skill,
                                     .amount = 0.5f};
    world.files.add_table(u"btPassive", std::vector{opening, opening});
    info::reset_tables();
    const player_ptr player = add_player({4, 3});
    const enemy_ptr enemy = add_enemy({3, 3});
    system->turn.round = 1;
    // Where the first trial fails and the second, on the next numbers, succeeds.
    xorshift64_t& usage = enemy->get_ai().usage_stream;
    for (;;) {
        xorshift64_t copy = usage;
        const bool first = copy.bernoulli(0.5);
        if (!first && copy.bernoulli(0.5))
            break;
        usage.next();
    }
    EXPECT_NE(evaluate(*enemy, player), 0) << "the second record opens with the skill";
}

TEST_F(AiSkillUse, ForgetfulnessWeighsASkillByEachKindOfBlowItDeals)
{
    const struct {
        const char* what;
        bool physical;
        bool magical;
        std::int32_t physical_percent;
        std::int32_t magical_percent;
        bool used;
    } cases[] = {
        {"a physical blow takes the physical share", true, false, 0, 100, false},
        {"a magical blow takes the magical share", false, true, 100, 0, false},
        {"a skill with both kinds takes the larger share", true, true, 0, 100, true},
        {"whichever of the two is larger", true, true, 100, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        info::skillinf_t head = blow_row();
        head.attack.physical = c.physical;
        head.attack.magical = c.magical && !c.physical;
        std::vector rows{head};
        if (c.physical && c.magical) {
            info::skillinf_t magic = blow_row();
            magic.id = blow_skill | info::extra_rows_bit;
            magic.attack.physical = false;
            magic.attack.magical = true;
            rows.push_back(magic);
        }
        teach(rows, 100.0f);
        world.files.add_table(u"btPassive", std::vector<info::passiveinf_t>{
                                                {.owner_id = row_id::fighter,
                                                 .kind = info::passive::forgetful,
                                                 .arg_a = c.physical_percent,
                                                 .arg_b = c.magical_percent,
                                                 .arg_c = 100}});
        info::reset_tables();
        const player_ptr player = add_player({4, 3});
        const enemy_ptr enemy = add_enemy({3, 3});
        EXPECT_EQ(evaluate(*enemy, player) != 0, c.used);
        system->units.erase(enemy->serial());
        system->units.erase(player->serial());
        orders.clear();
    }
}

TEST_F(AiSkillUse, ABossSpendsItsOnceOnlySkillByUsingIt)
{
    // The boss's only skill is one that it may use freely, once.
    info::skillinf_t blow = blow_row();
    blow.boss_uses_freely = true;
    teach(blow, 100.0f);
    world.files.add_table(u"btPassive",
                          std::vector<info::passiveinf_t>{{.owner_id = row_id::fighter,
                                                           .kind = info::passive::once_only,
                                                           .subject = blow_skill}});
    info::reset_tables();
    const player_ptr player = add_player({4, 3});
    const auto boss = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::fighter), {3, 3},
                            stratum::dir::south, unit_flag::enemy | unit_flag::boss),
        1);
    system->units.insert(boss);
    const double hp = player->hp();
    EXPECT_NE(evaluate(*boss, player), 0);
    EXPECT_LT(player->hp(), hp);
    EXPECT_TRUE(boss->get_ai().once_only_used.contains(blow_skill));
    orders.clear();
    ++system->turn.round;
    EXPECT_EQ(evaluate(*boss, player), 0) << "the skill is spent";
}

// The sample's own rows of what a creature shakes or stamps into the party's eyes: Wing Dust
// dims the party's gauges, Grit Cloud darkens what the map had brought to light. A wild creature
// does it to the party; one that has joined the party never does it to its own.
class SampleEyeClouding : public AiSkillUse {
protected:
    static constexpr std::int32_t wing_dust = 0x10000441;
    static constexpr std::int32_t grit_cloud = 0x10000500;
    static constexpr std::uint32_t lit_map = 0x1;

    static void SetUpTestSuite()
    {
        const support::sample_files_t sample;
        info::reset_tables();
        for (const std::int32_t id : {wing_dust, grit_cloud}) {
            const info::skillinf_t* row = info::find_skillinf(id);
            ASSERT_NE(row, nullptr);
            rows.push_back(*row);
            rows.back().motion_id = 0;
        }
        info::reset_tables();
    }

    static void TearDownTestSuite() { rows.clear(); }

    /// The fighter and the slime, wild or joined, know the one skill.
    void teach(std::int32_t skill)
    {
        world.files.add_table(u"btSkill", rows);
        world.files.add_table(u"btMaster",
                              std::vector<info::masterinf_t>{
                                  {.id = row_id::fighter, .entries = {{skill, 0, 99, 100.0f}}},
                                  {.id = support::world::slime, .entries = {{skill, 0, 99, 100.0f}}}});
        info::reset_tables();
    }

    static inline std::vector<info::skillinf_t> rows;
};

TEST_F(SampleEyeClouding, OnlyAWildGlimmothDimsThePartysGauges)
{
    teach(wing_dust);
    const player_ptr player = add_player({1, 1});
    const valet_ptr companion = add_companion({4, 3});
    const enemy_ptr creature = add_enemy({3, 3}); // West of the companion.
    EXPECT_EQ(evaluate(*companion, player), 0) << "the party's own glimmoth keeps its dust";
    EXPECT_FALSE(system->general.loss);

    const enemy_ptr wild = add_enemy({2, 1}); // East of the player.
    EXPECT_NE(evaluate(*wild, player), 0);
    EXPECT_EQ(system->general.loss, 3);
    orders.clear();
    EXPECT_EQ(evaluate(*wild, player), 0) << "the gauges are dim already";
}

TEST_F(SampleEyeClouding, OnlyAWildPebbletDarkensThePartysMap)
{
    teach(grit_cloud);
    const player_ptr player = add_player({1, 1});
    const valet_ptr companion = add_companion({4, 3});
    add_enemy({3, 3});
    system->general.markers.by_skills = lit_map;
    system->general.markers.refresh_mask();
    EXPECT_EQ(evaluate(*companion, player), 0) << "the party's own pebblet keeps its grit";
    EXPECT_EQ(system->general.markers.by_skills, lit_map);

    const enemy_ptr wild = add_enemy({2, 1});
    EXPECT_NE(evaluate(*wild, player), 0);
    EXPECT_EQ(system->general.markers.by_skills, 0u);
}

} // namespace
} // namespace pellmar::battle::logic::testing
