#include "core/nodes/inputter.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "data/item/item_generation.h"
#include "data/item/item_name.h"
#include "data/item/item_value.h"
#include "data/item/party_items.h"
#include "data/query/data_io.h"
#include "data/state/dungeon.h"
#include "data/state/script_values.h"
#include "data/state/status.h"
#include "support/data/small_world.h"

#include <gmock/gmock.h>

namespace {

using namespace pellmar;
using namespace pellmar::data;
using namespace support;
using camp::result_id;
using testing::ElementsAre;

item_t make(std::int32_t id, std::int32_t count = 1)
{
    item_t item(*info::find_unitinf(id));
    item.count = count;
    return item;
}

std::vector<std::int32_t> counts(const item_list_t& list)
{
    std::vector<std::int32_t> result;
    for (const item_t& item : list)
        result.push_back(item.count);
    return result;
}

class Items : public testing::Test {
protected:
    small_world_t world;
    camp::camp_io_t io;
};

TEST_F(Items, AbsorbingTakesWhatFitsAndItsTrialChangesNothing)
{
    item_list_t to{{make(world::bun, 97)}, 2};
    item_list_t from{{make(world::potion), make(world::bun, 5), make(world::potion)}};

    EXPECT_TRUE(to.try_absorb(from).moved);
    EXPECT_THAT(counts(to), ElementsAre(97));
    EXPECT_FALSE(to.absorb(from).emptied);
    EXPECT_THAT(counts(to), ElementsAre(99, 1));
    EXPECT_THAT(counts(from), ElementsAre(3, 1));
    EXPECT_FALSE(to.absorb(from).moved);
}

TEST_F(Items, ACurseLocksOnlyWhenRevealedAndNotResisted)
{
    const std::tuple<bool, bool, equip_result> cases[] = {
        {false, false, equip_result::worn},
        {true, true, equip_result::worn},
        {true, false, equip_result::locked_on},
    };
    for (const auto& [reveal, resists, expected] : cases) {
        item_list_t list{{make(world::cursed_sword)}};
        EXPECT_EQ(list.equip(0, world::hero, reveal, [answer = resists] { return answer; }),
                  expected);
        EXPECT_EQ(list[0].is_stuck(), expected == equip_result::locked_on);
        EXPECT_EQ(list[0].is_identified(), reveal);
    }
}

TEST_F(Items, AppendsFillTheirSlotsAndThenReplace)
{
    item_t sword = make(world::sword);
    EXPECT_TRUE(sword.add_append(append_id::keen) && sword.add_append(append_id::poison));
    EXPECT_FALSE(sword.add_append(append_id::keen));
    EXPECT_TRUE(sword.add_append(append_id::poison));
    EXPECT_THAT(sword.appends, ElementsAre(append_id::poison, append_id::poison));
    EXPECT_FALSE(sword.add_append(append_id::poison));
    EXPECT_TRUE(sword.add_append(append_id::slow) && sword.has_append(append_id::poison));

    EXPECT_TRUE(sword.add_append(append_id::rustproof) && sword.add_append(append_id::curse));
    EXPECT_FALSE(sword.add_append(append_id::rustproof) || sword.add_append(append_id::curse));
    EXPECT_FALSE(make(world::cursed_sword).add_append(append_id::curse));
    EXPECT_FALSE(make(world::ring).add_append(append_id::keen));
}

TEST_F(Items, ANameTellsOnlyWhatIsKnown)
{
    item_t sword = make(world::sword);
    sword.refine = 2;
    sword.appends = {append_id::keen, append_id::poison};
    EXPECT_EQ(item_display_name(sword).str(), u"{01}Blade");
    EXPECT_EQ(item_description(sword).str(), u"Who knows?");

    sword.set_appraisal(appraisal::appraised);
    EXPECT_EQ(item_display_name(sword, item_name_style::caption).str(),
              u"{01}Sword+2 (Keen, Nettle)");
    sword.wearer = world::hero;
    sword.add_append(append_id::curse);
    EXPECT_EQ(item_display_name(sword).str(), u"{01}[ff8080]Sword+2 KN[]");
    EXPECT_EQ(item_display_name(sword, item_name_style::plain).str(), u"{01}Sword KN");

    bt_text_t line(u"Got <item>.");
    EXPECT_EQ(item_display_name_count(line, make(world::bun, 3)).str(),
              u"Got [ffff40]{09}Bun x3[].");
}

TEST_F(Items, PricesFollowRefiningAndCostsFallFromTheTop)
{
    item_t sword = make(world::sword);
    sword.refine = 4;
    EXPECT_EQ(item_price(sword), 150);
    EXPECT_EQ(scale_by_config_factor(sword), 75);
    sword.refine = -99;
    EXPECT_EQ(scale_by_config_factor(sword), 1);

    EXPECT_THAT(refine_cost_table(), ElementsAre(0, 300, 400, 600, 1000));
    set_config(config::entry::refine_limit, 99);
    set_config(config::entry::cost_top, 999999);
    set_config(config::entry::cost_factor, 1);
    EXPECT_EQ(refine_cost_table()[1], 1009790);
    EXPECT_EQ(refine_cost_table()[98], 1000090);
}

TEST_F(Items, WhatAnExchangeAsksIsNeitherPaidNorGivenInCoins)
{
    info::unitinf_t traded = *info::find_unitinf(world::bun);
    traded.price = 90 + (2 << exchange_price_shift);
    EXPECT_EQ(exchange_price(traded), 2);
    const item_t item(traded);
    EXPECT_EQ(item_price(item), 90);
    EXPECT_EQ(scale_by_config_factor(item), 45);
}

TEST_F(Items, FoundItemsKeepToTheLimitsAndToWhatThePartyKnows)
{
    xorshift64_t engine;
    std::set<std::int32_t> refines;
    for (int i = 0; i < 100; ++i)
        refines.insert(generate_item(*info::find_unitinf(world::sword), engine,
                                     info::find_floorinf(world::floor))
                           .refine);
    EXPECT_THAT(refines, ElementsAre(0, 1, 2, 3, 4));

    const info::unitinf_t& potion = *info::find_unitinf(world::potion);
    EXPECT_FALSE(generate_item(potion, engine).is_identified());
    dungeon_mark_once(world::potion);
    EXPECT_TRUE(generate_item(potion, engine).is_identified());
    EXPECT_EQ(generate_item(potion, engine).count, 3);
}

TEST_F(Items, AConfiguredListIsPickedByWeight)
{
    EXPECT_EQ(pick_config_item(config_item_list::carried, 0.5), 0);
    int entry = config::entry::carried_items;
    for (const int value : {1, +world::bun, 5, 0, 3, +world::ore})
        set_config(entry++, value);
    EXPECT_EQ(pick_config_item(config_item_list::carried, 0.25), world::bun);
    EXPECT_EQ(pick_config_item(config_item_list::carried, 0.26), world::ore);
}

TEST_F(Items, EquipmentPatternsMatchBySign)
{
    party_items_for_change().items = {make(world::coat), make(world::sword)};
    party_items_for_change().equip(0, world::hero);
    const equipment_key_t key = equipment_key(world::hero);
    EXPECT_TRUE(sign_pattern_match(key, {-world::sword, world::coat, 0}));
    EXPECT_FALSE(sign_pattern_match(key, {0, -world::coat, 0}));
    EXPECT_FALSE(sign_pattern_match(key, {world::sword, 0, 0}));
}

TEST_F(Items, TheStatusSheetShowsWhatATrialWouldChange)
{
    set_ivalue(ivalue::active_player, world::hero);
    item_list_t& bag = party_items_for_change();
    bag.items = {make(world::coat), make(world::ring), make(world::sword)};
    bag.equip(0, world::hero);
    bag.equip(1, world::hero);
    bag[2].set_appraisal(appraisal::appraised);
    bag[2].refine = 1;

    const camp::status_sheet_t sheet = io.get_active_status_sheet({&bag[2], true, 0xFF6AB5FF});
    EXPECT_THAT(sheet.values, ElementsAre(30, 8, 4, 3));
    EXPECT_THAT(sheet.changes, ElementsAre(0, 5, 0, 0));
    EXPECT_EQ(sheet.equipment[0].str(), u"{01}Sword[6ab5ff]+1[]");
    EXPECT_THAT(io.get_active_status_sheet({&bag[1], false}).changes, ElementsAre(0, -3, 0, 0));

    const item_t staff = make(world::staff);
    EXPECT_THAT(io.get_status_sheet(world::friend_, {&staff}).changes, ElementsAre(0, 0, 0, 6));

    EXPECT_EQ(io.get_hp().maximum, 30);
    status_for_change().hp = -4;
    EXPECT_EQ(io.get_hp(), camp::gauge_t<double>());
}

TEST_F(Items, TheCampRefinesDiscardsAndStoresWithinBounds)
{
    using enum item_store;
    party_items_for_change().items = {make(world::sword), make(world::bun, 5)};
    item_list_for_change(storage) = {{make(world::bun, 97)}, 1};

    EXPECT_EQ(io.adjust_count(bag, 0, -9).amount, -4);
    EXPECT_FALSE(io.can_adjust_count(bag, 0, -1) || io.can_adjust_count(bag, 1, 1));
    EXPECT_EQ(io.adjust_count(bag, 0, 0).result, result_id::refused);

    EXPECT_FALSE(io.can_move_item(bag, storage, 0));
    EXPECT_EQ(io.move_item(bag, storage, 1, true), result_id::refresh);
    EXPECT_EQ(io.remove_items(bag, 1, 9).amount, 3);
    EXPECT_THAT(counts(party_items()), ElementsAre(1));

    for (const int index : {-1, 1}) {
        EXPECT_FALSE(io.is_item_free(bag, index) || io.can_use_item(index));
        EXPECT_FALSE(io.can_equip_item(index, true).first);
        EXPECT_EQ(io.remove_items(bag, index, 1).result, result_id::refused);
        EXPECT_EQ(io.move_item(bag, storage, index, false), result_id::refused);
        EXPECT_EQ(io.unequip({world::hero, index}), result_id::refused);
    }
}

TEST_F(Items, TheCampEquipsAndTakesOffOnlyWhatItsTestsAllow)
{
    item_t stuck = make(world::cursed_sword);
    stuck.wearer = world::hero;
    stuck.set_flag(item_flag::locked, true);
    party_items_for_change().items = {make(world::staff), make(world::bun), stuck,
                                      make(world::sword), make(world::coat)};
    inputter::state_t input{};

    // The hero wields no staff, a bun is no equipment, a locked blade keeps its place, and there
    // is no eighth entry: each is refused and changes nothing.
    const std::pair<std::int32_t, std::int32_t> refused[] = {
        {world::hero, 0}, {world::hero, 1}, {world::hero, 3}, {world::hero, 7}, {0, 4}};
    for (const auto& [unit, index] : refused)
        EXPECT_EQ(io.equip({unit, index}, input), result_id::refused) << index;
    EXPECT_EQ(io.unequip({world::hero, 2}), result_id::refused);
    EXPECT_EQ(io.unequip({world::hero, 1}), result_id::refused);
    EXPECT_THAT(party_items().items,
                testing::Each(testing::Field(&item_t::wearer,
                                             testing::AnyOf(0, std::int32_t{world::hero}))));
    EXPECT_EQ(party_items()[2].wearer, world::hero);
    EXPECT_EQ(party_items()[3].wearer, 0);

    EXPECT_EQ(io.equip({world::friend_, 0}, input), result_id::close);
    EXPECT_EQ(io.equip({world::hero, 4}, input), result_id::close);
    EXPECT_EQ(party_items()[0].wearer, world::friend_);
    EXPECT_EQ(io.unequip({world::hero, 4}), result_id::close);
    EXPECT_EQ(party_items()[4].wearer, 0);
}

TEST_F(Items, TheCampSpendsOnlyToolsThatImproveEquipment)
{
    info::unitinf_t wax = *info::find_unitinf(world::bun);
    wax.use = info::item_use::improve;
    world.files.add_table<info::unitinf_t>(u"btUnit", {wax, *info::find_unitinf(world::potion)});
    world.files.add_table<info::skillinf_t>(u"btSkill",
                                            {{.id = wax.id, .type = info::action_type::append}});
    party_items_for_change().items = {make(world::potion), make(wax.id, 2)};

    inputter::state_t input;
    const item_t target;
    EXPECT_EQ(io.use_item(0, input, &target, &target), result_id::refused);
    EXPECT_EQ(io.use_item(1, input, &target, nullptr), result_id::refused);
    EXPECT_EQ(io.use_item(1, input, &target, &target), result_id::refresh);
    EXPECT_EQ(io.use_item(1, input, &target, &target), result_id::close_to_submenu);
    EXPECT_EQ(party_items().size(), 1u);
}

} // namespace
