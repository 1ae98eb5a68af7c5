// The music. Its numbers are named in constants/music.json.

#include "kit/generator.h"
#include "kit/score.h"

using namespace sample;

/// "The Lanterns": a slow waltz for music box and harp.
SAMPLE_GENERATOR(title)
{
    constexpr auto harmony = "G3 D3 E3m C3  G3 C3 A3m D3  E3m B2m C3 G3  A3m D3 G3 G3";
    score_t score(96, 3);
    score.melody({bell, 1.0, 0.1}, 0,
                 "B4 D5 G5 | F#5:2 D5 | E5:1.5 F#5:0.5 G5 | E5:3 | "
                 "D5 B4 D5 | E5 G5 E5 | C5:1.5 B4:0.5 A4 | A4:2 D5 | "
                 "G5:2 B5 | F#5:2 D5 | E5 G5 C6 | B5:2 G5 | "
                 "A5:1.5 G5:0.5 E5 | F#5 E5 F#5 | G5:3 | r:3");
    score.melody({flute, 0.25, 0.4}, 8, "B4:3 | B4:3 | G4:2 E5 | D5:3 | C5:3 | A4:2 C5 | B4:3");
    score.chords({harp, 0.4, -0.4}, 0, harmony, "1:0.5 5:0.5 8:0.5 9:0.5 8:0.5 5:0.5");
    score.chords({strings, 0.1}, 0, harmony, "159:3");
    out.write("music/bgm01a.wav", encode_wav(score.loop()));
}

/// "Evening on the Hill": quiet enough to read by.
SAMPLE_GENERATOR(story)
{
    constexpr auto harmony = "F3 A2m Bb2 F3  D3m G3m Bb2 C3";
    score_t score(72, 4);
    score.melody({flute, 0.5, 0.2}, 0,
                 "A4:1.5 C5:0.5 F5:2 | E5:1.5 D5:0.5 C5:2 | D5 F5 D5 Bb4 | C5:3 r | "
                 "A4:1.5 D5:0.5 F5:2 | G5:1.5 F5:0.5 D5:2 | Bb4 D5 F5 D5 | C5:1.5 Bb4:0.5 G4:2");
    score.chords({harp, 0.5, -0.3}, 0, harmony, "1:0.5 5:0.5 8:0.5 5:0.5 9 8");
    score.chords({strings, 0.1, 0.3}, 0, harmony, "189:4");
    out.write("music/bgm02a.wav", encode_wav(score.loop()));
}

/// "Granny Orla's Kettle": the tune on the marimba, then again on the flute.
SAMPLE_GENERATOR(camp)
{
    constexpr auto tune = "E5:0.5 G5:0.5 E5:0.5 D5:0.5 C5 G4 | A4:0.5 C5:0.5 E5 E5:0.5 D5:0.5 C5 | "
                          "A4:0.5 C5:0.5 F5 E5:0.5 D5:0.5 C5 | D5:1.5 B4:0.5 G4 r | "
                          "E5:0.5 G5:0.5 C6 G5 E5 | B4:0.5 E5:0.5 G5 E5 B4 | "
                          "A4:0.5 C5:0.5 F5:0.5 A5:0.5 G5 F5 | D5 E5:0.5 D5:0.5 B4 r";
    score_t score(112, 4);
    score.melody({marimba, 1.0, 0.15}, 0, tune);
    score.melody({flute, 0.4, 0.15}, 8, tune);
    for (const int bar : {0, 8}) {
        score.chords({bass, 0.5}, bar, "C3 A2m F2 G2  C3 E2m F2 G2", "1 r 5 r");
        score.chords({harp, 0.2, -0.4}, bar, "C4 A3m F3 G3  C4 E3m F3 G3",
                     "r 135:0.5 r:1.5 135:0.5 135:0.5");
    }
    out.write("music/bgm03a.wav", encode_wav(score.loop()));
}

/// "Down After the Flame": drops of water, then a walking pace.
SAMPLE_GENERATOR(dungeon)
{
    constexpr double tempo = 104;
    score_t intro(tempo, 4);
    intro.melody({bell, 0.6, 0.3}, 0, "A5 F5 D5 A4 | E5 C#5 A4:2");
    intro.chords({strings, 0.15}, 0, "D3m A2", "158:4");

    constexpr auto harmony = "D3m D3m Bb2 C3  D3m F3 G3m A2  Bb2 C3 G3m A2";
    score_t score(tempo, 4);
    score.melody({flute, 0.45, 0.2}, 0,
                 "D5:1.5 E5:0.5 F5 A5 | G5:0.5 F5:0.5 E5 D5:2 | F5:1.5 G5:0.5 F5 D5 | E5:3 r | "
                 "A4 D5 F5 A5 | C6:1.5 A5:0.5 F5:2 | G5 Bb5 G5 D5 | E5:2 C#5:2");
    score.melody({bell, 0.6, 0.3}, 8, "F5 D5 Bb4:2 | G5 E5 C5:2 | Bb5 G5 D5 G5 | E5 C#5 A4:2");
    score.chords({marimba, 0.45, -0.4}, 0, harmony,
                 "8:0.5 5:0.5 9:0.5 5:0.5 8:0.5 5:0.5 9:0.5 8:0.5");
    score.chords({bass, 0.4}, 0, harmony, "1:1.5 1:0.5 0:2");
    for (int bar = 0; bar < 12; ++bar)
        score.melody({drum, 0.4}, bar, "D2:1.5 D2:0.5 r A2");

    const auto [opening, loop] = score.after(intro);
    out.write("music/bgm04a.wav", encode_wav(opening));
    out.write("music/bgm04b.wav", encode_wav(loop));
}
