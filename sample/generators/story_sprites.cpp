// The sprites of the story: fireflies over the old well, and the well's lantern, which the player
// can pick. Each is a strip of frames drawn here and a sprite file that animates it.

#include "adv/sprite/sprite_file.h"
#include "kit/generator.h"

#include <string>

using namespace sample;

namespace {

/// One row of `count` frames, each `width` by `height`, whose origin is the frame's centre.
SpriteFile strip(const std::string& texture, int count, int width, int height)
{
    SpriteFile file;
    file.textures.push_back({texture});
    for (int frame = 0; frame < count; ++frame) {
        SpriteCell cell;
        cell.pattern = static_cast<std::uint16_t>(frame);
        cell.offset = {-width / 2, -height / 2};
        cell.source = {frame * width, 0, (frame + 1) * width, height};
        file.cells.push_back(cell);
    }
    return file;
}

/// A soft amber glow, `strength` from 0 to 1, in a frame of `size` pixels.
std::string glow(int x, int size, double strength)
{
    const int c = size / 2;
    const std::string centre = std::to_string(x + c);
    return "<circle cx='" + centre + "' cy='" + std::to_string(c) + "' r='" +
           std::to_string(static_cast<int>(c * (0.55 + 0.45 * strength))) +
           "' fill='url(#halo)' opacity='" + std::to_string(0.35 + 0.65 * strength) + "'/>" +
           "<circle cx='" + centre + "' cy='" + std::to_string(c) + "' r='" +
           std::to_string(3 + static_cast<int>(3 * strength)) + "' fill='#fbf1d9'/>";
}

void fireflies(output_t& out)
{
    constexpr int size = 48;
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='192' height='48'>"
                      "<defs><radialGradient id='halo'><stop offset='0' stop-color='#f6c453'/>"
                      "<stop offset='1' stop-color='#f6c453' stop-opacity='0'/></radialGradient>"
                      "</defs>";
    const double strengths[] = {0.2, 0.55, 1.0, 0.55};
    for (int frame = 0; frame < 4; ++frame)
        svg += glow(frame * size, size, strengths[frame]);
    svg += "</svg>";
    out.write_svg("sprite/firefly.png", svg);

    SpriteFile file = strip("firefly.png", 4, size, size);
    // They blink as they drift: up and to the side, and back.
    file.animations.push_back({"glow", "s140p0-3m2,-3p2-0m-2,3"});
    out.write("sprite/FIREFLY.spr", WriteSpriteFile(file));
}

/// The lantern on the well: dark, lit when pointed at, blazing when taken.
void lantern(output_t& out)
{
    constexpr int width = 96;
    constexpr int height = 128;
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='288' height='128'>"
                      "<defs><radialGradient id='halo'><stop offset='0' stop-color='#f6c453'/>"
                      "<stop offset='1' stop-color='#f07b3f' stop-opacity='0'/></radialGradient>"
                      "</defs>";
    const char* const flames[] = {"#4a4e7c", "#f6c453", "#fbf1d9"};
    const double halos[] = {0.0, 0.7, 1.0};
    for (int frame = 0; frame < 3; ++frame) {
        const std::string x = std::to_string(frame * width);
        svg += "<g transform='translate(" + x + ",0)'>";
        if (halos[frame] > 0)
            svg += "<circle cx='48' cy='70' r='46' fill='url(#halo)' opacity='" +
                   std::to_string(halos[frame]) + "'/>";
        svg += "<path d='M38 30 Q48 14 58 30' fill='none' stroke='#1d1b2e' stroke-width='4'/>"
               "<rect x='30' y='30' width='36' height='8' rx='3' fill='#7a5236' stroke='#1d1b2e' "
               "stroke-width='3'/>"
               "<path d='M33 38 L63 38 L60 96 L36 96 Z' fill='#26304f' stroke='#1d1b2e' "
               "stroke-width='3'/>"
               "<ellipse cx='48' cy='70' rx='10' ry='16' fill='" +
               std::string(flames[frame]) +
               "'/>"
               "<rect x='28' y='94' width='40' height='10' rx='3' fill='#7a5236' stroke='#1d1b2e' "
               "stroke-width='3'/></g>";
    }
    svg += "</svg>";
    out.write_svg("sprite/well_lantern.png", svg);

    SpriteFile file = strip("well_lantern.png", 3, width, height);
    file.animations.push_back({"idle", "s400p0"});
    file.animations.push_back({"hover", "s160p1,2,1"});
    file.animations.push_back({"pressed", "s100p2"});
    file.animations.push_back({"chosen", "s100p2"});
    out.write("sprite/WELL_LANTERN.spr", WriteSpriteFile(file));
}

} // namespace

SAMPLE_GENERATOR(story_sprites)
{
    fireflies(out);
    lantern(out);
}
