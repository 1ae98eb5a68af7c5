#include "corex/app_settings.h"

#include "corex/registry.h"
#include "corex/volume_ducking.h"
#include "support/corex/virtual_machine.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Settings : public testing::Test {
protected:
    ~Settings() override { AppSettings = {}; }

    support::virtual_machine_t machine;
};

TEST_F(Settings, AFreshStoreChangesNothing)
{
    const AppSettingValues defaults;
    AppSettings.load();
    AppSettings.fix_display();
    EXPECT_EQ(AppSettings.WndColorHSV, defaults.WndColorHSV);
    EXPECT_EQ(AppSettings.music_level, defaults.music_level);
    EXPECT_EQ(AppSettings.sound_level, defaults.sound_level);
    EXPECT_EQ(AppSettings.BaseFontHeight, defaults.BaseFontHeight);

    AppSettings.TextSpeed.store();
    AppSettings.store_window_color();
    EXPECT_TRUE(RegValueNames(u"main").empty());
}

TEST_F(Settings, StoredValuesAreReadAndImpossibleOnesMended)
{
    RegWriteValue(u"main", u"TextSpeed", 3);
    for (const auto* name : {u"SoundVolume", u"MusicVolume", u"MasterVolume"})
        RegWriteValue(u"main", name, 250);
    RegWriteValue(u"main", u"CursorSpeed", 0);
    AppSettings.load();
    EXPECT_EQ(AppSettings.TextSpeed, 3);
    EXPECT_EQ(AppSettings.SoundVolume, 95);
    EXPECT_EQ(AppSettings.MusicVolume, 35);
    EXPECT_EQ(AppSettings.MasterVolume, 250);
    EXPECT_EQ(AppSettings.CursorSpeed, 4);

    AppSettings.TextSpeed.reset();
    EXPECT_EQ(AppSettings.TextSpeed, 8);
    EXPECT_FALSE(AppSettings.TextSpeed.is_stored());
}

TEST_F(Settings, TheWindowColoursFormsFollowEachOther)
{
    RegWriteValue(u"main", u"WndColor", 0x400000FF);
    AppSettings.load();
    EXPECT_EQ(AppSettings.WndColorHSV, (HsvColor{240, 255, 255, 0x40}));

    AppSettings.WndColorHSV = {90, 255, 255, 0x20};
    AppSettings.store_window_color();
    AppSettings = {};
    AppSettings.load();
    EXPECT_EQ(AppSettings.WndColor, 0x207FFF00);
}

TEST_F(Settings, TheDesignAreaIsCentredOnTheScreen)
{
    AppSettings.ScreenWidth = 1920;
    AppSettings.ScreenHeight = 1200;
    AppSettings.fix_display();
    EXPECT_EQ(AppSettings.display_scale, 1.5);
    EXPECT_EQ(AppSettings.BaseFontHeight, 37);
    EXPECT_EQ(AppSettings.view_rect.top, 60);
    EXPECT_EQ(AppSettings.view_rect.bottom, 1140);
}

TEST_F(Settings, LevelsFollowVolumesAndMutes)
{
    AppSettings.MasterVolume = 50;
    EXPECT_EQ(MusicLevel(100), 1750);
    EXPECT_EQ(SoundLevel(100), 8926);
    AppSettings.MasterMute = 1;
    EXPECT_EQ(VoiceLevel(100), 0);
}

TEST_F(Settings, TheLowestDuckingOfAChannelHolds)
{
    {
        VolumeDucking both({.music = true, .sound = true}, 0.5);
        const VolumeDucking sounds({.sound = true}, 0.1);
        EXPECT_EQ(DuckMusicVolume(), 1750);
        EXPECT_NEAR(DuckSoundVolume(10000), 6680, 1);
        both.set_factor(0.0);
        EXPECT_EQ(DuckSoundVolume(10000), 0);
    }
    EXPECT_EQ(DuckSoundVolume(9000), 9000);
    EXPECT_EQ(AddVolumeDucking(std::nan(""), {.music = true}), 0u);
}

} // namespace
