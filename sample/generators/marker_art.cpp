// The pictures and sounds of the markers laid on the field: square trap outlines, the yin-yang,
// the talisman card and the healing leaf, white on transparent for the game to tint, and the
// rustle of a card, the whiff of a miss and the crackle of a trap's sparks.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"
#include "kit/synth.h"

#include <algorithm>
#include <cmath>

using namespace sample;
using namespace sample::effect_art;

namespace {

/// The distance from the centre as a square measures it: 1 on the edge's middle.
float square_radius(float u, float v)
{
    return std::max(std::abs(2 * u - 1), std::abs(2 * v - 1));
}

/// A soft shadow of a square, darkest in the middle.
image_t square_shadow(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) { return white(1 - smooth(0.6f, 0.95f, square_radius(u, v))); });
    return image;
}

/// A square that glows most at its rim.
image_t square_glow(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        const float r = square_radius(u, v);
        return white((0.3f + 0.7f * r * r) * (1 - smooth(0.9f, 0.98f, r)));
    });
    return image;
}

/// A thin square outline.
image_t square_outline(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        const float r = square_radius(u, v);
        return white(std::exp(-std::pow((r - 0.9f) / 0.04f, 2.0f)));
    });
    return image;
}

/// The two teardrops of the yin-yang in a ring: the light half opaque, the dark half faint.
image_t yinyang(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 2 * v - 1;
        const float r = std::sqrt(x * x + y * y);
        if (r > 0.95f)
            return white(0);
        // The light half is the right one, plus the upper small disc, less the lower one.
        const float upper = std::hypot(x, y + 0.475f);
        const float lower = std::hypot(x, y - 0.475f);
        bool light = x > 0;
        if (upper < 0.475f)
            light = true;
        if (lower < 0.475f)
            light = false;
        if (upper < 0.13f)
            light = false;
        if (lower < 0.13f)
            light = true;
        const float rim = std::exp(-std::pow((r - 0.93f) / 0.025f, 2.0f));
        return white(std::max(light ? 0.9f : 0.15f, rim));
    });
    return image;
}

/// A paper card with rounded corners, an inked border, a ring at its head and a column of
/// strokes below, as tall as it is wide 164 : 55. The paper is nearly white and the ink a grey,
/// so that a tint shows the card in its colour with darker writing on it.
image_t talisman_card(int width, int height)
{
    image_t image(width, height);
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    image.paint([aspect](float u, float v) {
        // Distances in card widths, from the edges and from the rounded corners.
        const float x = u, y = v * aspect;
        const float corner = 0.12f;
        const float cx = std::clamp(x, corner, 1 - corner);
        const float cy = std::clamp(y, corner, aspect - corner);
        const float outside = std::hypot(x - cx, y - cy) - corner;
        if (outside > 0)
            return white(0);
        const float inset = std::min({x, 1 - x, y, aspect - y});
        const bool border = inset > 0.09f && inset < 0.14f;
        const float ring = std::hypot(x - 0.5f, y - 0.42f);
        const bool head = ring > 0.16f && ring < 0.22f;
        const bool column = std::abs(x - 0.5f) < 0.07f && y > 0.75f && y < aspect - 0.3f &&
                            std::fmod(y * 4, 1.0f) < 0.55f;
        const bool bars = std::abs(x - 0.5f) < 0.22f && y > 0.75f && y < aspect - 0.3f &&
                          std::fmod(y * 4, 1.0f) > 0.2f && std::fmod(y * 4, 1.0f) < 0.32f;
        if (border || head || column || bars)
            return color_t{0.42f, 0.42f, 0.42f, 1.0f};
        return white(0.95f);
    });
    return image;
}

/// A pointed leaf with a middle vein.
image_t leaf(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 2 * v - 1;
        const float halfWidth = 0.55f * (1 - y * y);
        const float across = std::abs(x) / std::max(halfWidth, 0.001f);
        if (across > 1)
            return white(0);
        const float vein = std::abs(x) < 0.03f ? 0.6f : 1.0f;
        return white(vein * (1 - smooth(0.8f, 1.0f, across)));
    });
    return image;
}

/// A heart, soft at its rim.
image_t heart(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        // The curve spans x from -1.14 to 1.14 and y from -1 to 1.25: framed whole, lobes and all.
        const float x = 2.6f * (u - 0.5f);
        const float y = 2.6f * (0.5f - v) + 0.125f;
        // The heart curve: inside where it is negative.
        const float a = x * x + y * y - 1;
        const float inside = a * a * a - x * x * y * y * y;
        return white(inside < 0 ? std::min(1.0f, -inside * 60) : 0.0f);
    });
    return image;
}

/// Eight cells of a weapon, 14 by 97, its point at the top, with a glint that runs down the blade
/// from one cell to the next. A sword has a broad blade; a spear a long shaft under a short head.
image_t weapon_sheet(bool sword)
{
    constexpr int cell_width = 14;
    constexpr int cell_height = 97;
    image_t sheet(8 * cell_width, cell_height);
    for (int frame = 0; frame < 8; ++frame) {
        image_t cell(cell_width, cell_height);
        const float glint = (static_cast<float>(frame) + 0.5f) / 8;
        cell.paint([&](float u, float v) {
            const float across = std::abs(2 * u - 1);
            const float head = sword ? 0.75f : 0.3f;
            float width = 0;
            if (v < head)
                width = sword ? std::min(1.0f, v * 8) * 0.7f : v / head;
            else if (sword && v < head + 0.04f)
                width = 1; // the guard
            else
                width = 0.25f;
            if (across > width)
                return white(0);
            const float shine = std::exp(-std::pow((v - glint) / 0.06f, 2.0f));
            return white(std::min(1.0f, 0.75f + 0.25f * (1 - across) + shine));
        });
        sheet.draw(cell, frame * cell_width, 0);
    }
    return sheet;
}

/// Crackling noise that dies away.
sound_t crackle(double length)
{
    sound_t sound;
    noise_t noise;
    sound.add(0, length, [&](double t) {
        const double pops = std::pow(std::abs(std::sin(170 * t)), 30.0);
        return noise.next(0.9) * (0.3 + pops) * std::exp(-t / (0.4 * length));
    });
    return sound;
}

} // namespace

SAMPLE_GENERATOR(marker_pictures)
{
    write(out, "square01", square_shadow(64));
    write(out, "square02", square_outline(128));
    write(out, "square03", square_glow(64));
    write(out, "yinyang", yinyang(128));
    write(out, "fuda", talisman_card(48, 144));
    write(out, "leaf00", leaf(64));
    write(out, "heart_01", heart(64));
    write(out, "spear_n", weapon_sheet(false));
    write(out, "spear_p", weapon_sheet(false));
    write(out, "spear_f", weapon_sheet(false));
    write(out, "sword_n", weapon_sheet(true));
}

SAMPLE_GENERATOR(marker_sounds)
{
    write(out, "ef037", swish(0.2, 0.6, 0.3), 0.35); // a card flies
    write(out, "se023", swish(0.35, 0.4, 0.1), 0.3); // a miss
    write(out, "ef600", crackle(0.5), 0.35);          // sparks of a trap
}
