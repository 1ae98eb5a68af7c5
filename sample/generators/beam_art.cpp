// The pictures and sounds that the pillars, beams, songs and thrown things show: the beam sheet of
// four kinds of ray side by side, the galaxy disc, the sheet of musical notes, the sheet of thrown
// things, the laser's hum and the whoosh of an arrow, and the violet beam's charge and its release.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"
#include "kit/synth.h"

#include <algorithm>
#include <cmath>

using namespace sample;
using namespace sample::effect_art;

namespace {

/// Four rays across, a quarter of the width each, that run the full height: soft, streaked, wavy
/// and sharp. The streaks and waves show the texture running along a beam.
image_t beam_sheet()
{
    image_t image(128, 128);
    image.paint([](float u, float v) {
        const int kind = std::min(3, static_cast<int>(u * 4));
        const float x = std::fmod(u * 4, 1.0f); // across its quarter
        const float across = std::sin(pi * x);
        switch (kind) {
        case 0: return white(std::pow(across, 2.0f));
        case 1: {
            const float streaks = 0.65f + 0.35f * std::sin(2 * pi * (3 * v + 0.5f * x));
            return white(std::pow(across, 1.5f) * streaks + std::pow(across, 12.0f));
        }
        case 2: {
            const float middle = 0.5f + 0.12f * std::sin(4 * pi * v);
            return white(std::exp(-std::pow((x - middle) / 0.18f, 2.0f)));
        }
        default: {
            const float core = std::exp(-std::pow((x - 0.5f) / 0.08f, 2.0f));
            return white(0.5f * std::pow(across, 4.0f) + core);
        }
        }
    });
    return image;
}

/// A disc of four spiral arms that wind out from a bright heart, fading to its edge.
image_t galaxy()
{
    image_t image(128, 128);
    image.paint([](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 2 * v - 1;
        const float r = std::hypot(x, y);
        if (r >= 1)
            return white(0);
        const float arms = 0.5f + 0.5f * std::cos(4 * (std::atan2(y, x) - 3.5f * r));
        const float heart = std::exp(-r * r / 0.02f);
        return white((std::pow(arms, 3.0f) * 0.8f + 0.15f) * (1 - r) + heart);
    });
    return image;
}

/// One note in a cell of 32 texels: a slanted oval head low on the left, a stem up its right side,
/// and by `kind` no flag, one, two, or a beam to a second note.
image_t note(int kind)
{
    image_t cell(32, 32);
    cell.paint([kind](float u, float v) {
        const auto oval = [&](float cu, float cv) {
            const float dx = (u - cu) / 0.17f;
            const float dy = (v - cv) / 0.12f;
            return 1 -
                   smooth(0.85f, 1.0f, std::hypot(0.8f * dx + 0.6f * dy, -0.6f * dx + 0.8f * dy));
        };
        const bool pair = kind == 3;
        float ink = oval(0.32f, 0.78f);
        const bool stem = std::abs(u - 0.47f) < 0.035f && v > 0.18f && v < 0.76f;
        ink = std::max(ink, stem ? 1.0f : 0.0f);
        if (pair) {
            ink = std::max(ink, oval(0.72f, 0.7f));
            const bool second = std::abs(u - 0.87f) < 0.035f && v > 0.12f && v < 0.68f;
            const bool bar =
                u > 0.45f && u < 0.9f && std::abs(v - (0.2f - 0.15f * (u - 0.45f))) < 0.05f;
            ink = std::max(ink, second || bar ? 1.0f : 0.0f);
        } else {
            for (int flag = 0; flag < kind; ++flag) {
                const float top = 0.2f + 0.16f * static_cast<float>(flag);
                const float curve = top + 0.25f * (u - 0.47f) + 0.6f * (u - 0.47f) * (u - 0.47f);
                if (u > 0.47f && u < 0.78f && std::abs(v - curve) < 0.04f)
                    ink = 1;
            }
        }
        return white(ink);
    });
    return cell;
}

/// Four by four notes; the last row repeats the first, brighter sheets being the game's to tint.
image_t note_sheet()
{
    image_t image(128, 128);
    for (int cell = 0; cell < 16; ++cell)
        image.draw(note(cell % 4), 32 * (cell % 4), 32 * (cell / 4));
    return image;
}

/// A thing to throw inside a box of texels: a knife, a bomb, a wide plank and a ball.
image_t thrown_thing(int kind, int width, int height)
{
    image_t image(width, height);
    image.paint([kind](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 2 * v - 1;
        switch (kind) {
        case 0: { // a blade over a dark handle
            const bool blade = std::abs(x) < 0.45f * (1 - (1 - v) * (1 - v)) && v < 0.62f;
            const bool handle = std::abs(x) < 0.22f && v >= 0.62f;
            if (handle)
                return color_t{0.3f, 0.2f, 0.12f, 1};
            return blade ? color_t{0.85f, 0.88f, 0.92f, 1} : color_t{};
        }
        case 1: { // a round bomb with a fuse
            const float r = std::hypot(x, (y - 0.15f) / 0.85f);
            const bool fuse = std::abs(x - 0.15f) < 0.08f && v < 0.2f;
            if (fuse)
                return color_t{0.9f, 0.7f, 0.3f, 1};
            const float shade = 0.15f + 0.25f * std::max(0.0f, -x - y);
            return color_t{shade, shade, shade * 1.1f, 1 - smooth(0.9f, 1.0f, r)};
        }
        case 2: { // a plank with its grain
            const float grain = 0.5f + 0.1f * std::sin(20 * v + 3 * std::sin(6 * u));
            return color_t{0.55f * grain * 1.6f, 0.38f * grain * 1.6f, 0.2f * grain * 1.6f,
                           1 - smooth(0.85f, 1.0f, std::max(std::abs(x), std::abs(y)))};
        }
        default: { // a stone ball
            const float r = std::hypot(x, y);
            const float light = std::clamp(0.6f - 0.3f * (x + y), 0.2f, 0.9f);
            return color_t{light, light * 0.95f, light * 0.85f, 1 - smooth(0.88f, 1.0f, r)};
        }
        }
    });
    return image;
}

/// The sheet of thrown things, each in the cell that the game cuts out of it.
image_t throw_sheet()
{
    struct Box {
        int left, top, right, bottom;
    };
    constexpr Box boxes[] = {{4, 6, 28, 33}, {36, 4, 61, 37}, {3, 55, 54, 93}, {60, 44, 100, 95}};
    image_t image(128, 128);
    for (int kind = 0; kind < 4; ++kind) {
        const Box& box = boxes[kind];
        image.draw(thrown_thing(kind, box.right - box.left, box.bottom - box.top), box.left,
                   box.top);
    }
    return image;
}

/// A beam gathering itself: a whine that climbs from `from` to `to` Hz over a hiss that brightens,
/// swelling to the end, where it is cut short as the beam goes.
sound_t charge(double length, double from, double to)
{
    sound_t sound;
    noise_t noise;
    sound.add(0, length, [&](double t) {
        const double x = t / length;
        const double phase = from * t + (to - from) * t * t / (2 * length);
        const double swell = x * x * std::min(1.0, (1 - x) / 0.04);
        const double whine = 0.6 * sine(phase) + 0.2 * sine(2 * phase);
        return (whine + 0.35 * noise.next(0.4 + 0.5 * x)) * swell;
    });
    return sound;
}

/// A beam let go: a crack of bright noise over a hum that drops to `hz` as it dies away.
sound_t discharge(double length, double hz)
{
    constexpr double drop = 0.1; // seconds in which the hum falls to its pitch
    sound_t sound;
    noise_t noise;
    sound.add(0, length, [&](double t) {
        const double onset = std::min(1.0, t / 0.004);
        const double crack = noise.next(1.0) * std::exp(-t / 0.05);
        const double phase = hz * (t + 2 * drop * (1 - std::exp(-t / drop)));
        const double fade = std::exp(-t / (0.3 * length)) * (1 - t / length);
        const double body = (sine(phase) + 0.3 * sine(3 * phase)) * fade;
        return onset * (0.7 * crack + 0.8 * body);
    });
    return sound;
}

} // namespace

SAMPLE_GENERATOR(beam_art)
{
    write(out, "beam_02", beam_sheet());
    write(out, "galaxy01", galaxy());
    write(out, "musical01", note_sheet());
    write(out, "throw", throw_sheet());
    write(out, "ef925b", swish(1.4, 0.5, 0.95), 0.45); // a laser's charge and hum
    write(out, "ef925c", charge(1.2, 180, 720), 0.45); // the violet beam's charge
    write(out, "ef077d", discharge(0.8, 60), 0.45);    // and its release
}
