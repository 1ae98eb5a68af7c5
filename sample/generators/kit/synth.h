#pragma once

/// A small synthesiser: instruments, and what turns their notes into a finished sound.

#include "kit/sound.h"

#include <cstdint>
#include <string_view>

namespace sample {

/// The pitch of a note such as "C4", "F#3" or "Bb5" in semitones, middle C being 60.
int pitch_of(std::string_view note);
double frequency_of(int pitch);

/// A sine wave at `phase`, counted in turns.
double sine(double phase);
/// Rises for `attack` seconds, then dies away by a factor of e every `decay` seconds.
double struck(double t, double attack, double decay);

/// White noise from -1 to 1 through a low-pass filter; the same in every run.
class noise_t {
public:
    /// `brightness` runs from near 0 (a rumble) to 1 (a hiss).
    double next(double brightness = 1.0);

private:
    std::uint32_t state_ = 1;
    double level_ = 0.0;
};

struct instrument_t {
    /// The sound `t` seconds into a note of frequency `hz`.
    double (*wave)(double hz, double t);
    /// The seconds in which it fades once the note is let go.
    double release;
};

extern const instrument_t bell;    ///< A music box: bright, with a long ring.
extern const instrument_t harp;    ///< A plucked string.
extern const instrument_t marimba; ///< Short and wooden.
extern const instrument_t flute;   ///< Sustained, with a slow vibrato.
extern const instrument_t strings; ///< A soft bed for chords.
extern const instrument_t bass;
extern const instrument_t drum; ///< A hand drum, best at about "D2".

struct note_t {
    int pitch = 60;
    double start = 0.0; ///< In seconds, as is `length`.
    double length = 0.1;
    double volume = 1.0;
    double pan = 0.0; ///< From -1 (left) to 1; a mono sound ignores it.
};

void add_note(sound_t& sound, const instrument_t& instrument, const note_t& note);

/// Puts the sound in a room. It grows by `tail` seconds, in which the echoes die away.
void add_reverb(sound_t& sound, double wet, double tail);

/// The factor that would bring the loudest sample to `peak`.
double gain_for_peak(const sound_t& sound, double peak);
void amplify(sound_t& sound, double gain);

} // namespace sample
