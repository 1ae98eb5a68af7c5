// Putting items and skills on the numbered shortcut slots, and the slots shown beside the menu.

#include "camp/belongings_menu.h"
#include "camp/itemlike_menu.h"
#include "camp/register_shortcut_menu.h"
#include "camp/shortcut_viewer.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "platform/input/sdl_pads.h"
#include "support/camp/camp_rig.h"
#include "support/camp/camp_world.h"
#include "support/platform/virtual_pad.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/menu_item.h"
#include "ui/widget/font_text.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellmar::camp {
namespace {

namespace world = support::world;
using entry_t = data::shortcut_entry_t;

support::text_entries_t shortcut_texts()
{
    return {{text_table::menu,
             {{43, {"Back"}},
              {80, {"Set for %s"}},
              {81, {"Clear for %s"}},
              {106, {"(empty)"}},
              {196, {"both"}},
              {198, {"Slots of %s"}}}},
            {text_table::name,
             {{world::hero, {"Hero"}},
              {world::friend_, {"Friend"}},
              {world::bite, {"Bite"}},
              {world::bun, {"Bun"}},
              {world::staff, {"Staff"}}}}};
}

constexpr entry_t bun{world::bun, 0};
constexpr entry_t staff{world::staff, 0};
constexpr entry_t bite{world::bite, 0};

/// A text of a viewer: what it says, how far down it stands and in which colour.
struct line_t {
    std::u16string text;
    float y = 0;
    D3DCOLOR colour = 0;
};

class CampShortcutRegistration : public testing::Test {
protected:
    CampShortcutRegistration()
    {
        rig.texts.add(u"data\\btText.dat", support::battle_text_file(shortcut_texts()));
        reset_text_tables();
    }

    std::shared_ptr<register_shortcut_menu_t> open(std::uint32_t slot, entry_t candidate)
    {
        if (!rig.system) {
            rig.open();
            data::set_ivalue(data::ivalue::active_player, world::hero);
        }
        const auto command = rig.facility->first.lock();
        return make_register_shortcut_menu(*rig.system, command->chain, slot, candidate, {});
    }

    static const data::shortcut_table_t& table() { return data::shortcut_table(); }

    static void decide(register_shortcut_menu_t& menu, int row)
    {
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
        ASSERT_TRUE(item);
        menu.decide(item, *menu.widget->user_data_of(item), state, false);
    }

    static std::vector<std::u16string> rows(const register_shortcut_menu_t& menu)
    {
        std::vector<std::u16string> texts;
        for (int row = 0; const menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
             ++row)
            texts.push_back(item->text);
        return texts;
    }

    static std::vector<D3DCOLOR> colours(const register_shortcut_menu_t& menu)
    {
        std::vector<D3DCOLOR> found;
        for (int row = 0; const menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
             ++row)
            found.push_back(item->colours[0]);
        return found;
    }

    static std::vector<line_t> lines(shortcut_viewer_t& viewer)
    {
        std::vector<line_t> found;
        viewer.root->children.for_each([&found](const std::shared_ptr<draw::node_t>& node) {
            if (const auto text = std::dynamic_pointer_cast<widget::font_text_t>(node))
                found.push_back({std::u16string(text->text().view()), text->position().y,
                                 text->color()});
            return true;
        });
        return found;
    }

    static const line_t* line_at(const std::vector<line_t>& all, float y, bool label = true)
    {
        const line_t* hit = nullptr;
        for (const line_t& line : all)
            if (line.y == y && (!hit || label))
                hit = &line;
        return hit;
    }

    support::camp_rig_t rig;
};

TEST_F(CampShortcutRegistration, ARowPutsTheCandidateOnItsPlayersSlot)
{
    const auto menu = open(2, bun);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->widget->grid().GetColumnHead(0)->text.find(u"3 "), 2u); // After the framing.
    EXPECT_EQ(rows(*menu), (std::vector<std::u16string>{u"  Set for both  ", u"  Set for Hero  ",
                                                        u"  Set for Friend  ",
                                                        u"  Clear for both  ", u"  Back  "}));
    EXPECT_EQ(colours(*menu), (std::vector<D3DCOLOR>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                                     0xFF808080, 0xFFFFFFFF}));
    EXPECT_EQ(menu->widget->pending_cursor, 0);
    decide(*menu, 1);
    EXPECT_EQ(table()[2], bun);
    EXPECT_EQ(table()[12], entry_t{});
    EXPECT_FALSE(menu->is_attached());

    // Opened again for the same slot, the hero's row takes it off; the cursor is on that row,
    // for the hero is the active player.
    const auto again = open(2, bun);
    EXPECT_EQ(rows(*again)[1], u"  Clear for Hero  ");
    EXPECT_EQ(again->widget->pending_cursor, 1);
    decide(*again, 1);
    EXPECT_EQ(table()[2], entry_t{});
}

TEST_F(CampShortcutRegistration, BothPlayersAtOnce)
{
    decide(*open(4, bite), 0);
    EXPECT_EQ(table()[4], bite);
    EXPECT_EQ(table()[14], bite);

    const auto menu = open(4, bite);
    EXPECT_EQ(rows(*menu)[1], u"  Clear for Hero  ");
    EXPECT_EQ(rows(*menu)[2], u"  Clear for Friend  ");
    EXPECT_EQ(menu->widget->pending_cursor, 3);
    decide(*menu, 3);
    EXPECT_EQ(table()[4], entry_t{});
    EXPECT_EQ(table()[14], entry_t{});
}

TEST_F(CampShortcutRegistration, WhatOnlyOnePlayerCanUseIsSetForThatPlayerAlone)
{
    const auto menu = open(0, staff); // Only the friend wields staves.
    EXPECT_EQ(colours(*menu), (std::vector<D3DCOLOR>{0xFF808080, 0xFF808080, 0xFFFFFFFF,
                                                     0xFF808080, 0xFFFFFFFF}));
    for (const int row : {0, 1, 3}) {
        decide(*menu, row);
        EXPECT_TRUE(menu->is_attached()) << row;
    }
    EXPECT_EQ(table(), data::shortcut_table_t{});
    EXPECT_EQ(menu->widget->pending_cursor, 2);
    decide(*menu, 2);
    EXPECT_EQ(table()[10], staff);
    EXPECT_EQ(table()[0], entry_t{});
}

TEST_F(CampShortcutRegistration, NothingToSetGreysEveryRowButBack)
{
    const auto menu = open(0, entry_t{});
    EXPECT_EQ(colours(*menu), (std::vector<D3DCOLOR>{0xFF808080, 0xFF808080, 0xFF808080,
                                                     0xFF808080, 0xFFFFFFFF}));
    for (int row = 0; row < 4; ++row)
        decide(*menu, row);
    EXPECT_TRUE(menu->is_attached());
    EXPECT_EQ(table(), data::shortcut_table_t{});
    decide(*menu, 4);
    EXPECT_FALSE(menu->is_attached());
}

TEST_F(CampShortcutRegistration, TheViewersShowTheOtherSlotsAndPreviewTheEditedOne)
{
    rig.open();
    data::set_ivalue(data::ivalue::active_player, world::hero);
    data::shortcut_table_for_change()[0] = bun;   // The hero's slot 1.
    data::shortcut_table_for_change()[10] = bite; // The friend's slot 1.
    const auto menu = open(9, staff);
    ASSERT_TRUE(menu->viewers[0] && menu->viewers[1]);
    EXPECT_EQ(menu->viewers[0]->race, 10);
    EXPECT_EQ(menu->viewers[1]->race, 20);

    const std::vector<line_t> hero = lines(*menu->viewers[0]);
    ASSERT_TRUE(line_at(hero, 20));
    EXPECT_EQ(line_at(hero, 20)->text, u"Slots of Hero");
    EXPECT_EQ(line_at(hero, 20)->colour, 0xFF3F7F3F);
    ASSERT_TRUE(line_at(hero, 44));
    EXPECT_NE(line_at(hero, 44)->text.find(u"Bun"), std::u16string::npos);
    EXPECT_EQ(line_at(hero, 44, false)->text, u"1");
    // The edited slot shows what the row under the cursor would leave there: here nothing new.
    ASSERT_TRUE(line_at(hero, 260));
    EXPECT_EQ(line_at(hero, 260)->text, u"(empty)");
    const auto count_at = [](const std::vector<line_t>& all, float y) {
        return std::ranges::count_if(all, [y](const line_t& line) { return line.y == y; });
    };
    const auto focused = count_at(lines(*menu->viewers[1]), 260);
    const std::vector<line_t> other = lines(*menu->viewers[1]);
    ASSERT_TRUE(line_at(other, 44));
    EXPECT_EQ(line_at(other, 44)->text, u"Bite");

    struct case_t {
        text_id action;
        const char16_t* label;
        D3DCOLOR colour;
    };
    for (const case_t c : {case_t{80, u"Staff", 0xFFEB9358}, case_t{81, u"(empty)", 0xFFEB9358},
                           case_t{0, u"(empty)", 0xFF000000}}) {
        register_shortcut_menu_t::pieces_t pieces;
        menu->viewers[1]->preview(pieces, c.action);
        const std::vector<line_t> shown = lines(*menu->viewers[1]);
        ASSERT_TRUE(line_at(shown, 260)) << c.action;
        EXPECT_NE(line_at(shown, 260)->text.find(c.label), std::u16string::npos) << c.action;
        EXPECT_EQ(line_at(shown, 260)->colour, c.colour) << c.action;
        EXPECT_EQ(line_at(shown, 260, false)->text, u"0") << c.action; // Slot 9 is key 0.
        pieces.clear();
        EXPECT_EQ(count_at(lines(*menu->viewers[1]), 260), focused) << c.action;
    }
}

TEST_F(CampShortcutRegistration, AViewerNamesAnItemNoLongerHeldByItsPlainName)
{
    rig.open();
    data::set_ivalue(data::ivalue::active_player, world::hero);
    // A refined staff that has since left the party.
    data::shortcut_table_for_change()[0] = entry_t{world::staff, 3};
    const auto menu = open(9, bun);
    ASSERT_TRUE(menu->viewers[0]);
    const std::vector<line_t> hero = lines(*menu->viewers[0]);
    ASSERT_TRUE(line_at(hero, 44));
    EXPECT_NE(line_at(hero, 44)->text.find(u"Staff"), std::u16string::npos);
    EXPECT_EQ(line_at(hero, 44)->text.find(u"+3"), std::u16string::npos);
}

TEST_F(CampShortcutRegistration, AnotherNumberKeyOpensTheMenuForThatSlot)
{
    const std::weak_ptr<register_shortcut_menu_t> first = open(0, bun);
    for (int i = 0; i < 3; ++i)
        rig.frame();
    const std::size_t nodes = rig.system->nodes.size();
    rig.host.press_key('1'); // The slot being edited: nothing happens.
    rig.frame();
    rig.host.release_key('1');
    rig.frame();
    EXPECT_FALSE(first.expired());
    EXPECT_EQ(rig.system->nodes.size(), nodes);

    rig.host.press_key('4');
    rig.frame();
    rig.host.release_key('4');
    rig.frame();
    EXPECT_TRUE(first.expired());
    const auto now = std::dynamic_pointer_cast<register_shortcut_menu_t>(
        rig.system->nodes.back().lock());
    ASSERT_TRUE(now);
    EXPECT_EQ(now->slot, 3u);
    EXPECT_EQ(now->candidate, bun);
}

TEST_F(CampShortcutRegistration, ANumberKeyInTheBelongingsPutsTheRowOnThatSlot)
{
    rig.open();
    data::set_ivalue(data::ivalue::active_player, world::hero);
    auto& bag = data::party_items_for_change();
    bag.items = {data::item_t(*info::find_unitinf(world::bun), data::appraisal::appraised)};
    bag.limit = 10;
    const auto list = make_itemlike_menu(*rig.system, rig.facility->first.lock()->chain,
                                         make_belongings_plugin(*rig.system, 34), {});
    ASSERT_TRUE(list && list->widget);
    int row = 0, bun_row = -1;
    list->widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                     menu2::CMenu2Item*) {
        if (payload.get<row_payload_t>())
            bun_row = row;
        ++row;
        return bun_row < 0;
    });
    ASSERT_GE(bun_row, 0);
    list->widget->pending_cursor = bun_row;
    rig.frame();
    rig.host.press_key('5');
    rig.frame();
    rig.host.release_key('5');
    rig.frame();
    const auto menu =
        std::dynamic_pointer_cast<register_shortcut_menu_t>(rig.system->nodes.back().lock());
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->slot, 4u);
    EXPECT_EQ(menu->candidate, bun);
    decide(*menu, 1);
    EXPECT_EQ(table()[4], bun);
    EXPECT_TRUE(list->is_attached());
}

TEST_F(CampShortcutRegistration, AHeldPadTriggerKeepsALongPressFromClosingTheMenu)
{
    // With a trigger held the pad's buttons pick slots; a long press must not close the menu.
    platform::SdlPads pads;
    support::virtual_pad_t pad(support::virtual_pad_t::kind_t::game_controller);
    pad.set_axis(support::virtual_pad_t::right_trigger, 32767);
    const auto menu = open(0, bun);
    ASSERT_TRUE(menu);
    for (int i = 0; i < 3; ++i)
        rig.frame();
    EXPECT_FALSE(menu->widget->grid().long_cancel);

    pad.set_axis(support::virtual_pad_t::right_trigger, -32768); // At rest.
    rig.frame();
    rig.frame();
    EXPECT_TRUE(menu->widget->grid().long_cancel);
}

TEST_F(CampShortcutRegistration, InABattleACloseButtonTakesThePlaceOfBack)
{
    rig.open(nullptr, std::make_shared<support::battle_io_t>());
    data::set_ivalue(data::ivalue::active_player, world::hero);
    const auto menu = open(0, bun);
    EXPECT_EQ(rows(*menu).size(), 4u);
    ASSERT_TRUE(menu->widget->button(widget::menu::menu_t::slot_t::close));
    EXPECT_TRUE(menu->collect_actions(&menu->widget->button(widget::menu::menu_t::slot_t::close)
                                           ->data)
                    .empty());
}

} // namespace
} // namespace pellmar::camp
