#include "execution_rig.h"

#include "battle/act/action.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/floor_items.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/capture_actions.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/execution_support.h"
#include "battle/logic/party_gauges.h"
#include "battle/logic/use_context.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/valet/valets.h"

#include <gmock/gmock.h>

#include <array>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;
using ::testing::ElementsAre;

/// Aimed at the user's own side.
info::skillinf_t friendly(info::skillinf_t row)
{
    row.affects_allies = true;
    row.affects_opponents = false;
    return row;
}

// The table: one row for each type of action, and what its use through the whole run of a skill
// changed. Whoever builds an action type adds its row here.

struct world_t {
    unit_ptr user;   ///< An enemy, facing east towards the target, unless the case says.
    unit_ptr target; ///< The player beside it, unless the case says.
    player_ptr player;
    std::function<enemy_ptr(horizontal_t at, std::int32_t row)> add_enemy;
    std::size_t sword = 0; ///< In the bag, worn by the player.
};

struct row_case_t {
    const char* name;
    std::function<info::skillinf_t()> row;
    std::function<void(world_t&)> arrange; ///< May change the user and the target.
    std::function<void(const world_t&, const execution_t&)> check;
    std::function<void(use_context_t&)> context = {}; ///< What a menu chose for the use.
};

/// The player uses the row on an enemy beside it.
void player_on_enemy(world_t& w)
{
    w.user = w.player;
    w.player->move_to({2, 2});
    w.player->dir = stratum::dir::east;
    w.target = w.add_enemy({3, 2}, row_id::fighter);
}

/// The enemy uses the row on another enemy.
void on_other_enemy(world_t& w)
{
    w.target = w.add_enemy({3, 2}, row_id::fighter);
}

void put_on(unit_t& unit, std::int32_t condition)
{
    unit.conditions_for_change().add(*info::find_conditioninf(condition), 3);
}

bool sword_cursed(const world_t& w)
{
    return (data::party_items()[w.sword].flags & data::item_flag::locked) != 0;
}

std::size_t badge_orders(const execution_t& run, const unit_t& unit)
{
    return std::ranges::count_if(run.order->suborders, [&](const auto& order) {
        const auto* badges = dynamic_cast<const act::actor_condition_so*>(order.get());
        return badges && badges->unit == unit.serial();
    });
}

/// The user is the player, alone with its row.
void player_alone(world_t& w)
{
    w.user = w.player;
    w.target = w.player;
}

std::vector<unit_ptr> units_of(const world_t& w, std::int32_t row)
{
    std::vector<unit_ptr> found;
    for (const unit_ptr& unit : w.player->system().units.all())
        if (unit->info_id() == row && unit->is_alive())
            found.push_back(unit);
    return found;
}

std::vector<valet_ptr> living_companions(const world_t& w)
{
    return w.player->system().companions.list(true);
}

info::skillinf_t summon_row(action_type type, std::array<std::int32_t, 5> params)
{
    info::skillinf_t row = effect_row(type);
    std::ranges::copy(params, row.params);
    row.reals[0] = row.reals[1] = 0.0f;
    return row;
}

/// The player uses the row on itself.
void player_on_self(world_t& w)
{
    w.user = w.player;
    w.target = w.player;
}

data::item_t bag_item(std::int32_t id, std::int32_t count)
{
    data::item_t item(*info::find_unitinf(id));
    item.count = count;
    return item;
}

std::int32_t bag_pieces(std::int32_t id)
{
    std::int32_t n = 0;
    for (const data::item_t& item : data::party_items())
        n += item.id == id ? item.count : 0;
    return n;
}

std::int32_t floor_pieces(const world_t& w, std::int32_t id)
{
    std::int32_t n = 0;
    for (const lower_ptr& object : w.player->system().lowers.objects())
        if (const auto* item = object->as<litem_t>(); item && item->item.id == id)
            n += item->item.count;
    return n;
}

/// Takes away the floor objects that a case laid, so that the next begins on a bare floor.
void clear_objects(const unit_t& unit)
{
    system_t& system = unit.system();
    for (const lower_ptr& lower : system.lowers.objects())
        system.lowers.erase_id(lower->serial());
}

std::vector<row_case_t> row_cases()
{
    using W = world_t;
    using E = execution_t;
    return {
        {"an attack takes hit points", blow_row, {},
         [](const W& w, const E& e) {
             EXPECT_LT(w.target->capped_value(), 20.0);
             ASSERT_TRUE(e.subject(*w.target));
             EXPECT_EQ(e.subject(*w.target)->hits, 2);
             EXPECT_EQ(e.order->outcome, 2);
         }},
        {"a heal gives them back",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::repair));
             row.params[1] = value_kind::hp;
             row.params[2] = 0;
             row.reals[0] = 0;
             row.reals[1] = 5;
             row.reals[2] = 1;
             return row;
         },
         [](W& w) {
             on_other_enemy(w);
             w.target->set_hp(10.0);
         },
         [](const W& w, const E&) { EXPECT_EQ(w.target->hp(), 15.0); }},
        {"a condition lands",
         [] {
             info::skillinf_t row = effect_row(action_type::condition);
             row.params[0] = condition_id::poison;
             row.params[1] = row.params[2] = row.params[3] = no_int_value;
             row.params[4] = 0;
             row.reals[0] = row.reals[1] = 100.0f;
             row.hit_tested = true;
             return row;
         },
         {},
         [](const W& w, const E&) { EXPECT_TRUE(w.target->has_condition(condition_id::poison)); }},
        {"a cure of all leaves what cannot be cured",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::refresh));
             row.params[0] = no_int_value;
             row.params[1] = row.params[2] = 0;
             return row;
         },
         [](W& w) {
             on_other_enemy(w);
             put_on(*w.target, condition_id::sleep);
             put_on(*w.target, condition_id::poison);
         },
         [](const W& w, const E&) {
             EXPECT_EQ(w.target->collect_conditions(),
                       std::vector<std::int32_t>{condition_id::poison});
         }},
        {"a balloon shows the target's badges anew",
         [] { return effect_row(action_type::balloon); }, {},
         [](const W& w, const E& e) { EXPECT_EQ(badge_orders(e, *w.target), 1u); }},
        {"a warp sends the target elsewhere",
         [] {
             info::skillinf_t row = effect_row(action_type::warp);
             row.params[0] = 0;
             row.params[1] = 0;
             row.hit_tested = true;
             return row;
         },
         player_on_enemy,
         [](const W& w, const E&) { EXPECT_FALSE(w.target->position() == (horizontal_t{3, 2})); }},
        {"a level rises",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::level));
             row.params[0] = row.params[1] = row.params[2] = 1;
             row.hit_tested = true;
             return row;
         },
         on_other_enemy, [](const W& w, const E&) { EXPECT_EQ(w.target->level(), 2); }},
        {"a curse locks what the target wears",
         [] {
             info::skillinf_t row = effect_row(action_type::curse);
             row.params[0] = 1;
             row.reals[0] = 1;
             row.hit_tested = true;
             return row;
         },
         {}, [](const W& w, const E&) { EXPECT_TRUE(sword_cursed(w)); }},
        {"ousting takes a condition over from the target",
         [] {
             info::skillinf_t row = effect_row(action_type::oust);
             row.hit_tested = true;
             return row;
         },
         [](W& w) { put_on(*w.target, condition_id::focus); },
         [](const W& w, const E&) {
             EXPECT_FALSE(w.target->has_condition(condition_id::focus));
             EXPECT_TRUE(w.user->has_condition(condition_id::focus));
         }},
        {"hunger is drained",
         [] {
             info::skillinf_t row = effect_row(action_type::down_mtg);
             row.params[0] = value_kind::hunger;
             row.reals[0] = 10;
             return row;
         },
         [](W&) { set_party_hunger(25); },
         [](const W&, const E&) { EXPECT_EQ(data::party_hunger(), 15); }},
        {"a transformation row changes nothing by itself",
         [] { return effect_row(action_type::mutant); }, {},
         [](const W& w, const E& e) {
             EXPECT_EQ(w.target->capped_value(), 20.0);
             ASSERT_TRUE(e.subject(*w.target));
             EXPECT_EQ(e.subject(*w.target)->hits, 2);
         }},
        {"the AI's usage gate reaches the target and changes nothing",
         [] { return effect_row(action_type::usage_rate); }, {},
         [](const W& w, const E& e) {
             EXPECT_EQ(w.target->capped_value(), 20.0);
             ASSERT_TRUE(e.subject(*w.target));
             EXPECT_EQ(e.subject(*w.target)->hits, 2);
         }},
        {"greed gives one of its conditions to the greedy",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::greed));
             row.params[0] = no_int_value;
             row.params[1] = condition_id::poison;
             row.params[2] = row.params[3] = 0;
             return row;
         },
         [](W& w) { w.target = w.add_enemy({3, 2}, row_id::greedy); },
         [](const W& w, const E&) { EXPECT_TRUE(w.target->has_condition(condition_id::poison)); }},
        {"feeding needs damage, and feeds the party",
         [] {
             info::skillinf_t row = effect_row(action_type::add_tp);
             row.params[0] = 5;
             return row;
         },
         [](W& w) {
             player_on_enemy(w);
             set_party_hunger(10);
         },
         [](const W&, const E&) { EXPECT_EQ(data::party_hunger(), 10); }},
        {"copying passes the user's conditions on",
         [] { return effect_row(action_type::copy_conditions); },
         [](W& w) { put_on(*w.user, condition_id::attack_up); },
         [](const W& w, const E&) {
             EXPECT_TRUE(w.target->has_condition(condition_id::attack_up));
         }},
        {"uncursing frees what the user wears",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::decurse));
             row.params[0] = no_int_value;
             return row;
         },
         [](W& w) {
             w.user = w.player;
             w.target = w.player;
             data::party_items_for_change()[w.sword].set_flag(data::item_flag::locked, true);
         },
         [](const W& w, const E& e) {
             EXPECT_FALSE(sword_cursed(w));
             EXPECT_EQ(e.order->outcome, 2) << "a global effect that worked";
         }},
        {"the chosen companion comes", [] { return summon_row(action_type::summon, {}); },
         player_alone,
         [](const W& w, const E& e) {
             ASSERT_EQ(living_companions(w).size(), 1u);
             EXPECT_LE(area_distance(living_companions(w)[0]->area(), w.player->area()), 1);
             EXPECT_EQ(e.order->outcome, 2);
         },
         [](use_context_t& context) { context.argument = row_id::slime; }},
        {"a companion of the row comes in place of none",
         [] { return summon_row(action_type::s_summon, {row_id::slime, 0, 0, 0, 0}); },
         player_alone,
         [](const W& w, const E&) {
             ASSERT_EQ(living_companions(w).size(), 1u);
             EXPECT_EQ(living_companions(w)[0]->valet_id(), row_id::slime);
         }},
        {"a group summon brings the party's own",
         [] { return summon_row(action_type::r_summon, {3, 0, 0, 0, 0}); }, player_alone,
         [](const W& w, const E&) {
             EXPECT_EQ(living_companions(w).size(), 1u);
             EXPECT_TRUE(data::dungeon_state().group_summoned);
         }},
        {"a call marks its subject even when none answers",
         [] {
             info::skillinf_t row = friendly(summon_row(action_type::call, {0, 0, 0, 0, 0}));
             row.reals[0] = 1.0f;
             return row;
         },
         on_other_enemy,
         [](const W& w, const E& e) {
             ASSERT_TRUE(e.subject(*w.target));
             EXPECT_EQ(e.subject(*w.target)->voice_codes, std::vector<std::int32_t>{13});
         }},
        {"monsters of the row appear round the party",
         [] {
             return summon_row(action_type::e_summon, {row_id::resistant, 1, 2, 0x7FFFFFFF, 2});
         },
         {},
         [](const W& w, const E&) {
             const auto called = units_of(w, row_id::resistant);
             ASSERT_EQ(called.size(), 2u);
             for (const unit_ptr& unit : called)
                 EXPECT_GE(area_distance(unit->area(), w.player->area()), 2);
         }},
        {"a ring summon counts its use even with no kind to call",
         [] { return friendly(summon_row(action_type::y_summon, {2, 1, 3, 0, 0})); }, on_other_enemy,
         [](const W&, const E&) {
             EXPECT_EQ(data::dungeon_state().y_summon_count, 1);
             EXPECT_FALSE(data::dungeon_state().group_summoned);
         }},
        {"monsters of a kind appear by the bosses",
         [] {
             return friendly(
                 summon_row(action_type::z_summon, {row_id::resistant, 2 | 9 << 8, 0, 0, 0}));
         },
         [](W& w) {
             on_other_enemy(w);
             system_t& battle = w.player->system();
             auto boss = std::make_shared<enemy_unit_t>(
                 unit::make_creation(battle, *info::find_unitinf(row_id::fighter), {7, 4},
                                     stratum::dir::south, unit_flag::boss),
                 1);
             battle.units.insert(boss);
         },
         [](const W& w, const E&) {
             const auto called = units_of(w, row_id::resistant);
             ASSERT_EQ(called.size(), 2u);
             for (const unit_ptr& unit : called)
                 EXPECT_LE(area_point_distance(unit->area(), {7, 4}), 2);
         }},
        {"bombs are thrown round the user",
         [] { return summon_row(action_type::take_bomb, {row_id::resistant, 2, 2, 0, 0}); }, {},
         [](const W& w, const E& e) {
             EXPECT_EQ(units_of(w, row_id::resistant).size(), 2u);
             ASSERT_TRUE(e.order->throws);
             EXPECT_EQ(e.order->throws->size(), 2u);
         }},
        {"traps are thrown round the user",
         [] { return summon_row(action_type::scatter_foot, {row_id::shelter, 1, 1, 0, 0}); }, {},
         [](const W& w, const E&) {
             const lower_list_t objects = w.player->system().lowers.objects();
             EXPECT_EQ(std::ranges::count_if(objects, [](const lower_ptr& object) {
                           return object->info_id() == row_id::shelter;
                       }),
                       1);
             clear_objects(*w.user);
         }},
        {"two monsters merge into a third",
         [] {
             return friendly(
                 summon_row(action_type::combine, {1, row_id::resistant, row_id::enduring, 0, 0}));
         },
         [](W& w) {
             on_other_enemy(w);
             w.add_enemy({6, 4}, row_id::resistant);
         },
         [](const W& w, const E&) {
             const auto merged = units_of(w, row_id::enduring);
             ASSERT_EQ(merged.size(), 1u);
             EXPECT_EQ(merged[0]->position(), (horizontal_t{3, 2}));
             EXPECT_TRUE(units_of(w, row_id::resistant).empty());
         }},
        {"a mark is set aside",
         [] { return summon_row(action_type::reserve_skill, {0, 2, 0, 0, 0}); }, {},
         [](const W& w, const E& e) {
             const auto& kept = data::dung2().reservations;
             const auto found = kept.find(data::reserve_kind::skill);
             ASSERT_NE(found, kept.end());
             EXPECT_EQ(found->second.turns, 5);
             EXPECT_EQ(found->second.owner_serial, w.user->serial());
             EXPECT_EQ(e.order->outcome, 2);
         }},
        {"a removal is set aside",
         [] { return summon_row(action_type::reserve_removal, {4, 1, row_id::shelter, 0, 0}); },
         {},
         [](const W&, const E&) {
             const auto& kept = data::dung2().reservations;
             const auto found = kept.find(data::reserve_kind::removal);
             ASSERT_NE(found, kept.end());
             EXPECT_EQ(found->second.object_id, row_id::shelter);
         }},
        {"the user leaves the floor to come back",
         [] { return summon_row(action_type::reserve_return, {4, 1, 0, 0, 0}); }, {},
         [](const W& w, const E&) {
             EXPECT_FALSE(w.user->is_on_floor());
             EXPECT_EQ(data::dung2().reservations.count(data::reserve_kind::comeback), 1u);
         }},
        // The item and party actions: what they take from one place, they put in another.
        {"capturing makes the monster a companion",
         [] {
             info::skillinf_t row = effect_row(action_type::capture);
             row.hit_tested = true;
             return row;
         },
         [](W& w) {
             player_on_enemy(w);
             w.player->system().floor_info.reference = stratum_ref_t{};
             std::static_pointer_cast<enemy_unit_t>(w.target)->push_carried_front(
                 bag_item(row_id::bun, 1));
         },
         [](const W& w, const E& e) {
             w.player->system().floor_info.reference.reset(); // Knock-outs capture no more.
             EXPECT_TRUE(data::valet_exists(row_id::fighter));
             ASSERT_TRUE(e.subject(*w.target));
             EXPECT_EQ(e.subject(*w.target)->capture_kind, capture_kind::new_kind);
             EXPECT_FALSE(w.player->system().units.by_serial(w.target->serial()))
                 << "it left the floor for the party";
             EXPECT_EQ(floor_pieces(w, row_id::bun), 1) << "what it carried is left behind";
         }},
        {"refining raises what the user wears",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::refine));
             row.params[0] = 2;
             row.params[1] = static_cast<std::int32_t>(info::unit_kind::weapon);
             return row;
         },
         player_on_self,
         [](const W& w, const E&) {
             EXPECT_EQ(data::party_items()[w.sword].refine, 2);
             EXPECT_EQ(data::party_items().size(), 1u) << "the same piece, neither lost nor doubled";
         }},
        {"appending gives the worn weapon an ability",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::append));
             row.params[0] = data::append_id::poison;
             row.params[1] = 1;
             return row;
         },
         player_on_self,
         [](const W& w, const E&) {
             EXPECT_TRUE(data::party_items()[w.sword].has_append(data::append_id::poison));
             EXPECT_EQ(data::party_items().size(), 1u);
         }},
        {"burning takes one piece of fuel from the bag",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::cremation));
             row.params[0] = 1;
             row.reals[0] = 1.0f;
             return row;
         },
         [](W& w) {
             player_on_self(w);
             data::party_items_for_change().items.push_back(bag_item(row_id::firewood, 3));
         },
         [](const W&, const E&) { EXPECT_EQ(bag_pieces(row_id::firewood), 2); }},
        {"removal clears the floor's items",
         [] {
             info::skillinf_t row = effect_row(action_type::remove);
             row.params[0] = 0x20;
             return row;
         },
         [](W& w) {
             put_item(w.player->system(), *info::find_unitinf(row_id::bun), {5, 4}, drop_mode::kept,
                      bag_item(row_id::bun, 1));
         },
         [](const W& w, const E&) { EXPECT_EQ(floor_pieces(w, row_id::bun), 0); }},
        {"a plain hit only hits",
         [] {
             info::skillinf_t row = effect_row(action_type::hit);
             row.hit_tested = true;
             return row;
         },
         {},
         [](const W& w, const E& e) {
             EXPECT_EQ(w.target->capped_value(), 20.0);
             ASSERT_TRUE(e.subject(*w.target));
             EXPECT_EQ(e.subject(*w.target)->hits, 2);
         }},
        {"dropping moves the loose items from the bag to the floor",
         [] {
             info::skillinf_t row = effect_row(action_type::drop_items);
             row.params[0] = row.params[1] = 0;
             return row;
         },
         [](W&) { data::party_items_for_change().items.push_back(bag_item(row_id::bun, 2)); },
         [](const W& w, const E&) {
             EXPECT_EQ(bag_pieces(row_id::bun), 0);
             EXPECT_EQ(floor_pieces(w, row_id::bun), 2);
             EXPECT_EQ(bag_pieces(row_id::sword), 1) << "what is worn stays";
         }},
        {"appraising identifies the bag",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::appraise));
             row.reals[0] = std::numeric_limits<float>::quiet_NaN();
             row.hit_tested = true;
             return row;
         },
         [](W& w) {
             player_on_self(w);
             data::party_items_for_change().items.push_back(bag_item(row_id::potion, 1));
         },
         [](const W&, const E&) { EXPECT_TRUE(data::party_items()[1].is_identified()); }},
        {"a monster steals one item and holds it",
         [] {
             info::skillinf_t row = effect_row(action_type::steal);
             row.hit_tested = true;
             return row;
         },
         [](W&) { data::party_items_for_change().items.push_back(bag_item(row_id::bun, 2)); },
         [](const W& w, const E&) {
             const auto& carried = w.user->as<enemy_unit_t>()->params().carried;
             ASSERT_EQ(carried.size(), 1u);
             EXPECT_EQ(bag_pieces(row_id::bun) + bag_pieces(row_id::sword) + carried[0].count, 3)
                 << "nothing lost, nothing doubled";
         }},
        {"a step is asked for only after a theft",
         [] { return effect_row(action_type::req_step); }, {},
         [](const W& w, const E&) { EXPECT_EQ(w.target->capped_value(), 20.0); }},
        {"absorbing heals the user by a figure",
         [] {
             info::skillinf_t row = effect_row(action_type::absorb);
             row.params[0] = 0x2; // Whether hit or not.
             row.params[1] = value_id::level;
             row.reals[0] = 3.0f;
             row.reals[1] = 0.0f;
             return row;
         },
         [](W& w) { w.user->set_hp(10.0); },
         [](const W& w, const E&) { EXPECT_EQ(w.user->hp(), 13.0); }},
        {"money moves from the party's purse to the monster's",
         [] {
             info::skillinf_t row = effect_row(action_type::take);
             row.params[0] = 0;
             row.params[1] = 50;
             row.hit_tested = true;
             return row;
         },
         [](W&) { data::set_ivalue(data::ivalue::money, 30); },
         [](const W& w, const E&) {
             EXPECT_EQ(data::party_money(), 0);
             EXPECT_EQ(w.user->as<enemy_unit_t>()->params().money, 30);
         }},
        {"thrown-off gear leaves the bag for the floor",
         [] {
             info::skillinf_t row = effect_row(action_type::drop_equip);
             row.params[0] = 0x1;
             row.reals[0] = std::numeric_limits<float>::quiet_NaN();
             row.hit_tested = true;
             return row;
         },
         {},
         [](const W& w, const E&) {
             EXPECT_EQ(bag_pieces(row_id::sword), 0);
             EXPECT_EQ(floor_pieces(w, row_id::sword), 1);
         }},
        {"a message is written into the log",
         [] {
             info::skillinf_t row = effect_row(action_type::message);
             row.params[0] = 1;
             row.params[2] = 6;
             return row;
         },
         {},
         [](const W&, const E& e) {
             EXPECT_EQ(std::ranges::count_if(e.order->suborders,
                                             [](const auto& order) {
                                                 return dynamic_cast<const act::show_log_t<6>*>(
                                                            order.get()) != nullptr;
                                             }),
                       1);
         }},
        {"taking off leaves the gear in the bag",
         [] {
             info::skillinf_t row = effect_row(action_type::unequip);
             row.params[0] = 0x1;
             row.reals[0] = std::numeric_limits<float>::quiet_NaN();
             row.hit_tested = true;
             return row;
         },
         {},
         [](const W& w, const E&) {
             EXPECT_EQ(data::party_items().size(), 1u);
             EXPECT_EQ(data::party_items()[w.sword].wearer, 0);
         }},
        {"a sweet needs an item to turn into one",
         [] { return friendly(effect_row(action_type::sweets)); }, player_on_self,
         [](const W& w, const E&) {
             EXPECT_EQ(data::party_items().size(), 1u);
             EXPECT_EQ(data::party_items()[w.sword].id, row_id::sword);
         }},
        {"the vital bonus grows",
         [] {
             info::skillinf_t row = friendly(effect_row(action_type::append_vital));
             row.reals[0] = 5.0f;
             row.params[0] = 2;
             row.hit_tested = true;
             return row;
         },
         player_on_self,
         [](const W&, const E&) {
             EXPECT_EQ(data::dungeon_state().vital_bonus, 5.0);
             EXPECT_EQ(data::dungeon_state().hunger_limit_bonus, 2);
         }},
        {"hunger starts its interval over",
         [] { return effect_row(action_type::reset_hunger); },
         [](W& w) { w.player->system().turn.hunger_progress = 150; },
         [](const W& w, const E&) { EXPECT_EQ(w.player->system().turn.hunger_progress, 0); }},
        {"a skill is handed over to the driver",
         [] {
             info::skillinf_t row = effect_row(action_type::handover);
             row.params[0] = blow_skill;
             row.params[1] = 3;
             return row;
         },
         {},
         [](const W& w, const E&) {
             const auto& handovers = w.player->system().queues.handovers;
             ASSERT_EQ(handovers.size(), 1u);
             EXPECT_EQ(handovers[0].priority, 3);
         }},
        {"the player's follow-up skill is queued",
         [] {
             info::skillinf_t row = effect_row(action_type::ensuite);
             row.params[0] = blow_skill;
             return row;
         },
         player_on_enemy,
         [](const W& w, const E&) {
             EXPECT_EQ(w.player->system().queues.follow_ups.size(), 1u);
         }},
        {"a row of nothing changes nothing",
         [] { return effect_row(action_type::nothing); }, {},
         [](const W& w, const E&) { EXPECT_EQ(w.target->capped_value(), 20.0); }},
        {"a walk trades places with the unit in the way",
         [] {
             info::skillinf_t row = effect_row(action_type::walk);
             row.params[0] = 3;
             return row;
         },
         {},
         [](const W& w, const E&) {
             // The party is put back where it stood; the walker stays where it went.
             EXPECT_EQ(w.user->position(), (horizontal_t{5, 2}));
             EXPECT_EQ(w.target->position(), (horizontal_t{3, 2}));
         }},
        {"a dash backs away to the wall",
         [] {
             info::skillinf_t row = effect_row(action_type::dash);
             row.params[0] = -3;
             row.params[1] = 0;
             return row;
         },
         {}, [](const W& w, const E&) { EXPECT_EQ(w.user->position(), (horizontal_t{1, 2})); }},
        {"a swap trades places with the neighbour",
         [] {
             info::skillinf_t row = effect_row(action_type::swap);
             row.params[0] = 0;
             row.params[1] = 0;
             return row;
         },
         [](W& w) {
             // The enemy that would have been the user leaves the player's cell to it.
             w.user->system().units.erase(w.user->serial());
             player_on_enemy(w);
         },
         [](const W& w, const E&) {
             EXPECT_EQ(w.user->position(), (horizontal_t{3, 2}));
             EXPECT_EQ(w.target->position(), (horizontal_t{2, 2}));
         }},
        {"a knock-back throws the target away",
         [] {
             info::skillinf_t row = effect_row(action_type::knockback);
             row.params[0] = 0;
             row.params[1] = 2;
             row.params[2] = 0;
             return row;
         },
         {},
         [](const W& w, const E& e) {
             EXPECT_EQ(w.target->position(), (horizontal_t{5, 2}));
             EXPECT_EQ(e.subject(*w.target)->shown_area, w.target->area());
         }},
        {"detection shows a kind of thing on the radar",
         [] {
             info::skillinf_t row = effect_row(action_type::detector);
             row.params[0] = 1 << 1;
             row.params[1] = 0x7FFFFFFF;
             row.params[2] = no_int_value;
             return row;
         },
         {},
         [](const W& w, const E&) {
             EXPECT_EQ(w.user->system().general.markers.combined, 1u << 1);
         }},
        {"jamming takes it off again",
         [] {
             info::skillinf_t row = effect_row(action_type::jamming);
             row.params[0] = 1 << 1;
             return row;
         },
         [](W& w) { w.user->system().general.markers.by_skills = 1u << 1; },
         [](const W& w, const E&) { EXPECT_EQ(w.user->system().general.markers.by_skills, 0u); }},
        {"an alert goes up",
         [] {
             info::skillinf_t row = effect_row(action_type::alert);
             row.params[0] = 3;
             row.params[2] = no_int_value;
             return row;
         },
         {}, [](const W& w, const E&) { EXPECT_TRUE(w.user->system().general.alert); }},
        {"and is called off",
         [] { return effect_row(action_type::dealert); },
         [](W& w) { w.user->system().general.alert = alert_like_state_t{}; },
         [](const W& w, const E&) { EXPECT_FALSE(w.user->system().general.alert); }},
        {"silence falls",
         [] {
             info::skillinf_t row = effect_row(action_type::anacoustic);
             row.params[0] = 3;
             row.params[2] = no_int_value;
             return row;
         },
         {}, [](const W& w, const E&) { EXPECT_TRUE(w.user->system().general.silence); }},
        {"and is lifted",
         [] { return effect_row(action_type::deanacoustic); },
         [](W& w) { w.user->system().general.silence = alert_like_state_t{}; },
         [](const W& w, const E&) { EXPECT_FALSE(w.user->system().general.silence); }},
        {"the map is lost for some turns",
         [] {
             info::skillinf_t row = effect_row(action_type::loss);
             row.params[0] = 4;
             return row;
         },
         {}, [](const W& w, const E&) { EXPECT_EQ(w.user->system().general.loss, 4); }},
        {"the enemies darken the floor",
         [] {
             info::skillinf_t row = effect_row(action_type::dark_qmz);
             row.reals[0] = 0.5f;
             return row;
         },
         {},
         [](const W& w, const E&) {
             ASSERT_TRUE(w.user->system().general.darkness);
             EXPECT_EQ(w.user->system().general.darkness->others, 0.5f);
         }},
        {"time stands still",
         [] {
             info::skillinf_t row = effect_row(action_type::the_world);
             row.params[0] = 2;
             return row;
         },
         {}, [](const W& w, const E&) { EXPECT_TRUE(w.user->system().is_time_stopped()); }},
        {"a sacrifice leaves the last hit point",
         [] { return effect_row(action_type::sacrifice); }, {},
         [](const W& w, const E&) {
             EXPECT_DOUBLE_EQ(w.target->hp(), 1.0000000000000002);
             EXPECT_EQ(w.user->system().general.sacrifice, -1);
             data::set_ivalue(data::ivalue::sacrifice, 0);
         }},
        {"the party forgets the map",
         [] { return effect_row(action_type::forget_map); },
         [](W& w) { w.user->system().general.markers.by_skills = 1u << 0; },
         [](const W& w, const E&) { EXPECT_EQ(w.user->system().general.markers.by_skills, 0u); }},
        {"the player forgets an appraisal",
         [] {
             info::skillinf_t row = effect_row(action_type::forget_item);
             row.params[0] = row.params[1] = 1;
             row.params[2] = 0;
             row.reals[0] = 1.0f;
             return row;
         },
         [](W&) {
             data::party_items_for_change().items.emplace_back(
                 *info::find_unitinf(row_id::sword), data::appraisal::appraised);
         },
         [](const W&, const E&) {
             EXPECT_EQ(data::party_items()[1].appraisal_state(), data::appraisal::unappraised);
         }},
        {"an enemy forgets where it was going",
         [] { return effect_row(action_type::rev_log); },
         [](W& w) {
             player_on_enemy(w);
             w.target->as<npc_unit_t>()->get_ai().destination = 12;
         },
         [](const W& w, const E&) {
             EXPECT_EQ(w.target->as<npc_unit_t>()->get_ai().destination, stratum::no_grid);
         }},
        {"a retreat is held for the presentation",
         [] { return effect_row(action_type::retreat); }, {},
         [](const W& w, const E&) { EXPECT_EQ(w.user->system().queues.keep_alive.size(), 1u); }},
        {"the companions fall back to their stands",
         [] {
             info::skillinf_t row = effect_row(action_type::repos_valet);
             row.params[0] = 0x220000FB;
             return row;
         },
         [](W&) { data::dungeon_state_for_change().repositioned = false; },
         [](const W&, const E&) {
             EXPECT_TRUE(data::dungeon_state().repositioned);
             data::dungeon_state_for_change().repositioned = false;
         }},
        {"traps are laid round the user",
         [] {
             info::skillinf_t row = effect_row(action_type::add_trap);
             row.trap.halves[0] = row.trap.halves[1] = 0;
             row.trap.counts[0] = 1;
             row.trap.counts[1] = row.trap.counts[2] = row.trap.counts[3] = 0;
             row.reals[0] = 1.0f;
             return row;
         },
         [](W&) {
             support::set_config(config::entry::trap_list, row_id::shelter);
             support::set_config(config::entry::trap_list + 1, 1.0);
         },
         [](const W& w, const E&) {
             const auto objects = w.user->system().lowers.objects();
             ASSERT_EQ(objects.size(), 1u);
             EXPECT_EQ(chebyshev_distance(objects.front()->position(), w.user->position()), 1);
             support::set_config(config::entry::trap_list, 0);
             clear_objects(*w.user);
         }},
        {"traps are spread over the rooms",
         [] {
             info::skillinf_t row = effect_row(action_type::add_trap_fr);
             row.params[0] = row_id::shelter;
             row.params[1] = 0;
             row.reals[0] = 0.05f;
             row.reals[1] = 0.0f;
             return row;
         },
         {},
         [](const W& w, const E&) {
             EXPECT_EQ(w.user->system().lowers.objects().size(), 2u);
             clear_objects(*w.user);
         }},
        {"a skill without a list of traps lays none, but counts the try",
         [] { return effect_row(action_type::add_trap_ex); }, {},
         [](const W& w, const E&) {
             EXPECT_TRUE(w.user->system().lowers.objects().empty());
             EXPECT_EQ(w.user->as<npc_unit_t>()->get_ai().deliverable_count, 1);
         }},
        {"a trap on every covered cell, and a forced target covers none",
         [] {
             info::skillinf_t row = effect_row(action_type::add_trap_eff);
             row.params[0] = row_id::shelter;
             row.params[1] = 0;
             return row;
         },
         {},
         [](const W& w, const E& e) {
             EXPECT_TRUE(w.user->system().lowers.objects().empty());
             EXPECT_EQ(std::ranges::count_if(e.order->suborders, [](const auto& s) {
                           return dynamic_cast<const act::discard_object_t<4>*>(s.get()) != nullptr;
                       }),
                       1);
         }},
        {"a zone under the user",
         [] {
             info::skillinf_t row = effect_row(action_type::add_zone);
             row.params[0] = row_id::shelter;
             row.hit_tested = true;
             return row;
         },
         {},
         [](const W& w, const E&) {
             const auto objects = w.user->system().lowers.objects();
             ASSERT_EQ(objects.size(), 1u);
             EXPECT_EQ(objects.front()->position(), w.user->position());
             clear_objects(*w.user);
         }},
    };
}

class SkillExecution : public ExecutionTest {
protected:
    enemy_ptr add_boss(horizontal_t at, std::int32_t row)
    {
        auto boss = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row), at, stratum::dir::south,
                                unit_flag::boss),
            1);
        system->units.insert(boss);
        return boss;
    }

    world_t world_of()
    {
        world_t w;
        w.player = add_player({3, 2});
        w.player->set_hp(20.0);
        w.add_enemy = [this](horizontal_t at, std::int32_t row) { return add_enemy(at, row); };
        const auto user = add_enemy({2, 2});
        user->dir = stratum::dir::east;
        w.user = user;
        w.target = w.player;
        data::item_list_t& bag = data::party_items_for_change();
        bag.items.clear();
        data::item_t sword(*info::find_unitinf(row_id::sword));
        sword.wearer = row_id::hero;
        bag.items.push_back(sword);
        return w;
    }

    player_ptr player_at(horizontal_t at)
    {
        const player_ptr player = add_player(at);
        player->set_hp(20.0);
        return player;
    }

    void clear_floor()
    {
        const std::vector<unit_ptr> units(system->units.all().begin(), system->units.all().end());
        for (const unit_ptr& unit : units)
            system->units.erase(unit->serial());
        // What a case left on the floor, so that the next begins on a bare floor.
        const auto objects = system->lowers.objects();
        for (const auto& object : objects)
            system->lowers.erase_id(object->serial());
        system->queues.reactions.clear();
    }
};

TEST_F(SkillExecution, EveryActionTypeChangesWhatItShouldThroughAWholeUse)
{
    for (const row_case_t& c : row_cases()) {
        SCOPED_TRACE(c.name);
        world_t w = world_of();
        if (c.arrange)
            c.arrange(w);
        const info::skillinf_t row = c.row();
        const execution_t run = execute(w.user, row, {.target = w.target, .context = c.context});
        EXPECT_EQ(run.result, 1);
        ASSERT_EQ(run.orders.size(), 1u);
        EXPECT_EQ(run.orders.front(), run.order);
        c.check(w, run);
        clear_floor();
    }
}

/// Types whose class is built but whose row in the table above is still to come. Whoever adds a
/// type's row takes it off this list; the test below holds both to account.
constexpr std::array<action_type, 0> awaiting_rows{};

TEST_F(SkillExecution, EveryTypeThatMakesAnActionHasARowInTheTable)
{
    std::set<action_type> covered;
    for (const row_case_t& c : row_cases())
        covered.insert(c.row().type);
    const std::set<action_type> awaiting(std::begin(awaiting_rows), std::end(awaiting_rows));
    const auto player = player_at({2, 2});
    for (std::int32_t number = 2; number < 100; ++number) {
        const auto type = static_cast<action_type>(number);
        // Those that the use adds by itself are tested with the rows that bring them.
        if (type == action_type::inflict)
            continue;
        use_t use(player, effect_row(type));
        if (make_action(use.args())) {
            EXPECT_TRUE(covered.contains(type) || awaiting.contains(type))
                << "type " << number << " makes an action and has no row";
        }
        EXPECT_FALSE(covered.contains(type) && awaiting.contains(type))
            << "type " << number << " has its row: take it off the list";
    }
}

// The phases of a use

TEST_F(SkillExecution, TheTargetingFindsTheUnitAheadAndStrikesIt)
{
    const auto player = player_at({3, 2});
    const auto user = add_enemy({2, 2});
    user->dir = stratum::dir::east;
    const execution_t run = execute(user, blow_row());
    ASSERT_TRUE(run.subject(*player));
    EXPECT_LT(player->hp(), 20.0);
    EXPECT_EQ(run.order->target_area.first(), (horizontal_t{3, 2}));
}

TEST_F(SkillExecution, WithNobodyToActOnNothingIsDoneOrCharged)
{
    player_at({5, 5});
    const auto user = add_enemy({2, 2});
    user->dir = stratum::dir::east;
    const execution_t run = execute(user, blow_row());
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.orders.empty());
    ASSERT_TRUE(run.order);
    EXPECT_TRUE(run.order->subjects.empty());
    // Asked to act without targets, it goes through with the motions.
    const execution_t anyway = execute(user, blow_row(), {.act_without_targets = true});
    EXPECT_EQ(anyway.result, 1);
    EXPECT_EQ(anyway.orders.size(), 1u);
}

TEST_F(SkillExecution, AForcedTargetIsStruckBeyondTheSkillsReach)
{
    const auto player = player_at({6, 4});
    const auto user = add_enemy({2, 2});
    const execution_t run = execute(user, blow_row(), {.target = player});
    EXPECT_TRUE(run.order->forced_target);
    EXPECT_LT(player->hp(), 20.0);
}

TEST_F(SkillExecution, AConfusedUserNeverKeepsItsFacing)
{
    const auto player = player_at({6, 4});
    const auto user = add_enemy({2, 2});
    for (int i = 0; i < 40; ++i) {
        const stratum::dir_t before = user->dir;
        const execution_t run = execute(user, blow_row(), {.flags = {.confused = 1}});
        EXPECT_NE(user->dir, before);
        EXPECT_TRUE(run.order->user.lingers) << "a turned user lingers";
        EXPECT_EQ(run.result, 1) << "a turned user goes through with it";
    }
}

TEST_F(SkillExecution, TheAnnouncementFollowsTheOverrideAndTheKindOfUse)
{
    const auto player = player_at({3, 2});
    const auto user = add_enemy({2, 2});
    const auto lines = [](const execution_t& run) {
        return std::ranges::count_if(run.order->suborders, [](const auto& order) {
            return dynamic_cast<const act::show_log_t<0>*>(order.get()) != nullptr;
        });
    };
    info::skillinf_t row = blow_row();
    row.basic_attack = true;
    EXPECT_EQ(lines(execute(user, row, {.target = player})), 1);
    EXPECT_EQ(lines(execute(user, row,
                            {.target = player,
                             .context = [](use_context_t& c) { c.text_override = -1; }})),
              0);
    EXPECT_EQ(lines(execute(user, row, {.target = player, .use_flags = 0})), 0);
}

TEST_F(SkillExecution, TargetsOnAShelteringTrapAreNeverAffected)
{
    const auto player = player_at({3, 2});
    player->set_hp(20.0);
    add_trap({3, 2}, row_id::shelter);
    const auto user = add_enemy({2, 2});
    const execution_t run = execute(user, blow_row(), {.target = player});
    ASSERT_TRUE(run.subject(*player));
    EXPECT_EQ(run.subject(*player)->hits, 1);
    EXPECT_EQ(player->hp(), 20.0);
    EXPECT_EQ(run.order->outcome, 0);
}

TEST_F(SkillExecution, TheSecondHitTestedRowIsTriedOnlyWhenTheFirstMissed)
{
    const auto player = player_at({3, 2});
    player->set_hp(20.0);
    const auto user = add_enemy({2, 2});
    info::skillinf_t miss = blow_row();
    miss.hit_tested = true;
    miss.attack.miss_percent = 100;
    const execution_t run = execute(user, miss, {.target = player});
    EXPECT_EQ(run.subject(*player)->hits, 0);
    EXPECT_EQ(run.order->outcome, 0);
    EXPECT_EQ(player->hp(), 20.0);
}

TEST_F(SkillExecution, FurtherRowsRunByTheirNumbersAndAFlaggedOneFirst)
{
    const auto player = player_at({3, 2});
    const auto user = add_enemy({2, 2});
    // Sleep, cure, cure, sleep: the sleep of number 5 is the last.
    execute(user, cure_row(skill_id::layered), {.target = player});
    EXPECT_TRUE(player->has_condition(condition_id::sleep));
    // The flagged sleep goes before the cure of the skill's own row, which takes it away.
    const auto other = player_at({3, 3});
    execute(user, cure_row(skill_id::first_sleep), {.target = other});
    EXPECT_FALSE(other->has_condition(condition_id::sleep));
}

TEST_F(SkillExecution, HungerCostsCrossTheirMarksWithAVoice)
{
    const auto player = player_at({2, 2});
    support::set_config(config::entry::hunger_base_limit, 100);
    support::set_config(config::entry::hunger_limit, 100);
    struct case_t {
        std::int32_t before;
        std::int8_t cost;
        std::int32_t after;
        bool voice;
    };
    for (const case_t c : {case_t{25, 7, 18, true}, {12, 4, 8, true}, {5, 5, 0, true},
                           {50, 5, 45, false}, {3, -5, -2, true}}) {
        SCOPED_TRACE(c.before);
        set_party_hunger(c.before);
        info::skillinf_t row = friendly(effect_row(action_type::mutant));
        row.hunger_cost = c.cost;
        const execution_t run =
            execute(player, row, {.target = player, .use_flags = use_flag::announce});
        EXPECT_EQ(party_hunger_raw(), c.after);
        const auto consumed = std::ranges::find_if(run.order->suborders, [](const auto& order) {
            return dynamic_cast<const act::show_consumed_t*>(order.get()) != nullptr;
        });
        ASSERT_NE(consumed, run.order->suborders.end());
        const auto& record = static_cast<const act::show_consumed_t&>(**consumed);
        EXPECT_EQ(record.tp, c.after);
        EXPECT_EQ(record.voices != nullptr, c.voice);
        EXPECT_EQ(record.mp, no_int_value) << "MP was not touched";
    }
}

TEST_F(SkillExecution, ACompanionsUseShowsThePartysHungerEvenWhenItCostsNone)
{
    player_at({2, 2});
    const valet_ptr companion = add_companion({4, 4});
    companion->set_hp(10.0);
    support::set_config(config::entry::hunger_base_limit, 100);
    support::set_config(config::entry::hunger_limit, 100);
    for (const std::int8_t cost : {std::int8_t{3}, std::int8_t{0}}) {
        SCOPED_TRACE(int{cost});
        set_party_hunger(50);
        info::skillinf_t row = friendly(effect_row(action_type::mutant));
        row.hunger_cost = cost;
        const execution_t run =
            execute(companion, row, {.target = companion, .use_flags = use_flag::announce});
        EXPECT_EQ(party_hunger_raw(), 50 - cost);
        const auto consumed = std::ranges::find_if(run.order->suborders, [](const auto& order) {
            return dynamic_cast<const act::show_consumed_t*>(order.get()) != nullptr;
        });
        ASSERT_NE(consumed, run.order->suborders.end());
        const auto& record = static_cast<const act::show_consumed_t&>(**consumed);
        EXPECT_EQ(record.unit, companion->serial());
        EXPECT_EQ(record.tp, 50 - cost);
    }
}

TEST_F(SkillExecution, AnAlertIsAnsweredOnceByEachListener)
{
    const auto player = player_at({2, 2});
    const auto target = add_enemy({3, 2});
    const auto listener = add_enemy({6, 4}, row_id::listener);
    info::skillinf_t row = blow_row();
    row.alerts = true;
    execute(player, row, {.target = target});
    ASSERT_EQ(system->queues.reactions.size(), 1u);
    EXPECT_EQ(system->queues.reactions.front().subject.lock(), unit_ptr(listener));
    EXPECT_EQ(system->queues.reactions.front().row->id, blow_skill);
    EXPECT_EQ(system->queues.reactions.front().text_id, 237);
    EXPECT_EQ(system->queues.alert_attacker, player->serial());
    // The same attack in the same turn is not answered again.
    execute(player, row, {.target = target});
    EXPECT_EQ(system->queues.reactions.size(), 1u);
}

TEST_F(SkillExecution, AnAlertIsHeardFromTheFarthestRowOfItsClassOfSight)
{
    const auto row = [](std::int32_t reach_and_sight, std::int32_t a,
                        std::int32_t b = no_int_value, std::int32_t c = no_int_value) {
        return info::passiveinf_t{.kind = info::passive::alert_response,
                                  .subject = reach_and_sight,
                                  .arg_a = a,
                                  .arg_b = b,
                                  .arg_c = c};
    };
    constexpr std::int32_t away_from_leader = 1 << 16;
    constexpr std::int32_t no_such_skill = 0x1000FFF0;
    struct case_t {
        const char* name;
        std::vector<info::passiveinf_t> rows;
        alert_answers_t heard;
    };
    const case_t cases[] = {
        {"a row names up to three skills",
         {row(5, blow_skill, skill_id::jab)},
         {{0, {{blow_skill, 5}, {skill_id::jab, 5}}}}},
        {"the farther of two rows counts", {row(6, blow_skill), row(3, blow_skill)},
         {{0, {{blow_skill, 6}}}}},
        {"in either order", {row(3, blow_skill), row(6, blow_skill)}, {{0, {{blow_skill, 6}}}}},
        {"each class of sight has its own distance",
         {row(5, blow_skill), row(away_from_leader | 2, blow_skill)},
         {{0, {{blow_skill, 5}}}, {1, {{blow_skill, 2}}}}},
        {"the list ends at the first blank", {row(5, no_int_value, blow_skill)}, {}},
        {"a skill without a row is passed over", {row(5, no_such_skill, blow_skill)},
         {{0, {{blow_skill, 5}}}}},
    };
    for (const case_t& c : cases) {
        std::vector<const info::passiveinf_t*> rows;
        for (const info::passiveinf_t& r : c.rows)
            rows.push_back(&r);
        EXPECT_EQ(alert_answers(rows), c.heard) << c.name;
    }
}

TEST_F(SkillExecution, AHurtBossAnswersThePlayerWithItsReactionSkill)
{
    const auto player = player_at({2, 2});
    const enemy_ptr boss = add_boss({3, 2}, row_id::reactor);
    // The answer is drawn from a copy of the counterattack stream, which moves on by one step.
    xorshift32_t counters = data::dungeon_stream(data::stream::counterattack);
    counters.next();
    const xorshift32_t others = data::dungeon_stream(data::stream::reaction_skill);
    execute(player, blow_row(), {.target = boss});
    ASSERT_EQ(system->queues.reactions.size(), 1u);
    const reaction_t& answer = system->queues.reactions.front();
    EXPECT_EQ(answer.subject.lock(), unit_ptr(boss));
    EXPECT_EQ(answer.source.lock(), unit_ptr(player));
    EXPECT_EQ(answer.text_id, 123);
    EXPECT_EQ(data::dungeon_stream(data::stream::counterattack), counters);
    EXPECT_EQ(data::dungeon_stream(data::stream::reaction_skill), others);
}

TEST_F(SkillExecution, OfTheAnswersThatComeTheOneOfTheLeastChanceIsTriedFirst)
{
    const auto player = player_at({2, 2});
    for (const std::uint32_t state : {1u, 2u, 3u, 0x2545F491u, 0x9E3779B9u, 0xDEADBEEFu}) {
        SCOPED_TRACE(state);
        data::dungeon_stream(data::stream::counterattack).state = state;
        const enemy_ptr answerer = add_boss({3, 2}, row_id::two_answers);
        execute(player, blow_row(), {.target = answerer});
        ASSERT_EQ(system->queues.reactions.size(), 1u);
        ASSERT_NE(system->queues.reactions.front().row, nullptr);
        EXPECT_EQ(system->queues.reactions.front().row->id, skill_id::jab);
        system->queues.reactions.clear();
        system->units.erase(answerer->serial());
    }
}

// Answers to hits

TEST_F(SkillExecution, ACertainCounterIsQueuedWithoutADrawAndANilOneNever)
{
    const auto player = player_at({2, 2});
    const xorshift32_t stream = data::dungeon_stream(data::stream::counterattack);
    const auto counters = add_enemy({3, 2}, row_id::counters);
    execute(player, blow_row(), {.target = counters});
    ASSERT_EQ(system->queues.reactions.size(), 1u);
    EXPECT_EQ(system->queues.reactions.front().subject.lock(), unit_ptr(counters));
    EXPECT_EQ(system->queues.reactions.front().source.lock(), unit_ptr(player));
    system->queues.reactions.clear();

    const auto never = add_enemy({2, 3}, row_id::never_counters);
    execute(player, blow_row(), {.target = never});
    EXPECT_TRUE(system->queues.reactions.empty());
    EXPECT_EQ(data::dungeon_stream(data::stream::counterattack), stream);
}

TEST_F(SkillExecution, ACounterThatNeedsAConditionComesOnlyWhileTheUnitHasIt)
{
    const auto player = player_at({2, 2});
    const xorshift32_t stream = data::dungeon_stream(data::stream::counterattack);
    const auto prickly = add_enemy({3, 2}, row_id::poisoned_counters);
    execute(player, blow_row(), {.target = prickly});
    EXPECT_TRUE(system->queues.reactions.empty());
    EXPECT_EQ(data::dungeon_stream(data::stream::counterattack), stream);

    prickly->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 5);
    execute(player, blow_row(), {.target = prickly});
    ASSERT_EQ(system->queues.reactions.size(), 1u);
    EXPECT_EQ(system->queues.reactions.front().subject.lock(), unit_ptr(prickly));
}

TEST_F(SkillExecution, NeitherAUseOfTheSameSideNorAThrownItemDrawsACounter)
{
    const auto user = add_enemy({2, 2});
    execute(user, friendly(blow_row()), {.target = add_enemy({3, 2}, row_id::counters)});
    EXPECT_TRUE(system->queues.reactions.empty());
    const auto player = player_at({2, 3});
    execute(player, blow_row(), {.target = add_enemy({3, 3}, row_id::counters),
                                 .context = [](use_context_t& c) {
                                     c.thrown_item = std::make_shared<data::item_t>();
                                 }});
    EXPECT_TRUE(system->queues.reactions.empty());
}

// Items

TEST_F(SkillExecution, AThrownItemThatMissesLiesOnTheFloorOnceAndOneThatHitsIsGone)
{
    const auto player = player_at({2, 2});
    player->dir = stratum::dir::east;
    const auto throw_row = [] {
        info::skillinf_t row = effect_row(action_type::item);
        row.id = row_id::sword;
        row.params[0] = 4; // range
        row.params[1] = 0; // no line
        row.reals[0] = 0.5f;
        row.reals[1] = 1.0f;
        row.range_id = front;
        return row;
    }();
    const auto litems = [&] {
        return std::ranges::count_if(system->lowers.objects(), [](const lower_ptr& lower) {
            return lower->as<litem_t>() != nullptr;
        });
    };
    const auto throw_item = [&](const info::skillinf_t& effect) {
        auto item = std::make_shared<litem_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::sword), {2, 2},
                                stratum::dir::south, 0),
            data::item_t(*info::find_unitinf(row_id::sword)));
        system->lowers.insert(item);
        use_context_t context = use_context_t::for_thrown_item(item, throw_row, &effect, nullptr);
        return std::pair{execute(player, context, {.act_without_targets = true}), item};
    };

    // Nobody ahead: it comes down where it was aimed, and is there once.
    const auto [missed, lying] = throw_item(blow_row());
    ASSERT_EQ(missed.order->thrown_items.size(), 1u);
    EXPECT_EQ(missed.order->thrown_items[0]->mode, throw_mode::placed);
    EXPECT_EQ(litems(), 1);
    EXPECT_EQ(lying->position(), missed.order->thrown_items[0]->destination);
    EXPECT_FALSE(lying->position() == (horizontal_t{2, 2}));
    system->lowers.erase_id(lying->serial());

    // An enemy ahead catches it: it is no longer on the floor.
    const auto enemy = add_enemy({3, 2});
    const auto [hit, caught] = throw_item(blow_row());
    ASSERT_TRUE(hit.subject(*enemy));
    ASSERT_EQ(hit.order->thrown_items.size(), 1u);
    EXPECT_EQ(hit.order->thrown_items[0]->mode, throw_mode::caught);
    EXPECT_EQ(litems(), 0);
    EXPECT_TRUE(data::party_items().empty()) << "nothing comes back into the bag";
    system->units.erase(enemy->serial());

    // A fragile one that comes down breaks when the break roll says so, and is told; one that
    // could break but is spared by the roll lies on the floor. Only the thing's own row makes it
    // fragile, never the way it is thrown.
    info::skillinf_t fragile = blow_row();
    fragile.breaks_when_thrown = true;
    info::skillinf_t fragile_throw = throw_row;
    fragile_throw.breaks_when_thrown = true;
    const auto throw_fragile = [&](double chance, const info::skillinf_t& way,
                                   const info::skillinf_t& thing) {
        support::set_config(config::entry::break_chance, chance);
        auto item = std::make_shared<litem_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::sword), {2, 2},
                                stratum::dir::south, 0),
            data::item_t(*info::find_unitinf(row_id::sword)));
        system->lowers.insert(item);
        use_context_t context = use_context_t::for_thrown_item(item, way, &thing, nullptr);
        return execute(player, context, {.act_without_targets = true});
    };
    const execution_t sturdy = throw_fragile(1.0, fragile_throw, blow_row());
    ASSERT_EQ(sturdy.order->thrown_items.size(), 1u);
    EXPECT_EQ(sturdy.order->thrown_items[0]->mode, throw_mode::placed);
    EXPECT_EQ(litems(), 1);
    std::vector<serial_t> lying_items;
    for (const lower_ptr& lower : system->lowers.objects())
        if (lower->as<litem_t>())
            lying_items.push_back(lower->serial());
    for (const serial_t serial : lying_items)
        system->lowers.erase_id(serial);
    const execution_t broken = throw_fragile(1.0, throw_row, fragile);
    ASSERT_EQ(broken.order->thrown_items.size(), 1u);
    EXPECT_EQ(broken.order->thrown_items[0]->mode, throw_mode::broken);
    EXPECT_EQ(broken.order->thrown_items[0]->lines.size(), 1u);
    EXPECT_EQ(litems(), 0);
    const execution_t spared = throw_fragile(0.0, throw_row, fragile);
    ASSERT_EQ(spared.order->thrown_items.size(), 1u);
    EXPECT_EQ(spared.order->thrown_items[0]->mode, throw_mode::placed);
    EXPECT_EQ(litems(), 1);
}

TEST_F(SkillExecution, TheUseOfABagItemTakesOnePieceAndChargesItsCosts)
{
    const auto player = player_at({2, 2});
    info::skillinf_t row = friendly(effect_row(action_type::item));
    row.id = row_id::sword;
    row.mp_cost = -5;
    row.params[1] = 0;
    row.range_id = 0x220000F1; // the user's own cell
    data::item_list_t& bag = data::party_items_for_change();
    bag.add(data::item_t(*info::find_unitinf(row_id::sword)));
    data::set_ivalue(data::ivalue::mp_max, 50);
    set_party_mp(3);
    use_context_t context = use_context_t::for_bag_item(0, row);
    const execution_t run =
        execute(player, context, {.act_without_targets = true, .use_flags = use_flag::announce});
    EXPECT_EQ(run.result, 1);
    EXPECT_TRUE(bag.empty());
    ASSERT_TRUE(run.subject(*player)) << "the use reached its user";
    EXPECT_TRUE(data::dungeon_state().known_items.contains(row_id::sword))
        << "a use that reached someone makes its kind known";
    ASSERT_TRUE(run.order->items);
    EXPECT_THAT(*run.order->items, ElementsAre(row_id::sword));
    // Below 5 MP a cost of "at least 5" takes 5.
    EXPECT_EQ(party_mp_raw(), -2); // stored below 0, as the gauges allow
    const auto consumed = std::ranges::find_if(run.order->suborders, [](const auto& order) {
        return dynamic_cast<const act::show_consumed_t*>(order.get()) != nullptr;
    });
    ASSERT_NE(consumed, run.order->suborders.end());
    EXPECT_EQ(static_cast<const act::show_consumed_t&>(**consumed).mp, -2);
}

TEST_F(SkillExecution, TheUseOfOneOfAStackTakesOnePieceAndLeavesTheRest)
{
    const auto player = player_at({2, 2});
    info::skillinf_t row = friendly(effect_row(action_type::item));
    row.id = row_id::bun;
    row.params[1] = 0;
    row.range_id = 0x220000F1; // the user's own cell
    data::item_list_t& bag = data::party_items_for_change();
    bag.add(bag_item(row_id::sword, 1));
    bag.add(bag_item(row_id::bun, 3));
    // The index points past the stack: the search goes on from the start of the bag.
    use_context_t context = use_context_t::for_bag_item(1, row);
    context.item_index = 2;
    execute(player, context, {.act_without_targets = true, .use_flags = use_flag::announce});
    EXPECT_EQ(bag_pieces(row_id::bun), 2);
    EXPECT_EQ(bag_pieces(row_id::sword), 1);
    execute(player, context, {.act_without_targets = true, .use_flags = use_flag::announce});
    execute(player, context, {.act_without_targets = true, .use_flags = use_flag::announce});
    EXPECT_EQ(bag_pieces(row_id::bun), 0);
    EXPECT_EQ(bag.size(), 1u) << "the last piece takes its entry with it";
}

TEST_F(SkillExecution, AFreeUseChargesNothing)
{
    const auto player = player_at({2, 2});
    info::skillinf_t row = friendly(effect_row(action_type::item));
    row.id = row_id::sword;
    row.mp_cost = 4;
    row.range_id = 0x220000F1;
    data::party_items_for_change().add(data::item_t(*info::find_unitinf(row_id::sword)));
    data::set_ivalue(data::ivalue::mp_max, 50);
    set_party_mp(10);
    use_context_t context = use_context_t::for_bag_item(0, row);
    execute(player, context, {.act_without_targets = true});
    EXPECT_EQ(data::party_mp(), 10);
    EXPECT_EQ(data::party_items().size(), 1u);
}

} // namespace
} // namespace pellmar::battle::logic::testing
