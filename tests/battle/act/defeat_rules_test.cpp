// What a defeat brings to the game data and how it is shown: experience, levels, money, DP and
// drops, as orders of a turn and as parts of the skill use that made it.

#include "act_rig.h"

#include "battle/act/action.h"
#include "battle/act/defeat_rules.h"
#include "battle/act/unit_list.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/flow_orders.h"
#include "battle/unit/bogey_unit.h"
#include "battle/act/participants.h"
#include "battle/act/sequence.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/interface.h"
#include "battle/stratum/generator/rogue_map.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/formats/binary_writer.h"
#include "data/config/entries.h"
#include "data/info/growth_rows.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "support/data/small_world.h"

#include <gmock/gmock.h>

namespace pellmar::battle::act {
namespace {

using namespace pellmar::info;
using ::testing::ElementsAre;

namespace id {
enum : std::int32_t {
    hero = support::world::hero,
    slime = support::world::slime,
    guest = support::world::visitor,
    absent = support::world::mimic, ///< A companion that stayed at the camp.
    ogre = 500, ///< Worth 20 experience.
    imp = 501,  ///< Worth 20, halved once.
    rock = 504, ///< Scenery.
    king = 520, ///< A boss.
    bun = support::world::bun,
    spark = 0x14000001, ///< Deviltry: 10 DP, gains at twice the rate below that.
    storm = 0x14000002, ///< 30 DP, at half the rate.
};
}

unitinf_t creature(std::int32_t row_id, unit_kind kind = unit_kind::creature)
{
    unitinf_t row{.id = row_id, .kind = kind, .size = 1};
    row.growth_id = 1;
    std::ranges::copy(std::array{20.0f, 5.0f, 2.0f, 3.0f}, row.base_stats);
    row.experience = 20.0f;
    return row;
}

std::vector<unitinf_t> units()
{
    unitinf_t imp = creature(id::imp);
    imp.exp_halvings = 1;
    unitinf_t rock = creature(id::rock);
    rock.scenery = true;
    unitinf_t guest = creature(id::guest);
    guest.guest = true;
    unitinf_t bun{.id = id::bun, .kind = unit_kind::consumable, .size = 1};
    bun.category_id = category_id::food;
    bun.known = true;
    return {creature(id::hero, unit_kind::member),
            creature(id::slime),
            creature(id::absent),
            guest,
            creature(id::ogre),
            imp,
            rock,
            creature(id::king),
            bun};
}

/// The icon over a poisoned unit.
constexpr std::int32_t poison_icon = 1400;
/// A look for the actors that a test gives its units.
constexpr std::int32_t plain_look = 1;

/// The ogre leaves poison on every imp when it falls.
std::vector<passiveinf_t> passives()
{
    return {{.owner_id = condition_id::poison, .kind = passive::condition_mark},
            {.owner_id = condition_id::poison, .kind = passive::badge, .subject = poison_icon},
            {.owner_id = id::ogre,
             .kind = passive::parting_condition,
             .subject = condition_id::poison,
             .arg_a = id::imp}};
}

std::vector<conditioninf_t> conditions()
{
    conditioninf_t poison{.id = condition_id::poison};
    for (auto& by_index : poison.durations)
        for (auto& range : by_index)
            range = {3, 3};
    return {poison};
}

std::vector<skillinf_t> skills()
{
    skillinf_t spark{.id = id::spark, .dp_cost = 10};
    skillinf_t storm{.id = id::storm, .dp_cost = 30};
    return {spark, storm};
}

std::vector<deviltryinf_t> deviltry()
{
    return {{.id = id::spark, .order = 1, .gain_rate = 2.0f},
            {.id = id::storm, .order = 2, .gain_rate = 0.5f}};
}

const std::pair<std::int32_t, const char*> log_texts[] = {
    {3, "<unit> grew"},
    {4, "<unit> weakened"},
    {20, "<unit> gained <num>"},
    {145, "<skill> opened"},
    {203, "<unit> gathers <num>"},
    {224, "<unit> dropped <num> coins"},
    {234, "The fall touches <unit>"},
    {533, "DP ran out"},
};

std::vector<std::u16string> log_lines(const action_t& action)
{
    std::vector<std::u16string> lines;
    for (const auto& suborder : action.suborders)
        if (const auto* line = dynamic_cast<const show_log_t<8>*>(suborder.get()))
            lines.emplace_back(line->text.begin(), line->text.end());
    return lines;
}

template <class T>
std::size_t count_of(const order_list_t& orders)
{
    return static_cast<std::size_t>(std::ranges::count_if(
        orders, [](const auto& order) { return dynamic_cast<const T*>(order.get()) != nullptr; }));
}

template <class T>
std::size_t count_of(const action_t& action)
{
    return static_cast<std::size_t>(std::ranges::count_if(action.suborders, [](const auto& s) {
        return dynamic_cast<const T*>(s.get()) != nullptr;
    }));
}

stratum::floor_cell_t tile_of(char tile)
{
    using stratum::floor_cell_t;
    using stratum::tile_kind;
    return tile == '#' ? floor_cell_t{} : floor_cell_t{0, tile_kind::room, 1, true};
}

ROGUE::CRogueMap one_room()
{
    constexpr std::string_view picture[] = {
        "##########", "#00000000#", "#00000000#", "#00000000#",
        "#00000000#", "#00000000#", "##########",
    };
    ROGUE::CRogueMap map;
    map.width = static_cast<std::int32_t>(picture[0].size());
    map.height = static_cast<std::int32_t>(std::size(picture));
    for (const std::string_view row : picture)
        for (const char tile : row)
            map.floor.push_back(tile_of(tile));
    map.areas.resize(1);
    return map;
}

/// A battle of one room with the party and its foes, and a presentation of its own to play the
/// orders on.
class DefeatTest : public testing::ActTest {
protected:
    DefeatTest()
    {
        world.files.add_table(u"btUnit", units());
        world.files.add_table(u"btSkill", skills());
        world.files.add_table(u"btPassive", passives());
        world.files.add_table(u"btCondition", conditions());
        world.files.add_table(u"btDeviltry", deviltry());
        world.files.add_table<difficultyinf_t>(
            u"btDifficulty", {{.id = info::difficulty_id(), .experience_rate = 1, .dp_rate = 1}});
        world.files.add_table<Interface::actorinf_t>(u"btActor", {{.id = plain_look}});
        world.files.add_table<levelinf_t>(
            u"btLevel", {{0, 0}, {0, 0}, {5, 10}, {9, 30}, {0, 60}, {0, 100}, {0, 150}});
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto names = writer.object(std::to_string(static_cast<int>(text_table::name)));
            writer.put(std::to_string(id::hero), "Hero");
            writer.put(std::to_string(id::slime), "Slime");
            writer.put(std::to_string(id::ogre), "Ogre");
            writer.put(std::to_string(id::spark), "Spark");
        }
        {
            const auto log = writer.object(std::to_string(static_cast<int>(text_table::log)));
            for (const auto& [number, text] : log_texts)
                writer.put(std::to_string(number), text);
        }
        world.files.add(u"data\\btText.dat", writer.finish());
        reset_tables();
        data::set_ivalue(data::ivalue::active_player, id::hero);
        data::set_ivalue(data::ivalue::money, 0);
        system = pre_shared::make<system_t>();
        system->floor.create_model(one_room);
    }
    // The actors point into the look table, which goes with the files.
    ~DefeatTest() override
    {
        facade.reset();
        stage->release_nodes();
        system->release_nodes();
    }

    player_ptr add_player()
    {
        auto player = std::make_shared<player_unit_t>(unit::make_creation(
            *system, *find_unitinf(id::hero), {1, 1}, stratum::dir::south, unit_flag::player));
        system->units.insert(player);
        system->set_active_player(player);
        return player;
    }

    valet_ptr add_companion(std::int32_t row_id = id::slime)
    {
        data::ensure_valet_record(row_id);
        data::set_valet_active(row_id, true);
        auto companion = std::make_shared<valet_unit_t>(
            unit::make_creation(*system, *find_unitinf(row_id), {2, 1}, stratum::dir::south,
                                unit_flag::companion),
            follow_key_t{}, 0);
        system->units.insert(companion);
        system->companions.register_unit(companion);
        return companion;
    }

    enemy_ptr add_enemy(std::int32_t row_id = id::ogre, std::int32_t level = 1,
                        std::uint32_t flags = unit_flag::enemy)
    {
        auto enemy = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *find_unitinf(row_id), {5, 3}, stratum::dir::south, flags),
            level);
        system->units.insert(enemy);
        return enemy;
    }

    std::unique_ptr<action_t> use_by(const unit::unit_t& user)
    {
        return std::make_unique<action_t>(make_user(user, false, false, skillinf_t{}), 0, false,
                                          nullptr, 0, skillinf_t{}, 0);
    }

    support::small_world_t world;
    std::shared_ptr<system_t> system;
};

TEST_F(DefeatTest, AKillingBlowGivesExperienceAndMoneyThatReachTheGameData)
{
    const player_ptr player = add_player();
    const valet_ptr slime = add_companion();
    const enemy_ptr ogre = add_enemy();
    ogre->add_money(30);
    const std::int32_t slime_exp = data::find_valet(id::slime)->state.exp;

    const auto action = use_by(*player);
    present_defeat_in_action(*action, player.get(), *ogre, nullptr, 0, std::nullopt);

    // 20 + 1 for an enemy no more than a level above the floor; half of it to each side.
    EXPECT_EQ(data::player_record().exp, 10);
    EXPECT_EQ(data::player_record().level, 2) << "10 experience reach level 2";
    EXPECT_EQ(data::find_valet(id::slime)->state.exp, slime_exp + 10);
    EXPECT_EQ(data::party_money(), 30);
    EXPECT_TRUE(data::defeated_kinds().contains(id::ogre));
    EXPECT_TRUE(system->population.enemy_defeated);
    EXPECT_THAT(log_lines(*action), ::testing::IsSupersetOf({u"[80ffff]Hero[] gained 10",
                                                            u"[80ffff]Hero[] grew",
                                                            u"[ff8000]Ogre[] dropped 30 coins"}));
    EXPECT_EQ(count_of<show_levelup_t>(*action), 2u) << "the player's level and the companion's";
    EXPECT_EQ(ogre->take_all_money(), 0) << "the money was taken";
}

TEST_F(DefeatTest, ADefeatWithoutRewardsGivesNothingAndMoneyStopsAtItsLimit)
{
    const player_ptr player = add_player();
    const enemy_ptr ogre = add_enemy();
    ogre->add_money(30);
    const auto action = use_by(*player);
    present_defeat_in_action(*action, player.get(), *ogre, nullptr, defeat_reason::no_rewards,
                             std::nullopt);
    EXPECT_EQ(data::player_record().exp, 0);
    EXPECT_EQ(data::party_money(), 0);
    EXPECT_FALSE(data::defeated_kinds().contains(id::ogre));
    EXPECT_TRUE(action->suborders.empty());

    support::set_config(config::entry::money_limit, 50);
    data::set_ivalue(data::ivalue::money, 50);
    const enemy_ptr other = add_enemy();
    other->add_money(30);
    const auto second = use_by(*player);
    present_defeat_in_action(*second, player.get(), *other, nullptr, 0, std::nullopt);
    EXPECT_EQ(data::party_money(), 50);
    EXPECT_THAT(log_lines(*second), ::testing::Not(::testing::Contains(
                                       u"[ff8000]Ogre[] dropped 30 coins")));
}

TEST_F(DefeatTest, ExperienceFollowsTheLevelAboveTheFloorAndTheHalvings)
{
    struct case_t {
        std::int32_t row, level;
        double expected;
    };
    const case_t cases[] = {
        {id::ogre, 1, 21}, // |20| + 1
        {id::ogre, 2, 21}, // one level above the floor's is not enough for the bonus
        {id::ogre, 3, 27}, // ceil(2 * 20 * 0.04 + 20 + 5): row 2 of the level table
        {id::ogre, 4, 32}, // ceil(3 * 20 * 0.04 + 20 + 9)
        {id::imp, 1, 10},  // 21 halved, and down
    };
    system->floor_info.level = 1;
    add_player();
    for (const case_t& c : cases)
        EXPECT_EQ(defeat_exp_value(*add_enemy(c.row, c.level)), c.expected)
            << c.row << " at " << c.level;
}

TEST_F(DefeatTest, WithoutALevelTableALevelDifferenceAddsNoBonus)
{
    // A battle of tables read anew, without levels.
    world.files.add_table<levelinf_t>(u"btLevel", {});
    reset_tables();
    system->release_nodes();
    system = pre_shared::make<system_t>();
    system->floor.create_model(one_room);
    ASSERT_TRUE(level_rows().empty());
    system->floor_info.level = 1;
    add_player();
    EXPECT_EQ(defeat_exp_value(*add_enemy(id::ogre, 3)), 22.0) << "ceil(2 * 20 * 0.04 + 20)";
}

TEST_F(DefeatTest, AUnitThatFallsToNobodyStillGivesThePartyItsShares)
{
    const player_ptr player = add_player();
    const valet_ptr slime = add_companion();
    const std::int32_t slime_exp = data::find_valet(id::slime)->state.exp;
    const enemy_ptr ogre = add_enemy();
    const auto action = use_by(*player);

    present_defeat_in_action(*action, nullptr, *ogre, nullptr, 0, std::nullopt);

    // Nobody felled it: the player and the companions each take the share of the other side.
    EXPECT_EQ(data::player_record().exp, 10);
    EXPECT_EQ(data::find_valet(id::slime)->state.exp, slime_exp + 10);
    (void)slime;
}

TEST_F(DefeatTest, AUnitThatATurnsHurtsFellGivesExperienceOnlyWhenSomeoneCausedThem)
{
    struct case_t {
        std::int32_t cause;
        std::int32_t exp;
    };
    const case_t cases[] = {
        {logic::hp_cause::condition, 10},       // poison or a hold that someone gave
        {0, 10},                                // a hold whose giver is known
        {logic::hp_cause::other_condition, 0},  // a condition's own hurt
        {logic::hp_cause::floor, 0},            // what it stood in
    };
    add_player();
    for (const case_t& c : cases) {
        data::player_record_for_change().exp = 0;
        const enemy_ptr ogre = add_enemy();
        order_list_t orders;
        logic::hp_change_t h;
        h.total = -1000;
        h.changes = {-1000};
        h.cause_kind = c.cause;
        EXPECT_TRUE(logic::apply_enemy_hp_change(*ogre, orders, h, nullptr));
        EXPECT_EQ(data::player_record().exp, c.exp) << "cause " << c.cause;
    }
}

TEST_F(DefeatTest, ACompanionThatATurnsHurtsFellGoesHomeAndEarnsThePartyNothing)
{
    add_player();
    const valet_ptr slime = add_companion();
    const std::int32_t slime_exp = data::find_valet(id::slime)->state.exp;
    order_list_t orders;
    logic::hp_change_t h;
    h.total = -1000;
    h.changes = {-1000};
    h.cause_kind = logic::hp_cause::condition;

    EXPECT_TRUE(logic::apply_valet_hp_change(*slime, orders, h, nullptr));

    EXPECT_EQ(data::player_record().exp, 0);
    EXPECT_EQ(data::find_valet(id::slime)->state.exp, slime_exp);
    EXPECT_FALSE(data::defeated_kinds().contains(id::slime));
    EXPECT_FALSE(data::active_valet_set().contains(id::slime)) << "it leaves as one struck down does";
    EXPECT_EQ(count_of<dead_to_hide_t>(orders), 1u);
}

TEST_F(DefeatTest, AUnitThatATurnsHurtsFellIsKeptWithTheGrabberItCarries)
{
    const player_ptr player = add_player();
    const valet_ptr slime = add_companion();
    const enemy_ptr ogre = add_enemy();
    const valet_ptr ogre_grabber = add_companion();
    const enemy_ptr grabber = add_enemy();
    for (unit::unit_t* falling : std::initializer_list<unit::unit_t*>{player.get(), slime.get(),
                                                                      ogre.get()}) {
        SCOPED_TRACE(falling->serial());
        npc_unit_t& held = falling == ogre.get() ? static_cast<npc_unit_t&>(*ogre_grabber)
                                                 : static_cast<npc_unit_t&>(*grabber);
        unit::hug_link(*falling, held);
        held.shown = true;
        if (auto* npc = falling->as<npc_unit_t>())
            npc->shown = true;
        order_list_t orders;
        logic::hp_change_t h;
        h.total = -1000;
        h.changes = {-1000};
        if (falling == player.get()) {
            // At its last point of life, with five points of hurt waiting for the turn's end.
            data::latest_result_for_change() = {};
            player->set_hp(1.0);
            player->get_logic_log().started = true;
            data::set_party_hunger(0);
            player->add_general(-50000);
            logic::process_player_turn_end(*player, orders, nullptr);
            ASSERT_FALSE(player->is_alive());
        } else if (falling == slime.get()) {
            EXPECT_TRUE(logic::apply_valet_hp_change(*slime, orders, h, nullptr));
        } else {
            EXPECT_TRUE(logic::apply_enemy_hp_change(*ogre, orders, h, nullptr));
        }
        const auto& kept = act::order_list_units(orders).units;
        EXPECT_EQ(kept.size(), 2u);
        EXPECT_TRUE(kept.contains(falling->serial()));
        EXPECT_TRUE(kept.contains(held.serial()));
        EXPECT_FALSE(held.shown);
        if (auto* npc = falling->as<npc_unit_t>()) {
            EXPECT_FALSE(npc->shown);
        }
    }
    data::latest_result_for_change() = {};
}

TEST_F(DefeatTest, ABossGivesEveryoneTheWholeExperience)
{
    const player_ptr player = add_player();
    add_companion();
    const enemy_ptr king = add_enemy(id::king, 1, unit_flag::boss);
    const std::int32_t slime_exp = data::find_valet(id::slime)->state.exp;
    const auto action = use_by(*player);
    present_defeat_in_action(*action, player.get(), *king, nullptr, 0, std::nullopt);
    EXPECT_EQ(data::player_record().exp, 21);
    EXPECT_EQ(data::find_valet(id::slime)->state.exp, slime_exp + 21);
    EXPECT_FALSE(data::defeated_kinds().contains(id::king)) << "bosses are not listed";
}

TEST_F(DefeatTest, TheYourikiAFriendGathersIsToldInThePartysColour)
{
    const player_ptr player = add_player();
    add_companion();
    system->population.youriki.boss = true;
    const enemy_ptr king = add_enemy(id::king, 1, unit_flag::boss);
    const auto action = use_by(*player);
    present_defeat_in_action(*action, player.get(), *king, nullptr, 0, std::nullopt);
    EXPECT_THAT(log_lines(*action), ::testing::Contains(u"[80ffff]Slime[] gathers 1"));
}

TEST_F(DefeatTest, AnAbsentCompanionCatchesUpOnItsBestAtLeastByOne)
{
    const player_ptr player = add_player();
    const enemy_ptr ogre = add_enemy();
    data::valet_t& absent = *data::ensure_valet_record(id::absent).valet;
    defeat_sink_t sink;
    sink.experience = [](const unit::unit_t&, const unit::unit_t&, std::int32_t) {};
    sink.level = [](const unit::unit_t&, const unit::unit_t&, const level_result_t&, std::int32_t,
                    bool) {};
    struct case_t {
        std::int32_t best, exp, gained;
    };
    // The shares of 21 are 10 for those present and 10 for the absent.
    const case_t cases[] = {{0, 0, 10}, {100, 0, 10}, {5, 10, 5}, {0, 50, 1}};
    for (const case_t& c : cases) {
        data::set_best_experience(id::absent, c.best);
        absent.state = {};
        absent.state.set_exp(c.exp, data::valet_max_level());
        share_exp(*system, player.get(), *ogre, sink, 21);
        EXPECT_EQ(absent.state.exp, c.exp + c.gained) << c.best << " " << c.exp;
    }
}

TEST_F(DefeatTest, OnlyTheFirstLevelChangeOfADefeatIsTheFirst)
{
    const player_ptr player = add_player();
    const valet_ptr slime = add_companion();
    data::find_valet_for_change(id::slime)->state = {};
    const enemy_ptr ogre = add_enemy();
    std::vector<bool> firsts;
    defeat_sink_t sink;
    sink.experience = [](const unit::unit_t&, const unit::unit_t&, std::int32_t) {};
    sink.level = [&](const unit::unit_t&, const unit::unit_t&, const level_result_t&, std::int32_t, bool first) {
        firsts.push_back(first);
    };
    share_exp(*system, player.get(), *ogre, sink, 21);
    EXPECT_THAT(firsts, ElementsAre(true, false)) << "the player's, then the companion's";
}

TEST_F(DefeatTest, DpGainsAtTheRateAboveItsLevelUpToTheCeiling)
{
    const player_ptr player = add_player();
    struct case_t {
        float stored;
        std::int32_t amount;
        float after;
    };
    const case_t cases[] = {
        {0.0f, 3, 6.0f},    // below 10 the rate is 2
        {-4.0f, 1, 2.0f},   // a negative store counts as 0
        {10.0f, 4, 12.0f},  // on the key 10 the rate is that of the next one
        {28.0f, 10, 30.0f}, // up to the dearest skill's cost
    };
    for (const case_t& c : cases) {
        data::status_for_change().dp = c.stored;
        const dp_change_t change = add_dp(*player, c.amount);
        EXPECT_TRUE(change.changed);
        EXPECT_EQ(data::status().dp, c.after) << c.stored << " + " << c.amount;
        EXPECT_EQ(change.dp, static_cast<std::int32_t>(c.after));
    }
    EXPECT_FALSE(add_dp(*player, 5).changed) << "at the ceiling";
}

TEST_F(DefeatTest, ReachingASkillsCostTellsOfItAndFlashesTheCompanions)
{
    const player_ptr player = add_player();
    add_companion();
    data::status_for_change().dp = 8.0f;
    const auto action = use_by(*player);
    build_show_dp(*system, *action, 1);
    EXPECT_EQ(data::status().dp, 10.0f);
    EXPECT_EQ(count_of<show_dp_t>(*action), 1u);
    EXPECT_THAT(log_lines(*action), ElementsAre(u"[ff80ff]Spark[] opened"));
    EXPECT_EQ(count_of<singly_so>(*action), 1u) << "one flash for the one companion";

    order_list_t orders;
    build_dp_gain(orders, *player, 1, nullptr);
    EXPECT_EQ(data::status().dp, 10.5f);
    ASSERT_EQ(orders.size(), 1u) << "no skill reached, so no line";
    const auto* gauge = dynamic_cast<const change_dp_t*>(orders[0].get());
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->dp, 10);
    EXPECT_EQ(gauge->target, player->serial());
}

TEST_F(DefeatTest, AGainBegunWhileThePlayerIsBusyTakesThePendingSkillsAsTheyStand)
{
    const player_ptr player = add_player();
    data::status_for_change().dp = 8.0f;
    player->deviltry_busy = true;
    EXPECT_TRUE(add_dp(*player, 1).reached.empty()) << "the list left empty holds no spark";
    EXPECT_FALSE(player->deviltry_busy);
    data::status_for_change().dp = 8.0f;
    EXPECT_THAT(add_dp(*player, 1).reached, ElementsAre(id::spark)) << "listed anew";
}

TEST_F(DefeatTest, WithoutACurveNoDpIsGained)
{
    world.files.add_table(u"btDeviltry", std::vector<deviltryinf_t>{});
    reset_tables();
    const player_ptr player = add_player();
    data::status_for_change().dp = 3.0f;
    EXPECT_FALSE(add_dp(*player, 5).changed);
    EXPECT_EQ(data::status().dp, 3.0f);
}

TEST_F(DefeatTest, DpDrainsOnlyWhileAGuestStaysAndReleasesItAtZero)
{
    const player_ptr player = add_player();
    add_companion();
    data::status_for_change().dp = 1.5f;
    EXPECT_FALSE(drain_dp(*player).valid) << "no one is bound to DP";
    EXPECT_EQ(data::status().dp, 1.5f);

    const valet_ptr guest = add_companion(id::guest);
    dp_drain_t drain = drain_dp(*player);
    EXPECT_TRUE(drain.valid);
    EXPECT_EQ(data::status().dp, 0.5f);
    ASSERT_EQ(drain.released.size(), 1u);
    EXPECT_EQ(drain.released[0].get(), guest.get());

    drain = drain_dp(*player);
    EXPECT_EQ(data::status().dp, 0.0f);
    EXPECT_EQ(drain.released.size(), 1u) << "at 0 it still releases";
}

TEST_F(DefeatTest, ACarriedItemLandsBesideTheFallenAndIsKeptUntilItsDefeatIsShown)
{
    const player_ptr player = add_player();
    const enemy_ptr ogre = add_enemy();
    ogre->push_carried_front(data::item_t(*find_unitinf(id::bun)));
    const std::size_t before = system->lowers.size();
    order_list_t orders;
    build_dead_to_hide(orders, player.get(), *ogre, 0, player.get(), 0, false);
    EXPECT_EQ(system->lowers.size(), before + 1);
    const lower_list_t objects = system->lowers.objects();
    const auto item = std::ranges::find_if(
        objects, [](const lower_ptr& o) { return o->info_id() == id::bun; });
    ASSERT_NE(item, objects.end());
    EXPECT_LE(std::abs((*item)->position().x - 5) + std::abs((*item)->position().z - 3), 2);
    EXPECT_EQ(count_of<discard_t>(orders), 1u);
    ASSERT_FALSE(orders.empty());
    const auto* leaving = dynamic_cast<const dead_to_hide_t*>(orders.back().get());
    ASSERT_NE(leaving, nullptr) << "the leaving comes last";
    EXPECT_EQ(leaving->unit, ogre->serial());
    EXPECT_EQ(leaving->target, 0u) << "not in the bound form";
}

TEST_F(DefeatTest, AnObjectWithNothingToDropLeavesNothing)
{
    add_player();
    support::set_config(config::entry::scenery_drop_chance, 1.0);
    const enemy_ptr rock = add_enemy(id::rock);
    const std::size_t before = system->lowers.size();
    order_list_t orders;
    build_dead_to_hide(orders, nullptr, *rock, 0, nullptr, 0, false);
    EXPECT_EQ(system->lowers.size(), before);
    EXPECT_EQ(data::player_record().exp, 0) << "an object gives no experience";
    EXPECT_EQ(orders.size(), 1u) << "only its leaving";
}

TEST_F(DefeatTest, TheOrdersOfADefeatPlayOnThePresentation)
{
    const player_ptr player = add_player();
    const enemy_ptr ogre = add_enemy();
    ogre->add_money(7);
    order_list_t orders;
    build_dead_to_hide(orders, player.get(), *ogre, 0, player.get(), 0, true);
    EXPECT_EQ(count_of<change_lv_t>(orders), 1u);
    EXPECT_EQ(count_of<dead_to_hide_t>(orders), 1u);
    run_orders(facade.get(), orders);
    for (int i = 0; i < 300 && !idle(); ++i)
        step();
    EXPECT_TRUE(idle());
    const std::u16string log = facade->write_log();
    EXPECT_NE(log.find(u"Hero gained 10"), std::u16string::npos) << std::string(log.begin(), log.end());
    EXPECT_NE(log.find(u"Ogre dropped 7 coins"), std::u16string::npos);
    EXPECT_EQ(data::party_money(), 7);
}

TEST_F(DefeatTest, WhatTheFallenPassOnIsPlayedOverTheTouchedUnit)
{
    const player_ptr player = add_player();
    const enemy_ptr ogre = add_enemy();
    const enemy_ptr imp = add_enemy(id::imp);
    auto init = std::make_shared<Interface::unit_actor_init_t>();
    init->unit = imp->serial();
    init->look_id = plain_look;
    init->cell = {5, 3};
    init->visible = true;
    facade->driver_a()->push(facade->add_actor(init));
    step(2);
    const auto actor = implement().find_actor(imp->serial());
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(actor->condition_icons, nullptr);

    order_list_t orders;
    build_dead_to_hide(orders, player.get(), *ogre, 0, player.get(), 0, true);
    run_orders(facade.get(), orders);
    for (int i = 0; i < 300 && !idle(); ++i)
        step();

    EXPECT_TRUE(idle());
    const std::u16string log = facade->write_log();
    EXPECT_NE(log.find(u"The fall touches"), std::u16string::npos)
        << std::string(log.begin(), log.end());
    EXPECT_NE(actor->condition_icons, nullptr) << "the imp's poison shows over it";
}

TEST_F(DefeatTest, ThePlayersDefeatIsRecordedOnceAndItsPartnerLeavesEachTime)
{
    const player_ptr player = add_player();
    const enemy_ptr ogre = add_enemy();
    data::latest_result_for_change() = {};
    std::vector<serial_t> handed;
    const auto note = [&](bogey_unit_t& bogey) { handed.push_back(bogey.serial()); };
    record_player_defeat(ogre.get(), *player, 2, nullptr, note);
    EXPECT_EQ(data::latest_result().kind, data::battle_result::lose);
    EXPECT_EQ(data::latest_result().value, id::ogre);
    EXPECT_EQ(data::latest_result().flags & 0xFF, 0x04u) << "an ordinary enemy";

    const info::unitinf_t& own = *find_unitinf(support::world::friend_ == 20 ? id::hero : id::hero);
    info::unitinf_t member = own;
    member.id = 20;
    record_player_defeat(nullptr, *player, 1, &member, note);
    EXPECT_EQ(data::latest_result().value, id::ogre) << "the first defeat stays";
    EXPECT_TRUE(handed.empty()) << "no partner at the player's side";
}

TEST_F(DefeatTest, AFallenPlayerFirstHandsItsRecordToItsFigure)
{
    const player_ptr player = add_player();
    Interface::unit_actor_init_t init;
    init.unit = player->serial();
    init.look_id = plain_look;
    init.cell = {1, 1};
    init.visible = true;
    const auto actor = system->facade().implement().add_unit_actor(init);
    ASSERT_NE(actor, nullptr);
    const std::size_t before = actor->handles.size();

    data::latest_result_for_change() = {};
    record_player_defeat(nullptr, *player, 2, nullptr, [](bogey_unit_t&) {});
    ASSERT_GT(actor->handles.size(), before);
    EXPECT_TRUE(std::ranges::any_of(actor->handles, [&](const auto& handle) {
        return handle.get() == static_cast<const void*>(&player->get_pc());
    }));
}

TEST_F(DefeatTest, ADefeaterOfTheParty20CountsAsThePlayersOwnDoing)
{
    const player_ptr player = add_player();
    data::latest_result_for_change() = {};
    info::unitinf_t member = *find_unitinf(id::hero);
    member.id = 20;
    record_player_defeat(nullptr, *player, 2, &member, [](bogey_unit_t&) {});
    EXPECT_EQ(data::latest_result().value, 0);
    EXPECT_EQ(data::latest_result().flags & 0x40, 0x40u);
}

TEST_F(DefeatTest, ADefeaterKnownByItsRowGivesTheBitsOfTheRowsFifthAndSixthBytes)
{
    const player_ptr player = add_player();
    struct Case {
        std::uint8_t fifth, sixth;
        std::uint32_t bits;
    };
    // The fifth byte's bits 0 and 1, then the sixth byte's bits 0, 2 and 1.
    for (const Case c : {Case{0x00, 0x00, 0x00}, Case{0x03, 0x00, 0x03}, Case{0x00, 0x01, 0x04},
                         Case{0x00, 0x04, 0x08}, Case{0x00, 0x02, 0x10}, Case{0xFC, 0xF8, 0x00},
                         Case{0x03, 0x07, 0x1F}}) {
        SCOPED_TRACE(::testing::Message() << int{c.fifth} << " " << int{c.sixth});
        data::latest_result_for_change() = {};
        info::unitinf_t row = *find_unitinf(id::ogre);
        auto* bytes = reinterpret_cast<std::uint8_t*>(&row);
        bytes[4] = c.fifth;
        bytes[5] = c.sixth;
        record_player_defeat(nullptr, *player, 2, &row, [](bogey_unit_t&) {});
        EXPECT_EQ(data::latest_result().flags & 0xFF, c.bits);
        EXPECT_EQ(data::latest_result().value, id::ogre);
    }
}

TEST_F(DefeatTest, ATakenEnemyGivesExperienceOnlyFromRemovalTwo)
{
    const player_ptr player = add_player();
    const enemy_ptr first = add_enemy();
    first->add_money(4);
    const auto action = use_by(*player);
    present_taken_unit(*action, player.get(), *first, 1);
    EXPECT_EQ(data::player_record().exp, 0);
    EXPECT_EQ(data::party_money(), 4);
    EXPECT_EQ(count_of<discard_object_t<7>>(*action), 0u) << "it carried nothing";

    const enemy_ptr second = add_enemy();
    second->push_carried_front(data::item_t(*find_unitinf(id::bun)));
    const auto again = use_by(*player);
    present_taken_unit(*again, player.get(), *second, 2);
    EXPECT_EQ(data::player_record().exp, 10);
    EXPECT_EQ(count_of<discard_object_t<7>>(*again), 1u);

    const enemy_ptr third = add_enemy();
    third->add_money(9);
    const auto by_foe = use_by(*second);
    present_taken_unit(*by_foe, second.get(), *third, 1);
    EXPECT_EQ(data::party_money(), 4) << "no money when the acting unit is no party member";
}

TEST_F(DefeatTest, ACompanionIsToldOfWhatItLearnedSinceItsPreviousLevel)
{
    add_player();
    const valet_ptr slime = add_companion();
    data::set_valet_level(id::slime, 2);
    const level_result_t rose{level_change::rose, 2, 2};
    const std::vector<std::u16string> learned = [&] {
        const level_lines_t lines = level_up_lines(rose, 1, std::nullopt, *slime);
        EXPECT_EQ(lines.flashes.size(), 1u);
        std::vector<std::u16string> out;
        for (const wstring_t& line : lines.lines)
            out.emplace_back(line.begin(), line.end());
        return out;
    }();
    ASSERT_EQ(learned.size(), 2u) << "the rise and the bite that comes at level 2";
    EXPECT_EQ(learned[0], u"[80ffff]Slime[] grew");

    const level_lines_t again = level_up_lines(rose, 2, std::nullopt, *slime);
    EXPECT_EQ(again.lines.size(), 1u) << "nothing new since level 2";
    EXPECT_TRUE(again.flashes.empty()) << "who learned nothing does not glow";

    const level_lines_t elsewhere = level_up_lines(rose, 1, horizontal_t{6, 4}, *slime);
    ASSERT_EQ(elsewhere.flashes.size(), 1u);
    EXPECT_EQ(elsewhere.flashes.begin()->second.x0, 6) << "it glows where it is going";

    const level_lines_t fell = level_up_lines({level_change::fell, 2, 2}, 3, std::nullopt, *slime);
    ASSERT_EQ(fell.lines.size(), 1u);
    EXPECT_EQ(std::u16string(fell.lines[0].begin(), fell.lines[0].end()),
              u"[80ffff]Slime[] weakened");
    EXPECT_TRUE(fell.flashes.empty());
    EXPECT_TRUE(level_up_lines({}, 1, std::nullopt, *slime).lines.empty());
}

TEST_F(DefeatTest, WhatTheFallenPassOnIsToldOfTheUnitButBoundToTheFallen)
{
    const player_ptr player = add_player();
    const enemy_ptr ogre = add_enemy();
    const enemy_ptr imp = add_enemy(id::imp);
    order_list_t orders;
    build_dead_to_hide(orders, player.get(), *ogre, 0, nullptr, 0, false);
    EXPECT_TRUE(imp->has_condition(condition_id::poison));
    const auto heading = std::ranges::find_if(orders, [](const auto& order) {
        const auto* line = dynamic_cast<const log_t*>(order.get());
        return line && std::u16string_view(line->log_text.begin(), line->log_text.end()) ==
                           u"The fall touches [ff8000][]";
    });
    ASSERT_NE(heading, orders.end()) << "the heading names the imp, which has no name";
    EXPECT_EQ(static_cast<const log_t&>(**heading).target, ogre->serial());
    const auto badges = std::ranges::find_if(orders, [](const auto& order) {
        return dynamic_cast<const actor_condition_t*>(order.get()) != nullptr;
    });
    ASSERT_NE(badges, orders.end());
    EXPECT_EQ(static_cast<const actor_condition_t&>(**badges).unit, imp->serial());
    EXPECT_EQ(static_cast<const actor_condition_t&>(**badges).target, ogre->serial());

    // Without rewards the conditions still pass on, and the leaving goes with the unit's chain.
    const enemy_ptr second = add_enemy();
    imp->conditions_for_change().remove(condition_id::poison);
    order_list_t quiet;
    build_dead_to_hide(quiet, player.get(), *second, defeat_reason::no_rewards, nullptr, 3, false);
    EXPECT_TRUE(imp->has_condition(condition_id::poison));
    EXPECT_EQ(count_of<log_t>(quiet), 1u) << "the heading alone: no experience, no money";
    const auto* leaving = dynamic_cast<const dead_to_hide_t*>(quiet.back().get());
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(leaving->target, second->serial()) << "the bound form";
    EXPECT_EQ(leaving->reason, 3);
}

TEST_F(DefeatTest, ABossNotesWhereItFellAndGivesItsDp)
{
    const player_ptr player = add_player();
    const enemy_ptr king = add_enemy(id::king, 1, unit_flag::boss);
    king->dir = stratum::dir::east;
    order_list_t orders;
    build_dead_to_hide(orders, player.get(), *king, 0, nullptr, 0, false);
    EXPECT_EQ(data::get_ivalue(data::ivalue::boss_x), 5 - 2);
    EXPECT_EQ(data::get_ivalue(data::ivalue::boss_z), 3 - 2);
    EXPECT_EQ(data::get_ivalue(data::ivalue::boss_direction), stratum::dir::east);
    // Entry 50, 1 by default, gained at twice the rate below the first skill's cost.
    EXPECT_EQ(data::status().dp, 2.0f);
    EXPECT_EQ(count_of<change_dp_t>(orders), 1u);
}

TEST_F(DefeatTest, TheTurnsDpShowsOnlyWhileAGuestStays)
{
    const player_ptr player = add_player();
    order_list_t orders;
    EXPECT_FALSE(build_dp_turn_update(orders, *player));
    EXPECT_TRUE(orders.empty());
    add_companion(id::guest);
    data::status_for_change().dp = 3.0f;
    EXPECT_TRUE(build_dp_turn_update(orders, *player));
    ASSERT_EQ(orders.size(), 1u) << "DP is left, so nobody leaves";
    EXPECT_EQ(dynamic_cast<const change_dp_t&>(*orders[0]).dp, 2);
}

TEST_F(DefeatTest, CompanionsThatDpRunningOutSendsHomeAreToldWhyFirst)
{
    const player_ptr player = add_player();
    add_companion(id::guest);
    data::status_for_change().dp = 0.5f;
    order_list_t orders;
    EXPECT_TRUE(build_dp_turn_update(orders, *player));
    std::vector<std::u16string> lines;
    for (const auto& order : orders)
        if (const auto* line = dynamic_cast<const log_t*>(order.get()))
            lines.emplace_back(line->log_text.begin(), line->log_text.end());
    ASSERT_GE(lines.size(), 2u) << "the cause, then the companion's going";
    EXPECT_EQ(lines.front(), u"DP ran out");
}

TEST_F(DefeatTest, TheFallenTakeTheirReservationsAlong)
{
    const player_ptr player = add_player();
    const enemy_ptr ogre = add_enemy();
    auto& reservations = data::dung2_for_change().reservations;
    const auto owned = static_cast<std::int32_t>(ogre->serial());
    reservations.insert({data::reserve_kind::removal, {.kind = data::reserve_kind::removal, .owner_serial = owned}});
    reservations.insert({data::reserve_kind::comeback, {.kind = data::reserve_kind::comeback, .owner_serial = owned + 1}});
    order_list_t orders;
    drop_reserve_on_death(orders, *ogre, player.get());
    ASSERT_EQ(data::dung2().reservations.size(), 1u);
    EXPECT_EQ(data::dung2().reservations.begin()->second.owner_serial, owned + 1);

    push_dead_anime(orders, *ogre, player.get());
    ASSERT_EQ(orders.size(), 1u);
    const auto& pose = dynamic_cast<const dead_anime_t&>(*orders[0]);
    EXPECT_EQ(pose.unit, ogre->serial());
    EXPECT_THAT(pose.targets, ElementsAre(ogre->serial(), player->serial()));
}

TEST_F(DefeatTest, AnObjectTakenBySkillChangesNothing)
{
    const player_ptr player = add_player();
    const enemy_ptr rock = add_enemy(id::rock);
    const auto action = use_by(*player);
    present_taken_unit(*action, player.get(), *rock, 2);
    EXPECT_TRUE(action->suborders.empty());
    EXPECT_FALSE(system->population.enemy_defeated);
    EXPECT_EQ(data::player_record().exp, 0);
}

TEST_F(DefeatTest, WeightedPickGoesByWeightAndHasNoChoiceForNoEntries)
{
    xorshift32_t stream;
    xorshift32_t drawn_once = stream;
    drawn_once.canonical();
    EXPECT_EQ(weighted_pick(stream, {}, 0.0), nullptr);
    EXPECT_EQ(stream, drawn_once) << "the draw is taken before the entries are looked at";
    const std::vector<weighted_entry_t> entries{{1.0, 7}, {0.0, 8}, {1.0, 9}};
    int sevens = 0;
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t* pick = weighted_pick(stream, entries, 2.0);
        ASSERT_NE(pick, nullptr);
        EXPECT_NE(*pick, 8u);
        sevens += *pick == 7;
    }
    EXPECT_GT(sevens, 60);
    EXPECT_LT(sevens, 140);
}

TEST_F(DefeatTest, ALevelShowGoesWithTheActingUnitWhenThereIsOne)
{
    const player_ptr player = add_player();
    const valet_ptr slime = add_companion();
    const enemy_ptr ogre = add_enemy();
    struct case_t {
        partner_t acting;
        serial_t target;
        std::vector<serial_t> targets;
        bool second;
    };
    const case_t cases[] = {
        {nullptr, slime->serial(), {}, true},
        {ogre.get(), 0, {ogre->serial(), slime->serial()}, false},
    };
    for (const case_t& c : cases) {
        const auto shown =
            make_change_lv(*slime, c.acting, *player, 4, 20.0, 30.0, 1, true, 0);
        EXPECT_EQ(shown->target, c.target);
        EXPECT_EQ(shown->targets, c.targets);
        EXPECT_EQ(shown->second, c.second);
        EXPECT_FALSE(shown->chain);
        EXPECT_EQ(shown->unit, player->serial()) << "the show is the target's";
        EXPECT_EQ(shown->regard_unit, player->serial());
        EXPECT_EQ(shown->level, 4);
        EXPECT_TRUE(shown->is_pc);
    }
}

TEST_F(DefeatTest, ScopeOrdersAreBoundByWhetherTheyAreKeptAndOnlyWatchTheirSubject)
{
    const player_ptr player = add_player();
    auto sight = std::make_shared<unsigned>(3);
    order_list_t orders;
    build_scope(orders, *player, 3, sight, true);
    build_scope(orders, *player, 4, nullptr, false);
    const auto* kept = dynamic_cast<const scope_t*>(orders[0].get());
    const auto* loose = dynamic_cast<const scope_t*>(orders[1].get());
    ASSERT_TRUE(kept && loose);
    EXPECT_FALSE(kept->second);
    EXPECT_TRUE(kept->flag);
    EXPECT_TRUE(loose->second);
    EXPECT_EQ(loose->unit, 4);

    EXPECT_EQ(kept->subject.lock(), sight);
    const std::weak_ptr<unsigned> watched = sight;
    sight.reset();
    EXPECT_TRUE(watched.expired()) << "the scope goes with its subject, the order waiting or not";
    EXPECT_TRUE(kept->subject.expired());
}

} // namespace
} // namespace pellmar::battle::act
