#include "action_rig.h"

#include "battle/act/gauge_suborders.h"
#include "battle/logic/actions/action_factory.h"
#include "battle/unit/creation.h"
#include "battle/act/flow_orders.h"
#include "battle/act/look_orders.h"
#include "battle/act/unit_list.h"
#include "battle/unit/hug.h"
#include "battle/logic/actions/summon_support.h"
#include "battle/logic/actions/departures.h"
#include "battle/logic/actions/valet_arrivals.h"
#include "battle/logic/deaths.h"
#include "battle/logic/summons.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/state/party.h"
#include "data/valet/valets.h"

#include <algorithm>
#include <functional>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

constexpr std::int32_t summon_skill = 0x10000300;

class SummonActionTest : public ActionTest {
protected:
    static info::skillinf_t summon_row(action_type type, std::int32_t p0 = 0, std::int32_t p1 = 0,
                                       std::int32_t p2 = 0)
    {
        info::skillinf_t row = effect_row(type);
        row.id = summon_skill;
        row.params[0] = p0;
        row.params[1] = p1;
        row.params[2] = p2;
        return row;
    }

    /// The skill's deliverable list 0: weight and ids.
    void deliverable(const std::vector<std::pair<const char*, std::int32_t>>& entries)
    {
        binary_writer_t writer;
        writer.begin_object();
        {
            const auto skill = writer.object(std::to_string(summon_skill));
            const auto lists = writer.array("deliverable");
            const auto list = writer.object();
            for (const auto& [weight, id] : entries)
                writer.put(weight, id);
        }
        world.files.add(u"data\\btParam.dat", writer.finish());
        info::reset_tables();
    }

    /// The living companions that the registry knows of, and whether each stands on the floor.
    std::vector<valet_ptr> living_companions() const { return system->companions.list(true); }
    bool on_floor(const unit_t& unit) const { return system->units.by_serial(unit.serial()) != nullptr; }

    std::size_t panels(const use_t& use) const
    {
        return std::ranges::count_if(use.presentation.suborders, [](const auto& suborder) {
            return dynamic_cast<const act::add_valet_cockpit_so*>(suborder.get()) != nullptr;
        });
    }
};

TEST_F(SummonActionTest, TheChosenCompanionComesBesideTheUserWhole)
{
    const auto player = add_player({4, 3});
    use_t use(player, summon_row(action_type::summon));
    use.context.argument = row_id::slime;
    use.targets.push_back(std::make_unique<act::actor_state_t>(player));
    use.run();

    const auto companions = living_companions();
    ASSERT_EQ(companions.size(), 1u);
    const valet_ptr& slime = companions.front();
    EXPECT_EQ(slime->valet_id(), row_id::slime);
    EXPECT_TRUE(on_floor(*slime));
    EXPECT_LE(std::abs(slime->position().x - 4), 1);
    EXPECT_LE(std::abs(slime->position().z - 3), 1);
    EXPECT_EQ(slime->capped_value(), slime->max_hp());
    EXPECT_EQ(slime->dir, player->dir);
    // The user is no longer a target: the newcomer is.
    ASSERT_EQ(use.targets.size(), 1u);
    EXPECT_EQ(use.targets.front()->unit, unit_ptr(slime));
    EXPECT_EQ(use.presentation.active_area, slime->area());
    EXPECT_EQ(panels(use), 1u);
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);
    EXPECT_TRUE(slime->get_ai().acted);
    ASSERT_FALSE(system->queues.arrivals.empty());
    EXPECT_EQ(system->queues.arrivals.back().lock(), unit_ptr(slime));
}

TEST_F(SummonActionTest, ACompanionOnTheFloorIsSentBackAndComesAgain)
{
    const auto player = add_player({1, 1});
    const auto old = add_companion({7, 4});
    old->set_hp(5.0);
    old->shown = true;
    use_t use(player, summon_row(action_type::summon));
    use.context.argument = row_id::slime;
    use.run();

    EXPECT_FALSE(on_floor(*old));
    EXPECT_FALSE(old->shown);
    EXPECT_FALSE(old->is_alive());
    EXPECT_EQ(use.subject(*old).fate, removed_word) << "sent back, not fallen";
    const auto companions = living_companions();
    ASSERT_EQ(companions.size(), 1u);
    EXPECT_NE(companions.front(), old);
    EXPECT_EQ(system->companions.find_unit(row_id::slime, true), companions.front());
    EXPECT_EQ(companions.front()->capped_value(), companions.front()->max_hp());
    EXPECT_LE(std::abs(companions.front()->position().x - 1), 1);
}

TEST_F(SummonActionTest, NoCompanionModeOnlyTellsOfIt)
{
    const auto player = add_player({1, 1});
    data::set_special_dungeon(data::dungeon_kind::maze, 1, 1, true);
    use_t use(player, summon_row(action_type::summon));
    use.context.argument = row_id::slime;
    use.run();
    EXPECT_TRUE(living_companions().empty());
    const auto fives = std::ranges::count_if(use.presentation.suborders, [](const auto& s) {
        return dynamic_cast<const act::show_log_t<5>*>(s.get()) != nullptr;
    });
    EXPECT_EQ(fives, 1);
    data::clear_special_dungeon();
}

TEST_F(SummonActionTest, AFailedSummonLeavesNoUnitBehind)
{
    const auto player = add_player({1, 1});
    const auto fill_floor = [&] {
        for (std::int32_t z = 1; z <= 5; ++z)
            for (std::int32_t x = 1; x <= 8; ++x)
                if (horizontal_t{x, z} != player->position())
                    add_enemy({x, z});
    };
    // No such row; and then no room for a known one.
    const std::vector<std::pair<action_type, std::int32_t>> cases = {
        {action_type::s_summon, 999}, {action_type::summon, 999}, {action_type::summon, 0}};
    for (const auto& [type, id] : cases) {
        if (id == 0)
            fill_floor();
        const std::size_t units = system->units.size();
        use_t use(player, summon_row(type, id));
        use.context.argument = id == 0 ? std::int32_t{row_id::slime} : id;
        use.target(player);
        use.run();
        EXPECT_TRUE(use.targets.empty());
        EXPECT_EQ(system->units.size(), units);
        EXPECT_TRUE(system->companions.list().empty());
        EXPECT_EQ(panels(use), 0u);
        EXPECT_TRUE(system->queues.arrivals.empty());
    }
}

TEST_F(SummonActionTest, ReplacementTakesTheCellOfTheOneSentBack)
{
    const auto player = add_player({1, 1});
    const auto old = add_companion({6, 4});
    data::ensure_valet_record(row_id::changer_a);
    use_t use(player, summon_row(action_type::s_summon, row_id::changer_a, 0, 0));
    use.run();

    EXPECT_FALSE(on_floor(*old));
    const auto companions = living_companions();
    ASSERT_EQ(companions.size(), 1u);
    EXPECT_EQ(companions.front()->valet_id(), row_id::changer_a);
    EXPECT_EQ(companions.front()->position(), (horizontal_t{6, 4}));
    EXPECT_EQ(companions.front()->summon_skill(), summon_skill);
    // Sent back quietly; only the join line is told.
    EXPECT_EQ(log_lines(use.presentation).size(), 1u);
}

TEST_F(SummonActionTest, AGuestOnTheFloorIsRecalledAndNobodyComes)
{
    const auto player = add_player({1, 1});
    auto guest = std::make_shared<valet_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::visitor), {3, 3},
                            stratum::dir::south, unit_flag::companion));
    system->units.insert(guest);
    system->companions.register_unit(guest);
    use_t use(player, summon_row(action_type::s_summon, row_id::slime));
    use.action = make_action(use.args());
    EXPECT_TRUE(dynamic_cast<has_global_before_compute_t&>(*use.action).before_compute(use.targets));
    EXPECT_FALSE(on_floor(*guest));
    EXPECT_TRUE(living_companions().empty());
}

TEST_F(SummonActionTest, AGuestTakesTheLevelOfWhomItReplaces)
{
    const auto player = add_player({1, 1});
    data::ensure_valet_record(row_id::slime);
    data::find_valet_for_change(row_id::slime)->state.set_level(4, 99);
    add_companion({5, 2});
    use_t use(player, summon_row(action_type::s_summon, row_id::visitor));
    use.run();
    const data::valet_t* visitor = data::find_valet(row_id::visitor);
    ASSERT_NE(visitor, nullptr);
    EXPECT_EQ(visitor->state.level, 4);
    EXPECT_EQ(system->companions.find_unit(row_id::visitor, true)->position(),
              (horizontal_t{5, 2}));
}

TEST_F(SummonActionTest, TheDrawnCompanionIsOneOfTheList)
{
    deliverable({{"1", row_id::changer_a}, {"3", row_id::changer_b}, {"5", 999}});
    const auto player = add_player({1, 1});
    data::ensure_valet_record(row_id::changer_a);
    data::ensure_valet_record(row_id::changer_b);
    const xorshift32_t before = data::dungeon_stream(data::stream::summon);
    use_t use(player, summon_row(action_type::s_summon, -1));
    use.run();
    xorshift32_t expected = before;
    expected.next();
    EXPECT_EQ(data::dungeon_stream(data::stream::summon), expected);
    const auto companions = living_companions();
    ASSERT_EQ(companions.size(), 1u);
    EXPECT_TRUE(companions.front()->valet_id() == row_id::changer_a ||
                companions.front()->valet_id() == row_id::changer_b);
}

TEST_F(SummonActionTest, AGroupSummonBringsOneOfEachTenIds)
{
    const auto player = add_player({4, 3});
    for (const std::int32_t id : {row_id::changer_a, row_id::changer_b, row_id::changer_c})
        data::ensure_valet_record(id);
    use_t use(player, summon_row(action_type::r_summon, 5));
    use.run();
    std::vector<std::int32_t> ids;
    for (const valet_ptr& companion : living_companions()) {
        ids.push_back(companion->valet_id());
        EXPECT_TRUE(companion->follow_key.late);
    }
    std::ranges::sort(ids);
    // The slime of the rig, one of 1010 and 1013, and 1021.
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], row_id::slime);
    EXPECT_TRUE(ids[1] == row_id::changer_a || ids[1] == row_id::changer_b);
    EXPECT_EQ(ids[2], row_id::changer_c);
    EXPECT_TRUE(data::dungeon_state().group_summoned);
    EXPECT_EQ(use.targets.size(), 3u);
}

TEST_F(SummonActionTest, AGroupSummonStopsAtItsCount)
{
    const auto player = add_player({4, 3});
    data::ensure_valet_record(row_id::changer_c);
    use_t use(player, summon_row(action_type::r_summon, 1));
    use.run();
    EXPECT_EQ(living_companions().size(), 1u);
}

TEST(WeightedTable, ADrawPastTheRemainingWeightsTakesTheLast)
{
    info::unitinf_t a{.id = 1}, b{.id = 2};
    weighted_table_t table;
    table.entries = {{1.0, &a}, {1.0, &b}};
    table.total = 1000.0; // as when the entries left are few of a long list
    xorshift32_t state(12345);
    EXPECT_EQ(*weighted_table_t::pick(state, table), &b);
    table.total = 2.0;
    int firsts = 0;
    for (int i = 0; i < 200; ++i)
        firsts += *weighted_table_t::pick(state, table) == &a;
    EXPECT_GT(firsts, 60);
    EXPECT_LT(firsts, 140);
    EXPECT_EQ(weighted_table_t::pick(state, weighted_table_t{}), nullptr);
}

} // namespace
} // namespace pellmar::battle::logic::testing

namespace pellmar::battle::logic::testing {
namespace {

class ValetArrivalTest : public SummonActionTest {};

template <class Order>
std::size_t count_orders(const order_list_t& orders)
{
    return std::ranges::count_if(orders, [](const auto& order) {
        return dynamic_cast<const Order*>(order.get()) != nullptr;
    });
}

TEST_F(ValetArrivalTest, ACompanionJoinsBesideTheLeaderWithItsOrders)
{
    const auto player = add_player({4, 3});
    order_list_t orders;
    const valet_ptr slime = add_valet_to_battle(*system, orders, row_id::slime, 0,
                                                horizontal_t::none(), 0, nullptr);
    ASSERT_NE(slime, nullptr);
    EXPECT_LE(std::abs(slime->position().x - 4), 1);
    EXPECT_LE(std::abs(slime->position().z - 3), 1);
    ASSERT_EQ(orders.size(), 4u);
    EXPECT_EQ(count_orders<act::discard_t>(orders), 1u);
    EXPECT_EQ(count_orders<act::singly_od>(orders), 1u);
    EXPECT_EQ(count_orders<act::add_valet_cockpit_t>(orders), 1u);
    EXPECT_EQ(count_orders<act::log_t>(orders), 1u);

    // Already here: nothing more, and nothing shown.
    order_list_t again;
    EXPECT_EQ(add_valet_to_battle(*system, again, row_id::slime, 0, horizontal_t::none(), 0,
                                  player.get()),
              nullptr);
    EXPECT_TRUE(again.empty());
    EXPECT_EQ(living_companions().size(), 1u);
}

TEST_F(ValetArrivalTest, ALeavingCompanionIsTakenOffWithItsLineAndPart)
{
    const auto player = add_player({4, 3});
    const auto slime = add_companion({5, 3});
    const auto enemy = add_enemy({8, 5});
    for (unit_t* unit : std::initializer_list<unit_t*>{slime.get(), enemy.get()}) {
        order_list_t orders;
        const bool left = unit == slime.get()
                              ? valet_departure(*slime, orders, player.get())
                              : enemy_departure(*enemy, orders, nullptr);
        EXPECT_TRUE(left);
        EXPECT_FALSE(unit->is_alive());
        EXPECT_EQ(system->units.by_serial(unit->serial()), nullptr);
        EXPECT_EQ(count_orders<act::log_t>(orders), 1u);
        EXPECT_EQ(count_orders<act::singly_od>(orders), 1u);
        EXPECT_GE(orders.size(), 3u);
    }
    EXPECT_TRUE(living_companions().empty());
}

TEST_F(ValetArrivalTest, ALeavingUnitIsKeptWithTheGrabberItCarriesAndNoLongerCountsAsShown)
{
    const auto player = add_player({4, 3});
    const auto slime = add_companion({5, 3});
    const auto enemy = add_enemy({8, 5});
    const auto slime_grabber = add_enemy({6, 3});
    const auto enemy_grabber = add_companion({9, 5});
    unit::hug_link(*slime, *slime_grabber);
    unit::hug_link(*enemy, *enemy_grabber);
    struct leaving_t {
        npc_unit_t* unit;
        npc_unit_t* grabber;
    };
    for (const leaving_t& one : {leaving_t{slime.get(), slime_grabber.get()},
                                 leaving_t{enemy.get(), enemy_grabber.get()}}) {
        one.unit->shown = true;
        one.grabber->shown = true;
        order_list_t orders;
        if (one.unit == slime.get())
            valet_departure(*slime, orders, player.get());
        else
            enemy_departure(*enemy, orders, nullptr);
        const auto& held = act::order_list_units(orders).units;
        EXPECT_EQ(held.size(), 2u);
        EXPECT_TRUE(held.contains(one.unit->serial()));
        EXPECT_TRUE(held.contains(one.grabber->serial()));
        EXPECT_FALSE(one.unit->shown);
        EXPECT_FALSE(one.grabber->shown);
    }
}

TEST_F(ValetArrivalTest, ALeavingCompanionOrEnemyLiftsADarknessThatNothingHoldsAnyMore)
{
    // Poison darkens the floor here, besides what it does in the rig.
    std::vector<info::passiveinf_t> rows = rig_passives();
    rows.push_back({.owner_id = condition_id::poison, .kind = info::passive::darkens});
    std::ranges::stable_sort(rows, {}, &info::passiveinf_t::owner_id);
    world.files.add_table(u"btPassive", rows);
    info::reset_tables();

    // The floor is still dark for the party, though nobody of the party darkens it now.
    const auto player = add_player({4, 3});
    const auto slime = add_companion({5, 3});
    ASSERT_FALSE(slime->has_passive(info::passive::darkens));
    system->general.darkness = darkness_t{1.0f, 0.0f};
    const auto enemy = add_enemy({8, 5});
    ASSERT_FALSE(enemy->has_passive(info::passive::darkens));
    for (unit_t* leaving : std::initializer_list<unit_t*>{slime.get(), enemy.get()}) {
        SCOPED_TRACE(leaving == slime.get() ? "companion" : "enemy");
        system->general.darkness = darkness_t{1.0f, 0.0f};
        order_list_t orders;
        if (leaving == slime.get())
            valet_departure(*slime, orders, player.get());
        else
            enemy_departure(*enemy, orders, nullptr);
        ASSERT_FALSE(orders.empty());
        const auto* dark = dynamic_cast<const act::show_dark_t*>(orders.back().get());
        ASSERT_NE(dark, nullptr);
        EXPECT_EQ(dark->level, 0.0f);
        EXPECT_EQ(dark->target, leaving->serial());
        EXPECT_FALSE(dark->second);
        EXPECT_FALSE(system->general.darkness.has_value());
    }

    // One that darkened the floor lifts it with its going, and only once.
    const auto dark_slime = add_companion({5, 4});
    dark_slime->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 5);
    dark_slime->drop_caches();
    ASSERT_TRUE(dark_slime->has_passive(info::passive::darkens));
    system->general.darkness = darkness_t{1.0f, 0.0f};
    order_list_t again;
    valet_departure(*dark_slime, again, player.get());
    EXPECT_EQ(count_orders<act::show_dark_t>(again), 1u);

    const auto dark_enemy = add_enemy({9, 6});
    dark_enemy->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 5);
    dark_enemy->drop_caches();
    ASSERT_TRUE(dark_enemy->has_passive(info::passive::darkens));
    system->general.darkness = darkness_t{1.0f, 0.0f};
    order_list_t last;
    enemy_departure(*dark_enemy, last, nullptr);
    EXPECT_EQ(count_orders<act::show_dark_t>(last), 1u);
}

TEST_F(ValetArrivalTest, AGuestThatFallsIsFollowedByAnotherOfItsListWhereItStood)
{
    // Poison marks a guest here.
    std::vector<info::passiveinf_t> rows = rig_passives();
    rows.push_back({.owner_id = condition_id::poison, .kind = info::passive::summoned});
    std::ranges::stable_sort(rows, {}, &info::passiveinf_t::owner_id);
    world.files.add_table(u"btPassive", rows);
    deliverable({{"1", row_id::visitor}, {"9", row_id::changer_a}});
    add_player({4, 3});
    data::dungeon_state_for_change().pending_guest.reset();
    order_list_t orders;
    const valet_ptr guest = add_valet_to_battle(*system, orders, row_id::changer_a, summon_skill,
                                                horizontal_t{6, 4}, 0, nullptr);
    ASSERT_NE(guest, nullptr);
    guest->conditions_for_change().add(*info::find_conditioninf(condition_id::poison), 9);
    guest->conditions_for_change().add(*info::find_conditioninf(condition_id::paralysis), 3);
    guest->drop_caches();
    ASSERT_TRUE(guest->has_passive(info::passive::summoned));
    guest->dir = stratum::dir::east;
    data::ensure_valet_record(row_id::changer_a).valet->state = {7, 8, 0};

    valet_departure(*guest, orders, nullptr);
    const auto& pending = data::dungeon_state().pending_guest;
    ASSERT_TRUE(pending.has_value());
    EXPECT_EQ(pending->cell, (horizontal_t{6, 4}));
    EXPECT_EQ(pending->direction, stratum::dir::east);
    EXPECT_EQ(pending->level.level, 7);
    EXPECT_EQ(pending->level.best_level, 8);
    EXPECT_EQ(pending->excluded_id, row_id::changer_a);
    EXPECT_EQ(pending->skill_id, summon_skill);
    EXPECT_FALSE(guest->has_condition(condition_id::paralysis)) << "its leaving clears the rest";
    EXPECT_FALSE(data::active_valet_set().contains(row_id::changer_a));

    const valet_ptr next = add_guest_valet(*system, orders, *pending, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->valet_id(), row_id::visitor);
    EXPECT_EQ(next->position(), (horizontal_t{6, 4}));
    EXPECT_EQ(data::find_valet(row_id::visitor)->state.level, 7);

    // One that is no guest leaves no successor behind, but still leaves the party's ranks.
    data::dungeon_state_for_change().pending_guest.reset();
    const valet_ptr slime = add_companion({2, 2});
    slime->conditions_for_change().add(*info::find_conditioninf(condition_id::paralysis), 3);
    valet_departure(*slime, orders, nullptr);
    EXPECT_FALSE(data::dungeon_state().pending_guest.has_value());
    EXPECT_FALSE(slime->has_condition(condition_id::paralysis));
    EXPECT_FALSE(data::active_valet_set().contains(slime->valet_id()));
}

TEST_F(ValetArrivalTest, APendingGuestIsDrawnWithoutTheOneItReplaces)
{
    deliverable({{"1", row_id::visitor}, {"9", row_id::changer_a}});
    add_player({4, 3});
    data::pending_guest_t pending;
    pending.cell = {6, 4};
    pending.level = {5, 5, 0};
    pending.excluded_id = row_id::changer_a;
    pending.skill_id = summon_skill;
    order_list_t orders;
    const valet_ptr guest = add_guest_valet(*system, orders, pending, nullptr);
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(guest->valet_id(), row_id::visitor);
    EXPECT_EQ(guest->position(), (horizontal_t{6, 4}));
    EXPECT_EQ(data::find_valet(row_id::visitor)->state.level, 5);
    EXPECT_EQ(guest->summon_skill(), summon_skill);

    // A key without a list draws nothing.
    pending.skill_id = summon_skill + 1;
    const xorshift32_t before = data::dungeon_stream(data::stream::summon);
    EXPECT_EQ(add_guest_valet(*system, orders, pending, nullptr), nullptr);
    EXPECT_EQ(data::dungeon_stream(data::stream::summon), before);
}

} // namespace
} // namespace pellmar::battle::logic::testing
