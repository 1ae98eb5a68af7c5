// The valet lists and the menus beside them on a drawn camp screen, with the valet's sheet in the
// balloon. With WENDREL_SCREENSHOTS set to a folder, the screens are written there as PNGs.

#include "camp/command_menu.h"
#include "camp/distribute_menu.h"
#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "data/state/script_values.h"
#include "data/valet/valets.h"
#include "data/valet/youkon.h"
#include "device/font/font.h"
#include "support/camp/visit_rig.h"
#include "ui/menu2/grid_menu.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

class ValetScreens : public testing::CampTest {
protected:
    void choose(std::int64_t payload)
    {
        ASSERT_TRUE(command_menu()) << payload;
        command_menu()->decide(nullptr, any::CAny(payload), state, false);
        frames(20);
    }

    /// The menu that has the focus now.
    std::shared_ptr<menu_node_t> top() const
    {
        return std::dynamic_pointer_cast<menu_node_t>(focus_stack().back().lock());
    }

    void decide_first_row()
    {
        const auto menu = top();
        ASSERT_TRUE(menu && menu->widget);
        inputter::state_t input;
        input.pending = true;
        menu2::CMenu2Item* item = menu->widget->grid().GetItemAt(0, 0);
        menu->decide(item, *menu->widget->user_data_of(item), input, false);
        frames(20);
    }

    inputter::state_t state;
};

TEST_F(ValetScreens, EachValetMenuStandsBesideItsListWithTheSheet)
{
    data::set_ivalue(data::ivalue::money, 5000);
    data::add_valet(support::world::slime, 2);
    data::set_valet_youkon(support::world::slime, 2, 4);
    struct case_t {
        text_id command;
        const char* name;
    };
    for (const case_t c : {case_t{56, "camp_valets_youkon"}, case_t{61, "camp_valets_youriki"},
                           case_t{54, "camp_valets_buildup"}}) {
        open(std::make_shared<barn_t>());
        frames(5);
        choose(c.command);
        if (HasFatalFailure())
            return;
        const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(top());
        ASSERT_TRUE(list) << c.name;
        ASSERT_TRUE(list->widget) << c.name;
        ASSERT_TRUE(list->widget->user_data_at(0)) << c.name;
        save(std::string(c.name) + "_list");
        decide_first_row();
        EXPECT_NE(top(), list) << c.name; // The valet's own menu has the focus.
        save(c.name);
        close();
    }
}

TEST_F(ValetScreens, TheDistributionGridAndTheAurasOfAConfirmedDistribution)
{
    data::set_ivalue(data::ivalue::money, 5000);
    data::set_ivalue(data::ivalue::youkon, 30);
    data::add_valet(support::world::slime, 2);
    data::set_valet_youkon(support::world::slime, 2, 4);
    open(std::make_shared<barn_t>());
    frames(5);
    choose(56);
    decide_first_row(); // The valet's youkon commands.
    decide_first_row(); // Distribute.
    const auto grid = std::dynamic_pointer_cast<distribute_menu_t>(top());
    ASSERT_TRUE(grid && grid->widget);
    save("camp_valets_distribute");
    menu2::CMenu2& cells = grid->widget->grid();
    // Nine columns of thirty pixels, whatever the names; a part's name as long as the game's own
    // ends before the add control's cursor box, which starts halfway into the third cell.
    ASSERT_TRUE(cells.GetFont());
    const auto name = static_cast<float>(cells.GetFont()->Measure(cells.GetItemAt(1, 0)->text).cx);
    EXPECT_EQ(cells.GetPitch().x, 30.0f);
    EXPECT_EQ(cells.GetSize().x, 270.0f);
    EXPECT_LE(name, 2.5f * cells.GetPitch().x);
    grid->on_grid_command(cells, static_cast<std::int32_t>(menu2::Input_ID::wheel_up), false, false);
    cells.SetCursorAt(7, 1, false);
    frames(5);
    save("camp_valets_distribute_pending");
    cells.SetCursorAt(4, 3, false);
    frames(2);
    save("camp_valets_distribute_confirm");
    const menu2::GridT confirm{4, 3};
    grid->on_grid_decide(cells, true, &confirm, true);
    frames(3);
    key('Y');
    for (const int step : {1, 2, 3, 4}) {
        frames(15);
        save("camp_valets_distribute_auras" + std::to_string(step));
    }
    EXPECT_EQ(data::valet_youkon(support::world::slime, 1), 5);
    close();
}

TEST_F(ValetScreens, TheRecordListStandsBesideTheRecordsMenu)
{
    data::add_valet(support::world::slime, 2);
    open(std::make_shared<barn_t>());
    frames(5);
    choose(command::record);
    const auto records = top();
    ASSERT_TRUE(records && records->widget);
    decide_first_row(); // By kind.
    const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(top());
    ASSERT_TRUE(list && list->widget);
    save("camp_valets_records");
    close();
}

} // namespace
} // namespace pellmar::camp
