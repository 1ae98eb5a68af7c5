// The sub-menus beside a list: commands with their refusals, and a list opened beside a menu.

#include "camp/itemlike_menu.h"
#include "camp/itemlike_submenu.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "support/camp/camp_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;

/// Two commands for the member 10: text 60 enabled and text 61 refused.
class command_menu_t : public itemlike_submenu_ex2 {
public:
    command_menu_t(const std::shared_ptr<command_menu_t>& self, system_t& system,
                   const chain_t& ancestors, const itemlike_data_t& row)
        : itemlike_submenu_ex2(self, system, ancestors, row)
    {
        build();
    }

    void build() override
    {
        build_widget(25, placement(), -1, -1, 1,
                     [](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                         add_command_item(widget, world::hero, 60, true);
                         add_command_item(widget, world::hero, 61, false);
                     });
    }

    result_id on_command(std::int32_t race, text_id id, const inputter::state_t&, bool) override
    {
        heard.push_back({race, id});
        return id < 0 ? result_id::refused : result_id::stay;
    }

    std::vector<command_t> heard;
};

class CampSubmenus : public testing::Test {
protected:
    CampSubmenus()
    {
        rig.open();
        data::set_ivalue(data::ivalue::active_player, world::hero);
    }

    void decide_row(menu_node_t& menu, int row)
    {
        inputter::state_t state;
        state.pending = true;
        menu2::CMenu2Item* item = menu.widget->grid().GetItemAt(0, row);
        menu.decide(item, *menu.widget->user_data_of(item), state, false);
    }

    support::camp_rig_t rig;
};

TEST_F(CampSubmenus, ARefusedCommandArrivesNegatedAndShowsItsRefusal)
{
    const data::item_t bun(*info::find_unitinf(world::bun));
    const support::test_item_row_t row(rig.system.get(), bun, true, nullptr);
    const auto command = rig.facility->first.lock();
    const auto menu = pre_shared::make<command_menu_t>(*rig.system, command->chain, row);
    ASSERT_NE(menu->row, nullptr);
    EXPECT_EQ(menu->row->key().id, world::bun);

    const std::size_t nodes = rig.system->suiciders.size();
    decide_row(*menu, 0);
    EXPECT_EQ(rig.system->suiciders.size(), nodes); // Carried out; nothing more to say.
    decide_row(*menu, 1);
    ASSERT_EQ(menu->heard.size(), 2u);
    EXPECT_EQ(menu->heard[0].race, world::hero);
    EXPECT_EQ(menu->heard[0].id, 60);
    EXPECT_EQ(menu->heard[1].id, -61);
    EXPECT_EQ(rig.system->suiciders.size(), nodes + 1); // The notice with the refusal.
    EXPECT_TRUE(menu->is_attached());
}

TEST_F(CampSubmenus, ACommandLabelWithoutAPlaceForTheNameStaysAsItIs)
{
    EXPECT_EQ(command_label(world::hero, 61, 0), u"Throw");
    EXPECT_EQ(command_label(world::hero, 61, 3), u"Hero cannot throw it.");
    EXPECT_EQ(command_label(world::hero, 999999, 0), u"");
    const auto command = rig.facility->first.lock();
    const data::item_t bun(*info::find_unitinf(world::bun));
    const auto menu = pre_shared::make<command_menu_t>(
        *rig.system, command->chain, support::test_item_row_t(rig.system.get(), bun, true, nullptr));
    EXPECT_EQ(read_command(*menu->widget, menu->widget->grid().GetItemAt(0, 1)).id, -61);
    EXPECT_EQ(menu->widget->grid().GetItemAt(0, 1)->colours[0], 0xFF808080);
}

TEST_F(CampSubmenus, AListOpenedBesideAMenuKeepsTheOpenersCursor)
{
    const auto command = rig.facility->first.lock();
    command->widget->pending_cursor = 2;
    auto list = support::item_list_of(world::sword, 2);
    inputter::state_t state;
    state.pending = true;
    ASSERT_TRUE(open_submenu(*command, std::make_unique<support::test_packed_plugin_t>(
                                           *rig.system, &list),
                             state));
    EXPECT_FALSE(state.pending);
    EXPECT_EQ(command->cursor_memory.row, 2);
    const auto opened = std::dynamic_pointer_cast<itemlike_menu_t>(focus_stack().back().lock());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->chain.size(), 2u);
    EXPECT_EQ(opened->chain.front().lock(), command);
}

TEST_F(CampSubmenus, ATargetIsLookedForFromItsHintThenFromTheStart)
{
    auto& bag = data::party_items_for_change();
    bag.items = {data::item_t(*info::find_unitinf(world::bun)),
                 data::item_t(*info::find_unitinf(world::ore)),
                 data::item_t(*info::find_unitinf(world::bun))};
    struct case_t {
        std::int32_t id;
        std::int32_t hint;
        bool no_target;
        target_t expected;
    };
    const case_t cases[] = {
        {world::bun, 1, false, {true, 2}}, {world::bun, 0, false, {true, 0}},
        {world::bun, 9, false, {true, 0}}, {world::ring, 0, false, {false, -1}},
        {0, 0, false, {false, -1}},        {0, 0, true, {true, -1}},
    };
    for (const case_t& c : cases) {
        const target_t found = find_target(c.id, c.hint, c.no_target);
        EXPECT_EQ(found.found, c.expected.found) << c.id << " from " << c.hint;
        EXPECT_EQ(found.index, c.expected.index) << c.id << " from " << c.hint;
    }
}

} // namespace
} // namespace pellmar::camp
