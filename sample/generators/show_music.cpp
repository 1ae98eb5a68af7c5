// "The Reed Lantern", the music of Granny Orla's puppet show: a drum roll and a bell to raise
// the curtain, then a little tune in six-eight that goes round for as long as the show lasts.
// It plays in mode 2 (music.show of constants/story.json).

#include "kit/generator.h"
#include "kit/score.h"

using namespace sample;

SAMPLE_GENERATOR(show_music)
{
    constexpr double tempo = 132;
    score_t intro(tempo, 6);
    for (int bar = 0; bar < 2; ++bar)
        intro.melody({drum, 0.35}, bar, "D2:0.5 D2:0.5 D2:0.5 D2:0.5 D2:0.5 D2:0.5 D2:3");
    intro.melody({bell, 0.7, 0.2}, 1, "r:3 G5:1 B5:1 D6:1");

    constexpr auto harmony = "G3 C3 D3 G3  E3m C3 D3 G3";
    score_t score(tempo, 6);
    score.melody({flute, 0.45, -0.1}, 0,
                 "D5:2 B4:1 G4:2 B4:1 | C5:2 E5:1 G5:3 | F#5:2 E5:1 D5:2 C5:1 | B4:3 G4:3 | "
                 "E5:2 G5:1 E5:2 B4:1 | C5:2 D5:1 E5:3 | D5:1 C5:1 B4:1 A4:2 F#4:1 | G4:6");
    score.chords({marimba, 0.4, 0.3}, 0, harmony, "1:1 5:1 8:1 1:1 5:1 8:1");
    score.chords({bass, 0.45}, 0, harmony, "1:3 0:3");
    for (int bar = 0; bar < 8; ++bar)
        score.melody({drum, 0.25}, bar, "D2:2 D2:1 D2:2 D2:1");

    const auto [opening, loop] = score.after(intro);
    out.write("music/bgm05a.wav", encode_wav(opening));
    out.write("music/bgm05b.wav", encode_wav(loop));
}
