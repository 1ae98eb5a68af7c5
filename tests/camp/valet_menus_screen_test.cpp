// The valet lists and the menus beside them on a drawn camp screen, with the valet's sheet in the
// balloon. With WENDREL_SCREENSHOTS set to a folder, the screens are written there as PNGs.

#include "camp/command_menu.h"
#include "camp/facilities.h"
#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "data/state/script_values.h"
#include "support/camp/visit_rig.h"
#include "ui/menu2/input_event.h"
#include "ui/widget/menu/menu.h"

#include <gtest/gtest.h>

namespace pellmar::camp {
namespace {

class ValetScreens : public testing::CampTest {
protected:
    void choose(std::int64_t payload)
    {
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
        menu->widget->queue_input(menu2::Input_ID::decide, 0);
        frames(20);
    }

    inputter::state_t state;
};

TEST_F(ValetScreens, EachValetMenuStandsBesideItsListWithTheSheet)
{
    data::set_ivalue(data::ivalue::money, 5000);
    open(make_camp(0));
    frames(5);
    struct case_t {
        text_id command;
        const char* name;
    };
    for (const case_t c : {case_t{56, "camp_valets_youkon"}, case_t{61, "camp_valets_youriki"},
                           case_t{54, "camp_valets_buildup"}}) {
        choose(c.command);
        const auto list = std::dynamic_pointer_cast<itemlike_menu_t>(top());
        ASSERT_TRUE(list) << c.name;
        save(std::string(c.name) + "_list");
        decide_first_row();
        EXPECT_NE(top(), list) << c.name; // The valet's own menu has the focus.
        save(c.name);
        top()->close_back_to_commands(false);
        frames(5);
    }
}

} // namespace
} // namespace pellmar::camp
