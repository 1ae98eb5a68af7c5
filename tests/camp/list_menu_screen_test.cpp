// A list menu beside the command menu on a drawn screen, driven by keys. With WENDREL_SCREENSHOTS
// set to a folder, the screens are written there as PNGs, to be looked at.

#include "camp/itemlike_menu.h"
#include "data/state/script_values.h"
#include "platform/input/virtual_keys.h"
#include "support/camp/camp_screen.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellmar::camp {
namespace {

namespace world = support::world;

class CampListScreen : public testing::Test, protected support::camp_screen_t {
protected:
    CampListScreen()
    {
        rig.open();
        data::set_ivalue(data::ivalue::active_player, world::hero);
    }
};

TEST_F(CampListScreen, TheRightKeyTurnsThePageAndEscapeClosesTheList)
{
    auto list = support::item_list_of(world::bun, 25);
    auto plugin = std::make_unique<support::test_packed_plugin_t>(*rig.system, &list);
    plugin->back_row = true;
    support::test_packed_plugin_t* paging = plugin.get();
    const auto command = rig.facility->first.lock();
    frames(3); // The command menu is laid out, so that the list can stand beside it.
    const std::weak_ptr<itemlike_menu_t> menu =
        make_itemlike_menu(*rig.system, command->chain, std::move(plugin), {});
    frames(10);
    save("camp_list_page1");
    ASSERT_FALSE(menu.expired());
    // The list's frame lies 7 pixels over the command menu's frame: the list stands out by both
    // frames, its rows start where it is placed, and the command menu's rows stay in sight.
    const widget::menu::menu_t& parent = *command->widget;
    const widget::menu::menu_t& beside = *menu.lock()->widget;
    const float border = frame_border(parent);
    EXPECT_GT(border, 0.0f);
    EXPECT_EQ(beside.position().x,
              std::nearbyint(parent.position().x + parent.width() + 2 * border - 7.0f));
    EXPECT_EQ(beside.position().y, 133.0f);
    EXPECT_EQ(beside.grid().GetPosition().x, beside.position().x);
    const menu2::CMenu2& rows = parent.grid();
    EXPECT_GE(beside.grid().GetPosition().x - frame_border(beside),
              rows.GetPosition().x + rows.GetSize().x);

    key(VK_RIGHT);
    EXPECT_EQ(paging->current_page(), 1);
    key(VK_RIGHT);
    key(VK_RIGHT); // Round to the first page.
    EXPECT_EQ(paging->current_page(), 0);
    key(VK_LEFT);
    frames(5);
    save("camp_list_page3");
    EXPECT_EQ(paging->current_page(), 2);

    key(VK_ESCAPE);
    EXPECT_TRUE(menu.expired());
    EXPECT_EQ(focus_stack().back().lock(), command);
}

} // namespace
} // namespace pellmar::camp
