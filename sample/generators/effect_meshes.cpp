// The models that effects fly: an arrow, its tip at the origin and its shaft down along -y.

#include "kit/generator.h"
#include "kit/model.h"

namespace {

using namespace sample;

const material_t shaft{"shaft", palette::wood};
const material_t head{"head", palette::stone};
const material_t feather{"feather", palette::cream};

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

} // namespace

SAMPLE_GENERATOR(effect_meshes)
{
    model_t model;
    model.mesh("arrow", arrow_shape());
    out.write("mesh/obj/arrow01.x", model.text());
}
