// The pieces that dress the floors of the two dungeons; docs/formats.md says what each number is.

#include "kit/generator.h"
#include "kit/image.h"
#include "kit/model.h"
#include "relief.h"
#include "stonework.h"

#include "corex/random.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

using namespace sample;
using namespace sample::palette;

namespace {

constexpr float cell = 5;
constexpr float half = cell / 2;
/// Low enough that a wall never hides the one who stands behind it.
constexpr float wall_height = 2.4f;

const material_t floor_stone{.name = "floor", .texture = "floor.png"};
const material_t path{.name = "path", .texture = "path.png"};
const material_t wall_stone{.name = "wall", .texture = "wall.png"};
const material_t rock{.name = "rock", .texture = "rock.png"};
const material_t glow{.name = "glow", .texture = "glow.png"};
const material_t pool{.name = "pool", .texture = "pool.png"};

float wave(float turns)
{
    return std::sin(2 * D3DX_PI * turns);
}

/// A plain colour; all of them are one material, to keep the draws few.
shape_t painted(shape_t shape, const color_t& color)
{
    return shape.made_of({.name = "paint", .color = rgb(0x707070)}).paint([&](const vertex_t&) {
        return color;
    });
}

struct theme_t {
    std::string name;
    stonework_t floor;
    stonework_t wall;
    color_t earth;
    color_t rock;
    color_t rim;
    color_t light;
    shape_t (*ornament)();         ///< Stands on a wall and gives off the light.
    color_t pool_deep, pool_light; ///< What lies in the floor's pools: water, or embers.
    /// How a pool's surface is drawn: rippling water in the hollow, which mirrors what stands
    /// about it, and in the vault embers that glow unlit and swirl with the heat.
    const char* pool_material;
    /// What a mirroring pool shows above the walls: the roof that the environment text names as
    /// its sky. Only pools that reflect need one.
    bool has_roof;
};

shape_t toadstools()
{
    const auto toadstool = [](float size) {
        return painted(cylinder(0.22f, 0.16f, 0.9f, 6), cream)
            .add(painted(lathe({{0, 0.8f}, {0.75f, 0.8f}, {0.6f, 1.2f}, {0, 1.45f}}, 10), sky))
            .scale({size, size, size});
    };
    return toadstool(1).add(toadstool(0.6f).move({0.95f, 0, -0.3f}));
}

shape_t brazier()
{
    return painted(lathe({{0.45f, 0}, {0.2f, 0.3f}, {0.75f, 0.8f}, {0, 0.8f}}, 8), dusk)
        .add(lathe({{0.3f, 0.8f}, {0.5f, 1.1f}, {0.25f, 1.6f}, {0, 2.1f}}, 8)
                 .made_of({.name = "flame"})
                 .paint([](const vertex_t& vertex) {
                     return mix(ember, amber, (vertex.position.y - 0.8f) / 1.3f);
                 }));
}

const theme_t themes[] = {
    {"hollow",
     {mix(stone, leaf, 0.3f), moss, mix(moss, ink, 0.35f), 2, 2, 12, false},
     {mix(stone, teal, 0.25f), moss, ink, 3, 4, 9, true},
     mix(wood, sand, 0.35f),
     mix(night, moss, 0.22f),
     moss,
     sky,
     toadstools,
     teal,
     mix(sky, cream, 0.3f),
     "@material pool @water 0.01 0 @reflect @normalmap ripples.png @scroll 1 0.02 0.015 "
     "@caster 0 @receiver 0\n",
     true},
    {"vault",
     {mix(sand, rust, 0.3f), wood, mix(wood, ink, 0.4f), 2, 2, 4, false},
     {rust, ember, mix(wood, ink, 0.6f), 3, 6, 2, true},
     mix(wood, stone, 0.3f),
     mix(ink, plum, 0.35f),
     mix(wood, rust, 0.4f),
     ember,
     brazier,
     ember,
     amber,
     "@material pool @water 0.05 0 @normalmap ripples.png @scroll 1 0.01 0.03 @light_disable "
     "@caster 0 @receiver 0\n",
     false},
};

/// The roof of a cave, which nobody sees but in its pools: dark rock with glow-worms hanging from
/// it, one to a square of the picture at most, thicker in some places than in others. It tiles.
image_t glowworm_roof(const color_t& rock, const color_t& glow)
{
    constexpr int side = 512;
    /// Along each edge. A worm keeps to its own square, a few steps of the floor wide as the
    /// pools mirror them, so that most pools show one or two.
    constexpr int squares = 64;
    constexpr float square = 1.0f / squares;
    struct worm_t {
        float u, v, radius, brightness;
    };
    xorshift32_t dice;
    std::vector<worm_t> worms;
    for (int row = 0; row < squares; ++row)
        for (int column = 0; column < squares; ++column) {
            const float u = (column + 0.2f + 0.6f * static_cast<float>(dice.canonical())) * square;
            const float v = (row + 0.2f + 0.6f * static_cast<float>(dice.canonical())) * square;
            const float radius = square * (0.15f + 0.1f * static_cast<float>(dice.canonical()));
            // Clusters and bare stretches, as the worms gather where the roof drips.
            const float gathering = 0.5f + wave(2 * u + v) / 4 + wave(u - 3 * v) / 4;
            const float brightness = static_cast<float>(dice.canonical()) < gathering ? 1 : 0;
            worms.push_back({u, v, radius, brightness});
        }
    return image_t(side, side).paint([&](float u, float v) {
        const int column = static_cast<int>(u / square), row = static_cast<int>(v / square);
        float light = 0;
        for (int r = row - 1; r <= row + 1; ++r)
            for (int c = column - 1; c <= column + 1; ++c) {
                // Past an edge, the worm of the square on the other side, moved across.
                const int wrapped_r = (r + squares) % squares, wrapped_c = (c + squares) % squares;
                const worm_t& worm = worms[wrapped_r * squares + wrapped_c];
                const float distance = std::hypot(u - worm.u - (c - wrapped_c) * square,
                                                  v - worm.v - (r - wrapped_r) * square);
                const float nearness = std::max(1 - distance / (3 * worm.radius), 0.0f);
                light += worm.brightness * nearness * nearness;
            }
        const color_t ground = mix(rock, glow, 0.3f + 0.15f * wave(u + 2 * v));
        return mix(ground, mix(glow, cream, 0.4f), std::min(light, 1.0f));
    });
}

/// Turns what was built on the southern edge of a cell to the edge `side`.
shape_t facing(shape_t shape, char side)
{
    return shape.turn({0, 90.0f * std::string_view("SWNE").find(side), 0});
}

class piece_set_t {
public:
    piece_set_t(output_t& out, const theme_t& theme) : out_(out), theme_(theme) {}

    void write_textures()
    {
        out_.write_svg(folder() + "floor.png", stonework_svg(theme_.floor));
        out_.write_svg(folder() + "wall.png", stonework_svg(theme_.wall));
        for (const auto& [name, work] : {std::pair{"floor", theme_.floor}, {"wall", theme_.wall}})
            out_.write(folder() + name + "_normal.png", normal_map(4, [&](float u, float v) {
                           return stonework_height(work, u, v);
                       }));
        out_.write_svg(folder() + "pool.png",
                       blotches_svg(theme_.pool_deep, theme_.pool_light, 10, 12));
        out_.write(folder() + "ripples.png", normal_map(2, [](float u, float v) {
                       return 0.5f + wave(2 * u + v) / 4 + wave(3 * v - u) / 4;
                   }));
        if (theme_.has_roof)
            out_.write(folder() + "roof.png", encode_png(glowworm_roof(theme_.rock, theme_.light)));
        out_.write_svg(folder() + "path.png",
                       blotches_svg(theme_.earth, mix(theme_.earth, sand, 0.5f), 22, 6));
        out_.write_svg(folder() + "rock.png",
                       blotches_svg(theme_.rock, mix(theme_.rock, theme_.rim, 0.18f), 9, 17));
        out_.write(folder() + "glow.png", encode_png(image_t(64, 64).paint([&](float u, float v) {
                       const float nearness =
                           std::max(1 - 2 * std::hypot(u - 0.5f, v - 0.5f), 0.0f);
                       return theme_.light.with_alpha(0.55f * nearness * nearness);
                   })));
    }

    void write_rooms()
    {
        // The sides on which each wall piece has ground.
        constexpr std::pair<const char*, std::string_view> walls[] = {
            {"02", "S"},  {"04", "E"},  {"06", "W"},  {"08", "N"},
            {"10", "SE"}, {"11", "SW"}, {"12", "NE"}, {"13", "NW"}};
        for (const auto& [number, sides] : walls)
            write(number, 'a', block(sides));
        // A corner piece closes the rim between two walls.
        constexpr std::pair<const char*, char> corners[] = {
            {"01", 'S'}, {"03", 'W'}, {"09", 'N'}, {"07", 'E'}};
        for (const auto& [number, side] : corners)
            write(number, 'a',
                  block("").add(facing(rim(rim_width).move({half - rim_width / 2, 0, 0}), side)));

        write("02", 'b', block("S"));
        write("02", 'c',
              block("S")
                  .add(theme_.ornament().move({-0.3f, wall_height, -1.1f}))
                  .add(ground(11, 11).made_of(glow).move({0, wall_height + 0.3f, -2})),
              "@material glow @blend add @caster 0\n@material flame @light_disable\n");

        write("05", 'a', ground(cell, cell).made_of(floor_stone));
        write("05", 'b', ground(cell, cell).made_of(floor_stone).paint([](const vertex_t&) {
            return rgb(0xe4e4e4);
        }));
        write("05", 'c', ground(cell, cell).made_of(floor_stone).paint([](const vertex_t&) {
            return rgb(0xf6f2e2);
        }));
        write("05", 'd', puddles(), theme_.pool_material);
        write("14", 'a', block(""));
        write("14", 'b', block("").turn({0, 90, 0}));
    }

    /// A corridor brings its own walls, on the sides where it does not go on.
    void write_corridors()
    {
        constexpr std::pair<const char*, std::string_view> corridors[] = {
            {"1a", "NS"}, {"1b", "NS"}, {"1c", "NS"}, {"2a", "EW"}, {"2b", "EW"},
            {"2c", "EW"}, {"3a", "NW"}, {"3b", "NE"}, {"3c", "SW"}, {"3d", "SE"},
            {"4a", "E"},  {"4b", "W"},  {"4c", "N"},  {"4d", "S"},  {"5a", ""}};
        for (const auto& [name, sides] : corridors) {
            shape_t shape = ground(cell, cell).made_of(path);
            for (const char side : sides)
                shape.add(facing(wall().move({0, 0, cell}).turn({0, 180, 0}), side));
            write(std::string("bg0") + name[0], name[1], shape);
        }
    }

private:
    static constexpr float rim_width = 0.7f;
    /// The height of a pool's surface: just above the stone, so that it wins the depth test.
    static constexpr float pool_surface = 0.02f;

    std::string folder() const { return "mesh/map/" + theme_.name + "/"; }
    std::string file(const std::string& number, char letter) const
    {
        return folder() + theme_.name + "_" + number + letter;
    }

    /// Every piece has the same materials text, and some a few more lines.
    void write(const std::string& number, char letter, const shape_t& shape,
               const std::string& more_materials = "")
    {
        out_.write(file(number, letter) + ".x", model_t().mesh("piece", shape).text());
        out_.write(file(number, letter) + ".txt", std::string(materials) + more_materials);
    }

    /// The stone is normal-mapped, so that the light picks out its joints. The walls cast the
    /// floors' shadows. What lies flat on the ground casts none, and the tops of the blocks have
    /// nothing above them to take one from: they fill most of the screen, and leaving them out of
    /// the shadow passes spares the frame most of that drawing. Neither ever shows in a pool,
    /// the ground lying below the water and the tops facing away from it, so the mirror leaves
    /// them out too.
    static constexpr char materials[] =
        "@material wall @normalmap wall_normal.png\n"
        "@material floor @normalmap floor_normal.png @caster 0 @reflect_caster 0\n"
        "@material path @caster 0 @reflect_caster 0\n"
        "@material rock @receiver 0 @reflect_caster 0\n";

    shape_t rim(float length) const
    {
        return painted(box({length, 0.3f, rim_width}), theme_.rim)
            .move({0, wall_height + 0.05f, rim_width / 2 - half - 0.05f});
    }

    /// The southern face of a block of rock, darker towards its foot.
    shape_t wall() const
    {
        return quad({-half, wall_height, -half}, {half, wall_height, -half}, {half, 0, -half},
                    {-half, 0, -half})
            .made_of(wall_stone)
            .repeat_texture(1, 0.5f)
            .paint([](const vertex_t& vertex) {
                return mix(rgb(0x8c8c9c), rgb(0xffffff), vertex.position.y / wall_height);
            })
            .add(rim(cell));
    }

    /// A floor stone with two shallow pools on it, a large one and a small one. The large one lies
    /// before the middle, the camera's side, so that whoever stands on the stone stands at its
    /// edge, and is mirrored in it.
    shape_t puddles() const
    {
        const auto puddle = [](float radius, float stretch) {
            return lathe({{radius, pool_surface}, {0, pool_surface}}, 12)
                .made_of(pool)
                .scale({stretch, 1, 1});
        };
        return ground(cell, cell)
            .made_of(floor_stone)
            .add(puddle(1.2f, 1.3f).move({-0.3f, 0, -0.75f}))
            .add(puddle(0.55f, 1.1f).move({1.35f, 0, 1.35f}));
    }

    shape_t block(std::string_view open_sides) const
    {
        shape_t shape = ground(cell, cell).made_of(rock).move({0, wall_height, 0});
        for (const char side : open_sides)
            shape.add(facing(wall(), side));
        return shape;
    }

    output_t& out_;
    const theme_t& theme_;
};

} // namespace

SAMPLE_GENERATOR(piece_sets)
{
    for (const theme_t& theme : themes) {
        piece_set_t set(out, theme);
        set.write_textures();
        set.write_rooms();
        set.write_corridors();
    }
}
