// The settings menus: their rows in the camp and in a battle, the battle settings stored as they
// are switched and shown when they change elsewhere, the descriptions of the organize modes, and
// the way out of a scripted visit.

#include "camp/config_menu.h"

#include "camp/command_menu.h"
#include "camp/facilities.h"
#include "camp/key_config_menus.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/language/catalog.h"
#include "corex/registry.h"
#include "support/camp/visit_rig.h"
#include "ui/any.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp::testing {
namespace {

using slot_t = widget::menu::menu_t::slot_t;

/// The payloads of a menu's rows, and its rows' texts; a row without payload reads 0.
std::vector<std::int64_t> payloads(const menu_node_t& menu)
{
    std::vector<std::int64_t> out;
    menu.widget->for_each_entry([&](const any::CAny& payload, menu2::CMenu2Item&,
                                    menu2::CMenu2Item*) {
        out.push_back(payload.integer64());
        return true;
    });
    return out;
}

std::vector<wstring_t> texts(const menu_node_t& menu)
{
    std::vector<wstring_t> out;
    menu.widget->for_each_entry([&](const any::CAny&, menu2::CMenu2Item& name,
                                    menu2::CMenu2Item*) {
        std::u16string text = name.text;
        while (!text.empty() && text.back() == u' ')
            text.pop_back();
        out.push_back(wstring_t(text));
        return true;
    });
    return out;
}

bool ends_with(const wstring_t& text, std::u16string_view tail)
{
    return text.size() >= tail.size() && text.view().substr(text.size() - tail.size()) == tail;
}

class ConfigMenu : public CampTest {
protected:
    ConfigMenu()
    {
        AppSettings = {};
        state.pending = true;
        for (const char16_t* name : {u"BtlSkipEnable", u"BtlTextVisible", u"BtlExclamation",
                                     u"BtlSortMode"})
            RegDeleteValue(u"main", name);
    }

    std::shared_ptr<config_menu_t> open_settings(bool in_battle, bool scripted = false)
    {
        io = std::make_shared<fake_io_t>();
        io->battle = in_battle;
        auto camp = std::make_shared<camp_t>();
        camp->scripted = scripted;
        facility = camp;
        open(camp, io);
        frames(2);
        EXPECT_TRUE(open_config_menu(*command_menu(), state));
        return settings();
    }

    std::shared_ptr<config_menu_t> settings() const { return newest<config_menu_t>(); }
    std::shared_ptr<any_config_menu_t> battle_settings() const
    {
        return newest<any_config_menu_t>();
    }

    template <class T>
    std::shared_ptr<T> newest() const
    {
        if (!camp())
            return nullptr;
        for (auto it = camp()->nodes.rbegin(); it != camp()->nodes.rend(); ++it)
            if (auto node = std::dynamic_pointer_cast<T>(it->lock()))
                return node;
        return nullptr;
    }

    void choose(menu_node_t& menu, std::int64_t payload)
    {
        menu.decide(nullptr, any::CAny(payload), state, false);
        frames(1);
    }

    inputter::state_t state;
    std::shared_ptr<camp_t> facility;
    std::shared_ptr<fake_io_t> io;
};

TEST_F(ConfigMenu, InTheCampBackIsARowAndInABattleTheCloseButton)
{
    auto menu = open_settings(false);
    ASSERT_TRUE(menu);
    EXPECT_EQ(payloads(*menu), (std::vector<std::int64_t>{63, 68, 82, 74, 43}));
    choose(*menu, 68);
    auto sub = battle_settings();
    ASSERT_TRUE(sub);
    EXPECT_EQ(payloads(*sub), (std::vector<std::int64_t>{70, 71, 72, 0, -1, -2, -3, -4, 43}));
    save("settings_menu");

    menu = open_settings(true);
    ASSERT_TRUE(menu);
    EXPECT_EQ(payloads(*menu), (std::vector<std::int64_t>{63, 68, 82, 74}));
    ASSERT_NE(menu->widget->button(slot_t::close), nullptr);
    EXPECT_EQ(menu->widget->button(slot_t::close)->data.integer64(), 43);
    choose(*menu, 68);
    sub = battle_settings();
    ASSERT_TRUE(sub);
    EXPECT_EQ(payloads(*sub), (std::vector<std::int64_t>{70, 71, 72, 0, -1, -2, -3, -4}));
    EXPECT_EQ(sub->widget->button(slot_t::close)->data.integer64(), 43);
}

TEST_F(ConfigMenu, ADefaultIsNotStoredUntilAValueIsAndEachChangeShowsAtOnce)
{
    choose(*open_settings(false), 68);
    auto menu = battle_settings();
    ASSERT_TRUE(menu);
    {
        const auto rows = texts(*menu);
        EXPECT_FALSE(ends_with(rows[0], u"`{20}"));
        EXPECT_TRUE(ends_with(rows[1], u"`{20}"));
        EXPECT_TRUE(ends_with(rows[2], u"`{20}"));
        for (int mode = 0; mode < 4; ++mode)
            EXPECT_EQ(ends_with(rows[4 + mode], u"`{00}{20}"), mode == 2) << mode;
    }

    choose(*menu, 70);
    EXPECT_EQ(AppSettings.BtlSkipEnable, 1);
    EXPECT_EQ(RegReadInt(u"main", u"BtlSkipEnable"), 1);
    EXPECT_TRUE(ends_with(texts(*menu)[0], u"`{20}"));
    choose(*menu, 70);
    EXPECT_EQ(AppSettings.BtlSkipEnable, 0);
    EXPECT_EQ(RegReadInt(u"main", u"BtlSkipEnable"), 0);

    choose(*menu, 71);
    EXPECT_EQ(AppSettings.BtlTextVisible, 0);
    EXPECT_EQ(RegReadInt(u"main", u"BtlTextVisible"), 0);
    choose(*menu, 72);
    EXPECT_EQ(AppSettings.BtlExclamation, 0);
    EXPECT_EQ(RegReadInt(u"main", u"BtlExclamation"), 0);

    choose(*menu, -3);
    EXPECT_FALSE(RegValueExists(u"main", u"BtlSortMode"));
    choose(*menu, -1);
    EXPECT_EQ(AppSettings.BtlSortMode, 0);
    EXPECT_EQ(RegReadInt(u"main", u"BtlSortMode"), 0);
    EXPECT_TRUE(ends_with(texts(*menu)[4], u"`{00}{20}"));

    // A setting survives a restart: it is read back from the store.
    AppSettings = {};
    EXPECT_TRUE(AppSettings.BtlSortMode.load());
    EXPECT_EQ(AppSettings.BtlSortMode, 0);
    EXPECT_TRUE(AppSettings.BtlExclamation.load());
    EXPECT_EQ(AppSettings.BtlExclamation, 0);
}

TEST_F(ConfigMenu, AChangeMadeElsewhereShowsWhileTheMenuListens)
{
    choose(*open_settings(false), 68);
    auto menu = battle_settings();
    ASSERT_TRUE(menu);
    AppSettings.BtlSkipEnable = 1;
    camp()->on_message({window_message::settings_changed});
    EXPECT_TRUE(ends_with(texts(*menu)[0], u"`{20}"));

    // Going back lets go of the listener.
    const std::weak_ptr<any_config_menu_t> gone = menu;
    choose(*menu, 43);
    menu.reset();
    frames(2);
    EXPECT_TRUE(gone.expired());
    camp()->on_message({window_message::settings_changed});
}

TEST_F(ConfigMenu, TheHeadingAndUnknownRowsAreRefused)
{
    choose(*open_settings(false), 68);
    auto menu = battle_settings();
    ASSERT_TRUE(menu);
    const AppSettingValues before = AppSettings;
    for (const std::int64_t payload : {0, 5, -5, 179})
        choose(*menu, payload);
    menu->decide(nullptr, any::CAny(), state, false);
    EXPECT_EQ(AppSettings.BtlSkipEnable, before.BtlSkipEnable);
    EXPECT_EQ(AppSettings.BtlSortMode, before.BtlSortMode);
    EXPECT_TRUE(battle_settings());
}

TEST_F(ConfigMenu, TheExitEndsOnlyAScriptedVisitWithResultThree)
{
    auto menu = open_settings(false, false);
    choose(*menu, 74);
    EXPECT_EQ(facility->result, camp_t::result_none);
    EXPECT_TRUE(settings());

    menu = open_settings(false, true);
    choose(*menu, 74);
    menu.reset();
    frames(2);
    EXPECT_EQ(facility->result, camp_t::result_settings);
    EXPECT_FALSE(settings());
}

TEST_F(ConfigMenu, InABattleTheExitIsTheBattlesAndItsAnswerClosesTheMenus)
{
    // Refused: the menu stays.
    auto menu = open_settings(true);
    state.pending = true;
    choose(*menu, 74);
    EXPECT_EQ(io->exits, 1);
    EXPECT_TRUE(settings());
    EXPECT_TRUE(state.pending);

    menu = open_settings(true);
    io->exit_answer = result_id::close_all;
    state.pending = true;
    choose(*menu, 74);
    menu.reset();
    frames(2);
    EXPECT_EQ(io->exits, 1);
    EXPECT_FALSE(state.pending);
    EXPECT_FALSE(settings());
    EXPECT_EQ(facility->result, camp_t::result_none);
}

TEST_F(ConfigMenu, TheKeysRowOpensTheKeyboardListWithoutAPadAndTheChoiceWithOne)
{
    AppSettings.pad_in_use = false;
    choose(*open_settings(false), 63);
    EXPECT_TRUE(newest<kc_targets_menu_t>());
    EXPECT_FALSE(newest<key_config_menu_t>());

    AppSettings.pad_in_use = true;
    choose(*open_settings(false), 63);
    const auto choice = newest<key_config_menu_t>();
    ASSERT_TRUE(choice);
    EXPECT_EQ(payloads(*choice), (std::vector<std::int64_t>{1, 2, -1}));
}

TEST(SortModeBody, TakesEachModesExplanationAndTheNoteButForTheShownMode)
{
    const wstring_t table(catalog_text(catalog_t::app, 14));
    const wstring_t note = u"Hold Shift to ignore this setting and show the organize command.";
    EXPECT_EQ(sort_mode_body(table, 0),
              u"{00}The organize command is not displayed./{00}" + note);
    EXPECT_EQ(sort_mode_body(table, 2), u"{00}The organize command is displayed.");
    EXPECT_EQ(sort_mode_body(table, 3),
              u"{00}The list of items is automatically organized each time it is opened./{00}" +
                  note);

    // Fewer lines than modes: the note alone, or nothing for the shown mode.
    const wstring_t short_table = u"Head\n\nOne\t\tFirst.\n\nLast words.";
    EXPECT_EQ(sort_mode_body(short_table, 0), u"{00}First./{00}Last words.");
    EXPECT_EQ(sort_mode_body(short_table, 1), u"Last words.");
    EXPECT_EQ(sort_mode_body(short_table, 2), u"");
}

TEST(SettingRowText, MarksAChoiceAndWhatIsOn)
{
    EXPECT_EQ(setting_row_text(u"Skip", false, false), u"{00} Skip");
    EXPECT_EQ(setting_row_text(u"Skip", true, false), u"{00} Skip`{20}");
    EXPECT_EQ(setting_row_text(u"Shown", true, true), u"{00}{00} Shown`{00}{20}");
}

} // namespace
} // namespace pellmar::camp::testing
