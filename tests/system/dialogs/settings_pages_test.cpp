// The sound, other-settings, voice and system pages, worked by control number.

#include "adv/character_voices.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/log.h"
#include "corex/registry.h"
#include "corex/volume_ducking.h"
#include "device/sound/music.h"
#include "device/graphics/image_cache.h"
#include "platform/gfx/image.h"
#include "platform/audio/memory_audio_output.h"
#include "platform/host/headless_host.h"
#include "platform/qt_application.h"
#include "platform/settings_store.h"
#include "platform/system_facts.h"
#include "platform/user_folders.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/sound_rig.h"
#include "support/system/dialogs/dialog_driver.h"
#include "support/system/dialogs/settings_fixture.h"
#include "system/dialogs/settings_dialog.h"
#include "system/dialogs/voice_page.h"

#include <QComboBox>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

namespace id = window_command;
using namespace support;

using SettingsPages = settings_fixture_t;

constexpr int master_mute = 1231;
constexpr std::array other_rows = {std::pair{1236, 1237}, std::pair{1240, 1241},
                                   std::pair{1244, 1245}, std::pair{1252, 1254}};

TEST_F(SettingsPages, VolumesChangeTheLevelsAtOnceTheMusicLinearlyTheOthersLogarithmically)
{
    {
        settings_dialog_t dialog(id::volume_page);
        QWidget* page = dialog.page();
        slide(page, 1232, 50);
        EXPECT_EQ(AppSettings.sound_level, LinearToVolumeLevel(0.475));
        EXPECT_EQ(AppSettings.music_level, 1750);
        type_text(page, 1233, "100");
        EXPECT_EQ(AppSettings.music_level, 3500);

        type_text(page, 1241, "250");
        EXPECT_EQ(AppSettings.SoundVolume, 100);
        EXPECT_EQ(text_of(page, 1241), "100") << "the edit shows what was taken";
        EXPECT_EQ(control<QSlider>(page, 1240).value(), 100);
        EXPECT_EQ(control<QSlider>(page, 1240).tickInterval(), 1000) << "no marks between the ends";
        slide(page, 1236, 20);
        EXPECT_EQ(text_of(page, 1237), "20");
    }
    restart();
    EXPECT_EQ(AppSettings.SoundVolume, 100);
    EXPECT_EQ(AppSettings.MusicVolume, 20);
    EXPECT_EQ(AppSettings.music_level, 2000);
}

TEST_F(SettingsPages, TheMusicTakesTheLevelSetOnThePageEvenWhileItIsTurnedDown)
{
    sound_rig_t sound(machine);
    const VolumeDucking alert({.music = true}, 0.5);
    settings_dialog_t dialog(id::volume_page);
    slide(dialog.page(), 1236, 80);
    EXPECT_EQ(AppSettings.music_level, 8000);
    EXPECT_EQ(GetMusicTargetLevel(), 8000) << "the level the page sets, not half of it";
}

TEST_F(SettingsPages, TheMasterMuteSilencesAndDisablesEveryOtherRow)
{
    settings_dialog_t dialog(id::volume_page);
    QWidget* page = dialog.page();
    click(page, master_mute);
    EXPECT_EQ(AppSettings.sound_level, 0);
    EXPECT_EQ(AppSettings.music_level, 0);
    for (const auto& [slider, edit] : other_rows) {
        EXPECT_FALSE(control(page, slider).isEnabled()) << slider;
        EXPECT_FALSE(control(page, edit).isEnabled()) << edit;
    }
    click(page, master_mute);
    for (const auto& [slider, edit] : other_rows)
        EXPECT_TRUE(control(page, slider).isEnabled()) << slider;
    click(page, 1235);
    EXPECT_FALSE(control(page, 1236).isEnabled()) << "a muted channel disables its own row";
    EXPECT_TRUE(control(page, 1240).isEnabled());
    EXPECT_EQ(AppSettings.music_level, 0);

    drag(page, 1240, 30, [] {}); // no sound device: nothing plays, the level still follows
    EXPECT_EQ(AppSettings.SoundVolume, 30);

    host.message_box_answers = {IDYES};
    click(page, 1248);
    EXPECT_EQ(AppSettings.MusicMute, 0);
    EXPECT_EQ(AppSettings.SoundVolume, 95);
    EXPECT_TRUE(control(page, 1236).isEnabled());
    dialog.done(0);
    EXPECT_TRUE(RegValueNames(u"main").empty());
}

TEST_F(SettingsPages, AnAbsentControlKeepsItsSettingWhenThePageCloses)
{
    // Both hold what an unchecked box would not: reading the absent boxes would store 0.
    RegWriteValue(u"main", u"BtlReopen", 1);
    RegWriteValue(u"main", u"LimitDifferenceCG", 1);
    restart();
    {
        settings_dialog_t dialog(id::other_settings_page);
        click(dialog.page(), 1336);
    }
    restart();
    EXPECT_EQ(AppSettings.BtlReopen, 1);
    EXPECT_EQ(AppSettings.LimitDifferenceCG, 1);
    EXPECT_EQ(AppSettings.BtlSkipEnable, 1);
}

TEST_F(SettingsPages, TheOtherPageLabelsItsSlidersAndOffersWhatTheDeviceFilters)
{
    AppSettings.BalloonTime = 1500;
    settings_dialog_t dialog(id::other_settings_page);
    QWidget* page = dialog.page();
    EXPECT_EQ(control<QSlider>(page, 1205).value(), 1);
    EXPECT_EQ(text_of(page, 1204), "Speed(Slow)");
    slide(page, 1205, 4);
    EXPECT_EQ(AppSettings.CursorSpeed, 1);
    EXPECT_EQ(text_of(page, 1204), "Speed(Instant)");
    EXPECT_EQ(text_of(page, 1207), "1.5 Seconds Until Display");

    click(page, 1206);
    EXPECT_EQ(AppSettings.BalloonEnable, 0);
    EXPECT_FALSE(control(page, 1208).isEnabled());

    auto& filter = control<QComboBox>(page, 1214);
    ASSERT_EQ(filter.count(), 2) << "without anisotropy: None and Linear";
    EXPECT_EQ(filter.currentText(), "Linear");
    choose(page, 1214, 0);
    EXPECT_EQ(AppSettings.TextureFilterMin, 0);
    EXPECT_EQ(RegReadInt(u"main", u"TextureFilterMin"), 0) << "a filter is stored at once";

    choose(page, 1209, 3);
    choose(page, 1359, 0);
    EXPECT_EQ(AppSettings.WindowDisguiseType, 3);
    EXPECT_EQ(AppSettings.BtlSortMode, 0);
    dialog.done(0);
    restart();
    EXPECT_EQ(AppSettings.CursorSpeed, 1);
    EXPECT_EQ(AppSettings.BalloonEnable, 0);
    EXPECT_EQ(AppSettings.WindowDisguiseType, 3);
    EXPECT_EQ(AppSettings.BtlSortMode, 0);
}

TEST_F(SettingsPages, AChangeOfTheThreeDProcessingLetsGoOfTheCachedPictures)
{
    AppSettings.EnableImageCache = 1;
    test_files_t files;
    files.add(u"bmp\\dot.png", platform::EncodeImage(platform::Image(2, 2, 0xFF336699),
                                                     platform::ImageFileFormat::Png));
    const auto cache_a_picture = [] {
        ClearResourceList();
        ASSERT_FALSE(ReadImageData(u"bmp\\dot.png", true).empty());
        ASSERT_EQ(GetImageCacheStatistics().entries, 1u);
    };
    settings_dialog_t dialog(id::other_settings_page);
    cache_a_picture();
    choose(dialog.page(), 1215, 0);
    EXPECT_EQ(GetImageCacheStatistics().entries, 0u) << "a texture filter";
    cache_a_picture();
    host.message_box_answers = {IDYES};
    click(dialog.page(), 1216);
    EXPECT_EQ(GetImageCacheStatistics().entries, 0u) << "the page's reset";
    cache_a_picture();
    choose(dialog.page(), 1209, 1);
    EXPECT_EQ(GetImageCacheStatistics().entries, 1u) << "a disguise is no 3D setting";
    dialog.done(0);
    EXPECT_EQ(GetImageCacheStatistics().entries, 1u) << "the cache stays on";
    ClearResourceList();
}

TEST_F(SettingsPages, InFullScreenThePauseShowsCheckedAndClosingLeavesItAlone)
{
    AppSettings.windowed = false;
    settings_dialog_t dialog(id::other_settings_page);
    EXPECT_TRUE(is_checked(dialog.page(), 1212));
    EXPECT_FALSE(control(dialog.page(), 1212).isEnabled());
    dialog.done(0);
    EXPECT_EQ(AppSettings.PauseInactive, 0);
    EXPECT_FALSE(RegValueExists(u"main", u"PauseInactive"));

    host.message_box_answers = {IDYES};
    settings_dialog_t again(id::other_settings_page);
    slide(again.page(), 1205, 2);
    click(again.page(), 1216);
    EXPECT_EQ(AppSettings.CursorSpeed, 4);
    EXPECT_EQ(text_of(again.page(), 1204), "Speed(Slow)");
}

TEST_F(SettingsPages, AResetLeavesAHiddenThreeDSwitchAsItStoodAndStoresItAgainOnClosing)
{
    // The page carries no 3D switches: the reset cannot show the player one coming back on.
    RegWriteValue(u"main", u"ShadowEnable", 0);
    restart();
    ASSERT_EQ(AppSettings.ShadowEnable, 0);
    host.message_box_answers = {IDYES};
    {
        settings_dialog_t dialog(id::other_settings_page);
        click(dialog.page(), 1216);
        EXPECT_EQ(AppSettings.ShadowEnable, 0);
        EXPECT_FALSE(RegValueExists(u"main", u"ShadowEnable"));
    }
    restart();
    EXPECT_EQ(AppSettings.ShadowEnable, 0);
}

class VoicePage : public SettingsPages {
protected:
    VoicePage() { ReadCharacterVoiceWords(); }
    ~VoicePage() override { ReadCharacterVoiceWords(); }

    sample_files_t sample;
};

constexpr int maren = 0, tobin = 1, orla = 2, others_male = 3, others_female = 4;

TEST_F(VoicePage, TheGenderSwitchesSilenceTheirRowsAndMarkTheStoredWords)
{
    RegWriteValue(u"voice", u"maren", 60);
    ReadCharacterVoiceWords();
    settings_dialog_t dialog(id::voice_page);
    QWidget* page = dialog.page();
    EXPECT_EQ(text_of(page, voice_button_of(maren)), "60 %");
    EXPECT_EQ(text_of(page, voice_check_of(orla)), "? ? ?") << "hidden until a word is stored";
    EXPECT_FALSE(control(page, voice_check_of(orla)).isEnabled());

    click(page, 1308);
    EXPECT_EQ(RegReadInt(u"voice", u"female"), 0);
    EXPECT_EQ(RegReadInt(u"voice", u"maren"), 0x20000 | 60);
    EXPECT_FALSE(RegValueExists(u"voice", u"orla")) << "only stored words are rewritten";
    EXPECT_FALSE(control(page, voice_check_of(maren)).isEnabled());
    EXPECT_FALSE(control(page, voice_button_of(maren)).isEnabled());
    EXPECT_TRUE(control(page, voice_check_of(tobin)).isEnabled());
    EXPECT_FALSE(control(page, voice_check_of(others_female)).isEnabled());
    EXPECT_TRUE(control(page, voice_check_of(others_male)).isEnabled());

    click(page, 1308);
    EXPECT_EQ(RegReadInt(u"voice", u"female"), 1) << "a stored switch is written back on";
    EXPECT_EQ(RegReadInt(u"voice", u"maren"), 60);

    click(page, voice_check_of(tobin));
    EXPECT_EQ(RegReadInt(u"voice", u"tobin"), 0x10000 | 100);
    EXPECT_FALSE(control(page, voice_button_of(tobin)).isEnabled()) << "muted: no volume";

    click(page, 1309);
    host.message_box_answers = {IDYES};
    click(page, 1310);
    for (const char16_t* name : {u"male", u"female"})
        EXPECT_FALSE(RegValueExists(u"voice", name));
    EXPECT_EQ(RegReadInt(u"voice", u"tobin"), 100);
    EXPECT_FALSE(RegValueExists(u"voice", u"orla"));
    dialog.done(0);
    EXPECT_FALSE(RegValueExists(u"main", u"VoiceSkip"));
}

TEST_F(VoicePage, TheRowsShowTheWordsStoredForTheCharacters)
{
    // A word the game holds but could not store is not what the page shows.
    SetCharacterVoice(tobin, 40, false);
    RegWriteValue(u"voice", u"maren", 0x10000 | 70);
    settings_dialog_t dialog(id::voice_page);
    QWidget* page = dialog.page();
    EXPECT_EQ(text_of(page, voice_button_of(tobin)), "100 %");
    EXPECT_TRUE(is_checked(page, voice_check_of(tobin)));
    EXPECT_EQ(text_of(page, voice_button_of(maren)), "70 %");
    EXPECT_FALSE(is_checked(page, voice_check_of(maren)));
}

TEST_F(VoicePage, TheVolumeDialogSamplesTheCharactersLatestLineElseItsOwnElseTheUsual)
{
    EXPECT_EQ(voice_volume_dialog_t::sample_cue(orla), u"Or00040");
    EXPECT_EQ(voice_volume_dialog_t::sample_cue(maren), u"Or00040") << "no sample of its own";
    CharacterVoicePercent(u"Ma00123", true);
    EXPECT_EQ(voice_volume_dialog_t::sample_cue(maren), u"Ma00123");
    EXPECT_EQ(voice_volume_dialog_t::sample_cue(17), u"Or00040");
    EXPECT_EQ(voice_volume_dialog_t::sample_cue(others_male), u"") << "the others have no line";
    CharacterVoicePercent(u"Vm00007", true);
    EXPECT_EQ(voice_volume_dialog_t::sample_cue(others_male), u"Vm00007");

    voice_volume_dialog_t dialog(maren, "Maren", 70, nullptr);
    type_text(&dialog, 1245, "130");
    EXPECT_EQ(dialog.volume(), 100);
    EXPECT_EQ(text_of(&dialog, 1245), "100");
    slide(&dialog, 1244, 25);
    EXPECT_EQ(dialog.volume(), 25);
}

TEST_F(SettingsPages, TheSystemPageShowsTheMachineAndTheLogOnDemand)
{
    {
        settings_dialog_t silent(id::system_information_page);
        EXPECT_EQ(text_of(silent.page(), 1226), "") << "no sound device";
        EXPECT_EQ(text_of(silent.page(), 1227), "0.00.00.0000");
    }
    // The game has opened no sound here, as in the launcher: the page names what it would
    // play through, the host's output, whose version is none.
    platform::MemoryAudioOutput output;
    settings_dialog_t dialog(id::system_information_page);
    QWidget* page = dialog.page();
    EXPECT_EQ(text_of(page, 1226), "Memory");
    EXPECT_EQ(text_of(page, 1227), "0.00.00.0000");
    EXPECT_FALSE(text_of(page, 1219).isEmpty());
    // The first drive is the disk of the game's folder, listed by where it is mounted.
    const auto* drives = dynamic_cast<QComboBox*>(&control(page, 1356));
    ASSERT_NE(drives, nullptr);
    ASSERT_GT(drives->count(), 0);
    EXPECT_EQ(drives->itemText(0).trimmed(),
              QString::fromStdString(platform::drive_holding(platform::program_path()).root.native()));
    EXPECT_FALSE(text_of(page, 1223).isEmpty());
    EXPECT_FALSE(control(page, 1230).isVisibleTo(page));

    constexpr std::array summary = {1217, 1220, 1218, 1219, 1356, 1221,
                                    1222, 1223, 1224, 1225, 1226, 1227};
    click(page, 1228);
    EXPECT_TRUE(control(page, 1230).isVisibleTo(page));
    for (int number : summary)
        EXPECT_FALSE(control(page, number).isVisibleTo(page)) << number;
    click(page, 1228);
    for (int number : summary) {
        EXPECT_TRUE(control(page, number).isVisibleTo(page)) << number;
        EXPECT_TRUE(control(page, number).isEnabled()) << number;
    }
    click(page, 1229);
    EXPECT_EQ(host.clipboard_text(), std::u16string()) << "no log is open in a test";
}

} // namespace
