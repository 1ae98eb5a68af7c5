// The skill lists: the rows of the active member's skills, their cost and rate columns, the
// cache of each member's list, and the deviltry and repositioning lists.

#include "camp/devil_menu.h"
#include "camp/itemlike_menu.h"
#include "camp/skill_menu.h"
#include "camp/summon_menu.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "data/valet/valets.h"
#include "support/camp/camp_rig.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "ui/toolkit.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace pellmar::camp {
namespace {

namespace world = support::world;

constexpr std::int32_t spark = 0x10000002;   ///< Costs 5.
constexpr std::int32_t surge = 0x10000003;   ///< Costs what the user has.
constexpr std::int32_t rally = 0x10000004;   ///< Calls the companions; a repositioning skill.
constexpr std::int32_t gather = 0x10000005;  ///< A repositioning skill.
constexpr std::int32_t grouped = 0x14000001; ///< Listed at the end under its heading.
constexpr std::int32_t notice = 0x13000001;  ///< Only tells the player something.

info::skillinf_t skill(std::int32_t id, std::int8_t cost)
{
    info::skillinf_t row{};
    row.id = id;
    row.mp_cost = cost;
    return row;
}

std::vector<info::skillinf_t> skills()
{
    auto bite = skill(world::bite, 2);
    bite.basic_attack = true;
    auto calls = skill(rally, 3);
    calls.repositions = true;
    calls.type = info::action_type::repos_valet;
    calls.range_id = 7;
    calls.area_id = 8;
    calls.params[0] = 9;
    auto gathers = skill(gather, 3);
    gathers.repositions = true;
    gathers.dp_cost = 25;
    auto keeps = skill(surge, -1);
    keeps.keeps_dp = true;
    return {bite, skill(spark, 5), keeps, calls, gathers, skill(grouped, 1)};
}

/// The game data, with the skill list and the uses that the test gives it.
class skill_io_t final : public data::io_t {
public:
    bool in_battle() const override { return battle; }
    bool dispatch_event(const wstring_t&, const hold_t&, bool) override { return false; }
    info::skill_list_t get_skill_list() const override
    {
        ++asked;
        return own;
    }
    info::skill_list_t get_devil_list() const override { return devil; }
    bool can_use_skill(const skill_t* row) const override
    {
        return usable && row && row->id != spark;
    }
    bool can_use_devil(const skill_t* row) const override { return row != nullptr; }
    result_id use_skill(const skill_t* row, input_t&) override
    {
        used.push_back(row ? row->id : 0);
        return result_id::close_all;
    }
    bool can_summon_valet(std::int32_t id) const override { return id == world::slime; }
    std::vector<std::int32_t> list_valet_units() const override { return present; }
    bool is_valet_on_field(std::int32_t id) const override
    {
        return std::ranges::find(present, id) != present.end();
    }
    result_id summon_valet(const skill_t* row, std::int32_t target, input_t&) override
    {
        summoned.emplace_back(row ? row->id : 0, target);
        return result_id::close_all;
    }
    preview_t preview_skill(const skill_t& row) override
    {
        previewed.push_back(row);
        return {};
    }
    info::skill_list_t get_passive_list() const override
    {
        ++passives_asked;
        return taught;
    }
    data::level_passive_map_t get_growth_record() const override { return growth; }

    bool battle = false;
    bool usable = true;
    info::skill_list_t own;
    info::skill_list_t devil;
    mutable int asked = 0;
    info::skill_list_t taught;
    data::level_passive_map_t growth;
    mutable int passives_asked = 0;
    std::vector<std::int32_t> used;
    std::vector<info::skillinf_t> previewed;
    std::vector<std::int32_t> present;
    std::vector<std::pair<std::int32_t, std::int32_t>> summoned;
};

info::skill_list_t list_of(std::initializer_list<std::pair<std::int32_t, bool>> ids)
{
    info::skill_list_t list;
    for (const auto& [id, enabled] : ids) {
        info::learned_skill_t entry;
        entry.entry.skill_id = id;
        entry.enabled = enabled;
        list.push_back(entry);
    }
    return list;
}

struct row_t {
    wstring_t label;
    wstring_t right;
    row_key_t key;
    bool enabled = false;
    bool example = false;
};

class CampSkillMenu : public testing::Test {
protected:
    CampSkillMenu()
    {
        rig.world.files.add_table(u"btSkill", skills());
        info::reset_tables();
        rig.open(nullptr, io);
        data::set_ivalue(data::ivalue::active_player, world::hero);
    }

    std::shared_ptr<itemlike_menu_t> open(std::unique_ptr<itemlike_plugin_t> plugin)
    {
        const auto command = rig.facility->first.lock();
        return make_itemlike_menu(
            *rig.system, command->chain, std::move(plugin),
            [](itemlike_menu_t& menu, menu2::CMenu2Item& item, const itemlike_data_t& row,
               const inputter::state_t& state, bool flag) {
                return row.decide(menu, item, state, flag);
            });
    }

    static std::vector<row_t> rows(itemlike_menu_t& menu)
    {
        std::vector<row_t> result;
        menu.widget->for_each_entry(
            [&](const any::CAny& payload, menu2::CMenu2Item&, menu2::CMenu2Item*) {
                if (const auto* row = payload.get<row_payload_t>())
                    result.push_back({row->first->label(), row->first->right_text(),
                                      row->first->key(), row->second, row->first->is_example()});
                return true;
            });
        return result;
    }

    static const itemlike_data_t& row_at(itemlike_menu_t& menu, int index)
    {
        const itemlike_data_t* found = nullptr;
        int seen = 0;
        menu.widget->for_each_entry(
            [&](const any::CAny& payload, menu2::CMenu2Item&, menu2::CMenu2Item*) {
                if (const auto* row = payload.get<row_payload_t>(); row && seen++ == index)
                    found = row->first.get();
                return found == nullptr;
            });
        return *found;
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            graphics.clear(0xFF4F7A4A);
            rig.frame();
            ui::draw_toolkit();
        }
    }

    void save(const std::string& name) const
    {
        if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
            EXPECT_TRUE(graphics.save_png(std::string(folder) + "/" + name + ".png"));
        }
    }

    std::shared_ptr<skill_io_t> io = std::make_shared<skill_io_t>();
    HeadlessGraphics graphics{1280, 720};
    support::sample_files_t sample;
    support::camp_rig_t rig;
};

TEST_F(CampSkillMenu, CostAndRateColumns)
{
    const auto table = skills();
    const info::skillinf_t& spark_row = table[1];
    const info::skillinf_t& surge_row = table[2];
    EXPECT_EQ(make_cost_text(spark_row, u" ", false), u"   5");
    EXPECT_EQ(make_cost_text(spark_row, u"", false), u"  5");
    EXPECT_EQ(make_cost_text(surge_row, u" ", false), u"varies");
    EXPECT_EQ(make_cost_text(surge_row, u" ", true), u"   0");
    EXPECT_EQ(make_rate_text(table[4], u" "), u"    25%");
    EXPECT_EQ(make_rate_text(table[3], u" "), u"");
    EXPECT_EQ(make_rate_text(surge_row, u" "), u"kept");
}

TEST_F(CampSkillMenu, OwnSkillsThenTheGroupUnderItsHeading)
{
    io->own = list_of({{grouped, true}, {world::bite, true}, {spark, true}, {notice, true},
                       {0x10000099, true}});
    const auto menu = open(make_skill_plugin(*rig.system));
    ASSERT_TRUE(menu && menu->widget);
    const auto shown = rows(*menu);
    ASSERT_EQ(shown.size(), 6u);
    // A basic attack lies on the shared key; a notice has none; a skill without a row shows 0.
    EXPECT_EQ(shown[0].label, u"*Bite");
    EXPECT_EQ(shown[0].key, (row_key_t{skill_menu_t::basic_attack_key, 0}));
    EXPECT_EQ(shown[0].right, u"   2");
    EXPECT_TRUE(shown[0].enabled);
    EXPECT_EQ(shown[1].key, (row_key_t{spark, 0}));
    EXPECT_FALSE(shown[1].enabled);
    EXPECT_EQ(shown[2].key, (row_key_t{}));
    EXPECT_EQ(shown[2].right, u"");
    EXPECT_TRUE(shown[2].enabled);
    EXPECT_EQ(shown[3].right, u"   0");
    EXPECT_TRUE(shown[4].example);
    EXPECT_EQ(shown[4].label, u"Arts");
    EXPECT_EQ(shown[5].key, (row_key_t{grouped, 0}));
}

TEST_F(CampSkillMenu, TheListIsDrawnBesideTheCommandMenuWithTheSkillsBalloon)
{
    io->own = list_of({{world::bite, true}, {spark, true}, {grouped, true}});
    frames(3);
    const std::weak_ptr<itemlike_menu_t> menu = open(make_skill_plugin(*rig.system));
    frames(10);
    save("camp_skill_list");
    ASSERT_FALSE(menu.expired());
    EXPECT_EQ(rows(*menu.lock()).size(), 4u);
}

TEST_F(CampSkillMenu, RowCountLeavesOutTheHeadingAndTheEmptyRowInABattle)
{
    const auto& plugin = [&] {
        return skill_menu_t::plugin_t(*rig.system);
    };
    EXPECT_EQ(plugin().row_count(), 1);
    io->battle = true;
    EXPECT_EQ(plugin().row_count(), 0);
    io->own = list_of({{world::bite, true}, {grouped, true}});
    EXPECT_EQ(plugin().row_count(), 2);
    info::skill_list_t many(20, list_of({{world::bite, true}}).front());
    io->own = many;
    EXPECT_EQ(plugin().row_count(), 15);
}

TEST_F(CampSkillMenu, EachMembersListIsAskedOnce)
{
    io->own = list_of({{world::bite, true}});
    skill_menu_t::plugin_t plugin(*rig.system);
    plugin.own_list();
    data::set_ivalue(data::ivalue::active_player, world::friend_);
    plugin.own_list();
    data::set_ivalue(data::ivalue::active_player, world::hero);
    plugin.own_list();
    EXPECT_EQ(io->asked, 2);
}

TEST_F(CampSkillMenu, WhatThePartnersTeachIsLookedUpOnceForBothMembers)
{
    // The hero gives the bite: it is open to the friend, not to the hero.
    io->taught = list_of({{world::bite, true}, {spark, true}});
    io->growth = {{world::bite, {{world::friend_, nullptr}}}, {spark, {}}};
    skill_menu_t::plugin_t plugin(*rig.system);
    const auto ids = [](const info::skill_list_t& list) {
        std::vector<std::int32_t> found;
        for (const info::learned_skill_t& entry : list)
            found.push_back(entry.id());
        return found;
    };
    EXPECT_EQ(ids(plugin.partner_list()), (std::vector<std::int32_t>{world::bite, spark}));
    data::set_ivalue(data::ivalue::active_player, world::friend_);
    EXPECT_EQ(ids(plugin.partner_list()), (std::vector<std::int32_t>{spark}));
    data::set_ivalue(data::ivalue::active_player, world::slime);
    EXPECT_TRUE(plugin.partner_list().empty()) << "no member of the party";
    EXPECT_EQ(io->passives_asked, 1);
}

TEST_F(CampSkillMenu, ChoosingASkillUsesItAndShowsItsPreviewOnFocus)
{
    io->battle = true;
    io->own = list_of({{world::bite, true}});
    const auto menu = open(make_skill_plugin(*rig.system));
    ASSERT_TRUE(menu && menu->widget);
    const itemlike_data_t& row = row_at(*menu, 0);
    io->previewed.clear();
    itemlike_data_t::pieces_t pieces;
    row.on_focus(pieces);
    ASSERT_EQ(io->previewed.size(), 1u);
    EXPECT_EQ(io->previewed[0].id, world::bite);
    inputter::state_t state;
    state.pending = true;
    menu2::CMenu2Item item;
    EXPECT_EQ(row.decide(*menu, item, state, false), result_id::close_all);
    EXPECT_EQ(io->used, std::vector<std::int32_t>{world::bite});
}

TEST_F(CampSkillMenu, TheSummoningSkillOpensTheValetsBesideTheList)
{
    io->own = list_of({{skill_menu_t::summon_skill_id, true}});
    frames(3);
    const auto menu = open(make_skill_plugin(*rig.system));
    ASSERT_TRUE(menu && menu->widget);
    ASSERT_TRUE(rows(*menu).front().enabled);
    inputter::state_t state;
    state.pending = true;
    menu2::CMenu2Item item;
    EXPECT_EQ(row_at(*menu, 0).decide(*menu, item, state, false), result_id::stay);
    EXPECT_FALSE(state.pending);
    const auto summons = [&] {
        return std::ranges::count_if(rig.system->nodes, [](const std::weak_ptr<node_t>& node) {
            const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(node.lock());
            return list && dynamic_cast<summon2_menu_t::plugin_t*>(list->plugin.get());
        });
    };
    EXPECT_EQ(summons(), 1);
    EXPECT_TRUE(io->used.empty());
}

TEST_F(CampSkillMenu, DeviltryRowsFollowTheListAndItsUsableBytes)
{
    io->devil = list_of({{gather, true}, {surge, false}});
    const auto menu = open(make_devil_plugin(*rig.system));
    ASSERT_TRUE(menu && menu->widget);
    const auto shown = rows(*menu);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].right, u"    25%");
    EXPECT_TRUE(shown[0].enabled);
    EXPECT_EQ(shown[1].right, u"kept");
    EXPECT_FALSE(shown[1].enabled);
}

TEST_F(CampSkillMenu, RepositioningSkillsNeedAValetAndPreviewTheCallersRange)
{
    const auto menu = open(make_repos_plugin(*rig.system));
    ASSERT_TRUE(menu && menu->widget);
    auto shown = rows(*menu);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].key, (row_key_t{rally, 0}));
    EXPECT_EQ(shown[1].key, (row_key_t{gather, 0}));
    EXPECT_FALSE(shown[0].enabled);
    itemlike_data_t::pieces_t pieces;
    row_at(*menu, 0).on_focus(pieces);
    EXPECT_TRUE(io->previewed.empty());

    data::set_valet_active(world::slime, true);
    menu->build();
    shown = rows(*menu);
    EXPECT_TRUE(shown[0].enabled);
    io->previewed.clear();
    row_at(*menu, 0).on_focus(pieces);
    ASSERT_EQ(io->previewed.size(), 1u);
    EXPECT_EQ(io->previewed[0].area_id, 0x220000F0);
    EXPECT_EQ(io->previewed[0].range_id, 9);
    EXPECT_EQ(info::find_skillinf(rally)->range_id, 7);
}

TEST_F(CampSkillMenu, SummonRowsListEveryValetAndCallTheChosenOne)
{
    data::add_valet(world::slime);
    data::add_valet(world::mimic);
    data::add_valet(world::visitor); // A guest, whom the party cannot call: not listed.
    io->present = {world::mimic};
    io->usable = false;
    const auto plugin = make_summon_plugin(*rig.system, world::bite);
    const auto menu = open(make_summon_plugin(*rig.system, world::bite));
    ASSERT_TRUE(menu && menu->widget);
    EXPECT_EQ(plugin->title(), u"Bite");

    // The skill cannot be used here: every row is greyed, the one on the field still yellow.
    auto shown = rows(*menu);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].key, (row_key_t{}));
    EXPECT_FALSE(shown[0].enabled);
    EXPECT_EQ(row_at(*menu, 0).text_colour(false), 0xFF808080u);
    EXPECT_EQ(row_at(*menu, 1).text_colour(false), 0xFFFFFF00u);

    io->usable = true;
    menu->build();
    shown = rows(*menu);
    EXPECT_EQ(shown[0].key, (row_key_t{world::bite, world::slime}));
    EXPECT_TRUE(shown[0].enabled);
    EXPECT_FALSE(shown[1].enabled);
    inputter::state_t state;
    menu2::CMenu2Item item;
    EXPECT_EQ(row_at(*menu, 0).decide(*menu, item, state, false), result_id::close_all);
    EXPECT_EQ(io->summoned, (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                {world::bite, world::slime}}));
}

} // namespace
} // namespace pellmar::camp
