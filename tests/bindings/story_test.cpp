// The story's functions as scripts call them, and the replay of a loaded save point.

#include "adv/backlog.h"
#include "adv/choice_menu.h"
#include "adv/engine.h"
#include "adv/commands.h"
#include "adv/layers.h"
#include "adv/links.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "bindings/script_interface.h"
#include "core/process.h"
#include "effect/effect_system.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "device/graphics/image_cache.h"
#include "platform/gfx/image.h"
#include "script/binder.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "support/platform/project_folders.h"
#include "support/script/script_rig.h"
#include "platform/user_folders.h"

#include <gtest/gtest.h>
#include <tolua++.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string read_source(const char* path)
{
    std::ifstream file(support::source_folder() / path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A tale with a save point, three pages and a choice between them.
constexpr std::string_view tale = R"(
_include("library")
local labels = script("tale")
function labels.top()
    _save("The start", "top", false)
    _layer("", "sky", 255, 1, 2, 3, 1, -1, -1)
    _playmusic(2, 1, 100)
    say("Ada", "One.")
    SetVar("Way", choose("left", "right"))
    say("Ada", "Two: " .. GetVar("Way") .. ".")
    say("Ada", "Three.")
end
function load_init() SetVar("Loads", GetVar("Loads") + 1) end
)";

class StoryFunctions : public testing::Test {
protected:
    StoryFunctions()
    {
        files.add(u"script\\library.lua", read_source("sample/script/library.lua"));
        files.add(u"script\\tale.lua", tale);
        script_environment.stage = &AdvEngine::Instance();
    }
    ~StoryFunctions() override { script_environment.stage = nullptr; }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            story.input.frame(1.0 / 60);
            ProcessStack::update(1.0 / 60);
        }
    }

    void click()
    {
        story.click();
        frames(2);
    }

    static std::u16string shown() { return MessageWindowRecords.window().text; }

    support::story_rig_t story;
    support::test_files_t files;
    support::script_rig_t lua{RegisterScriptInterface};
};

TEST_F(StoryFunctions, AReplayStandsOnTheSavedPageWithTheSamePicks)
{
    ASSERT_TRUE(CallScript(u"tale", "top"));
    frames(2);
    EXPECT_EQ(shown(), u"One.");
    click();
    click();
    story.press_key(VK_DOWN);
    story.press_key(VK_RETURN);
    frames(2);
    EXPECT_EQ(shown(), u"Two: 1.");
    const SavePointResume resume{SavePointState.script, SavePointState.label, SavePointState.title,
                                 SavePointState.pageCount, SavePointState.picks};
    EXPECT_EQ(resume.script, u"tale");
    EXPECT_EQ(resume.label, "top");
    EXPECT_EQ(resume.pageCount, 2);
    EXPECT_EQ(resume.picks, (std::vector<SavePointPick>{{1, 1}}));

    // Another game: everything is forgotten, its pages too, then the save is loaded.
    ShutdownAdvEngine();
    ScriptVarMap.clear();
    ASSERT_TRUE(ReplayToSavePoint(resume));
    EXPECT_FALSE(IsReplaying());
    EXPECT_EQ(shown(), u"Two: 1.");
    EXPECT_EQ(GetScriptVar("Way"), 1);
    EXPECT_EQ(GetScriptVar("Loads"), 1);
    EXPECT_EQ(GetScriptVar("MusicNo"), 2) << "the music of the replay plays at its end";
    EXPECT_NE(AdvLayers.Find(u"sky"), nullptr);
    EXPECT_TRUE(AdvEngine::Instance().is_waiting()) << "the page waits for the player again";
    EXPECT_TRUE(SavePointState.noLabel) << "a save made now counts its pages from the loaded one";
    EXPECT_EQ(Backlog::Instance().entries().size(), 3u) << "One, the choice, Two";

    click();
    click();
    EXPECT_EQ(shown(), u"Three.");
    EXPECT_EQ(story.log.text().find("error"), std::string::npos) << story.log.text();
}

TEST_F(StoryFunctions, AReplayWaitsOutTheFadesOfItsPictures)
{
    // A scene that fades its picture in, and waits for the picture, before its pages.
    files.add(u"script\\fade.lua", R"(
        _include("library")
        local labels = script("fade")
        function labels.top()
            _save("The start", "top", false)
            _layer("", "sky", 255, 1, 2, 3, 1, -1, -1)
            _effect(4, 0, 0, 0, 0, 0, 0, "sky", 0, 1000)
            _effect(4, 1, 0, 0, 0, 0, 0, "sky", 1.5, 2)
            wait("sky")
            say("Ada", "One.")
            _effect(4, 0.5, 0, 0, 0, 0, 0, "sky", 0.8, 2)
            wait("sky")
            say("Ada", "Two.")
            say("Ada", "Three.")
        end)");
    ASSERT_TRUE(ReplayToSavePoint({u"fade", "top", u"The start", 2, {}}));
    EXPECT_FALSE(IsReplaying());
    EXPECT_EQ(shown(), u"Two.");
    const CLayer* sky = AdvLayers.Find(u"sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_FALSE(sky->busy()) << "the fades stand where they would have ended";
    EXPECT_NEAR(sky->alpha, 127.5f, 1.0f);
    EXPECT_EQ(Backlog::Instance().entries().size(), 2u) << "One, Two";
    click();
    click();
    EXPECT_EQ(shown(), u"Three.");
}

TEST_F(StoryFunctions, ALoadInsideAScriptReplaysWhenItsCallReturns)
{
    files.add(u"script\\title.lua", R"(
        _include("library")
        local labels = script("title")
        function labels.top() load_tale(); SetVar("After", GetVar("Loads") + 10); next_frame() end)");
    script::Binder bind(GetScriptState());
    bind("load_tale", [] { return ReplayToSavePoint({u"tale", "top", u"", 2, {{0, 0}}}); });
    ASSERT_TRUE(CallScript(u"title", "top"));
    frames(2);
    EXPECT_EQ(GetScriptVar("After"), 10) << "the rest of the call ran before the replay";
    EXPECT_EQ(shown(), u"Two: 0.");
    EXPECT_EQ(GetScriptVar("Loads"), 1);
    EXPECT_EQ(std::u16string(GetScriptStackName(0)), u"tale");
}

TEST_F(StoryFunctions, TouchingAStandingPictureCallsItsLabelAndThenGoesOn)
{
    files.add(u"script\\touch.lua", R"(
        _include("library")
        local labels = script("touch")
        function labels.top() say("Ada", "Touch me.") say("Ada", "After.") end
        function labels.poke() say("Ada", "Ow.") end)");
    CLayer* ada = CreateColorLayer(u"s_ada", 0xFF808080, 10, 200, 400);
    ASSERT_NE(ada, nullptr);
    ada->kind = LayerKind::stand;
    AdvCmd_stand_touch(u"s_ada", "poke", 0.1f, 100, 200, 300);
    ASSERT_TRUE(CallScript(u"touch", "top"));
    frames(2);
    ASSERT_EQ(shown(), u"Touch me.");

    const D3DXVECTOR2 outside = DesignToScreen(D3DXVECTOR2{500, 600});
    story.host.move_pointer({static_cast<int>(outside.x), static_cast<int>(outside.y)});
    EXPECT_EQ(TouchAreaUnderPointer(), nullptr);
    const D3DXVECTOR2 inside = DesignToScreen(D3DXVECTOR2{200, 300});
    story.host.move_pointer({static_cast<int>(inside.x), static_cast<int>(inside.y)});
    ASSERT_NE(TouchAreaUnderPointer(), nullptr) << "x 0.1 is a tenth of the screen: 128";
    const int pages = SavePointState.pageCount;
    click();
    frames(2);
    EXPECT_EQ(shown(), u"Ow.") << "the touch's label speaks first";
    EXPECT_EQ(SavePointState.pageCount, pages) << "a load replays no touch";
    story.host.move_pointer({static_cast<int>(outside.x), static_cast<int>(outside.y)});
    click();
    click();
    frames(2);
    EXPECT_EQ(shown(), u"After.") << "then the story goes on where it was";
    EXPECT_EQ(SavePointState.pageCount, pages + 1);

    ada->alpha = 0;
    story.host.move_pointer({static_cast<int>(inside.x), static_cast<int>(inside.y)});
    EXPECT_EQ(TouchAreaUnderPointer(), nullptr) << "a hidden picture has nothing to touch";
}

/// An effect that only keeps count of its time.
class clock_effect_t final : public CEffect {
public:
    explicit clock_effect_t(std::uint32_t classes)
        : CEffect(effect_layer::none, classes, classes, 0, RegisterMode::append)
    {
    }
    bool Update(double) override { return true; }
};

TEST_F(StoryFunctions, ASkipMovesTheStorysSceneAmbienceOnAndNothingElseOfTheEffects)
{
    clock_effect_t ambience(effect_class::scene);
    clock_effect_t other(effect_class::ordinary);
    ambience.kept = other.kept = true;
    ambience.started = other.started = true; // both have played a frame already
    lua.run("_skip(2.5)");
    EXPECT_DOUBLE_EQ(ambience.time, 2.5);
    EXPECT_DOUBLE_EQ(other.time, 0) << "only the ambience belongs to the story's time";
    lua.run("_skip(-1)");
    EXPECT_DOUBLE_EQ(ambience.time, 2.5);
    ambience.Unregister();
    other.Unregister();
}

TEST_F(StoryFunctions, AnAbortedReplayStandsOnTheSavedPageCountAndTheLoadedLabelOutlivesLaterSavePoints)
{
    files.add(u"script\\cut.lua", R"(
        _include("library")
        local labels = script("cut")
        function labels.top()
            _save("The start", "top", false)
            say("Ada", "One.")
            _abort_save_point()
            say("Ada", "Two.")
            _save("Later", "later", false)
            say("Ada", "Three.")
        end
        function labels.later() say("Ada", "Later.") end)");
    // What the script holds of `_saved_label`: the text that its object points at.
    lua_register(GetScriptState(), "label_text", [](lua_State* state) {
        const auto* text = static_cast<const char*>(tolua_tousertype(state, 1, nullptr));
        lua_pushstring(state, text ? text : "(nil)");
        return 1;
    });
    ASSERT_TRUE(CallScript(u"cut", "top"));
    frames(2);
    EXPECT_EQ(lua.eval("label_text(_saved_label())"), "") << "a game that was not loaded";
    EXPECT_EQ(lua.eval("_abort_save_point()"), "");
    EXPECT_EQ(SavePointState.pageCount, 1) << "outside a replay nothing changes";
    click();
    click();
    EXPECT_EQ(shown(), u"Two.");

    ShutdownAdvEngine();
    ASSERT_TRUE(ReplayToSavePoint({u"cut", "top", u"The start", 5, {}}));
    EXPECT_FALSE(IsReplaying()) << "the replay ends on the page after the abort";
    EXPECT_EQ(shown(), u"Two.");
    EXPECT_EQ(SavePointState.pageCount, 6) << "counted on from the saved page";
    EXPECT_EQ(lua.eval("label_text(_saved_label())"), "top");
    click();
    click();
    EXPECT_EQ(shown(), u"Three.");
    EXPECT_EQ(SavePointState.label, "later");
    EXPECT_EQ(lua.eval("label_text(_saved_label())"), "top") << "the save point loaded from";
}

TEST_F(StoryFunctions, AReplayOfAMissingLabelStartsNothing)
{
    EXPECT_FALSE(ReplayToSavePoint({u"tale", "nowhere", u"", 3, {}}));
    EXPECT_FALSE(IsReplaying());
}

TEST_F(StoryFunctions, ASavePointInACalledScriptIsRefused)
{
    files.add(u"script\\inner.lua", R"(
        _include("library")
        local labels = script("inner")
        function labels.top() _save("Deep", "top", false) end)");
    files.add(u"script\\outer.lua", R"(
        _include("library")
        local labels = script("outer")
        function labels.top() _save("Shallow", "top", false); _page(-1, false, 0.01); next_frame()
            call_script("inner", "top"); next_frame() end)");
    script::Binder bind(GetScriptState());
    bind("call_script", CallScript);
    SavePointState.title.clear();
    ASSERT_TRUE(CallScript(u"outer", "top"));
    frames(1);
    EXPECT_EQ(SavePointState.title, u"Shallow");
    frames(3);
    EXPECT_EQ(SavePointState.title, u"Shallow");
    EXPECT_TRUE(story.log.contains("Save: warning. save nest(2) \"inner\" [top]"));
    EXPECT_TRUE(story.log.contains("caller \"outer\" [top]"));
}

TEST_F(StoryFunctions, NamesFontsAndColours)
{
    lua.run("SetVar('Code', 42)");
    const std::pair<const char*, std::u16string> names[] = {{"_name('*')", u""},
                                                            {"_name('#1')", u"42"},
                                                            {"_name('#9')", u""},
                                                            {"_name('# +1')", u"42"},
                                                            {"_name('#3rd')", u"42"},
                                                            {"_name('Ada')", u"Ada"}};
    for (const auto& [call, name] : names) {
        lua.run(call);
        EXPECT_EQ(MessageWindowRecords.window().name, name) << call;
    }
    EXPECT_TRUE(story.log.contains("GetGlobalWord: error. no(9)"));
    lua.run("_name('#98765432109')");
    EXPECT_TRUE(story.log.contains("GetGlobalWord: error. no(2147483647)"))
        << "a number past the integers reads as the largest";
    EXPECT_EQ(lua.eval("_text('')"), "true");

    lua.run("_setbgcolor(300, 0, 0)");
    EXPECT_EQ(AdvLayers.background, 0xFF2C0000u);
    lua.run("_font(1, -1, false, false, false, '', 255, 255, 255)");
    EXPECT_EQ(MessageWindowRecords.window().colour, 0xFFFFFFFFu);
    EXPECT_EQ(MessageWindowRecords.window().font.lf.lfHeight, 27);
    EXPECT_TRUE(MessageWindowRecords.window().defaultFont);
}

// Layered characters are not drawn here: sending them all away leaves the standing pictures be.
TEST_F(StoryFunctions, SendingLayeredCharactersAwayKeepsTheStandingPictures)
{
    CLayer* ada = CreateColorLayer(u"s_ada", 0xFF808080, 10, 200, 400);
    ASSERT_NE(ada, nullptr);
    ada->kind = LayerKind::stand;
    lua.run("_l2d_stand('', 1, 0, 0)");
    EXPECT_TRUE(ada->effects.empty());
    lua.run("_stand('', 1, 0, 0)");
    EXPECT_FALSE(ada->effects.empty()) << "the standing pictures' own call fades them out";
}

// The layered characters say they are missing while the log is on, as it is from the start, and
// not once a script has turned it off.
TEST_F(StoryFunctions, AMissingLayeredCharacterIsLoggedWhileTheLogIsOn)
{
    const std::string missing = "_l2d_stand は未実装です";
    lua.run("_l2d_stand('hana', 2, 0, 0)");
    EXPECT_TRUE(story.log.contains(missing));
    EXPECT_EQ(GetSystemFlag(system_flag::debug_msg_flag), lua.eval("_GetSystemFlag(26)") == "true");
    story.log.clear();
    lua.run("_SetSystemFlag(26, false) _l2d_stand('hana', 2, 0, 0) _SetSystemFlag(26, true)");
    EXPECT_FALSE(story.log.contains(missing));
}

// A menu cleared before it was shown takes its marked item with it: the next menu opens on its
// first choice.
TEST_F(StoryFunctions, AClearedMenuForgetsItsDefaultChoice)
{
    lua.run("_param('Left', 0, ''); _param('!Right', 1, ''); _clearmenu()");
    EXPECT_EQ(CurrentSelectMenu(), nullptr);
    lua.run("_param('Up', 0, ''); _param('Down', 1, ''); _param('Home', 2, '')");
    lua.run("_select(1, false, 0, '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '')");
    ASSERT_TRUE(CurrentSelectMenu());
    EXPECT_EQ(CurrentSelectMenu()->current, 0);
}

TEST_F(StoryFunctions, LayersLinksAndMetrics)
{
    lua.run("_layer('', '', 255, 0, 0, 0, -1, -1, -1)");
    EXPECT_EQ(lua.eval("_is_exist('BG', 3), _is_exist('BG', 4), _is_exist('BG', 5)"),
              "true false false");
    EXPECT_EQ(lua.eval("_preload_animepage('x', 'nothing', 0, 0)"), "-1");
    EXPECT_EQ(lua.eval("_wait('BG', 1, false), _wait('nothing', 1, false)"), "1 0");
    EXPECT_EQ(lua.eval("_haslink(''), _playmovie('intro'), _is_exist('BG', 3)"),
              "false false false");
    EXPECT_EQ(lua.eval("_GetTextFontSizeBase(), _GetTextHeightBase(), _GetTextHeight()"),
              "27 39 39");
    lua.run("_SetTextColumn(0)");
    EXPECT_EQ(lua.eval("_GetTextColumn()"), "28");
    lua.run("_SetTextColumn(40); _SetTextDrawPoint(-10001, 5)");
    EXPECT_EQ(lua.eval("_GetTextColumn()"), "40");
    EXPECT_EQ(lua.eval("_GetMsgLength('e\\204\\129a', true), _GetMsgLength('[ff0000]ab[]', false)"),
              "2 2");
    EXPECT_EQ(lua.eval("_ClientWidthBase(), _ClientHeightBase(), _GetVersion()"), "1280 720 256");
}

} // namespace

namespace {

/// Notes the pictures that the story tells the gallery it showed.
class seen_pictures_t final : public system_menus_t {
public:
    void close_all() override {}
    void picture_seen(std::string_view picture) override { seen.emplace_back(picture); }
    std::vector<std::string> seen;
};

// Only a patch that is drawn counts as seen: one that the setting holds back, or that has no
// layer to go into, was never on the screen.
TEST_F(StoryFunctions, APatchCountsAsSeenOnlyWhenItIsDrawn)
{
    seen_pictures_t gallery;
    set_system_menus(&gallery);
    lua.run("_layer('', 'BG', 255, 0, 0, 0, -1, -1, -1)");
    AppSettings.LimitDifferenceCG = 1;
    lua.run("_patch('held', 'BG', 600, 0)");
    AppSettings.LimitDifferenceCG = 0;
    lua.run("_patch('nowhere', 'missing', 0, 0)");
    lua.run("_patch('drawn', 'BG', 600, 0)");
    set_system_menus(nullptr);
    EXPECT_EQ(gallery.seen, (std::vector<std::string>{"drawn"}));
}

// Every voice that a page asks for goes with it into the backlog, even one that names no file.
TEST_F(StoryFunctions, APagesVoicesGoIntoTheBacklogAsTheScriptNamesThem)
{
    Backlog::Instance().PendingVoices().clear();
    lua.run("_playvoice('Ma0001', false) _playvoice('', false)");
    EXPECT_EQ(Backlog::Instance().PendingVoices(), (std::vector<std::u16string>{u"Ma0001", u""}));
    Backlog::Instance().PendingVoices().clear();
}

// A file that the data do not hold is looked for in the program's own folder, and nowhere else.
TEST_F(StoryFunctions, AFileIsFoundInTheDataElseBesideTheProgram)
{
    // The data in a folder of their own, as an installed game keeps them.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "story_probe_data";
    std::filesystem::create_directories(data);
    mount_data_folder(data);
    files.add(u"doc\\notes.txt", "x");
    const std::filesystem::path beside =
        platform::program_path().parent_path() / "story_probe_beside.txt";
    std::ofstream(beside) << "x";
    EXPECT_EQ(lua.eval("_is_exist('doc\\\\notes.txt', 1), _is_exist('story_probe_beside.txt', 1)"),
              "true true");
    EXPECT_EQ(lua.eval("_is_exist('..\\\\bin\\\\story_probe_beside.txt', 1), _is_exist('none.txt', 1)"),
              "false false");
    std::filesystem::remove(beside);
    EXPECT_EQ(lua.eval("_is_exist('story_probe_beside.txt', 1)"), "false");
    std::filesystem::remove_all(data);
}

TEST_F(StoryFunctions, TheEnginesShutDownLetsGoOfTheCachedPictures)
{
    AppSettings.EnableImageCache = 1;
    files.add(u"bmp\\dot.png", platform::EncodeImage(platform::Image(2, 2, 0xFF336699),
                                                     platform::ImageFileFormat::Png));
    const auto cache_a_picture = [] {
        ClearResourceList();
        ASSERT_FALSE(ReadImageData(u"bmp\\dot.png", true).empty());
        ASSERT_EQ(GetImageCacheStatistics().entries, 1u);
    };
    cache_a_picture();
    ShutdownAdvEngine();
    EXPECT_EQ(GetImageCacheStatistics().entries, 0u);
    EXPECT_EQ(GetImageCacheStatistics().totalBytes, 0u);
}

TEST_F(StoryFunctions, AStandingPictureLetsGoOfTheCachedPicturesWhenAFlushIsPending)
{
    AppSettings.EnableImageCache = 1;
    files.add(u"bmp\\dot.png", platform::EncodeImage(platform::Image(2, 2, 0xFF336699),
                                                     platform::ImageFileFormat::Png));
    ClearResourceList();
    ASSERT_FALSE(ReadImageData(u"bmp\\dot.png", true).empty());
    lua.run("_stand('maren', 2, 0, 0)");
    EXPECT_EQ(GetImageCacheStatistics().entries, 1u) << "nothing pending: the cache stays";
    AdvEngineMarks.resourceFlushPending = true;
    lua.run("_stand('maren', 3, 0, 0)");
    EXPECT_EQ(GetImageCacheStatistics().entries, 0u);
    EXPECT_FALSE(AdvEngineMarks.resourceFlushPending) << "the flush is done once";
}

TEST_F(StoryFunctions, FileListsShowWhatIsNotHidden)
{
    const std::filesystem::path root(CreateFileNameByBase(user_file_row::document, u"memo"));
    const std::filesystem::path folder = root.parent_path();
    std::filesystem::create_directories(folder / "album");
    std::filesystem::create_directories(folder / "empty");
    for (const char* name : {"b.txt", "a.TXT", ".hidden.txt", "album/c.txt"})
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(lua.eval("table.concat(_find_file('*.txt'), ',')"), "a.TXT,b.txt");
    EXPECT_EQ(lua.eval("table.concat(_find_dir(), ',')"), "album,empty");
    EXPECT_EQ(lua.eval("#_find_file('empty/*'), #_find_file('none/*')"), "0 0");
    EXPECT_EQ(lua.eval("table.concat(_find_file('album/?.txt'), ',')"), "c.txt");
}

/// Notes what the switches say at the moment each save picture is taken.
class picture_watch_t final : public save_points_t {
public:
    void record(std::u16string_view, const char*, bool) override {}
    void picture_taken() override
    {
        seen.push_back({GetSystemFlag(system_flag::disable_save_point),
                        AdvEngineMarks.snapshotLock});
    }
    std::vector<std::pair<bool, bool>> seen;
};

// A forced picture is taken as if a save point were allowed and unlocked, and leaves both as
// they were.
TEST_F(StoryFunctions, AForcedSavePictureIsTakenWithSavePointsAllowedForTheMoment)
{
    const HeadlessGraphics graphics;
    picture_watch_t watch;
    set_save_points(&watch);
    SetSystemFlag(system_flag::disable_save_point, true);
    AdvEngineMarks.snapshotLock = true;
    EXPECT_EQ(lua.run("_snapshot_for_save(true)"), "");
    EXPECT_EQ(lua.run("_snapshot_for_save(false)"), "") << "no request is left raised";
    set_save_points(nullptr);
    EXPECT_EQ(watch.seen, (std::vector<std::pair<bool, bool>>{{false, false}}));
    EXPECT_TRUE(GetSystemFlag(system_flag::disable_save_point));
    EXPECT_TRUE(AdvEngineMarks.snapshotLock);
    EXPECT_FALSE(AdvEngineMarks.snapshotWanted);
    SetSystemFlag(system_flag::disable_save_point, false);
    AdvEngineMarks.snapshotLock = false;
}

} // namespace
