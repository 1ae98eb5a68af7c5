// The sounds of Granny Orla's yard in the evening.

#include "kit/generator.h"
#include "kit/synth.h"

#include <cmath>

using namespace sample;

namespace {

constexpr double kLoopSeconds = 3.0;

/// One chirp of a cricket: `pulses` quick pulses of a high tone.
void chirp(sound_t& sound, double start, double hz, int pulses, double volume)
{
    constexpr double kPulse = 0.022, kGap = 0.016;
    for (int i = 0; i < pulses; ++i)
        sound.add(start + i * (kPulse + kGap), kPulse, [=](double t) {
            const double shape = std::sin(3.14159265358979 * t / kPulse);
            return volume * shape * shape * sine(hz * t);
        });
}

} // namespace

/// Two crickets answering each other, as a loop of three seconds that joins without a seam.
SAMPLE_GENERATOR(yard_crickets)
{
    sound_t crickets;
    crickets.add(0.0, kLoopSeconds, [](double) { return 0.0; });
    for (const double at : {0.1, 0.75, 1.4, 2.05})
        chirp(crickets, at, 4400.0, 4, 0.8);
    for (const double at : {0.45, 1.2, 2.4})
        chirp(crickets, at, 3900.0, 3, 0.5);
    amplify(crickets, gain_for_peak(crickets, 0.22));
    out.write("sound/se130.ogg", encode_ogg(crickets));
}
