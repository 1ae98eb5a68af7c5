// Capling, the mushroom: one skinned mesh on four bones. It faces -z and is four units tall.

#include "kit/generator.h"
#include "kit/model.h"

namespace {

using namespace sample;

const material_t stem{"stem", palette::cream};
const material_t gills{"gills", palette::sand};
const material_t cap{"cap", palette::plum};
const material_t ink{"ink", palette::ink};
const material_t blush{"blush", palette::rose};
const material_t boot{"boot", palette::wood};

constexpr D3DXVECTOR3 cap_centre{0, 2.5f, 0};
constexpr D3DXVECTOR3 cap_size{1.9f, 1.5f, 1.9f};

shape_t body()
{
    shape_t shape = lathe({{0, 0.3f},
                           {0.7f, 0.35f},
                           {1.02f, 0.65f},
                           {1.1f, 1.1f},
                           {1.02f, 1.6f},
                           {0.88f, 2.1f},
                           {0.78f, 2.7f}},
                          20);
    shape.made_of(stem);
    for (const float side : {-1.0f, 1.0f}) {
        shape.add(sphere(1, 10)
                      .scale({0.11f, 0.19f, 0.07f})
                      .move({0, 1.45f, -1.03f})
                      .turn({0, 20 * side, 0})
                      .made_of(ink));
        shape.add(sphere(1, 10)
                      .scale({0.17f, 0.1f, 0.04f})
                      .move({0, 1.12f, -1.08f})
                      .turn({0, 36 * side, 0})
                      .made_of(blush));
    }
    shape.add(sphere(1, 8).scale({0.12f, 0.05f, 0.04f}).move({0, 1.12f, -1.09f}).made_of(ink));
    return shape.bind("body", 1.0f, "head", 2.6f);
}

/// Built as half of a unit ball, so that the spots are easy to lay on.
shape_t hat()
{
    std::vector<D3DXVECTOR2> dome{{0.9f, -0.1f}};
    for (int degrees = 0; degrees <= 90; degrees += 10)
        dome.push_back({std::cos(D3DXToRadian(degrees)), std::sin(D3DXToRadian(degrees))});
    shape_t shape = lathe(dome, 28).made_of(cap).paint([](const vertex_t& vertex) {
        return mix(palette::plum, palette::rose, std::max(vertex.position.y, 0.0f));
    });
    shape.add(lathe({{0.3f, 0.1f}, dome.front()}, 28).made_of(gills));

    for (int i = 0; i < 9; ++i) {
        const float size = i % 2 ? 0.13f : 0.18f;
        const D3DXVECTOR3 place(i < 6 ? 66 - i % 2 * 8 : 26, i < 6 ? 60 * i + 15 : 120 * i + 50, 0);
        shape.add(
            sphere(size, 10).scale({1, 0.25f, 1}).move({0, 0.985f, 0}).turn(place).made_of(stem));
    }
    return shape.scale(cap_size).move(cap_centre).bind("head");
}

shape_t foot(float side, const char* bone)
{
    return sphere(1, 10)
        .scale({0.36f, 0.26f, 0.5f})
        .move({0.5f * side, 0.24f, -0.25f})
        .made_of(boot)
        .bind(bone);
}

/// Swings between -1 and 1, once over an animation.
float wave(float t)
{
    return std::sin(2 * D3DX_PI * t);
}

/// Rises from 0 to 1 and falls again between two times.
float swell(float t, float from, float to)
{
    return t > from && t < to ? wave((t - from) / (to - from) / 2) : 0;
}

pose_t squashed(float by)
{
    return {.scale = {1 + by / 2, 1 - by, 1 + by / 2}};
}

pose_t step(float t)
{
    return {.move = {0, 0.35f * std::max(wave(t), 0.0f), 0.4f * wave(t + 0.25f)}};
}

void animate(model_t& model)
{
    model.animation("STAND", 2)
        .key("body", [](float t) { return squashed(0.04f * wave(2 * t)); })
        .key("head", [](float t) {
            return pose_t{.turn = {0, 0, 5 * wave(t)}};
        });

    model.animation("MOVE", 0.5f)
        .key("body",
             [](float t) {
                 return pose_t{{0, 0.2f * std::abs(wave(t)), 0}, {-6, 0, 7 * wave(t)}};
             })
        .key("head",
             [](float t) {
                 return pose_t{.turn = {0, 0, 8 * wave(t - 0.2f)}};
             })
        .key("left_foot", step)
        .key("right_foot", [](float t) { return step(t + 0.5f); });

    // It rears back and butts with its cap; the event marks the blow.
    const auto butt = [](float t) { return 14 * swell(t, 0, 0.4f) - 32 * swell(t, 0.35f, 0.9f); };
    model.animation("ATTACK", 0.8f)
        .key("body",
             [=](float t) {
                 return pose_t{{0, 0, butt(t) / 40}, {butt(t), 0, 0}};
             })
        .key("head",
             [=](float t) {
                 return pose_t{.turn = {butt(t - 0.05f), 0, 0}};
             })
        .event(0.5f, 1)
        .hold();

    model.animation("DAMAGE", 0.5f)
        .key("body", [](float t) { return squashed(0.25f * swell(t, 0, 0.6f)); })
        .key("head",
             [](float t) {
                 return pose_t{.turn = {0, 0, 18 * (1 - t) * wave(2 * t)}};
             })
        .hold();

    // Sent home, it pulls its cap down over its face.
    const auto settle = [](float t) { return wave(t / 4); };
    model.animation("STOP", 0.6f)
        .key("body", [=](float t) { return squashed(0.3f * settle(t)); })
        .key("head",
             [=](float t) {
                 return pose_t{{0, -0.7f * settle(t), 0}, {-14 * settle(t), 0, 0}};
             })
        .hold();
}

} // namespace

SAMPLE_GENERATOR(capling)
{
    model_t model;
    model.frame("body", {0, 0.3f, 0}).frame("head", {0, 2.1f, 0}, "body");
    model.frame("left_foot", {0.5f, 0, 0}).frame("right_foot", {-0.5f, 0, 0});
    model.mesh("capling", body().add(hat()).add(foot(1, "left_foot")).add(foot(-1, "right_foot")));
    animate(model);
    out.write("mesh/enemy/capling.x", model.text());
}
