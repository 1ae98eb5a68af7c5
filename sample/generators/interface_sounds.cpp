// The sounds of menus and settings. They are heard all the time, so they are short and soft, and
// all in C major.

#include "kit/generator.h"
#include "kit/synth.h"

#include <cmath>
#include <initializer_list>
#include <string>

using namespace sample;

namespace {

/// The notes one after another, `gap` seconds apart, each ringing for `ring` more.
sound_t phrase(instrument_t instrument, std::initializer_list<std::string_view> notes, double gap,
               double ring)
{
    instrument.release = ring;
    sound_t sound;
    double start = 0.0;
    for (const std::string_view note : notes) {
        add_note(sound, instrument, {.pitch = pitch_of(note), .start = start, .length = gap});
        start += gap;
    }
    return sound;
}

void write(output_t& out, const std::string& name, sound_t sound, double peak)
{
    amplify(sound, gain_for_peak(sound, peak));
    out.write(name + ".ogg", encode_ogg(sound));
}

/// A closed mouth: the low partials only, scooping up to the note.
double hum_wave(double hz, double t)
{
    const double phase = hz * (t + 0.004 * std::exp(-t / 0.05));
    return (sine(phase) + 0.5 * sine(2.0 * phase) + 0.2 * sine(3.0 * phase)) * struck(t, 0.04, 1.0);
}

} // namespace

SAMPLE_GENERATOR(menu_cues)
{
    write(out, "sound/se001", phrase(marimba, {"G5"}, 0.02, 0.08), 0.25);         // cursor
    write(out, "sound/se002", phrase(marimba, {"G4", "C4"}, 0.07, 0.12), 0.35);   // cancel
    write(out, "sound/se003", phrase(bell, {"C5", "G5"}, 0.06, 0.25), 0.35);      // decide
    write(out, "sound/se004", phrase(harp, {"E5", "A5"}, 0.03, 0.1), 0.3);        // adjust
    write(out, "sound/sb050", phrase(harp, {"C4", "G4", "C5"}, 0.04, 0.2), 0.35); // pick up
}

SAMPLE_GENERATOR(level_up)
{
    sound_t fanfare = phrase(bell, {"C5", "E5", "G5", "C6", "G5", "C6", "E6"}, 0.08, 0.5);
    for (const std::string_view note : {"C4", "G4", "E5"})
        add_note(fanfare, flute,
                 {.pitch = pitch_of(note), .start = 0.32, .length = 0.45, .volume = 0.3});
    add_reverb(fanfare, 0.4, 0.5);
    write(out, "sound/se076", fanfare, 0.55);
}

SAMPLE_GENERATOR(trade)
{
    sound_t coins = phrase(bell, {"E7", "C7", "G7", "E7"}, 0.045, 0.25);
    noise_t noise;
    coins.add(0.0, 0.15, [&](double t) { return 0.8 * noise.next(0.5) * struck(t, 0.002, 0.025); });
    write(out, "sound/se087", coins, 0.35);
}

/// Granny Orla hums to let the voice volume be judged.
SAMPLE_GENERATOR(voice_sample)
{
    write(out, "voice/Or00040", phrase({hum_wave, 0.0}, {"E4", "G4", "A4", "G4"}, 0.22, 0.07), 0.4);
}
