// The models that effects fly or raise: an arrow and a throwing knife, each with its tip at the
// origin and its shaft down along -y, a throwing star lying flat and a stone to throw; a berg of ice, its foot at the origin, that rises out of the ground; two rough stones
// that fall from the sky; a spinning tornado, its foot at the origin; a great boulder that drops on its target; and a crag of four shards that bursts out of the earth and breaks apart.

#include "kit/generator.h"
#include "kit/model.h"

#include <string>

namespace {

using namespace sample;

const material_t shaft{"shaft", palette::wood};
const material_t head{"head", palette::stone};
const material_t feather{"feather", palette::cream};
const material_t ice{"ice", palette::sky, "", rgb(0x26304f)};
const material_t snow{"snow", palette::cream};
const material_t rock{"rock", palette::stone};
const material_t gale{"gale", palette::sky};
const material_t steel{"steel", palette::cream};

/// A throwing knife like the arrow: its point at the origin, its handle and ring down along -y.
shape_t knife_shape()
{
    shape_t shape = cylinder(0.12f, 0.0f, 1.4f, 4).move({0, -1.4f, 0}).made_of(steel);
    shape.add(cylinder(0.05f, 0.05f, 1.0f, 6).move({0, -2.4f, 0}).made_of(shaft));
    shape.add(cylinder(0.12f, 0.12f, 0.06f, 8).move({0, -2.5f, 0}).made_of(steel));
    return shape;
}

/// A star of four points that lies flat in the x-z plane, about 1.2 across.
shape_t star_shape()
{
    shape_t shape = cylinder(0.15f, 0.15f, 0.04f, 8).move({0, -0.02f, 0}).made_of(steel);
    for (const float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
        shape.add(quad({0.12f, 0, 0.1f}, {0.6f, 0, 0}, {0.12f, 0, -0.1f}, {0, 0, 0})
                      .turn({0, turn, 0})
                      .made_of(steel));
    }
    return shape;
}

shape_t arrow_shape()
{
    shape_t shape = cylinder(0.09f, 0.0f, 0.6f, 8).move({0, -0.6f, 0}).made_of(head);
    shape.add(cylinder(0.035f, 0.035f, 2.4f, 6).move({0, -3.0f, 0}).made_of(shaft));
    for (const float turn : {0.0f, 120.0f, 240.0f}) {
        shape.add(quad({0, -2.95f, 0}, {0.22f, -2.95f, 0}, {0.12f, -2.45f, 0}, {0, -2.45f, 0})
                      .turn({0, turn, 0})
                      .made_of(feather));
    }
    return shape;
}

/// Spires of ice around a tall one, as high as 1 and as wide as about 1, under caps of snow.
shape_t berg_shape()
{
    struct spire {
        float x, z, radius, height;
    };
    const spire spires[] = {{0, 0, 0.32f, 1.0f},          {0.38f, 0.1f, 0.22f, 0.62f},
                            {-0.3f, 0.25f, 0.2f, 0.55f},  {0.05f, -0.4f, 0.24f, 0.7f},
                            {-0.35f, -0.3f, 0.16f, 0.4f}, {0.3f, 0.42f, 0.14f, 0.35f}};
    shape_t shape = cylinder(0.6f, 0.45f, 0.15f, 7).made_of(snow);
    for (const spire& s : spires) {
        shape.add(cylinder(s.radius, 0.0f, s.height, 5).move({s.x, 0, s.z}).made_of(ice));
        shape.add(cylinder(0.45f * s.radius, 0.0f, 0.3f * s.height, 5)
                      .move({s.x, 0.7f * s.height, s.z})
                      .made_of(snow));
    }
    return shape;
}

/// A lumpy stone about 1 across: a ball of few faces, squashed and with a smaller one stuck on.
shape_t stone_shape(int faces, float squash)
{
    shape_t shape = sphere(0.5f, faces).made_of(rock);
    shape.add(sphere(0.3f, faces).move({0.25f, 0.1f * squash, 0.15f}).made_of(rock));
    return shape;
}

/// A shard of the crag: a five-sided spike as high as 1 on a lump of stone.
shape_t shard_shape(float radius, float height)
{
    shape_t shape = cylinder(radius, 0.0f, height, 5).made_of(rock);
    shape.add(sphere(0.7f * radius, 5).made_of(rock));
    return shape;
}

/// Where the shards of the crag stand, and how far each leans out as it breaks.
struct shard_t {
    float x, z, radius, height, lean;
};

constexpr shard_t crag[] = {{0, 0, 0.3f, 1.0f, 0},
                            {0.28f, 0.12f, 0.22f, 0.7f, 1},
                            {-0.25f, 0.2f, 0.2f, 0.6f, 1},
                            {0.02f, -0.3f, 0.22f, 0.65f, 1}};

} // namespace

SAMPLE_GENERATOR(effect_meshes)
{
    model_t model;
    model.mesh("arrow", arrow_shape());
    out.write("mesh/obj/arrow01.x", model.text());
    model_t knife;
    knife.mesh("kunai", knife_shape());
    out.write("mesh/obj/kunai.x", knife.text());
    model_t star;
    star.mesh("syuriken", star_shape());
    out.write("mesh/obj/syuriken.x", star.text());

    // The berg pushes up out of the ground in its first second, and stands.
    model_t berg;
    berg.frame("berg", {0, 0, 0});
    berg.mesh("berg", berg_shape(), "berg");
    berg.animation("RISE", 1.2f)
        .key("berg",
             [](float t) {
                 const float rise = 1 - (1 - t) * (1 - t);
                 return pose_t{.move = {0, rise - 1, 0}, .scale = {1, 0.3f + 0.7f * rise, 1}};
             })
        .hold();
    out.write("mesh/effect/ice04.x", berg.text());

    model_t stone01;
    stone01.mesh("stone", stone_shape(6, 1));
    out.write("mesh/effect/space_stone01.x", stone01.text());
    model_t stone02;
    stone02.mesh("stone", stone_shape(5, -1));
    out.write("mesh/effect/space_stone02.x", stone02.text());
    model_t thrown;
    thrown.mesh("rock", stone_shape(6, 1));
    out.write("mesh/obj/rock01.x", thrown.text());

    // The crag stands still until it breaks: then its shards lean out, fall apart and sink.
    model_t rock_crag;
    for (int i = 0; i < 4; ++i) {
        const shard_t& s = crag[i];
        const std::string name = "shard" + std::to_string(i);
        rock_crag.frame(name, {s.x, 0, s.z});
        rock_crag.mesh(name, shard_shape(s.radius, s.height).move({s.x, 0, s.z}), name);
    }
    animation_t& crumble = rock_crag.animation("BREAK", 1.5f);
    for (int i = 0; i < 4; ++i) {
        const shard_t s = crag[i];
        crumble.key("shard" + std::to_string(i), [s](float t) {
            const float out = 1 - (1 - t) * (1 - t);
            const float spread = 0.8f * out * s.lean;
            return pose_t{.move = {s.x * spread, -0.5f * t * t, s.z * spread},
                          .turn = {120 * out * s.z, 0, -120 * out * s.x},
                          .scale = {1, 1 - 0.3f * t, 1}};
        });
    }
    crumble.hold();
    out.write("mesh/obj/crush_break.x", rock_crag.text());

    // A funnel twelve high that widens upwards, in three bands that turn at their own speeds.
    model_t tornado;
    const float bands[][4] = {{0.4f, 1.2f, 0, 4}, {1.2f, 2.2f, 4, 4}, {2.2f, 3.2f, 8, 4}};
    for (int i = 0; i < 3; ++i) {
        const std::string name = "band" + std::to_string(i);
        const float* b = bands[i];
        tornado.frame(name, {0, b[2], 0});
        tornado.mesh(name, cylinder(b[0], b[1], b[3], 12).move({0, b[2], 0}).made_of(gale), name);
    }
    animation_t& whirl = tornado.animation("SPIN", 1);
    for (int i = 0; i < 3; ++i)
        whirl.key("band" + std::to_string(i), [i](float t) {
            return pose_t{.turn = {0, 360 * t * static_cast<float>(3 - i), 0}};
        });
    out.write("mesh/effect/eftest_tornad.x", tornado.text());

    // About seven across, its foot at the origin: the effect scales it to its target.
    model_t boulder;
    shape_t heavy = stone_shape(7, 1);
    boulder.mesh("boulder", heavy.scale({7, 5, 7}).move({0, 2.5f, 0}));
    out.write("mesh/effect/obj033.x", boulder.text());
}
