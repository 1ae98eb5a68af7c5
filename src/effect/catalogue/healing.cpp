// Heals and blessings.

#include "effect/catalogue/row.h"
#include "effect/skill/heal.h"
#include "effect/skill/rising_aura.h"

namespace efEffect {
namespace {

/// The height of a heal's spiral: the second parameter, or 1.
float heal_size(Request request)
{
    return nonzero_or(request.param2, 1);
}

} // namespace

Rows healing_rows()
{
    static const Row rows[] = {
        {{318},
         [](Request r) {
             spawn<CHeal>({.position = r.position,
                           .color = 0xC828C828,
                           .size = heal_size(r),
                           .scale = r.scale});
         }},
        {{348},
         [](Request r) -> CHeal& {
             return spawn<CHeal>({.position = r.position,
                                  .color = 0xC85050F0,
                                  .repeats = r.param1.truncated(),
                                  .crossMode = true,
                                  .size = heal_size(r),
                                  .scale = r.scale});
         },
         {.param1 = 3}},
        {{281},
         [](Request r) -> CSimpleHeal& {
             return spawn<CSimpleHeal>({.position = r.position, .scale = r.scale});
         }},
        {{372},
         [](Request r) -> CEffectEnchant& {
             if (r.param1 == 0) {
                 spawn<CUpper>({.position = r.position,
                                .color = 0xC8000000,
                                .heightScale = r.param2,
                                .size = r.scale});
             }
             return spawn<CEffectEnchant>(
                 {.position = r.position, .color = 0x64000000, .size = r.param2 * r.scale});
         },
         {.param1 = 0, .lasting = true}},
    };
    return rows;
}

} // namespace efEffect
