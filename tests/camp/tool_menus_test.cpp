// The lists of the tools that work on another item: which rows they offer, and what choosing one
// does to the bag, the storage and the tool.

#include "camp/belongings_menu.h"
#include "camp/itemlike_menu.h"
#include "camp/itemlike_submenu.h"
#include "camp/tool_menus.h"
#include "corex/app_settings.h"
#include "data/config/entries.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/script_values.h"
#include "support/camp/camp_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

#include <optional>

namespace pellmar::camp {
namespace {

namespace world = support::world;
using data::item_t;

constexpr std::int32_t lens = 0x06000101;   ///< Appraises.
constexpr std::int32_t whetstone = 0x06000102; ///< Gives the keen ability.
constexpr std::int32_t hammer = 0x06000103;  ///< Raises a weapon's refine value by 5.
constexpr std::int32_t satchel = 0x06000104; ///< Sends an item to the storage.
constexpr std::int32_t dart = 0x06000105;    ///< A missile that gives the keen ability.
constexpr std::int32_t cooking = 0x100000A1;

info::unitinf_t tool_row(std::int32_t id, info::item_use use)
{
    info::unitinf_t row{.id = id, .kind = info::unit_kind::consumable};
    row.max_stack = 9;
    row.known = true;
    row.use = use;
    return row;
}

info::skillinf_t effect_row(std::int32_t id, info::action_type type, std::int32_t value,
                            std::int32_t kind)
{
    info::skillinf_t row{};
    row.id = id;
    row.type = type;
    row.params[0] = value;
    row.params[1] = kind;
    return row;
}

item_t piece(std::int32_t id, std::int32_t count = 1,
             data::appraisal state = data::appraisal::appraised)
{
    item_t item(*info::find_unitinf(id), state);
    item.count = count;
    return item;
}

/// The game data, in a battle or not, with what the battle would do to the tool: one piece is
/// used up. Records what it was asked.
class tool_io_t final : public data::io_t {
public:
    bool in_battle() const override { return battle; }
    bool dispatch_event(const wstring_t&, const hold_t&, bool) override { return false; }
    void appraise_item(item_t& item) override
    {
        if (battle)
            item.set_appraisal(data::appraisal::appraised);
    }
    bool can_use_item(std::int32_t index) const override
    {
        return battle || data::io_t::can_use_item(index);
    }
    result_id use_item(std::int32_t index, input_t& input, const item_t* second,
                       const item_t* third) override
    {
        if (!battle)
            return data::io_t::use_item(index, input, second, third);
        spent.push_back(index);
        passed_before = second ? std::optional(*second) : std::nullopt;
        passed_after = third ? std::optional(*third) : std::nullopt;
        return data::party_items_for_change().erase(static_cast<std::size_t>(index))
                   ? result_id::refresh
                   : result_id::close_to_submenu;
    }
    result_id use_floor_item(const item_t& item, input_t&, const item_t*, const item_t*) override
    {
        floor_spent.push_back(item.id);
        return result_id::close_all;
    }
    void show_notice(const wstring_t& text, std::uint32_t) override { notices.push_back(text); }
    void post_log(const wstring_t& text) override { log.push_back(text); }
    bool battle_query_73(std::int32_t index) const override { return index != 1; }
    result_id swap_item(const item_t& item, bool*, std::int32_t index) override
    {
        swapped.emplace_back(item.id, index);
        return result_id::close_all;
    }
    result_id apply_item_action(const skill_t* row, std::int32_t index, input_t&) override
    {
        cooked.emplace_back(row ? row->id : 0, index);
        return result_id::close_all;
    }

    bool battle = true;
    std::vector<std::int32_t> spent;
    std::vector<std::int32_t> floor_spent;
    std::optional<item_t> passed_before, passed_after;
    std::vector<wstring_t> notices, log;
    std::vector<std::pair<std::int32_t, std::int32_t>> swapped, cooked;
};

class CampToolMenus : public testing::Test {
protected:
    CampToolMenus()
    {
        AppSettings.BtlSortMode = 2;
        auto units = std::vector(info::unit_rows().begin(), info::unit_rows().end());
        units.push_back(tool_row(lens, info::item_use::appraise));
        units.push_back(tool_row(whetstone, info::item_use::improve));
        units.push_back(tool_row(hammer, info::item_use::improve));
        units.push_back(tool_row(satchel, info::item_use::transfer));
        units.push_back(tool_row(dart, info::item_use::improve));
        units.back().kind = info::unit_kind::missile;
        rig.world.files.add_table(u"btUnit", units);
        rig.world.files.add_table(
            u"btSkill",
            std::vector{effect_row(whetstone, info::action_type::append, data::append_id::keen, 0),
                        effect_row(dart, info::action_type::append, data::append_id::keen, 0),
                        effect_row(hammer, info::action_type::refine, 5,
                                   static_cast<std::int32_t>(info::unit_kind::weapon)),
                        effect_row(cooking, info::action_type::none, 0, 0)});
        info::reset_tables();
        rig.open(nullptr, io);
        data::set_ivalue(data::ivalue::active_player, world::hero);
        data::item_list_for_change(data::item_store::storage) = {};
        data::item_list_for_change(data::item_store::storage).limit = 10;
    }

    void bag(std::vector<item_t> items)
    {
        auto& list = data::party_items_for_change();
        list.items = std::move(items);
        list.limit = 10;
    }

    std::shared_ptr<itemlike_menu_t> open(std::unique_ptr<itemlike_plugin_t> plugin)
    {
        menu = make_itemlike_menu(
            *rig.system, rig.facility->first.lock()->chain, std::move(plugin),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            });
        return menu;
    }

    /// The row of the bag's entry `index`: the menu item and its row.
    std::pair<menu2::CMenu2Item*, const row_payload_t*> find(int index)
    {
        std::pair<menu2::CMenu2Item*, const row_payload_t*> found{};
        menu->widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item& item,
                                         menu2::CMenu2Item*) {
            if (const auto* row = payload.get<row_payload_t>())
                if (dynamic_cast<const belongings_item_data_t&>(*row->first).index == index)
                    found = {&item, row};
            return found.first == nullptr;
        });
        return found;
    }

    bool enabled(int index) { return find(index).second && find(index).second->second; }

    result_id choose(int index)
    {
        const auto [item, row] = find(index);
        EXPECT_TRUE(row);
        if (!row)
            return result_id::refused;
        inputter::state_t state;
        state.pending = true;
        return row->first->decide(*menu, *item, state, false);
    }

    std::shared_ptr<tool_io_t> io = std::make_shared<tool_io_t>();
    support::camp_rig_t rig;
    std::shared_ptr<itemlike_menu_t> menu;
};

TEST_F(CampToolMenus, AppraisingIdentifiesTheItemAndSpendsTheToolFromTheHintOn)
{
    bag({piece(lens), piece(world::potion, 1, data::appraisal::unappraised), piece(lens)});
    open(make_appraise_plugin(*rig.system, lens, 2));
    EXPECT_FALSE(enabled(0));
    EXPECT_TRUE(enabled(1));

    EXPECT_NE(choose(1), result_id::refused);
    ASSERT_EQ(io->spent, std::vector<std::int32_t>{2});
    EXPECT_FALSE(io->passed_before);
    ASSERT_TRUE(io->passed_after);
    EXPECT_TRUE(io->passed_after->is_identified());
    ASSERT_EQ(data::party_items().size(), 2u);
    EXPECT_EQ(data::party_items()[0].id, lens);
    EXPECT_TRUE(data::party_items()[1].is_identified());
}

TEST_F(CampToolMenus, AToolThatHasGoneRefusesAndTheCampRefusesAppraising)
{
    bag({piece(world::potion, 1, data::appraisal::unappraised), piece(lens)});
    open(make_appraise_plugin(*rig.system, lens, 1));
    data::party_items_for_change().items.pop_back();
    EXPECT_EQ(choose(0), result_id::refused);
    EXPECT_FALSE(data::party_items()[0].is_identified());
    EXPECT_TRUE(io->spent.empty());

    io->battle = false;
    bag({piece(world::potion, 1, data::appraisal::unappraised), piece(lens)});
    open(make_appraise_plugin(*rig.system, lens, 1));
    EXPECT_EQ(choose(0), result_id::refused);
    EXPECT_FALSE(data::party_items()[0].is_identified());
    EXPECT_EQ(data::party_items().size(), 2u);
}

TEST_F(CampToolMenus, AnAbilityToolInTheCampImprovesTheWeaponAndIsUsedUp)
{
    io->battle = false;
    bag({piece(world::sword), piece(world::bun), piece(whetstone, 2)});
    open(make_extra_plugin(*rig.system, whetstone, 2));
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_FALSE(enabled(2));

    EXPECT_NE(choose(0), result_id::refused);
    EXPECT_TRUE(data::party_items()[0].has_append(data::append_id::keen));
    ASSERT_EQ(data::party_items().size(), 3u);
    EXPECT_EQ(data::party_items()[2].count, 1);
}

TEST_F(CampToolMenus, AMissileWithAToolsUseOpensTheListOfWhatItWorksOnFromTheBelongings)
{
    io->battle = false;
    bag({piece(world::sword), piece(dart)});
    open(make_belongings_plugin(*rig.system, 34));
    const auto [dart_item, dart_row] = find(1);
    ASSERT_TRUE(dart_row);
    inputter::state_t state;
    state.pending = true;
    dart_row->first->decide(*menu, *dart_item, state, false);
    std::shared_ptr<itemlike_submenu_ex2> commands;
    for (const auto& node : rig.system->nodes)
        if (auto found = std::dynamic_pointer_cast<itemlike_submenu_ex2>(node.lock()))
            if (found->is_attached())
                commands = found;
    ASSERT_TRUE(commands);
    menu2::CMenu2Item* use = nullptr;
    commands->widget->for_each_entry(
        [&](const any::CAny& payload, menu2::CMenu2Item& item, menu2::CMenu2Item*) {
            if (const auto* command = payload.get<race_with<text_id>>())
                if (command->value == 83)
                    use = &item;
            return use == nullptr;
        });
    ASSERT_TRUE(use) << "the dart's use is offered and allowed";

    inputter::state_t decided;
    decided.pending = true;
    commands->decide(use, *commands->widget->user_data_of(use), decided, false);
    int lists = 0;
    for (const auto& node : rig.system->nodes)
        if (const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(node.lock()))
            if (list != menu && list->is_attached())
                ++lists;
    EXPECT_EQ(lists, 1) << "the list of what the dart works on opens";
    EXPECT_EQ(data::party_items().size(), 2u);
}

TEST_F(CampToolMenus, ARefineToolTheCampCannotSpendLeavesTheWeaponAsItWas)
{
    // The camp uses up only tools that give abilities, so raising the value would come free.
    io->battle = false;
    bag({piece(world::sword), piece(hammer)});
    open(make_extra_plugin(*rig.system, hammer, 1));
    ASSERT_TRUE(enabled(0));
    EXPECT_EQ(choose(0), result_id::refused);
    EXPECT_EQ(data::party_items()[0].refine, 0);
    EXPECT_EQ(data::party_items()[1].count, 1);
}

TEST_F(CampToolMenus, ARefineToolPreviewsTheLevelsItCanStillAdd)
{
    support::set_config(config::entry::refine_limit, 99);
    item_t sword = piece(world::sword);
    sword.refine = 97;
    bag({sword, piece(hammer), piece(world::staff)});
    open(make_extra_plugin(*rig.system, hammer, 1));
    const auto* row = find(0).second;
    ASSERT_TRUE(row);
    std::int32_t mode = item_data_t::automatic;
    row->first->adjust_describe_mode(mode);
    EXPECT_EQ(mode, -2);

    // In a battle the tool is spent and the value goes up to the limit.
    EXPECT_NE(choose(0), result_id::refused);
    EXPECT_EQ(data::party_items()[0].refine, 99);
    EXPECT_EQ(io->spent, std::vector<std::int32_t>{1});
    ASSERT_TRUE(io->passed_before && io->passed_after);
    EXPECT_EQ(io->passed_before->refine, 97);
    EXPECT_EQ(io->passed_after->refine, 99);
}

TEST_F(CampToolMenus, TransferringSendsOnePieceToTheStorageAndSpendsTheTool)
{
    bag({piece(world::sword), piece(world::bun, 3), piece(satchel)});
    open(make_transfer_plugin(*rig.system, satchel, 2));
    EXPECT_FALSE(enabled(2)); // the single tool itself
    ASSERT_TRUE(enabled(1));

    EXPECT_NE(choose(0), result_id::refused);
    // The sword left the bag, so the tool moved up by one before it was spent.
    EXPECT_EQ(io->spent, std::vector<std::int32_t>{1});
    ASSERT_EQ(data::item_list(data::item_store::storage).size(), 1u);
    EXPECT_EQ(data::item_list(data::item_store::storage)[0].id, world::sword);
    ASSERT_EQ(data::party_items().size(), 1u);
    EXPECT_EQ(data::party_items()[0].id, world::bun);
    EXPECT_EQ(data::party_items()[0].count, 3);
    EXPECT_EQ(io->log.size(), 1u);
    EXPECT_FALSE(io->passed_before);
    ASSERT_TRUE(io->passed_after);
    EXPECT_EQ(io->passed_after->id, world::sword);
}

TEST_F(CampToolMenus, ATransferToolStackMayTransferOneOfItsOwnPieces)
{
    bag({piece(satchel, 3), piece(world::dungeon_key)});
    open(make_transfer_plugin(*rig.system, satchel, 0));
    EXPECT_FALSE(enabled(1)); // cannot leave the dungeon
    ASSERT_TRUE(enabled(0));
    EXPECT_NE(choose(0), result_id::refused);
    EXPECT_EQ(data::item_list(data::item_store::storage)[0].count, 1);
    EXPECT_EQ(data::party_items()[0].count, 1);
}

TEST_F(CampToolMenus, ATransferRowIsEnabledInABattleOnlyAndAFullStorageTellsSo)
{
    bag({piece(world::sword), piece(satchel)});
    data::item_list_for_change(data::item_store::storage).limit = 0;
    open(make_transfer_plugin(*rig.system, satchel, 1));
    ASSERT_TRUE(enabled(0));
    EXPECT_EQ(choose(0), result_id::close_all);
    EXPECT_EQ(io->notices.size(), 1u);
    EXPECT_TRUE(io->spent.empty());
    EXPECT_EQ(data::party_items().size(), 2u);

    io->battle = false;
    open(make_transfer_plugin(*rig.system, satchel, 1));
    EXPECT_FALSE(enabled(0));
}

TEST_F(CampToolMenus, ADisabledRowShowsItsColourTagsAtHalfBrightness)
{
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"[ff8000]Sword[]", u"[884000]Sword[]"},
        {u"{05}[FF]x[]", u"{05}[88]x[]"},
        {u"[zz]and[]and[", u"[zz]and[]and["},
        {u"[12]", u"[11]"},
    };
    for (const auto& [text, dimmed] : cases)
        EXPECT_EQ(dim_colour_tags(text), wstring_t(dimmed)) << std::u16string(text).size();
}

TEST_F(CampToolMenus, AHeldToolIsSpentWhereItLies)
{
    bag({piece(world::potion, 1, data::appraisal::unappraised)});
    open(make_appraise_plugin(*rig.system, piece(lens)));
    EXPECT_EQ(choose(0), result_id::close_all);
    EXPECT_EQ(io->floor_spent, std::vector<std::int32_t>{lens});
    EXPECT_TRUE(data::party_items()[0].is_identified());
}

TEST_F(CampToolMenus, SwapAndCookingHandTheRowToTheBattle)
{
    bag({piece(world::bun), piece(world::potion), piece(world::sword)});
    open(make_swap_plugin(*rig.system, piece(world::ring)));
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_EQ(choose(2), result_id::close_all);
    EXPECT_EQ(io->swapped, (std::vector<std::pair<std::int32_t, std::int32_t>>{{world::ring, 2}}));

    open(make_food2sweets_plugin(*rig.system, info::find_skillinf(cooking)));
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_FALSE(enabled(2));
    EXPECT_EQ(choose(0), result_id::close_all);
    EXPECT_EQ(io->cooked, (std::vector<std::pair<std::int32_t, std::int32_t>>{{cooking, 0}}));
}

} // namespace
} // namespace pellmar::camp
