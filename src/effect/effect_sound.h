#pragma once

#include <string_view>

/// Plays a cue at a volume in percent, scaled by that of the effect being updated and by the
/// player's setting; now, or `delay` seconds of effect time from now. A cue that started within
/// the last twentieth of a second is dropped. False only when the device could not play it.
bool PlayEffectSound(std::u16string_view name, int cueVolume = 100, double delay = 0);

/// The gate of every cue. Despite its name it answers true when the cue MAY play, and then
/// closes for that cue.
bool sound_recently_played(std::u16string_view name);

/// Drops the cues decoded so far: the next play of each reads its file again. Clearing the effects
/// does it, so that a scene that starts anew hears the files as they are then.
void ForgetDecodedEffectSounds();
