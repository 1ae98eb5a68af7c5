#include "battle/interface/hud/log_window.h"
#include "battle/interface/hud/message_box.h"

#include "core/core.h"
#include "corex/app_settings.h"
#include "device/input/di_application.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"
#include "support/device/sound_rig.h"
#include "ui/menu2/widgets.h"
#include "ui/toolkit.h"
#include "ui/widget/menu/menu.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace pellmar::Interface {
namespace {

constexpr double dt = 1.0 / 60.0;

/// A screen of its own with nothing of a battle: boxes serve the camp as well.
class MessageBoxTest : public testing::Test {
protected:
    MessageBoxTest()
    {
        AppSettings = {};
        AppSettings.CursorAutoMove = 0;
    }
    ~MessageBoxTest() override
    {
        core->release_nodes();
        ui::release_toolkit();
        AppSettings = {};
    }

    void frames(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            rig.frame(dt);
            ui::update_toolkit(dt);
            core->update(dt);
            graphics.clear(0xFF8FC7E8);
            core->draw();
            ui::draw_toolkit();
        }
    }

    void key(int virtual_key)
    {
        host.press_key(virtual_key);
        frames();
        host.release_key(virtual_key);
        frames();
    }

    /// With WENDREL_SCREENSHOTS set to a folder, the screen is written there to be looked at.
    void save(const std::string& name) const
    {
        if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
            EXPECT_TRUE(graphics.save_png(std::string(folder) + "/" + name + ".png"));
        }
    }

    /// The texts of the rows, in order.
    static std::vector<std::u16string> rows(widget::menu::menu_t& menu)
    {
        std::vector<std::u16string> texts;
        menu.for_each_entry([&](const any::CAny&, menu2::CMenu2Item& name, menu2::CMenu2Item*) {
            texts.emplace_back(name.text);
            return true;
        });
        return texts;
    }

    support::virtual_machine_t machine;
    HeadlessGraphics graphics{1280, 720};
    support::sample_files_t sample;
    platform::HeadlessHost host;
    support::input_rig_t rig{host};
    support::sound_rig_t sound{machine};
    std::shared_ptr<core::core_t> core = pre_shared::make<core::core_t>();
};

TEST_F(MessageBoxTest, ANoticeShowsOneRowALineAndCallsBackOnceWhenDecided)
{
    int called = 0;
    const auto box = make_notice_msgbox(*core, u"Well\r\n+Done\n", [&] { ++called; });
    ASSERT_FALSE(box.expired()) << "the core keeps it";
    EXPECT_THAT(rows(*box.lock()->menu), testing::ElementsAre(u"  Well  ", u"  Done  "));
    frames(3);
    key(VK_RETURN);
    EXPECT_TRUE(box.expired());
    EXPECT_EQ(called, 1);
    frames(3);
    EXPECT_EQ(called, 1);
}

TEST_F(MessageBoxTest, AnEmptyNoticeShowsNothingAndNeverCallsBack)
{
    int called = 0;
    const auto box = make_notice_msgbox(*core, u"", [&] { ++called; });
    EXPECT_TRUE(box.expired());
    EXPECT_TRUE(core->suiciders.empty());
    frames(3);
    EXPECT_EQ(called, 0);
}

TEST_F(MessageBoxTest, AQueryAnswersByTheRowOrByItsKeys)
{
    struct case_t {
        bool default_yes;
        int key;
        bool answer;
    };
    for (const case_t c :
         {case_t{true, VK_RETURN, true}, case_t{false, VK_RETURN, false},
          case_t{true, VK_ESCAPE, false}, case_t{true, 'N', false}, case_t{true, 'Y', true},
          case_t{false, 'Y', false}}) { // Y decides on the row under the cursor
        std::optional<bool> heard;
        const auto box = make_query_msgbox_default(
            *core, u"Rest here?", [&](bool yes) { heard = yes; }, c.default_yes);
        ASSERT_FALSE(box.expired());
        EXPECT_THAT(rows(*box.lock()->menu), testing::ElementsAre(u"  Yes  ", u"  No  "));
        frames(3);
        key(c.key);
        frames(2);
        EXPECT_TRUE(box.expired()) << c.key;
        EXPECT_EQ(heard, std::optional<bool>(c.answer)) << c.key << " " << c.default_yes;
    }
}

TEST_F(MessageBoxTest, AQueryShowsItsOwnYesLabel)
{
    const auto box = make_query_msgbox(
        *core, u"Leave the hollow?", u"Leave now", [](bool) {}, true);
    EXPECT_THAT(rows(*box.lock()->menu), testing::ElementsAre(u"  Leave now  ", u"  No  "));
    frames(20);
    save("query_box");
}

TEST_F(MessageBoxTest, TheLogHistoryListsEveryEntryUnderItsCountAndClosesOnCancel)
{
    std::vector<log_entry_t> entries;
    for (const char16_t* text : {u"Maren lights the lantern.", u"A mossling wakes.",
                                 u"The mossling sneezes: 3 damage.", u"Tobin finds a biscuit."})
        entries.push_back({entries.size(), text});
    int closed = 0;
    const auto history = make_stable_log(
        *core, 1, [&] { ++closed; }, entries);
    EXPECT_EQ(rows(*history->menu).size(), 4u);
    frames(20);
    save("log_history");
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_DOWN);
    key(VK_DOWN);
    EXPECT_EQ(history->menu->grid().GetCursorCell().y, 3) << "it stops at the end";
    key(VK_ESCAPE);
    EXPECT_EQ(closed, 1);
}

TEST_F(MessageBoxTest, ALongLogHistoryOpensOnItsNewestLines)
{
    constexpr int count = 32;
    constexpr int shown = 20;
    std::vector<log_entry_t> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({static_cast<std::uint64_t>(i), u"Maren takes a step."});
    const auto history = make_stable_log(*core, 0, {}, entries);
    frames(20);
    menu2::CMenu2& grid = history->menu->grid();
    const float pitch = grid.GetPitch().y;
    ASSERT_GT(pitch, 0.0f);
    EXPECT_FLOAT_EQ(grid.GetScroll().y, (count - shown) * pitch) << "the last line shows";
    EXPECT_EQ(grid.GetCursorCell().y, count - 1);
    key(VK_UP);
    EXPECT_EQ(grid.GetCursorCell().y, count - 2);
    EXPECT_FLOAT_EQ(grid.GetScroll().y, (count - shown - 1) * pitch) << "older ones are above";

    const auto short_history = make_stable_log(*core, 0, {}, {{0, u"One."}, {1, u"Two."}});
    frames(20);
    EXPECT_FLOAT_EQ(short_history->menu->grid().GetScroll().y, 0.0f);
}

TEST_F(MessageBoxTest, TheLogHistoryHandsOnItsOtherInputsAsRepeatsByThePointer)
{
    const auto history = make_stable_log(*core, 1, {}, {{0, u"One."}, {1, u"Two."}});
    ASSERT_TRUE(history->menu->input_hook);
    const inputter::state_t state{};
    using menu2::Input_ID;
    struct Case {
        Input_ID id;
        bool flagged;
    };
    for (const Case c : {Case{Input_ID::left, true}, {Input_ID::page_down, true},
                         {Input_ID::bottom, true}, {Input_ID::wheel_down, true},
                         {Input_ID::decide, false}, {Input_ID::cancel, false},
                         {Input_ID::left_button, false}, {Input_ID::right_button, false}}) {
        SCOPED_TRACE(static_cast<int>(c.id));
        Input_ID id = c.id;
        bool repeat = false;
        bool by_pointer = false;
        EXPECT_FALSE(history->menu->input_hook(state, history->menu->grid(), id, repeat, by_pointer));
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(repeat, c.flagged);
        EXPECT_EQ(by_pointer, c.flagged);
    }
}

TEST_F(MessageBoxTest, TheBandOfNewLinesDarkensTheFootOfTheScreen)
{
    const auto band = make_dynamic_log(*core);
    band->add_line(u"Maren lights the lantern.", {});
    band->add_line(u"A mossling wakes.", {});
    band->add_line(u"Tobin finds a biscuit.", {});
    frames(30);
    save("log_band");
    const D3DCOLOR foot = graphics.pixel(1200, 715);
    EXPECT_LT(foot & 0xFF, 0xE8u / 2 + 0x10) << "under the backdrop";
    EXPECT_EQ(graphics.pixel(1200, 300), 0xFF8FC7E8u) << "above it";
}

} // namespace
} // namespace pellmar::Interface
