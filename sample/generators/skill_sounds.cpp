// The sounds of the battle's skill and status effects: chimes for heals and blessings, whooshes
// for auras and cut-ins, bubbling for poison and soft thuds for blows.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/synth.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

using namespace sample;
using namespace sample::effect_art;

namespace {

/// A low thump under a short crack.
sound_t thud(double pitch, double crack)
{
    sound_t sound;
    noise_t noise;
    sound.add(0, 0.35, [&](double t) {
        const double body = sine(pitch * t * (1 + 0.5 * std::exp(-t / 0.03))) * struck(t, 0.002, 0.09);
        return body + crack * noise.next(0.8) * struck(t, 0.001, 0.02);
    });
    return sound;
}

/// Bubbles that pop one after another.
sound_t bubbling(int count, double spacing)
{
    sound_t sound;
    for (int i = 0; i < count; ++i) {
        const double hz = 300 + 170 * ((i * 7) % 5);
        sound.add(i * spacing, 0.12, [hz](double t) {
            return sine(hz * t * (1 + 3 * t)) * struck(t, 0.003, 0.03);
        });
    }
    return sound;
}

sound_t rising_sweep(double length, double low, double high)
{
    sound_t sound;
    sound.add(0, length, [=](double t) {
        const double x = t / length;
        const double hz = low * std::pow(high / low, x);
        return sine(hz * t) * std::sin(3.14159265 * x) * 0.6;
    });
    return sound;
}

} // namespace

SAMPLE_GENERATOR(skill_sounds)
{
    write(out, "ef071", chime({"C5", "E5", "G5", "C6"}, 0.07, 0.5), 0.4);  // a heal
    write(out, "ef108", chime({"G5", "C6", "E6"}, 0.05, 0.6), 0.35);       // its glows
    write(out, "ef082", chime({"E5", "B5"}, 0.05, 0.3), 0.35);             // a combo
    write(out, "ef109", rising_sweep(0.35, 300, 1200), 0.35);              // powering up
    write(out, "ef802", swish(0.3, 0.2, 0.7), 0.35);                       // a flash
    write(out, "ef906", chime({"A6"}, 0.05, 0.7), 0.3);                     // a twinkle
    write(out, "ef907", chime({"E6", "A6"}, 0.04, 0.6), 0.3);
    write(out, "ef70z2", swish(0.9, 0.1, 0.9), 0.45);                      // a long cut-in
    write(out, "ef720", swish(0.5, 0.2, 0.9), 0.45);                       // a cut-in
    write(out, "ef064", rising_sweep(0.4, 200, 800), 0.35);                 // an aura
    write(out, "ef026", rising_sweep(0.6, 120, 500), 0.4);                  // a dark aura
    write(out, "ef300", rising_sweep(0.8, 90, 1400), 0.45);                 // a star bursts
    write(out, "ef072", swish(0.45, 0.05, 0.3), 0.35);                     // smoke
    write(out, "ef098", chime({"C4", "Eb4"}, 0.08, 0.3), 0.3);              // a condition
    write(out, "ef103", chime({"Bb3", "F3"}, 0.08, 0.3), 0.3);              // a worse one
    write(out, "ef063", swish(0.3, 0.4, 0.1), 0.3);
    write(out, "ef807z", bubbling(6, 0.06), 0.35);                          // poison
    write(out, "ef077b", bubbling(10, 0.04), 0.3);                          // bubbles
    write(out, "ef073", swish(0.7, 0.3, 0.6), 0.35);                       // wind
    write(out, "ef810", rising_sweep(0.5, 400, 900), 0.3);
    write(out, "ef805", chime({"D5", "A5", "D6"}, 0.06, 0.5), 0.35);        // a blessing
    write(out, "sb020", thud(110, 0.8), 0.45);                              // a slash
    write(out, "sb022", thud(70, 0.3), 0.45);
    write(out, "sb023", thud(90, 0.5), 0.45);                               // a blow lands
    write(out, "ef078c", thud(60, 0.6), 0.45);                             // a cutting burst
}
