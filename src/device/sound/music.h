#pragma once

// The background music: one WAV file at a time, streamed. Its levels run from 0 to 10000 and are
// gains. Before `StartMusicPlayer` these functions do nothing. They belong to the main thread.

#include <cstdint>
#include <string_view>

/// The numbers are those that scripts pass; any other loops.
enum class MusicMode : std::uint32_t {
    once = 0,
    loop = 1,
    /// The file once, then for ever the one whose name ends in the next letter ("bgm01a", then
    /// "bgm01b"). Without that file the first loops.
    intro_and_loop = 2,
};

/// Call it after `DirectSound::Initialize`. Without a sound device the music is not heard, but it
/// keeps its time.
void StartMusicPlayer();
void ShutDownMusicPlayer();

/// Replaces what is playing, unless that is this file already. While paused it waits.
void PlayMusic(std::u16string_view path, MusicMode mode);
/// Stops at once, and ends a pause.
void StopMusic();
/// Stops at once, and jumps to the level that a fade was heading for.
void BgmStopFade();
void PauseMusic(bool pause);

/// Whether a piece has been started and not stopped, even if it is paused or has run out.
bool IsMusicRunning();
/// Whether the music still has its sound buffer.
bool IsMusicBufferAlive();
/// Milliseconds since the piece began; 0 while none runs or it is paused.
std::uint32_t GetMusicTime();

/// Makes `level` both the target and what is heard.
void SetMusicLevel(int level);
/// Changes what is heard and leaves the target.
void ApplyMusicLevel(int level);
/// Moves to `target` in steps of 50 ms. False without a player.
bool FadeMusic(std::uint32_t milliseconds, int target);
int GetMusicLevel();
/// The level that the music has or is fading to; -1 without a player.
int GetMusicTargetLevel();

/// No level is applied above the cap. A new cap is heard at the next change of level.
int GetMusicLevelCap();
void SetMusicLevelCap(int cap);
