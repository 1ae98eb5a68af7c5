#include "kit/effect_art.h"

#include "kit/synth.h"

#include <algorithm>
#include <cmath>

namespace sample::effect_art {

color_t white(float alpha)
{
    return color_t{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
}

float radius(float u, float v)
{
    return std::hypot(2 * u - 1, 2 * v - 1);
}

float smooth(float edge0, float edge1, float x)
{
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

void write(output_t& out, const std::string& name, const image_t& image)
{
    out.write("bmp/effect/" + name + ".png", encode_png(image));
}

void write(output_t& out, const std::string& name, sound_t sound, double peak)
{
    amplify(sound, gain_for_peak(sound, peak));
    out.write("sound/" + name + ".ogg", encode_ogg(sound));
}

sound_t chime(std::initializer_list<std::string_view> notes, double gap, double ring, double tail)
{
    instrument_t instrument = bell;
    instrument.release = ring;
    sound_t sound;
    double start = 0;
    for (const std::string_view note : notes) {
        add_note(sound, instrument, {.pitch = pitch_of(note), .start = start, .length = gap});
        start += gap;
    }
    add_reverb(sound, 0.3, tail);
    return sound;
}

sound_t swish(double length, double from, double to)
{
    sound_t sound;
    noise_t noise;
    sound.add(0, length, [&](double t) {
        const double x = t / length;
        return noise.next(from + (to - from) * x) * std::sin(3.14159265 * x);
    });
    return sound;
}

} // namespace sample::effect_art
