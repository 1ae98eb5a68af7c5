#include "action_rig.h"

#include "battle/act/actor_suborders.h"
#include "battle/floor_items.h"
#include "battle/logic/actions/cremation_actions.h"
#include "battle/logic/actions/drop_actions.h"
#include "battle/unit/lower.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/script_values.h"
#include "support/data/small_world.h"

#include <limits>

namespace pellmar::battle::logic::testing {
namespace {

using info::action_type;

data::item_t piece(std::int32_t id, std::int32_t count = 1)
{
    data::item_t item(*info::find_unitinf(id));
    item.count = count;
    return item;
}

data::item_t worn(std::int32_t id, bool locked = false)
{
    data::item_t item = piece(id);
    item.wearer = row_id::hero;
    item.set_flag(data::item_flag::locked, locked);
    return item;
}

std::int32_t bag_pieces(std::int32_t id)
{
    std::int32_t n = 0;
    for (const data::item_t& item : data::party_items())
        n += item.id == id ? item.count : 0;
    return n;
}

std::int32_t floor_pieces(const system_t& system, std::int32_t id)
{
    std::int32_t n = 0;
    for (const lower_ptr& object : system.lowers.objects())
        if (const auto* item = object->as<litem_t>(); item && item->item.id == id)
            n += item->item.count;
    return n;
}

class RemovalTest : public ActionTest {
protected:
    static info::skillinf_t cremation_row(std::int32_t value, float chance, float two, float three)
    {
        info::skillinf_t row = effect_row(action_type::cremation);
        row.params[0] = value;
        row.reals[0] = chance;
        row.reals[1] = two;
        row.reals[2] = three;
        return row;
    }

    std::shared_ptr<litem_t> lay_item(horizontal_t cell, std::int32_t id)
    {
        return put_item(*system, *info::find_unitinf(id), cell, drop_mode::kept, piece(id)).item;
    }
};

TEST_F(RemovalTest, BurningTakesAsManyPiecesAsTheRollSays)
{
    const auto player = add_player({2, 2});
    data::party_items_for_change().items = {piece(row_id::firewood, 5), piece(row_id::bun, 2)};

    use_t one(player, cremation_row(1, 1.0f, 0.0f, 0.0f));
    one.run();
    EXPECT_EQ(bag_pieces(row_id::firewood), 4);
    EXPECT_EQ(log_lines(one.presentation).size(), 1u); // One line for the kind.

    use_t three(player, cremation_row(0, 1.0f, 0.0f, 1.0f));
    three.target(player);
    three.run();
    EXPECT_EQ(bag_pieces(row_id::firewood), 1);
    EXPECT_EQ(bag_pieces(row_id::bun), 2); // It does not burn.

    use_t failed(player, cremation_row(1, 0.0f, 0.0f, 0.0f));
    failed.run();
    EXPECT_EQ(bag_pieces(row_id::firewood), 1);
    EXPECT_TRUE(log_lines(failed.presentation).empty());
}

TEST_F(RemovalTest, TheLastPieceOfTheUsedItemDoesNotBurn)
{
    const auto player = add_player({2, 2});
    data::party_items_for_change().items = {piece(row_id::firewood, 1)};
    const info::skillinf_t row = cremation_row(1, 1.0f, 0.0f, 0.0f);
    use_t last(player, row);
    last.context.item_id = row_id::firewood;
    last.context.item_index = 0;
    last.run();
    EXPECT_EQ(bag_pieces(row_id::firewood), 1);

    data::party_items_for_change()[0].count = 2;
    use_t spare(player, row);
    spare.context.item_id = row_id::firewood;
    spare.context.item_index = 0;
    spare.run();
    EXPECT_EQ(bag_pieces(row_id::firewood), 1);
}

TEST_F(RemovalTest, BurningWhatAMonsterCarries)
{
    const auto player = add_player({2, 2});
    const auto monster = add_enemy({3, 2});
    monster->params_for_change().carried = {piece(row_id::bun), piece(row_id::potion)};
    use_t use(player, cremation_row(0, 1.0f, 0.0f, 0.0f));
    use.target(monster);
    use.run();
    EXPECT_EQ(monster->params().carried.size(), 1u);
}

TEST_F(RemovalTest, ClearingTheFloorSparesBarriersAndWhatLiesOnThem)
{
    const auto player = add_player({2, 2});
    const auto barrier = add_trap({5, 3}, row_id::shelter);
    const auto portal = add_trap({6, 3}, row_id::portal);
    const auto loose = lay_item({4, 4}, row_id::bun);
    const auto sheltered = lay_item({5, 3}, row_id::bun);

    info::skillinf_t row = effect_row(action_type::remove);
    row.params[0] = 0x20; // Items only.
    use_t use(player, row);
    use.run();
    EXPECT_FALSE(system->lowers.find(loose->serial()));
    EXPECT_TRUE(system->lowers.find(sheltered->serial()));
    EXPECT_TRUE(system->lowers.find(barrier->serial()));
    EXPECT_TRUE(system->lowers.find(portal->serial()));
    ASSERT_EQ(use.presentation.suborders.size(), 1u);
    const auto* erase =
        dynamic_cast<const act::erase_actors_t*>(use.presentation.suborders[0].get());
    ASSERT_TRUE(erase);
    EXPECT_EQ(erase->units, std::vector<serial_t>{loose->serial()});

    // Standing on the barrier, the user clears only its own cell.
    player->move_to({5, 3});
    const auto near = lay_item({4, 3}, row_id::bun);
    row.params[0] = 0x28; // Items and portals.
    use_t on_barrier(player, row);
    on_barrier.run();
    EXPECT_FALSE(system->lowers.find(sheltered->serial()));
    EXPECT_TRUE(system->lowers.find(near->serial()));
    EXPECT_TRUE(system->lowers.find(portal->serial()));
}

TEST_F(RemovalTest, RemovalHidesOnlyLivingOrdinaryOpponents)
{
    const auto player = add_player({2, 2});
    const auto monster = add_enemy({3, 2});
    const auto boss = add_enemy({4, 2});
    boss->flags.bits = unit_flag::boss;
    info::skillinf_t row = effect_row(action_type::remove);
    row.params[0] = 0x2;
    use_t use(player, row);
    use.target(monster);
    use.target(boss);
    use.target(player);
    EXPECT_EQ(use.run(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(use.subject(*monster).hide_marker, no_int_value);
}

class DropTest : public ActionTest {
protected:
    static info::skillinf_t drop_row(std::int32_t low, std::int32_t high)
    {
        info::skillinf_t row = effect_row(action_type::drop_items);
        row.params[0] = low;
        row.params[1] = high;
        return row;
    }

    static info::skillinf_t equipment_row(action_type type, std::int32_t mask)
    {
        info::skillinf_t row = effect_row(type);
        row.params[0] = mask;
        row.reals[0] = std::numeric_limits<float>::quiet_NaN();
        row.hit_tested = true;
        return row;
    }
};

TEST_F(DropTest, DroppedItemsLeaveTheBagForTheFloorAndWornOnesStay)
{
    const auto player = add_player({4, 3});
    const auto monster = add_enemy({3, 2});
    data::party_items_for_change().items = {piece(row_id::bun, 3), worn(row_id::sword),
                                            piece(row_id::coat)};
    info::skillinf_t telling = drop_row(0, 0);
    telling.params[2] = 0; // the player may cry out
    use_t all(monster, telling);
    all.target(player);
    EXPECT_EQ(all.run(), std::vector<bool>{true});
    ASSERT_EQ(data::party_items().size(), 1u);
    EXPECT_EQ(data::party_items()[0].id, row_id::sword);
    EXPECT_EQ(floor_pieces(*system, row_id::bun), 3);
    EXPECT_EQ(floor_pieces(*system, row_id::coat), 1);
    ASSERT_TRUE(all.presentation.item_drop);
    EXPECT_EQ(all.presentation.item_drop->flights.size(), 2u);
    EXPECT_EQ(all.subject(*player).voice_codes, std::vector<std::int32_t>{13})
        << "the player cries out at an announced use";

    // Only worn gear is left: nothing drops, and the AI sees no use in trying.
    EXPECT_EQ(drop_items_usage_test(*monster, *player), 2);
    use_t none(monster, telling, 0);
    none.target(player);
    EXPECT_EQ(none.run(), std::vector<bool>{true});
    EXPECT_EQ(data::party_items().size(), 1u);
    EXPECT_TRUE(none.subject(*player).voice_codes.empty()) << "an unannounced one is silent";
}

TEST_F(DropTest, ACountLimitsTheItemsDropped)
{
    const auto player = add_player({4, 3});
    const auto monster = add_enemy({3, 2});
    data::party_items_for_change().items = {piece(row_id::bun, 3), piece(row_id::coat),
                                            piece(row_id::firewood)};
    data::party_items_for_change().selected = 2;
    use_t use(monster, drop_row(1, 1));
    use.target(player);
    use.run();
    EXPECT_EQ(data::party_items().size(), 2u);
    EXPECT_EQ(data::party_items().selected, 0u) << "the bag's pick starts over";
    const std::int32_t bag =
        bag_pieces(row_id::bun) + bag_pieces(row_id::coat) + bag_pieces(row_id::firewood);
    const std::int32_t floor = floor_pieces(*system, row_id::bun) +
                               floor_pieces(*system, row_id::coat) +
                               floor_pieces(*system, row_id::firewood);
    EXPECT_EQ(bag + floor, 5);
}

TEST_F(DropTest, FragileItemsBreakAsTheyFall)
{
    const auto player = add_player({4, 3});
    const auto monster = add_enemy({3, 2});
    support::set_config(config::entry::break_chance, 1.0);
    for (const auto& [k, weight] : {std::pair{0, 0.0}, {1, 1.0}, {2, 0.0}})
        support::set_config(config::entry::break_weights + k, weight); // Always two pieces.

    data::party_items_for_change().items = {piece(row_id::potion, 5)};
    use_t stack(monster, drop_row(0, 0));
    stack.target(player);
    stack.run();
    EXPECT_TRUE(data::party_items().empty());
    EXPECT_EQ(floor_pieces(*system, row_id::potion), 3);
    ASSERT_EQ(stack.presentation.item_drop->flights.size(), 1u);
    EXPECT_EQ(stack.presentation.item_drop->flights[0].kind, act::item_flight_t::partly_broken);

    // One piece breaks whole, and is gone from the floor.
    for (const lower_ptr& object : system->lowers.objects())
        system->lowers.erase_id(object->serial());
    data::party_items_for_change().items = {piece(row_id::potion, 1)};
    use_t single(monster, drop_row(0, 0));
    single.target(player);
    single.run();
    EXPECT_EQ(floor_pieces(*system, row_id::potion), 0);
    ASSERT_EQ(single.presentation.item_drop->flights.size(), 1u);
    EXPECT_EQ(single.presentation.item_drop->flights[0].kind, act::item_flight_t::broken);
}

TEST_F(DropTest, TakingOffLeavesStuckGearOn)
{
    const auto player = add_player({4, 3});
    const auto monster = add_enemy({3, 2});
    data::party_items_for_change().items = {worn(row_id::sword, true), worn(row_id::coat)};
    data::party_items_for_change().selected = 1;
    use_t use(monster, equipment_row(action_type::unequip, 0x3));
    use.target(player);
    use.run();
    EXPECT_EQ(data::party_items().selected, 0u) << "the bag's pick starts over";
    EXPECT_EQ(data::party_items()[0].wearer, row_id::hero);
    EXPECT_EQ(data::party_items()[1].wearer, 0);
    EXPECT_EQ(data::party_items().size(), 2u);

    // With nothing left to take off, the player is spared.
    use_t spared(monster, equipment_row(action_type::unequip, 0x3));
    spared.target(player);
    EXPECT_EQ(spared.run(), std::vector<bool>{false});
}

TEST_F(DropTest, ThrownOffGearLandsAtThePlayersFeet)
{
    const auto player = add_player({4, 3});
    const auto monster = add_enemy({3, 2});
    data::party_items_for_change().items = {piece(row_id::bun), worn(row_id::coat)};
    data::party_items_for_change().selected = 1;
    use_t use(monster, equipment_row(action_type::drop_equip, 0x2));
    use.target(player);
    use.run();
    EXPECT_EQ(data::party_items().selected, 0u) << "the bag's pick starts over";
    ASSERT_EQ(data::party_items().size(), 1u);
    EXPECT_EQ(data::party_items()[0].id, row_id::bun);
    EXPECT_EQ(floor_pieces(*system, row_id::coat), 1);
    EXPECT_EQ(data::get_ivalue(40), 1);

    // A rate of 0 always spares.
    data::party_items_for_change().items.push_back(worn(row_id::coat));
    info::skillinf_t row = equipment_row(action_type::drop_equip, 0x2);
    row.reals[0] = 0.0f;
    use_t spared(monster, row);
    spared.target(player);
    spared.run();
    EXPECT_EQ(data::party_items().size(), 2u);
}

} // namespace
} // namespace pellmar::battle::logic::testing
