// Sparkles: rings of them, domes of them, and those that stand in a kind's colour.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/spell/sparkles.h"

namespace efEffect {

namespace {

SparkleCircleArgs circle_of(Request r)
{
    return {.centre = r.position, .radius = r.scale, .size = r.param1};
}

} // namespace

Rows spell_sparkle_rows()
{
    // A ring's sparkles are as large as the first parameter: faint glows, shown at the size that
    // the game's rows give them.
    constexpr Example ring{.param1 = 2.0f};
    static constexpr Row rows[] = {
        {{128}, [](Request r) { spawn_sparkle_dome(r.position, r.variant, r.scale); }},
        {{570}, [](Request r) { fx_sparkle_circle_orange(circle_of(r)); }, ring},
        {{571}, [](Request r) { fx_sparkle_circle(circle_of(r)); }, ring},
        {{572}, [](Request r) { fx_sparkle_circle_pale(circle_of(r)); }, ring},
        {{573}, [](Request r) { fx_sparkle_circle_deep(circle_of(r)); }, ring},
        {{574}, [](Request r) { fx_sparkle_circle_indexed(circle_of(r), r.param2.truncated()); },
         ring},
        {{692}, [](Request r) { spawn_sparkle_ring_facing(r.position, r.variant, r.scale); }},
        {{703}, [](Request r) { fx_sparkle_circle_kind(circle_of(r), r.variant); }, ring},
    };
    return rows;
}

} // namespace efEffect
