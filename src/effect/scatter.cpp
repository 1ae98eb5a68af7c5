#include "effect/scatter.h"

#include "corex/random.h"

float scatter_float_range(float a, float b)
{
    static xorshift32_t generator(random_seed32());
    return (b - a) * (static_cast<float>(generator.next()) / 0x1p31f) + a;
}
