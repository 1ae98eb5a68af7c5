// The props that puppets carry: a leaf that a creature holds up while it attacks.

#include "kit/generator.h"
#include "kit/model.h"

namespace {

using namespace sample;

const material_t leaf{"leaf", palette::leaf};
const material_t stalk{"stalk", palette::moss};

shape_t leaf_shape()
{
    shape_t shape = sphere(1, 12).scale({0.45f, 0.06f, 0.8f}).move({0, 0, -0.9f}).made_of(leaf);
    shape.add(cylinder(0.05f, 0.04f, 0.5f, 6).turn({90, 0, 0}).made_of(stalk));
    return shape;
}

} // namespace

SAMPLE_GENERATOR(puppet_props)
{
    model_t model;
    model.frame("stalk", {0, 0, 0}).frame("tip", {0, 0, -1.7f}, "stalk");
    model.mesh("leaf", leaf_shape().bind("stalk"));
    out.write("mesh/prop/leaf.x", model.text());
}
