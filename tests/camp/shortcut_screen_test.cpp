// The shortcut registration menu on a drawn camp screen, with both players' slots beside it. With
// WENDREL_SCREENSHOTS set to a folder, the screens are written there as PNGs.

#include "camp/command_menu.h"
#include "camp/facilities.h"
#include "camp/register_shortcut_menu.h"
#include "camp/shortcut_viewer.h"
#include "data/state/party.h"
#include "support/camp/visit_rig.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

namespace world = support::world;

class ShortcutScreens : public testing::CampTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    ShortcutScreens() : CampTest(GetParam().first, GetParam().second) {}
};

TEST_P(ShortcutScreens, TheMenuStandsBetweenTheListAndBothPlayersSlots)
{
    data::shortcut_table_for_change()[0] = {world::bite, 0};
    data::shortcut_table_for_change()[13] = {world::bun, 0};
    open(std::make_shared<barn_t>());
    frames(5);
    ASSERT_TRUE(command_menu());
    auto menu = make_register_shortcut_menu(*camp(), command_menu()->chain, 2,
                                                  {world::bun, 0}, {});
    ASSERT_TRUE(menu);
    frames(10);
    ASSERT_TRUE(menu->viewers[0] && menu->viewers[1]);
    save("camp_shortcut_register_" + std::to_string(GetParam().first));
    EXPECT_TRUE(menu->is_attached());
    menu.reset();
    close();
    EXPECT_EQ(detail::live_node_count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShortcutScreens,
                         ::testing::Values(std::pair{1280, 720}, std::pair{800, 600}));

} // namespace
} // namespace pellmar::camp
