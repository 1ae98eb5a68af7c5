#pragma once

// The story's music by number, its named sounds, the voices of its lines and the background
// voice channels. During a replay nothing is heard: the music is recorded and started at its end.

#include <cstdint>
#include <string>
#include <string_view>

/// Plays music "music\bgmNNa" (`MusicMode` numbers); 0 stops. Sets the variable "MusicNo".
void PlayMusicNo(int number, std::uint32_t mode, int volumePercent);
void StopMusicNo();
/// The next `PlayMusicNo` of the number that plays starts it again.
void RestartMusicNext();
/// Fades the music to a percentage of the player's level.
void AdvCmd_volume(int volumePercent, double seconds);

/// Plays "sound\FILE"; with `loop` 1 it loops and is kept under `alias` until stopped. A sound of
/// that alias that plays already is stopped first.
void AdvCmd_playsound(std::u16string_view file, std::u16string_view alias, int volumePercent,
                      std::uint32_t loop);
/// Stops the sounds of that alias, kept or played once, or every kept sound for the empty alias.
void AdvCmd_stopsound(std::u16string_view alias);
void AdvCmd_fadesound(std::u16string_view alias, int volumePercent, double seconds);
/// Whether a kept sound of that alias plays.
bool FindAdvSoundByName(std::u16string_view alias);

/// Plays "voice\NAME" at the speaker's volume. True when it started.
bool PlayVoice(std::u16string_view name);
void StopAllVoices();
/// With a name, the length of that voice; with none, the longest time left of those playing.
double GetVoiceTime(const char16_t* name);
/// Whether a voice plays now.
bool IsVoicePlaying();
void FadeVoices(int volumePercent, double seconds);
/// 0 for the empty name, 100 for "_...", 0 for "*..." or a silent voice level, else the
/// speaker's volume.
int GetVoiceVolumeByName(std::u16string_view name, bool remember);

/// Fills a background voice channel (not 0), which repeats its voices while no line is spoken.
void AdvCmd_backvoice(int channel, const std::u16string_view* voices, const int* numbers,
                      int count);
/// Stops a channel, or every channel for 0, fading its voice over a second.
void AdvCmd_stopbackvoice(int channel);
/// A line was spoken: the background voices start their pause again.
void ResetBackVoiceTimers();

/// Runs the fades, the background voices and the ducking of the music under voices.
void AdvanceAdvSound(double seconds);
/// Silences the story's looping sounds, or gives them back their levels.
void SilenceAdvSounds(bool silent);
/// Stops everything the story plays; the music with a fade when asked.
void StopAdvSound(bool fadeMusic);
