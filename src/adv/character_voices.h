#pragma once

// The cast of the story's voices: which character speaks a voice, how loud the player wants each
// one, and the line each of them last said. The cast comes from the game's data file "cast"; a
// voice of nobody in it belongs to the catch-all row after the last character, which always speaks
// at full volume.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A character of the cast. `key` names the player's voice word under the settings section
/// "voice"; the volume page keeps a `hidden` character's name to itself until that word is stored.
struct CharacterVoiceRow {
    std::u16string prefix;
    std::u16string key;
    std::u16string sample; ///< The line the volume page plays; empty for the usual one.
    bool hidden = false;
    bool male = false;
};

/// The bits of a voice word: the volume in percent, then two switches.
namespace character_voice {
inline constexpr std::uint32_t volume_mask = 0xFFFF;
inline constexpr std::uint32_t muted = 1u << 16;
inline constexpr std::uint32_t gender_off = 1u << 17;
inline constexpr std::uint32_t full = 100;
} // namespace character_voice

/// The cast, read once. The catch-all row is not among them: its index is the count.
const std::vector<CharacterVoiceRow>& CharacterVoiceTable();
int CharacterVoiceRowCount();
/// The first row whose prefix begins `voice`, ignoring case; the catch-all row otherwise.
int CharacterVoiceRowOf(std::u16string_view voice);

/// Reads the cast again, and every character's voice word from the player's settings: a missing
/// word is full volume, and a row whose gender is switched off ("male", "female") is silent.
void ReadCharacterVoiceWords();
/// The run-time word of a row; the catch-all row's is full volume.
std::uint32_t CharacterVoiceWord(int row);
/// Sets a row's word: the volume limited to 0..100, muted when not `on`, and the gender switch
/// as the settings have it.
void SetCharacterVoice(int row, int volumePercent, bool on);
/// The volume in percent of whoever speaks `voice`, 0 when that character is muted or its gender
/// is switched off. With `remember`, the voice becomes the character's latest line.
int CharacterVoicePercent(std::u16string_view voice, bool remember);

/// A row's latest line, read from the settings ("S_" and the key) on first use.
std::u16string CharacterSampleCue(int row);
/// Writes every latest line heard back to the settings and forgets them.
void SaveVoiceSettings();

/// Whether the player has a word stored for the character of `voice`, or that character is not
/// hidden.
bool IsOncePlayVoice(std::u16string_view voice);

/// Lets the sound layer ask the cast for the volume of each voice it plays.
void ConnectCharacterVoices();
