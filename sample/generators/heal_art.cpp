// The pictures and sounds of heals and statuses: rune circles, shafts of light, a spider web, the
// glow of a drain's head, dark blood, and chimes, hums and hisses to go with them.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"
#include "kit/synth.h"

#include <algorithm>
#include <cmath>

using namespace sample;
using namespace sample::effect_art;

namespace {

float angle_of(float u, float v)
{
    return std::atan2(2 * v - 1, 2 * u - 1);
}

/// A bump of `width` around `at`.
float bump(float x, float at, float width)
{
    return std::exp(-std::pow((x - at) / width, 2.0f));
}

/// A soft ring, wide and bright, that glows faintly inside.
image_t soft_ring()
{
    image_t image(128, 128);
    image.paint([](float u, float v) {
        const float r = radius(u, v);
        return white(bump(r, 0.75f, 0.14f) + 0.2f * (r < 0.75f ? r / 0.75f : 0));
    });
    return image;
}

/// A circle of runes: two rings with `spokes` marks between them and a polygon of `sides` inside.
image_t rune_circle(int spokes, int sides, float twist)
{
    image_t image(256, 256);
    image.paint([=](float u, float v) {
        const float r = radius(u, v);
        const float a = angle_of(u, v);
        float line = bump(r, 0.95f, 0.015f) + bump(r, 0.78f, 0.015f) + bump(r, 0.3f, 0.02f);
        if (r > 0.8f && r < 0.93f)
            line += 0.9f * std::pow(std::abs(std::sin(a * spokes)), 30.0f);
        for (int side = 0; side < sides; ++side) {
            const float normal = side * 2 * pi / sides + twist;
            const float distance = (2 * u - 1) * std::cos(normal) + (2 * v - 1) * std::sin(normal);
            if (r < 0.78f)
                line += bump(distance, 0.55f, 0.012f);
        }
        return white(line);
    });
    return image;
}

/// A shaft of light: bright down its middle, with soft streaks along its length.
image_t light_shaft()
{
    image_t image(64, 128);
    image.paint([](float u, float v) {
        const float across = std::pow(std::sin(pi * u), 2.0f);
        const float streaks = 0.7f + 0.3f * std::sin(u * 2 * pi * 5 + 3 * v);
        return white(across * streaks * (0.6f + 0.4f * v));
    });
    return image;
}

/// Eight threads from the middle and five rounds of thread between them, sagging a little.
image_t spider_web()
{
    image_t image(256, 256);
    image.paint([](float u, float v) {
        const float r = radius(u, v);
        const float a = angle_of(u, v);
        const float spoke = std::pow(std::abs(std::cos(a * 4)), 400.0f);
        const float sag = 1 - 0.12f * std::abs(std::sin(a * 4));
        float rounds = 0;
        for (int k = 1; k <= 5; ++k)
            rounds += bump(r, k * 0.18f * sag, 0.008f);
        return white(std::min(1.0f, (spoke + rounds) * (1 - smooth(0.9f, 1.0f, r))));
    });
    return image;
}

/// Four cells of glow, two by two; the lower left one is a bright star in a halo.
image_t head_glow()
{
    image_t image(128, 128);
    image.paint([](float u, float v) {
        const float cu = std::fmod(2 * u, 1.0f);
        const float cv = std::fmod(2 * v, 1.0f);
        const float r = radius(cu, cv);
        const float x = std::abs(2 * cu - 1);
        const float y = std::abs(2 * cv - 1);
        const float rays = std::max(std::exp(-x * 12) * (1 - y), std::exp(-y * 12) * (1 - x));
        return white(std::pow(std::max(0.0f, 1 - r), 2.0f) + 0.6f * rays);
    });
    return image;
}

/// Four by four cells of a dark splash that bursts and runs out, deep red with no rim.
image_t dark_blood_sheet()
{
    image_t image(256, 256);
    image.paint([](float u, float v) {
        const int cell = static_cast<int>(v * 4) * 4 + static_cast<int>(u * 4);
        const float cu = u * 4 - std::floor(u * 4);
        const float cv = v * 4 - std::floor(v * 4);
        const float grown = (cell % 4 + 1) / 4.0f;
        float alpha = 0;
        for (int blot = 0; blot < 5; ++blot) {
            const float a = blot * 2 * pi / 5 + 0.7f * grown;
            const float x = 0.5f + 0.25f * grown * std::cos(a);
            const float y = 0.5f + 0.25f * grown * std::sin(a);
            const float d = std::hypot(cu - x, cv - y) / (0.12f + 0.08f * (1 - grown));
            alpha = std::max(alpha, smooth(1.0f, 0.7f, d));
        }
        const float heart = smooth(1.0f, 0.6f, std::hypot(cu - 0.5f, cv - 0.5f) / (0.3f * grown));
        return color_t{0.45f, 0.05f, 0.08f, std::max(alpha, heart) * (1.1f - 0.5f * grown)};
    });
    return image;
}

/// A plump heart, point down, with a soft edge and a brighter middle.
image_t heart()
{
    image_t image(64, 64);
    image.paint([](float u, float v) {
        // The classic curve (x^2 + y^2 - 1)^3 = x^2 y^3, drawn in a slightly wider box.
        const float x = (2 * u - 1) * 1.3f;
        const float y = (1 - 2 * v) * 1.3f + 0.15f;
        const float a = x * x + y * y - 1;
        const float inside = a * a * a - x * x * y * y * y;
        const float edge = smooth(0.0f, -0.08f, inside);
        return white(edge * (0.75f + 0.25f * std::max(0.0f, 1 - radius(u, v) * 2)));
    });
    return image;
}

/// A low hum that swells and dies away, slowly wavering.
sound_t hum(double length, double hz)
{
    sound_t sound;
    sound.add(0, length, [=](double t) {
        const double x = t / length;
        const double waver = 1 + 0.02 * std::sin(2 * 3.14159265 * 5 * t);
        return (sine(hz * t * waver) + 0.4 * sine(2 * hz * t)) * std::sin(3.14159265 * x) * 0.5;
    });
    return sound;
}

} // namespace

SAMPLE_GENERATOR(heal_art)
{
    write(out, "circle_17", soft_ring());
    write(out, "magic_00", rune_circle(16, 5, 0));
    write(out, "magic_01", rune_circle(24, 6, pi / 6));
    write(out, "magic_02", rune_circle(12, 3, pi / 2));
    write(out, "effect01", light_shaft());
    write(out, "s_spiderweb", spider_web());
    write(out, "par01", head_glow());
    write(out, "blood_01", dark_blood_sheet());
    write(out, "heart_01", heart());

    write(out, "ef70z", chime({"E6", "G#6", "B6"}, 0.04, 0.4), 0.35);       // a cure
    write(out, "ef112", chime({"C6", "E6", "G6", "C7"}, 0.05, 0.7), 0.35);  // a heal's glow
    write(out, "ef075", swish(0.6, 0.2, 0.8), 0.4);                        // a whirl
    write(out, "ef077", hum(1.0, 90), 0.45);                               // darkness
    write(out, "ef077c", hum(0.8, 70), 0.45);
    write(out, "ef096b", chime({"D5", "A5", "D6"}, 0.12, 1.0), 0.4);        // a magic circle
    write(out, "ef104", chime({"A4", "E5"}, 0.1, 0.6), 0.35);               // life flowing
    write(out, "ef121", swish(0.8, 0.1, 0.6), 0.4);                        // a whirlwind
    write(out, "ef212", hum(1.2, 110), 0.4);
    write(out, "ef213", chime({"F4", "C5"}, 0.15, 0.8), 0.35);
    write(out, "ef703", swish(0.2, 0.6, 0.3), 0.3);                        // a splash
    write(out, "ef704", swish(0.15, 0.7, 0.4), 0.3);
    write(out, "ef908", swish(0.3, 0.3, 0.9), 0.4);                        // a swirl of wind
    write(out, "ef909", swish(0.4, 0.9, 0.4), 0.4);
    write(out, "ef940", hum(1.5, 60), 0.5);                                // the curse
    write(out, "se027", chime({"B5"}, 0.05, 0.3), 0.3);                     // a throb
    write(out, "se070", chime({"C7", "E7"}, 0.03, 0.4), 0.3);               // glitter
    write(out, "se089", swish(0.25, 0.5, 0.2), 0.35);                      // dark blood
    write(out, "ef105", hum(0.5, 140), 0.45);                              // a column
    write(out, "se910", chime({"G5", "D6"}, 0.06, 0.5), 0.35);              // resonance
    write(out, "se911", chime({"B5", "F#6"}, 0.06, 0.5), 0.35);
}
