// The title's script functions: table names made from patterns, pages and modes, and the flag
// queries.

#include "bindings/script_interface.h"
#include "corex/code_page.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/script/script_rig.h"
#include "system/title_data.h"
#include "system/title_screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class TitleFunctions : public testing::Test {
protected:
    TitleFunctions()
    {
        TitleNameList.clear();
        TitleFlagBytes.clear();
        TitleMode = -1;
        TitlePageMax.clear();
        TitlePageCurrent.clear();
    }
    ~TitleFunctions() override { TitleScreen.reset(); }

    /// An item table of one row without pictures.
    void add_item_table(std::u16string_view name)
    {
        TitleItemRow row{};
        for (auto& picture : row.pictures)
            std::strcpy(picture, "*");
        std::strcpy(row.script, "*");
        std::strcpy(row.label, "*");
        row.columns = row.rows = row.visit_limit = 1;
        row.cell_width = row.cell_height = 10;
        row.left_result = 5;
        row.flag_condition = -1;
        files.add(name, {reinterpret_cast<const std::uint8_t*>(&row), sizeof row});
    }

    support::story_rig_t story;
    support::test_files_t files;
    support::script_rig_t lua{RegisterScriptInterface};
};

TEST_F(TitleFunctions, ATableNameTakesOneNumberAndNothingElse)
{
    add_item_table(u"data\\page04.dat");
    add_item_table(u"data\\page%d.dat");
    add_item_table(u"data\\100%_%s.dat");
    add_item_table(u"data\\" + std::u16string(263, u'a') + u".dat");
    EXPECT_EQ(lua.eval("_AddTitleItem('page%02d', 4, '')"), "false") << "no title yet";
    lua.run("InitTitle()");
    const std::pair<const char*, const char*> cases[] = {
        {"_AddTitleItem('page%02d', 4, 'page%02d_key')", "true"},
        {"_AddTitleItem('page%d', -1, '')", "true"},
        {"_AddTitleItem('100%%_%s', 7, '')", "true"},
        {"_AddTitleItem('page%02d%n%s', 4, '')", "false"},
        // A name is cut to 263 characters, whether or not it was a pattern.
        {"_AddTitleItem(string.rep('a', 300), -1, '')", "true"},
    };
    for (const auto& [source, result] : cases)
        EXPECT_EQ(lua.eval(source), result) << source;
    EXPECT_EQ(TitleScreen->items.size(), 4u);

    lua.run("BeginAddTitleItem(); _AddTitleItem('page%02d', 4, ''); EndAddTitleItem()");
    EXPECT_EQ(TitleScreen->items.size(), 1u) << "only what came after the beginning stays";
}

TEST_F(TitleFunctions, PageDataSetsEveryModesPagesAndEndsWithNoMode)
{
    const std::int32_t pages[] = {3, -1, 5};
    files.add(u"data\\pages.dat", {reinterpret_cast<const std::uint8_t*>(pages), sizeof pages});
    EXPECT_EQ(lua.eval("LoadTitlePageData('pages'), GetTitleMode()"), "true -1");
    EXPECT_EQ(TitlePageMax, (std::vector<std::int32_t>{3, -1, 5}));
    lua.run("SetTitleMode(0); SetTitlePage(3); NextTitlePage()");
    EXPECT_EQ(lua.eval("GetTitlePage()"), "1");

    TitleNameList = {"a"};
    files.add(u"data\\short.dat", std::string_view("abc"));
    EXPECT_EQ(lua.eval("LoadTitlePageData('short')"), "false");
    EXPECT_TRUE(TitleNameList.empty()) << "as the game always did";
}

TEST_F(TitleFunctions, FlagsFromScripts)
{
    TitleNameList = {"a+*+c", "opening"};
    TitleFlagBytes = {0b001, 0};
    EXPECT_EQ(lua.eval("CheckFlag('a'), CheckFlag('*'), CheckFlag('c'), CheckFullCompFlag()"),
              "true false false false");
    EXPECT_EQ(lua.eval("GetSave99Flag(0), GetSave99Flag(9)"), "1 0");
    lua.run("SetSave99Flag(0, 261); _SetMemory('opening')");
    EXPECT_EQ(lua.eval("GetSave99Flag(0), CheckFullCompFlag()"), "5 true");
}

// The flag names are kept in the language's code page: a name that a script remembers is put in it
// before it is looked for.
TEST_F(TitleFunctions, ARememberedNameIsLookedForInTheLanguagesCodePage)
{
    const code_page_t before = ansi_code_page();
    set_ansi_code_page(1252);
    TitleNameList = {"caf\xe9"};
    TitleFlagBytes = {0};
    lua.run("_SetMemory('caf\\195\\169')");
    EXPECT_EQ(lua.eval("GetSave99Flag(0)"), "1");
    set_ansi_code_page(before);
}

} // namespace
