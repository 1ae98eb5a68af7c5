// The cast of the sample's voices: who speaks a voice, and how loud the player wants them.

#include "adv/adv_sound.h"
#include "adv/character_voices.h"
#include "corex/app_settings.h"
#include "corex/registry.h"
#include "device/sound/voice_volumes.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"

#include <gtest/gtest.h>

namespace {

constexpr int maren = 0, tobin = 1, orla = 2;

class CharacterVoices : public testing::Test {
protected:
    CharacterVoices() { ReadCharacterVoiceWords(); }
    ~CharacterVoices() override
    {
        pellmar::sound::set_voice_volumes(nullptr);
        ReadCharacterVoiceWords();
    }

    support::virtual_machine_t machine;
    support::sample_files_t sample;
};

TEST_F(CharacterVoices, AVoiceBelongsToTheFirstCharacterWhosePrefixBeginsIt)
{
    constexpr int others_male = 3, nobody = 5;
    ASSERT_EQ(CharacterVoiceRowCount(), nobody);
    EXPECT_EQ(CharacterVoiceTable()[orla].key, u"orla");
    const std::pair<std::u16string_view, int> cases[] = {
        {u"Ma00010", maren}, {u"mA7", maren},    {u"TO00010", tobin},   {u"Or00040", orla},
        {u"M", nobody},      {u"Zed01", nobody}, {u"", nobody},         {u"vm012", others_male},
    };
    for (const auto& [voice, row] : cases)
        EXPECT_EQ(CharacterVoiceRowOf(voice), row) << std::string(voice.begin(), voice.end());
    EXPECT_EQ(CharacterVoicePercent(u"Zed01", true), 100) << "nobody of the cast: full volume";
}

TEST_F(CharacterVoices, ThePlayersWordsSetVolumeMuteAndGender)
{
    RegWriteValue(u"voice", u"maren", 40);
    RegWriteValue(u"voice", u"tobin", 0x10000 | 80);
    RegWriteValue(u"voice", u"female", 0);
    ReadCharacterVoiceWords();
    EXPECT_EQ(CharacterVoicePercent(u"Ma00010", false), 0) << "the women are switched off";
    EXPECT_EQ(CharacterVoicePercent(u"To00010", false), 0) << "Tobin is muted";

    RegDeleteValue(u"voice", u"female");
    ReadCharacterVoiceWords();
    EXPECT_EQ(CharacterVoicePercent(u"Ma00010", false), 40);
    EXPECT_EQ(CharacterVoicePercent(u"Or00040", false), 100) << "no word stored: full volume";

    SetCharacterVoice(tobin, 150, true);
    EXPECT_EQ(CharacterVoiceWord(tobin), 100u);
    SetCharacterVoice(tobin, 30, false);
    EXPECT_EQ(CharacterVoiceWord(tobin), 0x10000u | 30);
    SetCharacterVoice(7, 30, false); // past the cast: nothing
    EXPECT_EQ(CharacterVoiceWord(7), 100u);
}

TEST_F(CharacterVoices, TheSoundLayerAsksTheCast)
{
    AppSettings.voice_level = 5000;
    RegWriteValue(u"voice", u"tobin", 60);
    ReadCharacterVoiceWords();
    EXPECT_EQ(pellmar::sound::voice_volume(u"To00010", false), 100) << "not connected yet";
    ConnectCharacterVoices();
    EXPECT_EQ(pellmar::sound::voice_volume(u"To00010", false), 60);
    EXPECT_EQ(pellmar::sound::voice_volume(u"_To00010", false), 100);
    EXPECT_EQ(GetVoiceVolumeByName(u"*To00010", false), 0);
    AppSettings.voice_level = 0;
    EXPECT_EQ(pellmar::sound::voice_volume(u"To00010", false), 0);
}

TEST_F(CharacterVoices, EachCharactersLatestLineGoesBackToTheSettings)
{
    RegWriteValue(u"voice", u"S_tobin", std::u16string_view(u"To00003"));
    EXPECT_EQ(CharacterSampleCue(tobin), u"To00003");
    CharacterVoicePercent(u"Or00040", true);
    CharacterVoicePercent(u"Ma00021", false); // not remembered
    SaveVoiceSettings();
    EXPECT_EQ(RegReadText(u"voice", u"S_orla"), u"Or00040");
    EXPECT_FALSE(RegValueExists(u"voice", u"S_maren"));
    EXPECT_EQ(RegReadText(u"voice", u"S_tobin"), u"To00003");
}

TEST_F(CharacterVoices, AHiddenCharacterIsKnownOnceThePlayerHasAWordForIt)
{
    EXPECT_TRUE(IsOncePlayVoice(u"Ma00010"));
    EXPECT_FALSE(IsOncePlayVoice(u"Or00040"));
    EXPECT_TRUE(IsOncePlayVoice(u"Zed01"));
    RegWriteValue(u"voice", u"orla", 100);
    EXPECT_TRUE(IsOncePlayVoice(u"Or00040"));
}

} // namespace
