// Heals and blessings.

#include "effect/catalogue/row.h"
#include "effect/skill/heal.h"
#include "effect/skill/rising_aura.h"
#include "effect/spell/sparkles.h"

namespace efEffect {
namespace {

/// The height of a heal's spiral: the second parameter, or 1.
float heal_size(Request request)
{
    return nonzero_or(request.param2, 1);
}

/// A spiral of the given colour, as high as the second parameter says.
template <D3DCOLOR color>
constexpr auto heal = [](Request r) {
    spawn<CHeal>({.position = r.position, .color = color, .size = heal_size(r), .scale = r.scale});
};

/// A spiral of crosses, then as many rounds of glows as the first parameter says. The requester
/// holds it, and may stop it.
template <D3DCOLOR color>
constexpr auto crossed_heal = [](Request r) -> CHeal& {
    return spawn<CHeal>({.position = r.position,
                         .color = color,
                         .repeats = r.param1.truncated(),
                         .crossMode = true,
                         .size = heal_size(r),
                         .scale = r.scale});
};

} // namespace

Rows healing_rows()
{
    static const Row rows[] = {
        {{318}, heal<0xC828C828>},
        {{319}, heal<0xC85014F0>},
        {{348}, crossed_heal<0xC85050F0>, {.param1 = 3}},
        {{349}, crossed_heal<0xC89664F0>, {.param1 = 3}},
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
        {{691},
         [](Request r) {
             for (const D3DCOLOR color : {0x64C86432u, 0x64969632u}) {
                 enchant_sparkle(
                     {.position = r.position, .color = color, .radius = r.scale, .size = r.param1});
             }
             for (int i = 0; i < 6; ++i) {
                 const float angle = random_angle();
                 fx_sparkle({.position = r.position + on_circle(angle, r.scale),
                             .size = r.param1 / 2,
                             .color = i % 2 == 0 ? 0x5AC86432u : 0x3C969632u,
                             .endColor = 0,
                             .layer = layer::added,
                             .life = 1.0});
             }
         }},
    };
    return rows;
}

} // namespace efEffect
