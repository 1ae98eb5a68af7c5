// The pictures and sounds of the weapon skills: the band of the spinning rings, the leaves and
// petals that blow about, and the whistle and rasp of blades.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"
#include "kit/synth.h"

#include <algorithm>
#include <cmath>

using namespace sample;
using namespace sample::effect_art;

namespace {

/// A band with soft edges and faint streaks along it, that repeats from side to side.
image_t ring_band(int width, int height)
{
    image_t image(width, height);
    image.paint([](float u, float v) {
        const float across = std::sin(v * pi);
        const float streaks = 0.7f + 0.3f * std::sin(u * 2 * pi * 3 + v * 4);
        return white(std::pow(across, 1.5f) * streaks);
    });
    return image;
}

/// A leaf whose outline is `width` (a function of the height y from -1 at the stalk to 1 at the
/// tip) at each height, paler along its vein.
template <class Width>
image_t leaf(int size, color_t tint, const Width& width)
{
    image_t image(size, size);
    image.paint([&](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 1 - 2 * v;
        const float half = width(y, std::atan2(y, x));
        const float inside = 1 - smooth(half - 0.06f, half, std::abs(x));
        const color_t shade = mix(tint, palette::cream, 0.45f * std::exp(-x * x * 150));
        return shade.with_alpha(std::abs(y) < 0.97f ? inside : 0);
    });
    return image;
}

/// A petal with a notch at its tip.
image_t petal(int size)
{
    return leaf(size, mix(palette::rose, palette::cream, 0.4f), [](float y, float) {
        const float body = 0.55f * std::sqrt(std::max(0.0f, 1 - y * y)) * (1.15f - 0.25f * y);
        return body - (y > 0.7f ? 0.25f * (y - 0.7f) / 0.3f : 0.0f);
    });
}

/// Five pointed lobes around the stalk.
image_t maple_leaf(int size)
{
    image_t image(size, size);
    const color_t tint = mix(palette::ember, palette::amber, 0.35f);
    image.paint([&](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 1 - 2 * v + 0.15f;
        const float r = std::sqrt(x * x + y * y);
        const float around = std::atan2(x, y);
        const float lobes = 0.55f + 0.35f * std::pow(std::abs(std::cos(2.5f * around)), 3.0f);
        const float reach = std::abs(around) > 2.4f ? 0.2f : lobes;
        const float stalk = std::abs(x) < 0.03f && y < 0 && y > -0.95f ? 1.0f : 0.0f;
        const float inside = std::max(stalk, 1 - smooth(reach - 0.05f, reach, r));
        const color_t shade = mix(tint, palette::cream, 0.3f * std::exp(-x * x * 200));
        return shade.with_alpha(inside);
    });
    return image;
}

/// A fan that widens from the stalk and is cut in two at its rim.
image_t ginkgo_leaf(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 1 - 2 * v + 0.8f;
        const float r = std::sqrt(x * x + y * y);
        const float around = std::atan2(x, y);
        const float fan = std::abs(around) < 0.9f ? 1 - smooth(1.45f, 1.55f, r) : 0.0f;
        const float cut = std::abs(around) < 0.06f && r > 1.2f ? 0.0f : 1.0f;
        const float stalk = std::abs(x) < 0.03f && r < 0.9f ? 1.0f : 0.0f;
        const color_t shade = mix(palette::amber, palette::cream, 0.25f * r);
        return shade.with_alpha(std::max(stalk, fan * cut));
    });
    return image;
}

/// A soft feather with a quill.
image_t plume(int size)
{
    return leaf(size, palette::cream, [](float y, float) {
        return 0.4f * std::pow(std::max(0.0f, 1 - y * y), 0.6f) + (y < -0.85f ? 0.04f : 0.0f);
    });
}

/// Noise that dies away: the rasp of a blade or the crack of a bolt.
sound_t rasp(double length, double brightness, double decay)
{
    sound_t sound;
    noise_t noise;
    sound.add(0, length,
              [&](double t) { return noise.next(brightness) * struck(t, 0.002, decay); });
    return sound;
}

sound_t together(sound_t first, const sound_t& second)
{
    if (second.samples.size() > first.samples.size())
        first.samples.resize(second.samples.size());
    for (std::size_t i = 0; i < second.samples.size(); ++i)
        first.samples[i] += second.samples[i];
    return first;
}

} // namespace

SAMPLE_GENERATOR(weapon_pictures)
{
    write(out, "effect01", ring_band(128, 32));
    write(out, "sakura", petal(64));
    write(out, "maple", maple_leaf(64));
    write(out, "ginkgo", ginkgo_leaf(64));
    write(out, "plume", plume(64));
}

SAMPLE_GENERATOR(weapon_sounds)
{
    write(out, "ef908", swish(0.22, 0.9, 0.4), 0.4); // a knife
    write(out, "ef909", swish(0.35, 0.3, 0.8), 0.4); // a whirl
    write(out, "ef703", together(swish(0.3, 0.6, 0.2), rasp(0.2, 0.7, 0.04)), 0.45);
    write(out, "ef704", swish(0.5, 0.2, 0.6), 0.4);                                 // a long swing
    write(out, "ef077", together(swish(0.6, 0.1, 0.5), rasp(0.6, 0.2, 0.2)), 0.45); // flames
    write(out, "sb001", rasp(0.25, 0.85, 0.05), 0.55);                              // a hit
}
