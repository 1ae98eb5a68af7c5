#include "effect/catalogue/row.h"
#include "effect/effect_sound.h"
#include "effect/shapes/lightning.h"

namespace efEffect {

/// The numbers that the framework builds by itself.
Rows framework_rows()
{
    static constexpr Row rows[] = {
        // A blue ball of crackling lightning.
        {{36},
         [](Request request) {
             NewThunderBall({.centre = request.position,
                             .blue = true,
                             .life = 0.5,
                             .scale = 0.7f,
                             .radius = request.scale * 1.1f + 7});
             PlayEffectSound(u"ef153");
             PlayEffectSound(u"ef098");
         },
         {.view = 10}},
    };
    return rows;
}

} // namespace efEffect
