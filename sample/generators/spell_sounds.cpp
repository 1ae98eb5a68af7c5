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
}

SAMPLE_GENERATOR(melee_blows)
{
    write(out, "ef077", mixed(swish(0.4, 0.3, 1.0), boom(0.5, 55)), 0.7);
    write(out, "ef078b", mixed(crack(0.5, 0.5, 0.1, 29), boom(1.0, 42)), 0.8);
    write(out, "ef703", mixed(swish(0.25, 0.6, 1.0), crack(0.2, 0.9, 0.04, 17)), 0.6);
    write(out, "ef704", mixed(crack(0.35, 0.7, 0.06, 23), swish(0.3, 1.0, 0.4)), 0.65);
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
