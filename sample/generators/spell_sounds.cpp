// The sounds of the battle's everyday spell effects: cracks and swishes for blows, booms for
// explosions, and chimes for circles and sparkles.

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

/// A burst of noise that dies away, from a hiss to a thud by `brightness`.
sound_t crack(double length, double brightness, double decay, std::uint32_t skip = 0)
{
    sound_t sound;
    noise_t noise;
    for (std::uint32_t i = 0; i < skip; ++i)
        noise.next();
    sound.add(0, length, [&](double t) { return noise.next(brightness) * struck(t, 0.002, decay); });
    return sound;
}

/// A low sine that falls in pitch under a crack: something heavy landing.
sound_t boom(double length, double hz)
{
    sound_t sound = crack(length, 0.15, length / 4);
    sound.add(0, length, [=](double t) {
        return 0.8 * sine(hz * t * (1 - 0.3 * t / length)) * struck(t, 0.005, length / 3);
    });
    add_reverb(sound, 0.3, 0.4);
    return sound;
}

sound_t mixed(sound_t first, const sound_t& second)
{
    if (second.samples.size() > first.samples.size())
        first.samples.resize(second.samples.size());
    for (std::size_t i = 0; i < second.samples.size(); ++i)
        first.samples[i] += second.samples[i];
    return first;
}

} // namespace

SAMPLE_GENERATOR(spell_blows)
{
    write(out, "sb000", mixed(crack(0.35, 0.5, 0.08), boom(0.35, 90)), 0.7);
    write(out, "sb002", crack(0.2, 0.7, 0.04), 0.55);
    write(out, "sb005", mixed(crack(0.25, 0.9, 0.05, 7), swish(0.2, 0.9, 0.6)), 0.6);
    write(out, "sb006", mixed(crack(0.3, 0.8, 0.07, 11), swish(0.25, 1.0, 0.5)), 0.65);
    write(out, "sb021", mixed(swish(0.18, 0.5, 1.0), crack(0.2, 0.6, 0.05, 3)), 0.6);
    write(out, "sb024", mixed(swish(0.14, 0.6, 1.0), crack(0.15, 0.8, 0.03, 5)), 0.55);
    write(out, "ef014", swish(0.35, 0.3, 0.9), 0.5);
    write(out, "ef933", boom(0.5, 70), 0.7);
}

SAMPLE_GENERATOR(spell_booms)
{
    write(out, "ef060", boom(0.8, 60), 0.75);
    write(out, "ef061", mixed(crack(0.6, 0.4, 0.15, 13), boom(0.6, 45)), 0.7);
    write(out, "ef803", boom(1.4, 38), 0.8);
    // The great blasts: a long deep roll, its shorter echo, and the crackle of the flames after.
    write(out, "ef929", mixed(boom(2.0, 32), crack(1.6, 0.3, 0.5, 41)), 0.85);
    write(out, "ef929b", boom(1.6, 36), 0.8);
    write(out, "ef078", mixed(crack(0.7, 0.5, 0.2, 53), boom(1.2, 40)), 0.8);
    write(out, "ef079", crack(1.2, 0.7, 0.4, 61), 0.6);
    // The tornado's roar as it rises, and the thunder in its body.
    write(out, "ef117b", mixed(swish(2.0, 0.2, 0.6), boom(1.5, 30)), 0.7);
    write(out, "ef940b", mixed(crack(0.8, 0.9, 0.25, 67), boom(0.9, 55)), 0.75);
}

SAMPLE_GENERATOR(melee_blows)
{
    write(out, "ef078b", mixed(crack(0.5, 0.5, 0.1, 29), boom(1.0, 42)), 0.8);
}

SAMPLE_GENERATOR(spell_chimes)
{
    write(out, "ef044", chime({"E6", "B6"}, 0.04, 0.3, 0.5), 0.4);
    write(out, "ef048", chime({"C6", "G6", "C7"}, 0.05, 0.5, 0.5), 0.4);
    write(out, "ef075b", mixed(chime({"A5"}, 0.1, 0.8, 0.5), swish(0.6, 0.2, 0.7)), 0.45);
    write(out, "ef107", chime({"C5", "E5", "G5", "B5"}, 0.06, 0.5, 0.5), 0.45);
    write(out, "ef109b", chime({"G6"}, 0.1, 0.9, 0.5), 0.4);
    write(out, "ef228", chime({"E5", "A5", "E6"}, 0.08, 0.9, 0.5), 0.45);
    write(out, "sc015", chime({"D6", "A6", "D7", "F#7"}, 0.03, 0.3, 0.5), 0.35);
}

SAMPLE_GENERATOR(spell_frost)
{
    write(out, "ef051", mixed(crack(0.3, 0.95, 0.05, 17), chime({"B6"}, 0.02, 0.2, 0.3)), 0.55);
    write(out, "ef095", mixed(crack(0.5, 1.0, 0.09, 19), chime({"E7", "B6", "G#7"}, 0.03, 0.3, 0.4)),
          0.55);
    write(out, "ef376", chime({"F#6", "C#7", "F#7"}, 0.04, 0.6, 0.6), 0.4);
    write(out, "ef382", mixed(crack(0.7, 0.9, 0.15, 23), chime({"D7", "A7"}, 0.05, 0.4, 0.5)), 0.6);
    write(out, "ef806", boom(1.0, 52), 0.75);
    write(out, "ef005", crack(0.12, 1.0, 0.02, 29), 0.45);
    write(out, "ef093", mixed(swish(0.6, 0.1, 1.0), chime({"C6", "G6"}, 0.15, 0.5, 0.4)), 0.5);
    write(out, "ef117c", swish(1.6, 0.3, 0.9), 0.5);
}

SAMPLE_GENERATOR(spell_dark)
{
    write(out, "ef146b", mixed(swish(1.0, 0.1, 0.5), boom(1.0, 35)), 0.7);
}

SAMPLE_GENERATOR(spell_fire_rain)
{
    write(out, "ef147", mixed(swish(1.5, 0.2, 0.9), boom(1.5, 42)), 0.7);
    write(out, "ef148", swish(1.2, 0.6, 0.3), 0.5);
}

SAMPLE_GENERATOR(spell_thunder)
{
    write(out, "ef153", crack(0.4, 1.0, 0.06, 31), 0.65);
    write(out, "ef930", mixed(crack(1.1, 0.5, 0.3, 37), boom(1.1, 40)), 0.8);
    write(out, "ef930b", mixed(crack(0.8, 0.6, 0.2, 41), boom(0.8, 48)), 0.75);
    write(out, "ef931", mixed(crack(0.6, 0.85, 0.12, 43), boom(0.6, 70)), 0.7);
}
