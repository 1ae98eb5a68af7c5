#include "action_rig.h"
#include "battle/act/condition_suborders.h"

#include "battle/logic/actions/attack_action.h"
#include "battle/logic/actions/attack_pick.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/logic/walk_record.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/party_gauges.h"
#include "battle/turn/hp_effects.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/hug.h"
#include "battle/stratum/generator/rogue_map.h"
#include "battle/unit/creation.h"
#include "corex/numbers.h"
#include "corex/formats/binary_writer.h"
#include "data/config/entries.h"
#include "data/info/floor_row.h"
#include "data/info/tables.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/bt_text.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"

#include <cmath>
#include <functional>
#include <limits>

// Every figure below is worked out by hand. At level 1 each unit has 20 HP, attack 5 and
// defence 2, and the blow strikes for twice the attack: 10, less half the defence, 9.

namespace pellmar::battle::logic::testing {
namespace {

using namespace pellmar::info;

namespace kind {
enum : std::int32_t {
    plain = 700,
    boss_row = 701,
    blocker = 702,
    evader = 703,
    fire_ward = 704,  ///< Takes half from fire.
    fire_soak = 705,  ///< A negative fire ward: a quarter.
    braced = 706,     ///< Damage-taken bounds of -0.3, -0.1 and 0.2.
    frail = 707,      ///< Takes half as much again.
    beast = 708,      ///< Of family 7.
    grudge = 709,     ///< Takes double from `plain`.
    dampened = 710,   ///< Half damage from the blow skill.
    fragile = 711,    ///< Kept from dying: knocked out instead.
    leech = 712,      ///< Drains a quarter of what it deals.
    splitter = 713,   ///< Splits into `plain` below half its HP.
    thorns = 714,     ///< Counters with 5, and records the kill.
    picky_thorns = 715, ///< Counters only family 9.
    healer = 716,     ///< A hit cures its poison.
    hardy = 717,      ///< Gains nothing from an easy difficulty.
    stance = 718,     ///< Strikes with "btSingly" 40, a quarter second late.
    flourish = 719,   ///< Strikes with "btEffect" 41.
    stinger = 720,    ///< Counters by poisoning, and strikes no blow.
    spawner = 721,    ///< Struck by the player, always comes apart into two of `plain`.
    slippery = 722,   ///< Slips any hold when its grabber is struck; half damage while in one.
    flarer = 723,     ///< Struck below half its HP, goes on as `plain`.
    double_stinger = 724, ///< Counters by poisoning and then by sleep, and says so.
    first_main = 10,  ///< The first of the two main characters: the other covers for it.
    second_main = 20,
};
}

constexpr std::int32_t counter_skill = 0x10000300;
/// The partners' support skill by which one covers for the other.
constexpr std::int32_t cover_skill = 0x13000001;
constexpr std::int32_t poison_counter = 0x10000301;
constexpr std::int32_t double_sting = 0x10000302;
constexpr std::int32_t bristles_text = 950;

unitinf_t unit_row(std::int32_t id)
{
    unitinf_t row = support::creature_row(id);
    row.voiced = true;
    return row;
}

std::vector<unitinf_t> units()
{
    std::vector<unitinf_t> rows;
    unitinf_t hero = unit_row(row_id::hero);
    hero.kind = unit_kind::member;
    rows.push_back(hero);
    rows.push_back(unit_row(row_id::slime));
    for (std::int32_t id = kind::plain; id <= kind::double_stinger; ++id)
        rows.push_back(unit_row(id));
    rows[2 + kind::beast - kind::plain].family_id = 7;
    rows[2 + kind::fragile - kind::plain].explosive = true;
    rows.push_back(unit_row(kind::first_main));
    rows.push_back(unit_row(kind::second_main));
    unitinf_t fire = unit_row(zone_row::burning);
    fire.kind = unit_kind::trap;
    fire.base_stats[stat::attack] = 8.0f;
    rows.push_back(fire);
    return rows;
}

passiveinf_t for_all(std::int32_t owner, passive kind, float value)
{
    return {.owner_id = owner, .kind = kind, .amount = value, .rate = value, .extra = value};
}

std::vector<passiveinf_t> passives()
{
    passiveinf_t ward = for_all(kind::fire_ward, passive::element_resist, 0.5f);
    ward.subject = 1;
    passiveinf_t soak = ward;
    soak.owner_id = kind::fire_soak;
    soak.arg_a = -1;
    passiveinf_t grudge{.owner_id = kind::grudge, .kind = passive::damage_from_unit};
    grudge.subject = kind::plain;
    grudge.rate = 1.0f;
    passiveinf_t dampened = for_all(kind::dampened, passive::damage_factor, 0.5f);
    dampened.subject = -5;
    dampened.arg_b = blow_skill;
    passiveinf_t leech = for_all(kind::leech, passive::life_drain, 1.0f);
    leech.arg_a = 25;
    passiveinf_t splitter = for_all(kind::splitter, passive::transforms, 0.5f);
    splitter.subject = kind::plain;
    passiveinf_t spawner = for_all(kind::spawner, passive::splits, 1.0f);
    spawner.subject = spawner.arg_a = kind::plain;
    spawner.arg_c = 1;
    passiveinf_t flarer{.owner_id = kind::flarer, .kind = passive::second_wind, .amount = 0.5f};
    flarer.subject = kind::plain;
    passiveinf_t thorns{.owner_id = kind::thorns, .kind = passive::counter_skill};
    thorns.subject = counter_skill;
    thorns.arg_c = 0x0101;
    passiveinf_t picky = thorns;
    picky.owner_id = kind::picky_thorns;
    picky.arg_a = 9;
    passiveinf_t stinger = thorns;
    stinger.owner_id = kind::stinger;
    stinger.subject = poison_counter;
    passiveinf_t double_stinger = thorns;
    double_stinger.owner_id = kind::double_stinger;
    double_stinger.subject = double_sting;
    double_stinger.arg_b = bristles_text;
    passiveinf_t cover = for_all(kind::first_main, passive::cover, 1.0f);
    cover.source_id = cover_skill;
    // Whoever is held takes the grabber's blow each turn.
    passiveinf_t squeeze{.owner_id = condition_id::hold, .kind = passive::hold_damage};
    squeeze.subject = blow_skill;
    passiveinf_t healer = for_all(kind::healer, passive::cured_by_hit, 1.0f);
    healer.subject = condition_id::poison;
    return {for_all(kind::blocker, passive::blocks, 0),
            for_all(kind::evader, passive::evasion, 1.0f),
            ward,
            soak,
            for_all(kind::braced, passive::damage_taken_bound, -0.3f),
            for_all(kind::braced, passive::damage_taken_bound, -0.1f),
            for_all(kind::braced, passive::damage_taken_bound, 0.2f),
            for_all(kind::frail, passive::damage_taken, 0.5f),
            grudge,
            dampened,
            leech,
            splitter,
            spawner,
            flarer,
            thorns,
            picky,
            stinger,
            double_stinger,
            healer,
            squeeze,
            for_all(kind::hardy, passive::hardened, 0),
            for_all(kind::slippery, passive::escapes_hold, 1.0f),
            {.owner_id = kind::slippery, .kind = passive::guard_in_hold, .rate = -0.5f},
            {.owner_id = kind::stance, .kind = passive::weapon_attack, .amount = 40, .rate = 0.25f},
            {.owner_id = kind::flourish, .kind = passive::weapon_area, .amount = -41},
            {.owner_id = condition_id::poison, .kind = passive::condition_mark},
            {.owner_id = condition_id::sleep, .kind = passive::condition_mark},
            cover,
            // The partners teach each other the cover from the first level on.
            {.owner_id = passive_owner::partner,
             .kind = passive::partner_passive,
             .subject = cover_skill,
             .arg_a = 100 << 16,
             .arg_c = kind::first_main}};
}

skillinf_t blow()
{
    skillinf_t row = effect_row(action_type::attack);
    row.id = blow_skill;
    row.attack = {};
    row.attack.physical = true;
    row.element = -1;
    row.reals[0] = 2.0f; // scale
    row.reals[1] = 0.0f; // offset
    row.reals[2] = 1.0f; // multiplier
    return row;
}

std::vector<skillinf_t> skills()
{
    skillinf_t counter = blow();
    counter.id = counter_skill;
    counter.attack.fixed_damage = true;
    counter.attack.ignores_defence = true;
    counter.reals[1] = 5.0f;
    counter.motion_id = 77;
    skillinf_t sting = effect_row(action_type::condition);
    sting.id = poison_counter;
    sting.params[0] = condition_id::poison;
    sting.params[1] = sting.params[2] = sting.params[3] = no_int_value;
    sting.params[4] = 0;
    sting.reals[0] = sting.reals[1] = 100.0f;
    skillinf_t double_poison = sting;
    double_poison.id = double_sting;
    skillinf_t then_sleep = sting;
    then_sleep.id = double_sting | extra_rows_bit;
    then_sleep.params[0] = condition_id::sleep;
    // The fire of a burning zone strikes as the blow does, and would always strike critically.
    skillinf_t fire = blow();
    fire.id = zone_row::burning;
    fire.attack.critical_percent = 100;
    return {blow(), counter, sting, double_poison, fire, then_sleep};
}

std::vector<conditioninf_t> conditions()
{
    conditioninf_t poison{.id = condition_id::poison};
    poison.marked = true;
    for (auto& by_index : poison.durations)
        for (auto& range : by_index)
            range = {3, 3};
    conditioninf_t sleep{.id = condition_id::sleep};
    for (auto& by_index : sleep.durations)
        for (auto& range : by_index)
            range = {3, 3};
    return {poison, sleep, {.id = condition_id::hold}};
}

ROGUE::CRogueMap open_room()
{
    ROGUE::CRogueMap map;
    map.width = 8;
    map.height = 7;
    for (std::int32_t z = 0; z < map.height; ++z)
        for (std::int32_t x = 0; x < map.width; ++x) {
            const bool wall = x == 0 || z == 0 || x == map.width - 1 || z == map.height - 1;
            map.floor.push_back(wall ? stratum::floor_cell_t{}
                                     : stratum::floor_cell_t{0, stratum::tile_kind::room, 1, true});
        }
    map.areas.resize(1);
    return map;
}

struct execution_result_t {
    std::int32_t result = 0;
    order_list_t orders;
    std::shared_ptr<act::action_t> order;

    const act::subject_t& subject(const unit_t& unit) const
    {
        return *std::ranges::find(order->subjects, unit.serial(), &act::subject_t::id);
    }
};

/// A blow that reaches either side, so that enemies may strike each other with it.
skillinf_t blow_at_anyone()
{
    skillinf_t row = blow();
    row.affects_allies = true;
    return row;
}

class AttackTest : public ::testing::Test {
protected:
    AttackTest()
    {
        world.files.add_table(u"btUnit", units());
        world.files.add_table(u"btPassive", passives());
        world.files.add_table(u"btCondition", conditions());
        world.files.add_table(u"btSkill", skills());
        // The party takes half; the others take what they are dealt.
        world.files.add_table<difficultyinf_t>(
            u"btDifficulty", {{.id = 0, .damage_to_party = 0.5f, .damage_to_enemies = 1.0f}});
        info::reset_tables();
        data::set_ivalue(data::ivalue::active_player, row_id::hero);
        data::ensure_valet_record(row_id::slime);
        system = pre_shared::make<system_t>();
        system->floor.create_model(open_room);
    }
    ~AttackTest() override { system->release_nodes(); }

    enemy_ptr add(horizontal_t at, std::int32_t row = kind::plain,
                  std::uint32_t flags = unit_flag::enemy)
    {
        auto unit = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *find_unitinf(row), at, stratum::dir::south, flags), 1);
        system->units.insert(unit);
        return unit;
    }

    /// One whole use of `row` by `attacker` on `defender`, from the hit test to the costs.
    execution_result_t execute(const unit_ptr& attacker, const unit_ptr& defender,
                               const skillinf_t& row)
    {
        execution_result_t result;
        use_context_t context = use_context_t::for_skill(row);
        std::uint8_t use_flags = use_flag::announce | use_flag::free;
        const skill_flags_t flags{};
        unit_ptr forced = defender;
        std::unique_ptr<walk_record_t> walk;
        result.result = execute_skill({.orders = &result.orders,
                                       .action_out = &result.order,
                                       .user = attacker,
                                       .context = &context,
                                       .flags = &flags,
                                       .use_flags = &use_flags,
                                       .walk_record_out = &walk,
                                       .forced_target = &forced});
        return result;
    }

    support::small_world_t world;
    std::shared_ptr<system_t> system;
};

struct damage_case_t {
    const char* name;
    std::int32_t defender = kind::plain;
    std::function<void(skillinf_t&)> change = [](skillinf_t&) {};
    double damage = 9.0;
    std::uint32_t defender_flags = unit_flag::enemy;
};

TEST_F(AttackTest, DamageMatchesTheFiguresWorkedOutByHand)
{
    support::set_config(config::entry::family_bonus, 1.0);
    const double below_100 = std::nextafter(100.0, 0.0);
    const damage_case_t cases[] = {
        {"plain"},
        {"ignoring defence", kind::plain, [](auto& r) { r.attack.ignores_defence = true; }, 10},
        {"fixed 7, less defence", kind::plain,
         [](auto& r) {
             r.attack.fixed_damage = true;
             r.reals[1] = 7.0f;
         },
         6},
        {"never below 1 after defence", kind::plain, [](auto& r) { r.reals[0] = 0.1f; }, 1},
        {"halved, truncated", kind::plain, [](auto& r) { r.attack.halved = true; }, 4},
        {"multiplier 1.5 adds", kind::plain, [](auto& r) { r.reals[2] = 1.5f; }, 13},
        {"multiplier 0.5 scales", kind::plain, [](auto& r) { r.reals[2] = 0.5f; }, 4},
        {"exactly one", kind::plain, [](auto& r) { r.attack.one_damage = true; }, 1},
        {"no damage", kind::plain, [](auto& r) { r.attack.no_damage = true; }, 0},
        {"fire against a ward of 0.5", kind::fire_ward, [](auto& r) { r.element = 1; }, 4},
        {"a ward of other elements", kind::fire_ward, [](auto& r) { r.element = 2; }, 9},
        {"a negative ward: R = 0.5 + 0.5 x 0.5", kind::fire_soak, [](auto& r) { r.element = 1; },
         2},
        {"only the strongest bound of each sign", kind::braced, {}, 8},
        {"damage taken x1.5", kind::frail, {}, 13},
        {"family bonus of the configuration, 1", kind::beast,
         [](auto& r) {
             r.attack.family_bonus = true;
             r.attack.family_id = 7;
         },
         18},
        {"twice from one unit kind", kind::grudge, {}, 18},
        {"half from one skill", kind::dampened, {}, 4},
        {"critical: a row of nines above the HP cap", kind::plain,
         [](auto& r) { r.attack.critical_percent = 100; }, below_100},
        {"no critical on a boss", kind::boss_row, [](auto& r) { r.attack.critical_percent = 100; },
         9, unit_flag::boss},
        {"certain critical against the family", kind::beast,
         [](auto& r) {
             r.attack.slays_family = true;
             r.attack.family_id = 7;
         },
         below_100},
        {"instant kill: just below the cap + 1", kind::plain,
         [](auto& r) {
             r.attack.instant_kill = true;
             r.attack.miss_percent = 100;
         },
         std::nextafter(21.0, 0.0)},
        {"cannot kill", kind::plain,
         [](auto& r) {
             r.attack.cannot_kill = true;
             r.reals[0] = 10.0f;
         },
         20.0 - 1.0000000000000002},
        {"strong hit: no defence", kind::plain, [](auto& r) { r.attack.strong_percent = 100; },
         10},
        {"the party takes half on this difficulty", kind::plain, {}, 4, unit_flag::companion},
        {"a miss of 100 percent", kind::plain, [](auto& r) { r.attack.miss_percent = 100; }, 0},
        {"a negative miss never misses", kind::plain,
         [](auto& r) { r.attack.miss_percent = -100; }, 9},
    };
    for (const damage_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        const enemy_ptr attacker = add({1, 1});
        const enemy_ptr defender = add({2, 1}, c.defender, c.defender_flags);
        skillinf_t row = blow();
        if (c.change)
            c.change(row);
        use_t use(attacker, row);
        act::actor_state_t& target = use.target(defender);
        use.run();
        EXPECT_EQ(target.damage_taken, c.damage);
        system->units.erase(attacker->serial());
        system->units.erase(defender->serial());
    }
    // The same blows through the whole run of a use: the hit test decides, the damage is what
    // the defender loses, and a defender felled by it leaves the battle.
    for (const damage_case_t& c : cases) {
        SCOPED_TRACE(std::string("a whole use: ") + c.name);
        const enemy_ptr attacker = add({1, 1});
        const enemy_ptr defender = add({2, 1}, c.defender, c.defender_flags);
        skillinf_t row = blow_at_anyone();
        if (c.change)
            c.change(row);
        const execution_result_t run = execute(attacker, defender, row);
        EXPECT_EQ(run.result, 1);
        EXPECT_DOUBLE_EQ(20.0 - defender->hp(), c.damage);
        // The row is not hit-tested: the attack decides whether it misses when it is applied.
        EXPECT_GE(run.subject(*defender).hits, 2);
        const bool felled = 20.0 - c.damage < 1.0;
        EXPECT_EQ(system->units.by_serial(defender->serial()) == nullptr, felled);
        EXPECT_EQ(run.subject(*defender).fate != 0, felled);
        system->units.erase(attacker->serial());
        system->units.erase(defender->serial());
    }
}

TEST_F(AttackTest, AMissIsToldByItsCauseAndAPartnerAnswersForTheOneThatItCovers)
{
    binary_writer_t writer;
    writer.begin_object();
    {
        const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
        writer.put_array(std::to_string(kind::second_main), std::vector<std::string>{"Mira"});
        writer.put_array(std::to_string(cover_skill), std::vector<std::string>{"Shield"});
    }
    {
        const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
        writer.put("209", "blocked");
        writer.put("210", "dodged");
        writer.put("264", "<skill>!");
        writer.put("274", "<unit> steps in");
    }
    world.files.add(u"data\\btText.dat", writer.finish());
    const auto lines = [](const execution_result_t& run) {
        std::vector<std::u16string> texts;
        for (const auto& suborder : run.order->suborders)
            if (const auto* line = dynamic_cast<const act::show_log_t<3>*>(suborder.get()))
                texts.emplace_back(line->text.begin(), line->text.end());
            else if (const auto* line1 = dynamic_cast<const act::show_log_t<1>*>(suborder.get()))
                texts.emplace_back(line1->text.begin(), line1->text.end());
        return texts;
    };
    // The miss is told before the actions are applied: of the hit test of a tested row.
    skillinf_t tested = blow_at_anyone();
    tested.hit_tested = true;
    const enemy_ptr attacker = add({1, 1});
    EXPECT_EQ(lines(execute(attacker, add({2, 1}, kind::blocker), tested)),
              std::vector<std::u16string>{u"blocked"});
    EXPECT_EQ(lines(execute(attacker, add({1, 2}, kind::evader), tested)),
              std::vector<std::u16string>{u"dodged"});

    data::exist_map_for_change() = {kind::first_main, kind::second_main};
    system->progress.setup_ended = true;
    const enemy_ptr covered = add({2, 2}, kind::first_main, unit_flag::companion);
    const execution_result_t run = execute(attacker, covered, tested);
    EXPECT_EQ(lines(run), (std::vector<std::u16string>{
                              std::u16string(text_colour::party) + u"Mira[] steps in",
                              std::u16string(text_colour::skill) + u"Shield[]!"}));
    const act::subject_t& subject = run.subject(*covered);
    EXPECT_EQ(subject.alt_data_id, kind::second_main);
    EXPECT_EQ(subject.support_unit, 0u) << "the partner is not on the floor";
    EXPECT_TRUE(subject.alt_voice);
    EXPECT_NE(subject.dir, stratum::dir::none) << "it turns to the attacker";
}

TEST_F(AttackTest, APartnerAtTheLeadersSideAnswersInPersonAndNoSecondFigureOfItComes)
{
    data::exist_map_for_change() = {kind::first_main, kind::second_main};
    system->progress.setup_ended = true;
    const enemy_ptr attacker = add({1, 1});
    auto leader = std::make_shared<player_unit_t>(unit::make_creation(
        *system, *find_unitinf(kind::first_main), {2, 1}, stratum::dir::south, unit_flag::player));
    system->units.insert(leader);
    system->set_active_player(leader);

    // Away from her side, the partner is shown coming in for the blow.
    EXPECT_EQ(execute(attacker, leader, blow()).subject(*leader).support_unit, 0u);

    // At her side it is on the floor: it steps in itself.
    const auto partner = std::make_shared<bogey_unit_t>(unit::make_creation(
        *system, *find_unitinf(kind::second_main), {2, 2}, stratum::dir::south, unit_flag::bogey));
    system->counterpart = partner;
    const execution_result_t run = execute(attacker, leader, blow());
    const act::subject_t& subject = run.subject(*leader);
    EXPECT_EQ(subject.alt_data_id, kind::second_main);
    EXPECT_EQ(subject.support_unit, partner->serial());

    // A partner of another form at her side is not the one that answers.
    system->counterpart = std::make_shared<bogey_unit_t>(unit::make_creation(
        *system, *find_unitinf(kind::plain), {2, 2}, stratum::dir::south, unit_flag::bogey));
    EXPECT_EQ(execute(attacker, leader, blow()).subject(*leader).support_unit, 0u);
    system->counterpart = nullptr;
}

TEST_F(AttackTest, ABlowThatAPartnerCoversIsAMissForItsTarget)
{
    // The two main characters are in the party, and passives come into play once the battle
    // is set up.
    data::exist_map_for_change() = {kind::first_main, kind::second_main};
    system->progress.setup_ended = true;
    const enemy_ptr attacker = add({1, 1});
    const enemy_ptr covered = add({2, 1}, kind::first_main, unit_flag::companion);
    const execution_result_t run = execute(attacker, covered, blow());
    EXPECT_EQ(covered->hp(), 20.0);
    EXPECT_EQ(run.subject(*covered).hits, 2) << "reached, but the blow went to the partner";
    EXPECT_FALSE(run.order->guarded_any);
    // Each use rolls the cover afresh, so the next blow goes to the partner as well.
    execute(attacker, covered, blow());
    EXPECT_EQ(covered->hp(), 20.0);
    // Without the partner's passive the same blow lands, halved for the party.
    const enemy_ptr partner = add({2, 2}, kind::second_main, unit_flag::companion);
    execute(attacker, partner, blow());
    EXPECT_EQ(partner->hp(), 16.0);
}

TEST_F(AttackTest, AnAttackerFelledByTheCounterLeavesTheBattleWithItsKillerRecorded)
{
    const enemy_ptr attacker = add({1, 1});
    attacker->set_hp(4.0);
    const enemy_ptr thorns = add({2, 1}, kind::thorns);
    const execution_result_t run = execute(attacker, thorns, blow_at_anyone());
    EXPECT_LT(attacker->hp(), 1.0);
    EXPECT_NE(run.subject(*attacker).fate, 0) << "struck back, the attacker has a record of its own";
    EXPECT_EQ(system->units.by_serial(attacker->serial()), nullptr);
    EXPECT_EQ(run.order->kills, std::vector<serial_t>{thorns->serial()});
}

TEST_F(AttackTest, ACounterStrikesBackWithinTheWholeUseAndAPlainTargetDoesNot)
{
    const enemy_ptr attacker = add({1, 1});
    const enemy_ptr thorns = add({2, 1}, kind::thorns);
    execute(attacker, thorns, blow_at_anyone());
    EXPECT_EQ(thorns->hp(), 11.0);
    EXPECT_EQ(attacker->hp(), 15.0); // the counter's fixed 5, no defence
    const enemy_ptr plain = add({1, 2});
    execute(attacker, plain, blow_at_anyone());
    EXPECT_EQ(attacker->hp(), 15.0);
    EXPECT_TRUE(system->queues.reactions.empty()) << "the counter skill is no queued answer";
}

TEST_F(AttackTest, AStrongHitAddsTheConfiguredFactorAndMarksTheSubject)
{
    support::set_config(config::entry::strong_hit_rate, 0.5);
    skillinf_t row = blow();
    row.attack.strong_percent = 100;
    use_t use(add({1, 1}), row);
    const enemy_ptr defender = add({2, 1});
    act::actor_state_t& target = use.target(defender);
    use.run();
    EXPECT_EQ(target.damage_taken, 15.0); // 10 x 1.5, defence skipped
    EXPECT_EQ(use.subject(*defender).hits, 3);
    EXPECT_FALSE(use.subject(*defender).critical);
}

TEST_F(AttackTest, PercentsThatSumToAHundredAreMeasuredAgainstStrongAndCritical)
{
    // 50, 0, 50: the critical comes off half the time, and a miss never.
    skillinf_t row = blow();
    row.attack.strong_percent = 50;
    row.attack.critical_percent = 50;
    int criticals = 0;
    constexpr int tries = 400;
    for (int i = 0; i < tries; ++i) {
        const enemy_ptr attacker = add({1, 1});
        const enemy_ptr defender = add({2, 1});
        use_t use(attacker, row);
        use.target(defender);
        use.run();
        criticals += use.subject(*defender).critical ? 1 : 0;
        system->units.erase(attacker->serial());
        system->units.erase(defender->serial());
    }
    EXPECT_GT(criticals, tries * 4 / 10);
    EXPECT_LT(criticals, tries * 6 / 10);
}

TEST_F(AttackTest, APhysicalBlowIsBlockedAndMagicIsNot)
{
    const enemy_ptr defender = add({2, 1}, kind::blocker);
    {
        use_t use(add({1, 1}), blow());
        act::actor_state_t& target = use.target(defender);
        EXPECT_EQ(use.run(), std::vector<bool>{false});
        EXPECT_TRUE(target.guarded);
        EXPECT_TRUE(target.blocker_seen);
        EXPECT_TRUE(use.presentation.guarded_any);
        EXPECT_EQ(defender->hp(), 20.0);
    }
    skillinf_t magic = blow();
    magic.attack.physical = false;
    magic.attack.magical = true;
    use_t use(add({1, 2}), magic);
    act::actor_state_t& target = use.target(defender);
    EXPECT_EQ(use.run(), std::vector<bool>{true});
    EXPECT_FALSE(target.guarded);
    EXPECT_EQ(target.damage_taken, 5.0); // magic 3 x 2, less 1
}

TEST_F(AttackTest, AnEvaderDodgesAndTheVerdictIsKeptForTheUse)
{
    const enemy_ptr defender = add({2, 1}, kind::evader);
    use_t use(add({1, 1}), blow());
    act::actor_state_t& target = use.target(defender);
    use.run();
    EXPECT_TRUE(target.evaded);
    EXPECT_EQ(defender->hp(), 20.0);
    auto* attack = dynamic_cast<has_is_hit_t*>(use.action.get());
    ASSERT_NE(attack, nullptr);
    EXPECT_FALSE(attack->is_hit(target));
}

TEST_F(AttackTest, ADeadTargetIsNeverReachedAndOutOfReachChangesNothing)
{
    const enemy_ptr defender = add({2, 1});
    use_t use(add({1, 1}), blow());
    act::actor_state_t& target = use.target(defender);
    use.action = std::make_unique<attack_t>(use.args());
    act::subject_t& subject = use.subject(*defender);
    subject.hits = 1;
    EXPECT_FALSE(use.action->apply_all(subject, target, use.targets));
    EXPECT_EQ(defender->hp(), 20.0);
    defender->set_hp(0.0);
    auto& attack = dynamic_cast<attack_t&>(*use.action);
    EXPECT_EQ(attack.roll_miss(target), 1);
}

TEST_F(AttackTest, GangMembersBesideTheTargetEachStrikeAndTheirBlowsAreSummed)
{
    skillinf_t row = blow();
    row.attack.gang_attack = true; // based on each member's level, 1
    row.reals[0] = 10.0f;
    const enemy_ptr defender = add({3, 3});
    use_t use(add({1, 1}), row);
    act::actor_state_t& target = use.target(defender);
    use.target(add({2, 3}, kind::plain, unit_flag::companion));
    use.target(add({4, 4}, kind::plain, unit_flag::companion));
    use.target(add({5, 3}, kind::plain, unit_flag::companion)); // two cells away
    use.action = std::make_unique<attack_t>(use.args());
    act::subject_t& subject = use.subject(*defender);
    subject.hits = 2;
    EXPECT_TRUE(use.action->apply_all(subject, target, use.targets));
    EXPECT_EQ(target.damage_taken, 18.0); // (10 - 1) twice
}

TEST_F(AttackTest, AUnitKeptFromDyingIsKnockedOutAtOneHitPoint)
{
    const enemy_ptr defender = add({2, 1}, kind::fragile);
    skillinf_t row = blow();
    row.reals[0] = 10.0f;
    use_t use(add({1, 1}), row);
    use.target(defender);
    use.run();
    EXPECT_EQ(defender->hp(), 1.0);
    EXPECT_EQ(defender->get_ai().knocked_out, 1);
    ASSERT_EQ(system->queues.npc_queue.size(), 1u);
    EXPECT_EQ(system->queues.npc_queue.front(), defender->serial());

    use_t again(add({1, 2}), row);
    again.target(defender);
    EXPECT_EQ(again.run(), std::vector<bool>{false});
    EXPECT_EQ(defender->hp(), 1.0);
}

TEST_F(AttackTest, AUnitKeptFromDyingThatStrikesItselfDownIsSpentByTheUse)
{
    const enemy_ptr bomb = add({2, 1}, kind::fragile);
    const enemy_ptr neighbour = add({3, 1}, kind::fragile);
    skillinf_t row = blow_at_anyone();
    row.reals[0] = 10.0f;
    const execution_result_t run = execute(bomb, bomb, row);
    const act::subject_t& own = run.subject(*bomb);
    EXPECT_EQ(own.knocked_out_hit, 1);
    EXPECT_NE(own.fate, 0) << "it falls with the use's other fallen";
    EXPECT_LT(bomb->hp(), 1.0);
    EXPECT_EQ(system->units.by_serial(bomb->serial()), nullptr) << "and is gone from the floor";
    EXPECT_EQ(system->units.by_serial(neighbour->serial()), neighbour);
}

TEST_F(AttackTest, TheCriesOfAHitFollowTheShareOfHitPointsLeft)
{
    skillinf_t row = blow();
    row.attack.fixed_damage = true;
    row.reals[1] = 7.0f; // 7 - 1 = 6 a hit
    const enemy_ptr defender = add({2, 1});
    const auto hit = [&] {
        use_t use(add({1, 1}), row, 0);
        use.target(defender);
        use.run();
        return use.subject(*defender).voice_codes;
    };
    EXPECT_EQ(hit(), std::vector<std::int32_t>{});   // 20 to 14
    EXPECT_EQ(hit(), std::vector<std::int32_t>{});   // 14 to 8: 40 %
    EXPECT_EQ(hit(), std::vector<std::int32_t>{15}); // 8 to 2: 10 %
    EXPECT_EQ(hit(), std::vector<std::int32_t>{16}); // felled by its own side
}

TEST_F(AttackTest, ASecondHitWithdrawsTheFirstDamageLine)
{
    use_t use(add({1, 1}), blow());
    act::actor_state_t& target = use.target(add({2, 1}));
    use.run();
    use.run();
    std::vector<bool> withdrawn;
    for (const auto& order : use.presentation.suborders)
        if (const auto* line = dynamic_cast<const act::show_log_t<4>*>(order.get()))
            withdrawn.push_back(line->withdrawn && *line->withdrawn);
    EXPECT_EQ(withdrawn, (std::vector<bool>{true, false}));
    EXPECT_EQ(target.damage_taken, 18.0);
}

TEST_F(AttackTest, ALeechRegainsAQuarterOfWhatItDeals)
{
    const enemy_ptr leech = add({1, 1}, kind::leech);
    leech->set_hp(10.0);
    use_t use(leech, blow());
    use.target(add({2, 1}));
    use.run();
    EXPECT_EQ(leech->hp(), 12.0); // floor(9 / 4)
}

TEST_F(AttackTest, ASplitterBelowItsThresholdPlansToSplitInTwo)
{
    skillinf_t row = blow();
    row.attack.fixed_damage = true;
    row.reals[1] = 13.0f; // 13 - 1 = 12: 8 of 20 left, 40 %
    const enemy_ptr defender = add({2, 1}, kind::splitter);
    use_t use(add({1, 1}), row);
    act::actor_state_t& target = use.target(defender);
    use.run();
    ASSERT_TRUE(target.split_plan);
    EXPECT_EQ(target.split_plan->rows.size(), 2u);
    EXPECT_EQ(target.split_plan->rows[0]->id, kind::plain);
    EXPECT_DOUBLE_EQ(target.split_plan->factor, 0.8);
}

TEST_F(AttackTest, AStruckCreatureFlaresUpAsAnotherKindButAFriendOfThePartyStaysItself)
{
    skillinf_t row = blow();
    row.attack.fixed_damage = true;
    row.reals[1] = 13.0f; // 12 dealt, of which the party takes half: below half of 20 either way
    const auto flares_as = [&](std::uint32_t flags) -> std::int32_t {
        const enemy_ptr defender = add({2, 1}, kind::flarer, flags);
        defender->set_hp(15.0);
        use_t use(add({1, 1}), row);
        act::actor_state_t& target = use.target(defender);
        use.run();
        return target.transform_row ? target.transform_row->id : 0;
    };
    EXPECT_EQ(flares_as(unit_flag::enemy), kind::plain);
    // Went on as a creature of the floor, the party's friend would turn on the party.
    EXPECT_EQ(flares_as(unit_flag::companion), 0);
}

TEST_F(AttackTest, OnlyThePlayersBlowMakesAStruckUnitComeApart)
{
    const auto plan_after = [&](std::uint32_t attacker_flags) {
        const enemy_ptr defender = add({2, 1}, kind::spawner);
        use_t use(add({1, 1}, kind::plain, attacker_flags), blow());
        act::actor_state_t& target = use.target(defender);
        use.run();
        return std::pair{target.spawn_plan, defender->get_ai().hits_taken};
    };
    const auto [plan, hits] = plan_after(unit_flag::player);
    ASSERT_TRUE(plan);
    ASSERT_EQ(plan->rows.size(), 2u);
    EXPECT_EQ(plan->rows[0]->id, kind::plain);
    EXPECT_EQ(plan->rows[1]->id, kind::plain);
    // The count of blows taken starts again for the halves.
    EXPECT_EQ(hits, 0);
    EXPECT_FALSE(plan_after(unit_flag::enemy).first);
}

TEST_F(AttackTest, ACounterStrikesTheAttackerAndRemembersTheKill)
{
    const enemy_ptr attacker = add({1, 1});
    attacker->set_hp(4.0);
    const enemy_ptr defender = add({2, 1}, kind::thorns);
    use_t use(attacker, blow());
    use.target(defender);
    use.run();
    EXPECT_LT(attacker->hp(), 1.0);
    EXPECT_EQ(use.user.killer, defender);
    EXPECT_TRUE(defender->get_ai().damaged_by.is_hostile());
}

TEST_F(AttackTest, CountersWaitForTheirFamilyAForHitAndAPhysicalBlow)
{
    const auto counter_after = [&](std::int32_t defender_row, const skillinf_t& row) {
        const enemy_ptr attacker = add({1, 1});
        const enemy_ptr defender = add({2, 1}, defender_row);
        use_t use(attacker, row);
        use.target(defender);
        use.run();
        system->units.erase(attacker->serial());
        system->units.erase(defender->serial());
        return attacker->hp();
    };
    EXPECT_EQ(counter_after(kind::thorns, blow()), 15.0);
    EXPECT_EQ(counter_after(kind::picky_thorns, blow()), 20.0);
    skillinf_t harmless = blow();
    harmless.attack.no_damage = true;
    EXPECT_EQ(counter_after(kind::thorns, harmless), 20.0);
    skillinf_t uncountered = blow();
    uncountered.attack.no_counter = true;
    EXPECT_EQ(counter_after(kind::thorns, uncountered), 20.0);
}

TEST_F(AttackTest, ACounterOfConditionsGivesThemWithoutABlow)
{
    const enemy_ptr attacker = add({1, 1});
    use_t use(attacker, blow());
    use.target(add({2, 1}, kind::stinger));
    use.run();
    EXPECT_TRUE(attacker->has_condition(condition_id::poison));
    EXPECT_EQ(attacker->hp(), 20.0);
}

TEST_F(AttackTest, ACounterOfConditionsIsAnnouncedAfterTheFirstOneThatLands)
{
    add_log_texts(world, {{"26", "<unit> is poisoned"},
                          {"35", "<unit> falls asleep"},
                          {std::to_string(bristles_text), "<unit> bristles"}});
    const enemy_ptr attacker = add({1, 1});
    use_t use(attacker, blow());
    use.target(add({2, 1}, kind::double_stinger));
    use.run();
    ASSERT_TRUE(attacker->has_condition(condition_id::sleep));
    std::vector<std::u16string> shown;
    for (const auto& order : use.presentation.suborders)
        if (const auto* line = dynamic_cast<const act::show_log_t<4>*>(order.get());
            line && !(line->withdrawn && *line->withdrawn))
            shown.emplace_back(line->text.begin(), line->text.end());
    const auto at = [&](std::u16string_view ending) {
        return std::ranges::find_if(shown, [&](const std::u16string& text) {
                   return text.ends_with(ending);
               }) - shown.begin();
    };
    EXPECT_LT(at(u"is poisoned"), at(u"bristles"));
    EXPECT_LT(at(u"bristles"), at(u"falls asleep"));
    EXPECT_LT(at(u"falls asleep"), static_cast<std::ptrdiff_t>(shown.size()));
}

TEST_F(AttackTest, AHitCuresWhatTheVictimsPassivesCure)
{
    const enemy_ptr defender = add({2, 1}, kind::healer);
    defender->conditions_for_change().add(*find_conditioninf(condition_id::poison), 3);
    use_t use(add({1, 1}), blow());
    act::actor_state_t& target = use.target(defender);
    use.run();
    EXPECT_FALSE(defender->has_condition(condition_id::poison));
    const auto badges = std::ranges::count_if(use.presentation.suborders, [](const auto& order) {
        return dynamic_cast<const act::actor_condition_so*>(order.get()) != nullptr;
    });
    // Only marked: the use shows the victim's badges after the target, with the rest of its
    // aftermath.
    EXPECT_EQ(badges, 0);
    EXPECT_TRUE(target.changed);
}

TEST_F(AttackTest, AConditionThatAHitCuresIsToldAsEnded)
{
    add_log_texts(world, {{"27", "<unit> is well again"}});
    const enemy_ptr defender = add({2, 1}, kind::healer);
    defender->conditions_for_change().add(*find_conditioninf(condition_id::poison), 3);
    use_t use(add({1, 1}), blow());
    use.target(defender);
    use.run();
    EXPECT_EQ(count_lines_ending(use.presentation, u"is well again"), 1);
}

TEST_F(AttackTest, AHardenedUnitTurnsTheBlowBackInFull)
{
    // On the party's side, but the easy difficulty does not help it: the user takes all 9.
    const enemy_ptr defender = add({2, 1}, kind::hardy, unit_flag::companion);
    use_t use(add({1, 1}), blow());
    act::actor_state_t& target = use.target(defender);
    use.run();
    EXPECT_EQ(target.damage_taken, 0.0);
    EXPECT_EQ(use.user.damage_taken, 9.0);
    EXPECT_TRUE(use.subject(*defender).reflected);
    EXPECT_TRUE(use.presentation.reflections.contains(defender->serial()));
    EXPECT_EQ(defender->hp(), 20.0);
}

} // namespace
} // namespace pellmar::battle::logic::testing

namespace pellmar::battle::logic::testing {
namespace {

TEST_F(AttackTest, TheUserTakesTheStanceOfItsWeaponBeforeTheBlow)
{
    const auto stances = [&](std::int32_t row) {
        use_t use(add({1, 1}, row), blow());
        use.target(add({2, 1}));
        use.run();
        std::vector<std::int32_t> numbers;
        for (const auto& order : use.presentation.suborders) {
            if (const auto* singly = dynamic_cast<const act::singly_so*>(order.get())) {
                numbers.push_back(singly->number);
                EXPECT_EQ(singly->delay, 0.25);
            } else if (const auto* effect = dynamic_cast<const act::effect_so*>(order.get())) {
                numbers.push_back(-effect->number);
            }
        }
        return numbers;
    };
    EXPECT_EQ(stances(kind::plain), std::vector<std::int32_t>{});
    EXPECT_EQ(stances(kind::stance), std::vector<std::int32_t>{40});
    EXPECT_EQ(stances(kind::flourish), std::vector<std::int32_t>{-41});
}

TEST_F(AttackTest, ACounterThatStruckShowsTheMotionOfItsSkillOnTheAttacker)
{
    const enemy_ptr attacker = add({1, 1});
    use_t use(attacker, blow());
    use.target(add({2, 1}, kind::thorns));
    use.run();
    std::vector<const act::singly_so*> motions;
    for (const auto& order : use.presentation.suborders)
        if (const auto* singly = dynamic_cast<const act::singly_so*>(order.get()))
            motions.push_back(singly);
    ASSERT_EQ(motions.size(), 1u);
    EXPECT_EQ(motions[0]->number, 77);
    EXPECT_EQ(motions[0]->unit, attacker->serial());
    EXPECT_EQ(attacker->hp(), 15.0);
}

TEST_F(AttackTest, AGrabberSqueezesWhomItHoldsEachTurnWithItsOwnFigures)
{
    const enemy_ptr held = add({2, 1});
    const enemy_ptr grabber = add({1, 1}, kind::frail);
    held->conditions_for_change().add(*find_conditioninf(condition_id::hold), 3);
    unit::hug_link(*held, *grabber);
    hp_change_t h;
    const turn_effects_t effects = gather_own_effects(*held, h);
    EXPECT_EQ(effects.loss, (std::map<std::int32_t, double>{{condition_id::hold, -9.0}}));
    // The held unit's own passives count as the defender's: frail, it would take 13.
    EXPECT_EQ(turn_hit_damage(*held, *grabber, blow()), 13.0);
    // The party takes half on this difficulty.
    const enemy_ptr companion = add({3, 3}, kind::plain, unit_flag::companion);
    EXPECT_EQ(turn_hit_damage(*grabber, *companion, blow()), 4.0);
}

TEST_F(AttackTest, ABlowOnTheGrabberShakesItOffWhomItHeldAndTheTwoArePartedForGood)
{
    add_log_texts(world, {{"159", "<unit> is free"}, {"160", "<unit> broke the hold"}});
    const enemy_ptr held = add({2, 1}, kind::slippery);
    const enemy_ptr grabber = add({3, 1});
    held->conditions_for_change().add(*find_conditioninf(condition_id::hold), 3);
    unit::hug_link(*held, *grabber);
    use_t use(add({4, 1}), blow());
    use.target(grabber);
    use.run();
    EXPECT_FALSE(held->has_condition(condition_id::hold));
    // Not merely the condition: the link is gone too, so neither is kept from stepping away.
    EXPECT_EQ(unit::hug_partner(*held), nullptr);
    EXPECT_EQ(unit::hug_partner(*grabber), nullptr);
    std::vector<const act::end_hug_so*> ends;
    for (const auto& order : use.presentation.suborders)
        if (const auto* end = dynamic_cast<const act::end_hug_so*>(order.get()))
            ends.push_back(end);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->unit, grabber->serial());
    // The end is told with the attack's own end-text flag, which a plain blow leaves clear.
    EXPECT_EQ(count_lines_ending(use.presentation, u"is free"), 1);
    EXPECT_EQ(count_lines_ending(use.presentation, u"broke the hold"), 0);

    // A grabber struck while its quarry has no knack for slipping free keeps its hold.
    const enemy_ptr other = add({2, 3});
    const enemy_ptr clinger = add({3, 3});
    other->conditions_for_change().add(*find_conditioninf(condition_id::hold), 3);
    unit::hug_link(*other, *clinger);
    use_t again(add({4, 3}), blow());
    again.target(clinger);
    again.run();
    EXPECT_TRUE(other->has_condition(condition_id::hold));
    EXPECT_EQ(unit::hug_partner(*other), clinger);
}

TEST_F(AttackTest, InAHoldAGuardedUnitTakesLessFromABlow)
{
    const auto taken = [&](const enemy_ptr& defender) {
        use_t use(add({1, 1}), blow());
        act::actor_state_t& target = use.target(defender);
        use.run();
        return target.damage_taken;
    };
    const enemy_ptr defender = add({2, 1}, kind::slippery);
    const double free = taken(defender);
    unit::hug_link(*defender, *add({3, 1}));
    EXPECT_EQ(taken(defender), std::trunc(free / 2));
    // Only its own guard counts: an unguarded unit in a hold takes the whole blow.
    const enemy_ptr plain = add({2, 3});
    const double plain_free = taken(plain);
    unit::hug_link(*plain, *add({3, 3}));
    EXPECT_EQ(taken(plain), plain_free);
}

TEST_F(AttackTest, AZoneStrikesWithTheFiguresOfItsRowAndNeverCritically)
{
    const enemy_ptr unit = add({2, 1});
    auto zone = std::make_shared<ltrap_t>(unit::make_creation(
        *system, *find_unitinf(zone_row::burning), {2, 1}, stratum::dir::south, 0));
    system->lowers.insert(zone);
    turn_effects_t effects;
    gather_floor_effects(*unit, effects);
    // Attack 8 of the zone's row at level 1, twice over, less half the unit's defence of 2.
    EXPECT_EQ(effects.loss,
              (std::map<std::int32_t, double>{{turn_effect_key::burning_zone, -15.0}}));
    // Beside it nothing burns.
    const enemy_ptr beside = add({3, 1});
    turn_effects_t none;
    gather_floor_effects(*beside, none);
    EXPECT_TRUE(none.loss.empty());
}

} // namespace
} // namespace pellmar::battle::logic::testing
