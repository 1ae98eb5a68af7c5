// The lantern garden: one field that has every kind of material. sample/mesh/map/garden holds its
// texts.

#include "kit/generator.h"
#include "kit/image.h"
#include "kit/model.h"
#include "relief.h"
#include "stonework.h"

#include <algorithm>
#include <cmath>

using namespace sample;
using namespace sample::palette;

namespace {

float wave(float turns)
{
    return std::sin(2 * D3DX_PI * turns);
}

void write_textures(output_t& out, const std::string& folder)
{
    out.write_svg(folder + "lawn.png", blotches_svg(moss, leaf, 26, 8));
    out.write_svg(folder + "cobbles.png", stonework_svg({stone, sand, dusk, 4, 4, 10, false}));
    out.write_svg(folder + "water.png", blotches_svg(teal, sky, 8, 16));
    out.write_svg(folder + "clouds.png", blotches_svg(sky, cream, 9, 18));
    out.write(folder + "cobbles_normal.png", normal_map(3, [](float u, float v) {
                  return std::sqrt(std::abs(wave(2 * u) * wave(2 * v)));
              }));
    out.write(folder + "ripples.png", normal_map(2, [](float u, float v) {
                  return 0.5f + wave(2 * u + v) / 4 + wave(3 * v - u) / 4;
              }));
    out.write(folder + "halo.png", encode_png(image_t(64, 64).paint([](float u, float v) {
                  return amber.with_alpha(
                      std::pow(std::max(1 - 2 * std::hypot(u - 0.5f, v - 0.5f), 0.0f), 2));
              })));
}

shape_t lantern()
{
    return cylinder(0.35f, 0.25f, 7, 8)
        .made_of({.name = "wood", .color = wood})
        .add(sphere(0.6f, 10).made_of({.name = "flame", .color = amber}).move({0, 8, 0}))
        .add(box({2, 2, 2})
                 .made_of({.name = "glass", .color = cream.with_alpha(0.35f)})
                 .move({0, 8, 0}))
        .add(cylinder(1.8f, 0, 1.2f, 8).made_of({.name = "roof", .color = plum}).move({0, 9, 0}))
        .add(ground(14, 14).made_of({.name = "halo", .texture = "halo.png"}).move({0, 0.1f, 0}));
}

shape_t tree(const std::string& material)
{
    return cylinder(0.9f, 0.6f, 7, 8)
        .made_of({.name = material, .color = moss})
        .paint([](const vertex_t&) { return wood; })
        .add(sphere(4.5f, 14)
                 .move({0, 10, 0})
                 .made_of({.name = material, .color = moss})
                 .paint([](const vertex_t& vertex) {
                     return mix(moss, leaf, vertex.normal.y / 2 + 0.5f);
                 }));
}

/// The straw target that the garden's effects are aimed at: a bale on a post, its painted rings
/// facing the way the camera looks from.
shape_t straw_target()
{
    const auto face = [](float radius, const color_t& color, float out) {
        return cylinder(radius, radius, 0.1f, 20)
            .made_of({.name = "target", .color = color})
            .turn({90, 0, 0})
            .move({0, 5.5f, -0.5f - out});
    };
    return cylinder(0.3f, 0.3f, 5, 8)
        .made_of({.name = "post", .color = wood})
        .add(cylinder(2.2f, 2.2f, 1, 16)
                 .made_of({.name = "straw", .color = sand})
                 .turn({90, 0, 0})
                 .move({0, 5.5f, 0.5f}))
        .add(face(1.8f, cream, 0))
        .add(face(1.2f, rose, 0.02f))
        .add(face(0.5f, rust, 0.04f));
}

/// How far the lawn reaches from the middle: past the walkway by more than the camera shows before
/// the fog closes, so that no edge of the world comes into view.
constexpr float lawn_reach = 400;
/// How far the walkway reaches from the middle.
constexpr float walk_reach = 80;

/// The lawn in four strips around a sunken pond.
shape_t grounds()
{
    const auto lawn = [](float x, float z, float width, float depth) {
        // Squares of about 40 units, as fine as the light and fog need.
        const auto squares = [](float length) { return std::max(1, static_cast<int>(length / 40)); };
        return ground(width, depth, squares(width), squares(depth))
            .made_of({.name = "lawn", .texture = "lawn.png"})
            .repeat_texture(width / 10, depth / 10)
            .move({x, 0, z});
    };
    const material_t cobbles{.name = "cobbles", .texture = "cobbles.png"};
    // The pond's hollow lies between x -20 and 20 and z 10 and 30.
    constexpr float reach = lawn_reach;
    return lawn(0, (10 - reach) / 2, 2 * reach, reach + 10)
        .add(lawn(0, (30 + reach) / 2, 2 * reach, reach - 30))
        .add(lawn(-(20 + reach) / 2, 20, reach - 20, 20))
        .add(lawn((20 + reach) / 2, 20, reach - 20, 20))
        .add(box({40, 6, 20})
                 .flip()
                 .made_of({.name = "basin", .texture = "cobbles.png"})
                 .repeat_texture(4, 1)
                 .move({0, -3.01f, 20}))
        .add(ground(40, 20)
                 .made_of({.name = "water", .texture = "water.png"})
                 .repeat_texture(4, 2)
                 .move({0, -0.6f, 20}))
        .add(ground(40, 10).made_of(cobbles).repeat_texture(4, 1).move({0, 0.05f, 3}));
}

/// Where the scenes of the garden may walk: the lawn, but not the pond.
shape_t walkway()
{
    shape_t way =
        ground(2 * walk_reach, 2 * walk_reach, 16, 16).made_of({.name = "way", .color = moss});
    std::erase_if(way.triangles, [&](const triangle_t& triangle) {
        D3DXVECTOR3 middle{};
        for (const int corner : triangle.corners)
            middle += way.vertices[corner].position / 3;
        return middle.x > -20 && middle.x < 20 && middle.z > 10 && middle.z < 30;
    });
    return way;
}

} // namespace

SAMPLE_GENERATOR(garden)
{
    const std::string folder = "mesh/map/garden/";
    write_textures(out, folder);

    model_t garden;
    garden.mesh("grounds", grounds());
    // The near tree frames the lawn from the left, clear of Maren and the target.
    garden.mesh("near_tree", tree("near_tree").move({-24, 0, -8}));
    for (const int x : {-14, 14})
        garden.mesh("lantern" + std::to_string(x + 14),
                    lantern().move({static_cast<float>(x), 0, 33}));
    for (const int x : {-30, 0, 28})
        garden.mesh("tree" + std::to_string(x + 30),
                    tree("tree").move({static_cast<float>(x), 0, 38}));
    out.write(folder + "garden.x", garden.text());

    model_t target;
    target.mesh("target", straw_target());
    out.write(folder + "target.x", target.text());

    model_t way;
    way.mesh("way", walkway());
    out.write(folder + "gardenwayB.x", way.text());
}
