#pragma once

/// Music written as text. Bars are parted by "|", and a bar of the wrong length is an error.
///
///     score.melody({flute}, 0, "A4:1.5 C5:0.5 F5:2 | E5:3 r:1");   // note:beats; r rests
///     score.chords({harp}, 0, "F3 A3m", "1:1 5:1 8:1 135:1");      // one figure for every bar

#include "kit/synth.h"

#include <string_view>

namespace sample {

struct player_t {
    const instrument_t& instrument;
    double volume = 1.0;
    double pan = 0.0;
};

class score_t {
public:
    score_t(double beats_per_minute, int beats_per_bar);

    /// Plays `notes` from the start of bar `bar` (the first is 0).
    score_t& melody(const player_t& player, int bar, std::string_view notes);

    /// Plays `figure` once over each of `chords`, a bar each. A chord is its root, with "m" for
    /// minor. A figure's digits are the chord's notes, played together: 1, 3 and 5, then 8 for the
    /// octave, 9 for the third above that, and 0 for the fifth below the root.
    score_t& chords(const player_t& player, int bar, std::string_view chords,
                    std::string_view figure);

    /// The whole score as a seamless loop: what rings past its end is heard at its start.
    sound_t loop() const;

    struct intro_and_loop_t {
        sound_t intro;
        sound_t loop;
    };

    /// `intro` once and then this score for ever, as two sounds that join without a seam.
    intro_and_loop_t after(const score_t& intro) const;

private:
    void play(const player_t& player, int pitch, double beat, double beats);
    std::size_t frames() const;
    sound_t rendered() const;

    double beat_seconds_;
    int beats_per_bar_;
    int bars_ = 0;
    sound_t dry_{.rate = 22050, .channels = 2, .samples = {}};
};

} // namespace sample
