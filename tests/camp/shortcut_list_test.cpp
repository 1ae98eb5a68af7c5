// The shortcut list: a member's ten slots as rows of items held or gone, skills and empty slots,
// and what choosing one does.

#include "camp/itemlike_menu.h"
#include "camp/shortcut_list.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "device/sound/direct_sound.h"
#include "support/camp/camp_rig.h"
#include "support/device/sound_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;

constexpr std::int32_t spark = 0x10000002; ///< Costs 5.
constexpr std::int32_t blaze = 0x10000003; ///< Costs 7; the member lacks it.
constexpr std::int32_t lens = 0x06000101;  ///< Appraises another item.

info::skillinf_t skill(std::int32_t id, std::int8_t cost, bool basic = false)
{
    info::skillinf_t row{};
    row.id = id;
    row.mp_cost = cost;
    row.basic_attack = basic;
    return row;
}

/// The game data with the member's skills, and a record of what was used.
class shortcut_io_t final : public data::io_t {
public:
    bool in_battle() const override { return battle; }
    bool dispatch_event(const wstring_t&, const hold_t&, bool) override { return false; }
    info::skill_list_t get_skill_list() const override { return own; }
    bool can_use_skill(const skill_t* row) const override { return row != nullptr; }
    result_id use_skill(const skill_t* row, input_t&) override
    {
        used_skills.push_back(row ? row->id : 0);
        return result_id::close_all;
    }
    item_usability_t item_use_state(std::int32_t index) const override
    {
        return index == unusable_index ? item_usability_t::not_now : usability;
    }
    result_id use_item(std::int32_t index, input_t&, const item_t*, const item_t*) override
    {
        used_items.push_back(index);
        return use_answer;
    }
    hold_t get_active_effects() override { return player_mark; }
    bool item_mode_possible(std::int32_t, bool strict) const override
    {
        return battle && throwable && !strict;
    }
    bool battle_query_73(std::int32_t) const override { return battle; }

    bool battle = true;
    info::skill_list_t own;
    item_usability_t usability = item_usability_t::usable;
    std::int32_t unusable_index = -1;
    result_id use_answer = result_id::close_all;
    std::vector<std::int32_t> used_skills;
    std::vector<std::int32_t> used_items;
    hold_t player_mark = std::make_shared<int>(0);
    bool throwable = true;
};

struct row_t {
    wstring_t label;
    wstring_t right;
    bool enabled = false;
};

class CampShortcutList : public testing::Test {
protected:
    CampShortcutList()
    {
        rig.world.files.add_table(u"btSkill", std::vector{skill(world::bite, 2, true),
                                                          skill(spark, 5), skill(blaze, 7)});
        auto units = std::vector(info::unit_rows().begin(), info::unit_rows().end());
        info::unitinf_t tool{.id = lens, .kind = info::unit_kind::consumable};
        tool.max_stack = 9;
        tool.known = true;
        tool.use = info::item_use::appraise;
        units.push_back(tool);
        rig.world.files.add_table(u"btUnit", units);
        info::reset_tables();
        rig.open(nullptr, io);
        data::set_ivalue(data::ivalue::active_player, world::hero);
        info::learned_skill_t bite;
        bite.entry.skill_id = world::bite;
        info::learned_skill_t sparks;
        sparks.entry.skill_id = spark;
        io->own = {bite, sparks};
        data::party_items_for_change() = support::item_list_of(world::bun, 3);
    }

    std::shared_ptr<itemlike_menu_t> open()
    {
        const auto command = rig.facility->first.lock();
        return make_itemlike_menu(
            *rig.system, command->chain, make_shortcuts_plugin(*rig.system, 0),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            });
    }

    static std::vector<const itemlike_data_t*> row_objects(itemlike_menu_t& menu)
    {
        std::vector<const itemlike_data_t*> result;
        menu.widget->for_each_entry(
            [&](const any::CAny& payload, menu2::CMenu2Item&, menu2::CMenu2Item*) {
                if (const auto* row = payload.get<row_payload_t>())
                    result.push_back(row->first.get());
                return true;
            });
        return result;
    }

    static std::vector<row_t> rows(itemlike_menu_t& menu)
    {
        std::vector<row_t> result;
        for (const itemlike_data_t* row : row_objects(menu))
            result.push_back({row->label(), row->right_text(), row->is_enabled()});
        return result;
    }

    result_id choose(itemlike_menu_t& menu, int index)
    {
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item item;
        const result_id result = row_objects(menu).at(index)->decide(menu, item, state, false);
        consumed = !state.pending;
        return result;
    }

    std::shared_ptr<shortcut_io_t> io = std::make_shared<shortcut_io_t>();
    support::camp_rig_t rig;
    bool consumed = false;
};

TEST_F(CampShortcutList, WithoutAnActiveMemberEverySlotIsEmptyAndGreyed)
{
    data::set_shortcut(10, 0, world::bun, 0);
    data::set_ivalue(data::ivalue::active_player, 0);
    const auto menu = open();
    ASSERT_TRUE(menu && menu->widget);
    const auto shown = rows(*menu);
    ASSERT_EQ(shown.size(), 10u);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].label, FormatString(u"%d {00}%s", int((i + 1) % 10), bt_menu_text(106)));
        EXPECT_FALSE(shown[i].enabled);
    }
}

TEST_F(CampShortcutList, SlotsShowHeldAndMissingItemsSkillsAndEmptySlots)
{
    ASSERT_TRUE(data::set_shortcut(10, 0, world::bun, 0));
    // Scripts bind no refine value; the registration menu does.
    data::shortcut_table_for_change()[data::shortcut_index(10, 1)] = {world::sword, 2};
    ASSERT_TRUE(data::set_shortcut(10, 2, spark, 0));
    ASSERT_TRUE(data::set_shortcut(10, 3, blaze, 0));
    ASSERT_TRUE(data::set_shortcut(10, 4, world::bite, 0));
    // The other member's bank is not shown.
    ASSERT_TRUE(data::set_shortcut(20, 5, spark, 0));
    const auto menu = open();
    ASSERT_TRUE(menu && menu->widget);
    const auto shown = rows(*menu);
    ASSERT_EQ(shown.size(), 10u);

    EXPECT_EQ(shown[0].label, u"1 {00}" + data::item_display_name(data::party_items()[0]));
    EXPECT_EQ(shown[0].right, u"x3     ");
    EXPECT_TRUE(shown[0].enabled);
    // A sword the party no longer has: named with its refine value, never chosen.
    EXPECT_EQ(shown[1].label, u"2 {00}" + bt_name(world::sword) + u" +2");
    EXPECT_EQ(shown[1].right, u"");
    EXPECT_FALSE(shown[1].enabled);
    EXPECT_EQ(shown[2].label, u"3 {00}" + bt_name(spark));
    EXPECT_EQ(shown[2].right, u"              5");
    EXPECT_TRUE(shown[2].enabled);
    // A skill the member lacks keeps its name and cost but is greyed.
    EXPECT_EQ(shown[3].label, u"4 {00}" + bt_name(blaze));
    EXPECT_EQ(shown[3].right, u"              7");
    EXPECT_FALSE(shown[3].enabled);
    EXPECT_EQ(shown[4].label, u"5 {00}" + bt_name(world::bite));
    EXPECT_TRUE(shown[4].enabled);
    for (int i = 5; i < 10; ++i) {
        EXPECT_EQ(shown[i].label, FormatString(u"%d {00}%s", (i + 1) % 10, bt_menu_text(106)));
        EXPECT_FALSE(shown[i].enabled);
    }
}

TEST_F(CampShortcutList, TheSecondMemberReadsTheSecondBank)
{
    ASSERT_TRUE(data::set_shortcut(20, 9, spark, 0));
    data::set_ivalue(data::ivalue::active_player, world::friend_);
    const auto menu = open();
    ASSERT_TRUE(menu && menu->widget);
    const auto shown = rows(*menu);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[9].label, u"0 {00}" + bt_name(spark));
    EXPECT_EQ(shown[0].label, u"1 {00}" + bt_menu_text(106));
}

TEST_F(CampShortcutList, AUsedItemOrSkillClosesEveryMenu)
{
    ASSERT_TRUE(data::set_shortcut(10, 0, world::bun, 0));
    ASSERT_TRUE(data::set_shortcut(10, 1, spark, 0));
    const auto menu = open();
    ASSERT_TRUE(menu && menu->widget);
    EXPECT_EQ(choose(*menu, 0), result_id::close_all);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(io->used_items, std::vector<std::int32_t>{0});
    EXPECT_EQ(choose(*menu, 1), result_id::close_all);
    EXPECT_EQ(io->used_skills, std::vector<std::int32_t>{spark});
}

TEST_F(CampShortcutList, RefusedAndUnusableItemsAreRefused)
{
    ASSERT_TRUE(data::set_shortcut(10, 0, world::bun, 0));
    io->use_answer = result_id::refused;
    auto menu = open();
    ASSERT_TRUE(menu && menu->widget);
    EXPECT_EQ(choose(*menu, 0), result_id::refused);
    EXPECT_FALSE(consumed);

    // An item that cannot be used now is greyed and does nothing.
    io->unusable_index = 0;
    menu = open();
    ASSERT_TRUE(menu && menu->widget);
    EXPECT_FALSE(rows(*menu)[0].enabled);
    io->used_items.clear();
    EXPECT_EQ(choose(*menu, 0), result_id::refused);
    EXPECT_TRUE(io->used_items.empty());
}

TEST_F(CampShortcutList, AToolShowsThePlayersCellAndOpensItsListOfItemsToWorkOn)
{
    data::item_list_t& bag = data::party_items_for_change();
    bag.add(data::item_t(*info::find_unitinf(lens), data::appraisal::appraised));
    // Something the lens can show for what it is: with nothing unknown it opens no list.
    bag.add(data::item_t(*info::find_unitinf(world::sword), data::appraisal::unappraised));
    ASSERT_TRUE(data::set_shortcut(10, 0, lens, 0));
    const auto menu = open();
    ASSERT_TRUE(menu && menu->widget);
    const itemlike_data_t* row = row_objects(*menu).at(0);
    EXPECT_TRUE(row->is_enabled());
    itemlike_data_t::pieces_t pieces;
    row->on_focus(pieces);
    EXPECT_EQ(pieces, itemlike_data_t::pieces_t{io->player_mark});

    const int level = AppSettings.sound_level;
    AppSettings.sound_level = 10000;
    rig.world.files.add(u"sound\\se001.wav", support::steady_wav(1000, 1.0));
    support::sound_rig_t sound{rig.machine};
    EXPECT_EQ(choose(*menu, 0), result_id::stay);
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(io->used_items.empty());
    EXPECT_EQ(DirectSound::sounds().size(), 1u) << "the list opens with one decide cue";
    AppSettings.sound_level = level;
}

TEST_F(CampShortcutList, AnItemWithNoPlainUseIsGreyedInTheCamp)
{
    // The camp answers that no item may be used as an action.
    ASSERT_TRUE(data::set_shortcut(10, 0, world::bun, 0));
    io->battle = false;
    io->usability = item_usability_t::never;
    const auto menu = open();
    ASSERT_TRUE(menu && menu->widget);
    EXPECT_FALSE(rows(*menu)[0].enabled);
}

TEST_F(CampShortcutList, AnItemWithNoPlainUseIsAnActionOnlyWhereItMayBeThrown)
{
    // In a battle such an item is thrown; one that may be swapped but not thrown is greyed.
    ASSERT_TRUE(data::set_shortcut(10, 0, world::bun, 0));
    io->usability = item_usability_t::never;
    for (const bool throwable : {true, false}) {
        io->throwable = throwable;
        const auto menu = open();
        ASSERT_TRUE(menu && menu->widget);
        EXPECT_EQ(rows(*menu)[0].enabled, throwable);
    }
}

} // namespace
} // namespace pellmar::camp
