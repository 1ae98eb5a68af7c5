// The pictures of the battle's skill and status effects: glows, crosses, rings and columns that
// the game tints, the damage digits and words, the bubbles, the familiar's card and the cut-ins.
// Glows are white on transparent, so that every colour of the game can tint them.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace sample;
using namespace sample::effect_art;

namespace {

/// A glow that falls off as a power of the distance from the centre.
image_t soft_ball(int size, float power)
{
    image_t image(size, size);
    image.paint([power](float u, float v) {
        return white(std::pow(std::max(0.0f, 1 - radius(u, v)), power));
    });
    return image;
}

/// A ring at `at` of the radius, `width` wide, with a faint glow inside.
image_t ring(int size, float at, float width, float inner)
{
    image_t image(size, size);
    image.paint([=](float u, float v) {
        const float r = radius(u, v);
        const float band = std::exp(-std::pow((r - at) / width, 2.0f));
        return white(band + inner * (r < at ? r / at : 0));
    });
    return image;
}

/// A four-pointed star of light; `thin` makes its arms finer.
image_t cross(int size, float thin)
{
    image_t image(size, size);
    image.paint([thin](float u, float v) {
        const float x = std::abs(2 * u - 1);
        const float y = std::abs(2 * v - 1);
        const float arms = std::max(std::exp(-x * thin) * (1 - y), std::exp(-y * thin) * (1 - x));
        const float heart = std::pow(std::max(0.0f, 1 - radius(u, v) * 2.5f), 2.0f);
        return white(std::pow(arms, 1.5f) + heart);
    });
    return image;
}


/// The critical hit's sheet: a thin slash across the upper right quarter, a four-pointed star in
/// the lower right and a round flare with faint rays in the lower left.
image_t critical_sheet(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        if (v < 0.5f) {
            if (u < 0.5f)
                return white(0);
            // Along the diagonal from (0.6, 0.4) to (0.9, 0.1), thinning towards both ends.
            const float along = (u - 0.6f + 0.4f - v) / 0.6f;
            const float across = std::abs((u - 0.6f) - (0.4f - v)) / std::sqrt(2.0f);
            if (along <= 0 || along >= 1)
                return white(0);
            const float thickness = 0.025f * std::sin(pi * along);
            return white(smooth(thickness, 0.0f, across));
        }
        const float x = (u < 0.5f ? u : u - 0.5f) * 2;
        const float y = (v - 0.5f) * 2;
        const float r = radius(x, y);
        if (u >= 0.5f) {
            const float ax = std::abs(2 * x - 1);
            const float ay = std::abs(2 * y - 1);
            const float arms = std::max(std::exp(-ax * 12) * (1 - ay), std::exp(-ay * 12) * (1 - ax));
            return white(std::pow(arms, 1.5f) + std::pow(std::max(0.0f, 1 - r * 2.5f), 2.0f));
        }
        const float rays = 0.8f + 0.2f * std::cos(12 * std::atan2(y - 0.5f, x - 0.5f));
        return white(std::pow(std::max(0.0f, 1 - r), 2.0f) * rays);
    });
    return image;
}

/// A band that is bright at the bottom and fades upwards, with faint stripes along it.
image_t column_band(int width, int height)
{
    image_t image(width, height);
    image.paint([](float u, float v) {
        const float stripes = 0.75f + 0.25f * std::sin(u * 2 * pi * 6);
        return white(std::pow(v, 1.5f) * stripes);
    });
    return image;
}

/// A disc that is bright at its rim.
image_t flat_disc(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        const float r = radius(u, v);
        // Faint in the middle and bright at the rim, so that a disc grown on the ground reads
        // as a wave going out rather than a plate of light. Blows lay two or more at full
        // strength on the added layer, which doubles them: at most half strength at the rim
        // keeps a burst's disc from washing out to a white plate where they overlap.
        const float rim = 1 - smooth(0.93f, 1.0f, r);
        return white(r > 1 ? 0 : rim * (0.04f + 0.46f * std::pow(r, 4.0f)));
    });
    return image;
}

/// Streaks that run from top to bottom, for the speed lines behind a cut-in.
image_t speed_lines(int size)
{
    image_t image(size, size);
    image.paint([](float u, float) {
        float alpha = 0;
        for (int k = 1; k <= 5; ++k)
            alpha += 0.3f * std::pow(std::abs(std::sin(u * pi * (7 * k + 3) + k)), 24.0f);
        return white(alpha);
    });
    return image;
}

/// Four cells of a bubble: round, wobbling, bursting, a few drops.
image_t bubble_sheet()
{
    constexpr int cell = 64;
    image_t sheet(2 * cell, 2 * cell);
    for (int frame = 0; frame < 4; ++frame) {
        image_t bubble(cell, cell);
        bubble.paint([frame](float u, float v) {
            const float r = radius(u, v) * (frame == 1 ? 1.1f : 1.0f);
            if (frame == 3) {
                const float a = std::atan2(2 * v - 1, 2 * u - 1);
                const float drops = std::pow(std::abs(std::cos(a * 3)), 30.0f);
                return white(drops * std::exp(-std::pow((r - 0.8f) / 0.1f, 2.0f)));
            }
            const float rim = std::exp(-std::pow((r - 0.8f) / (frame == 2 ? 0.05f : 0.08f), 2.0f));
            const float shine = std::exp(-std::hypot(u - 0.35f, v - 0.33f) * 18);
            const float open = frame == 2 ? smooth(0.2f, 0.6f, v) : 1.0f;
            return white(rim * open + 0.15f * (r < 0.8f ? 1 : 0) + shine);
        });
        sheet.draw(bubble, frame % 2 * cell, frame / 2 * cell);
    }
    return sheet;
}

/// Sixteen petals and leaves, four to a row, in the sample's colours.
image_t petal_sheet()
{
    constexpr int cell = 64;
    const color_t tints[] = {palette::rose, palette::leaf, palette::amber, palette::cream};
    image_t sheet(4 * cell, 4 * cell);
    for (int index = 0; index < 16; ++index) {
        const color_t tint = tints[(index + index / 4) % 4];
        const float lean = 0.3f * static_cast<float>(index % 4) - 0.45f;
        image_t petal(cell, cell);
        petal.paint([&](float u, float v) {
            // A drop shape along a leaning axis, paler along its middle vein.
            const float x = (2 * u - 1) * std::cos(lean) - (2 * v - 1) * std::sin(lean);
            const float y = (2 * u - 1) * std::sin(lean) + (2 * v - 1) * std::cos(lean);
            const float width = 0.5f * std::sqrt(std::max(0.0f, 1 - y * y)) * (1.1f - 0.3f * y);
            const float inside = 1 - smooth(width - 0.08f, width, std::abs(x));
            const color_t shade = mix(tint, palette::cream, 0.5f * std::exp(-x * x * 200));
            return shade.with_alpha(inside * (std::abs(y) < 0.95f ? 1 : 0));
        });
        sheet.draw(petal, index % 4 * cell, index / 4 * cell);
    }
    return sheet;
}

/// The ten digits in five rows of colour: damage, healing, and the rarer kinds.
std::string digit_sheet_svg()
{
    const char* fills[] = {"#fbf1d9", "#f07b3f", "#9cc46a", "#8fc7e8", "#f6c453"};
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="192">)";
    for (int row = 0; row < 5; ++row) {
        for (int digit = 0; digit < 10; ++digit) {
            svg += "<text x=\"" + std::to_string(32 * digit + 16) + "\" y=\"" +
                   std::to_string(40 * row + 30) +
                   "\" font-family=\"Noto Sans\" font-weight=\"bold\" font-size=\"32\" "
                   "text-anchor=\"middle\" fill=\"" +
                   fills[row] + "\" stroke=\"#1d1b2e\" stroke-width=\"3\" paint-order=\"stroke\">" +
                   std::to_string(digit) + "</text>";
        }
    }
    return svg + "</svg>";
}

/// A word in two short lines, for a label that pops up over a unit and must keep within the
/// breadth of the unit's cell: the picture has the shape of the label's billboard, twice as wide
/// as it is high, so that the letters are drawn as they are written.
std::string label_svg(const std::string& top, const std::string& bottom, const std::string& font,
                      int size, const std::string& fill)
{
    const auto line = [&](const std::string& words, int baseline) {
        return "<text x=\"128\" y=\"" + std::to_string(baseline) + "\" font-family=\"" + font +
               "\" font-weight=\"bold\" font-size=\"" + std::to_string(size) +
               "\" text-anchor=\"middle\" stroke=\"#1d1b2e\" stroke-width=\"5\" "
               "paint-order=\"stroke\" fill=\"" +
               fill + "\">" + words + "</text>";
    };
    const int gap = size + size / 4;
    const int first = 64 - gap / 2 + size * 3 / 8;
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128">)" +
           line(top, first) + line(bottom, first + gap) + "</svg>";
}

/// A word in one line on a label's picture, twice as wide as it is high, so that the word is drawn
/// as it is written on the label's billboard.
std::string label_svg(const std::string& word, const std::string& font, int size,
                      const std::string& fill)
{
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128">)"
           "<text x=\"128\" y=\"" +
           std::to_string(64 + size * 3 / 8) + "\" font-family=\"" + font +
           "\" font-weight=\"bold\" font-size=\"" + std::to_string(size) +
           "\" text-anchor=\"middle\" stroke=\"#1d1b2e\" stroke-width=\"6\" "
           "paint-order=\"stroke\" fill=\"" +
           fill + "\">" + word + "</text></svg>";
}

/// A paper doll, for the summoned familiar.
constexpr const char* paper_doll_svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">)"
    R"(<path d="M64 10 a16 16 0 1 1 -0.1 0 z M40 44 h48 l22 22 -10 8 -14 -12 v30 l10 22 h-16 )"
    R"(l-16 -24 -16 24 h-16 l10 -22 v-30 l-14 12 -10 -8 z" fill="#fbf1d9" stroke="#e3c592" )"
    R"(stroke-width="3"/><path d="M56 76 h16 M58 86 h12" stroke="#b5533c" stroke-width="3"/>)"
    R"(<circle cx="58" cy="24" r="2.5" fill="#1d1b2e"/><circle cx="70" cy="24" r="2.5" )"
    R"(fill="#1d1b2e"/></svg>)";

/// A hero's bust in the sample's palette, over a soft glow: hair, face, scarf and shoulders.
std::string portrait_svg(const char* hair, const char* scarf, bool facingLeft)
{
    const std::string flip = facingLeft ? R"~( transform="translate(512 0) scale(-1 1)")~" : "";
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512">)") +
           R"(<defs><radialGradient id="g"><stop offset="0" stop-color="#fbf1d9" )"
           R"(stop-opacity="0.8"/><stop offset="1" stop-color="#fbf1d9" stop-opacity="0"/>)"
           R"(</radialGradient></defs><g)" + flip +
           R"~(><circle cx="256" cy="240" r="240" fill="url(#g)"/>)~"
           R"(<path d="M96 512 q20 -150 160 -150 q140 0 160 150 z" fill="#26304f"/>)"
           R"(<path d="M170 380 q86 50 172 0 l-20 60 q-66 30 -132 0 z" fill=")" +
           scarf +
           R"("/><ellipse cx="256" cy="230" rx="100" ry="120" fill="#f3d2b8"/>)"
           R"(<path d="M150 220 q0 -150 110 -150 q120 0 110 160 q-30 -90 -110 -100 q-60 40 -110 90 z" )"
           R"(fill=")" + hair +
           R"("/><ellipse cx="215" cy="245" rx="12" ry="18" fill="#1d1b2e"/>)"
           R"(<ellipse cx="297" cy="245" rx="12" ry="18" fill="#1d1b2e"/>)"
           R"(<path d="M230 300 q26 20 52 0" stroke="#b5533c" stroke-width="6" fill="none"/>)"
           R"(<ellipse cx="200" cy="285" rx="18" ry="9" fill="#e88a9a" opacity="0.6"/>)"
           R"(<ellipse cx="312" cy="285" rx="18" ry="9" fill="#e88a9a" opacity="0.6"/>)"
           R"(</g></svg>)";
}

} // namespace

SAMPLE_GENERATOR(skill_glows)
{
    write(out, "ball_05", soft_ball(64, 1.6f));
    write(out, "circle_01", soft_ball(64, 0.8f));
    write(out, "circle_02", flat_disc(128));
    write(out, "circle_04", ring(128, 0.85f, 0.08f, 0.25f));
    write(out, "ring00", ring(128, 0.9f, 0.04f, 0.0f));
    write(out, "cross_00", cross(64, 9));
    write(out, "cross_01", cross(64, 14));
    write(out, "recite_0", critical_sheet(128));
    write(out, "effect09", column_band(64, 64));
    write(out, "cutin", speed_lines(256));
    write(out, "bubble_00", bubble_sheet());
    write(out, "pluvo0", petal_sheet());
}

SAMPLE_GENERATOR(skill_labels)
{
    out.write_svg("bmp/effect/bt_number.png", digit_sheet_svg());
    out.write_svg("bmp/effect/bt_miss.png", label_svg("MISS", "Noto Sans", 48, "#8fc7e8"));
    out.write_svg("bmp/effect/B_lvup.png", label_svg("LEVEL", "UP!", "Noto Sans", 24, "#f6c453"));
    out.write_svg("bmp/effect/shikigami.png", paper_doll_svg);
}

SAMPLE_GENERATOR(cut_ins)
{
    out.write_svg("bmp/effect/cut010.png", portrait_svg("#7a5236", "#b5533c", false));
    out.write_svg("bmp/effect/cut020.png", portrait_svg("#f6c453", "#2f8a8a", true));
    out.write_svg("bmp/effect/cutin10a.png", portrait_svg("#4a4e7c", "#f07b3f", false));
    out.write_svg("bmp/effect/cutin20a.png", portrait_svg("#7b4b7a", "#9cc46a", true));
}
