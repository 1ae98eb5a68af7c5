// Pillars of light, and the slashes of the swordsmen who call them down.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/skill/fire_spiral.h"
#include "effect/skill/light_pillar.h"
#include "effect/skill/slash_flash.h"
#include "effect/skill/sword_skill.h"

namespace efEffect {

namespace {

/// A slash at the angle of the first parameter.
template <SlashStroke stroke>
void slash(Request request)
{
    fx_slash_stroke(request.position, request.scale, request.param1, stroke);
}

constexpr SlashStroke pink_slash{0x8CDC4669, 0xC8DC4669, 0x8CC86432, 8, 1.1f, 0xF0C83232};

/// The 6 that a size of 0 asks for.
float size_or_six(Request request)
{
    return nonzero_or(request.scale, 6.0f);
}

constexpr Example pillar{.view = 40};
constexpr Example wide_pillar{.view = 60};
constexpr Example slash_example{.height = 2, .param1 = 1};
/// Long enough a blade for its columns to show.
constexpr Example sword_slash{.scale = 8, .view = 24};

} // namespace

Rows pillar_rows()
{
    static constexpr Row rows[] = {
        {{196}, [](Request r) { new CTashunSkill7(r.position, true, 0, r.scale); }, pillar},
        {{344},
         [](Request r) {
             const float delay = r.param1;
             (new CTashunSkill7(r.position, false, delay, 1.75f * r.scale))->time = -delay;
         },
         {.param1 = 0.3f, .view = 40}},
        {{463}, [](Request r) { fx_pillar_circle(r.position, r.scale); }, wide_pillar},
        {{601}, [](Request r) { fx_fire_pillar(r.position, size_or_six(r)); }, wide_pillar},
        {{634}, [](Request r) { fx_pillar_star(r.position, size_or_six(r)); }, wide_pillar},
        {{548},
         [](Request r) {
             fx_opening_rings(
                 {.position = r.position, .size = 18, .color = 0x646464C8, .flashSize = 36});
             new CHoumeizan(r.position, 6);
         },
         wide_pillar},
        {{633}, [](Request r) { new CHoumeizan(r.position, size_or_six(r)); }, wide_pillar},
        {{197},
         [](Request r) {
             fx_opening_rings({.position = r.position,
                               .size = 2 * r.scale,
                               .color = 0x64C85032,
                               .flashSize = 4 * r.scale});
             new CSwordSkill04(r.position, r.scale);
         },
         pillar},
        {{195},
         [](Request r) {
             spawn<CSwordSkill>({.position = r.position,
                                 .angle = r.angle(),
                                 .withLightning = true,
                                 .length = r.scale,
                                 .height = 2.5f * r.scale});
         },
         sword_slash},
        {{175},
         [](Request r) {
             slash<SlashStroke{0x8CDC4669, 0xC8DC4669, 0x8CC86432, 4, 0.8f, 0}>(r);
         },
         slash_example},
        {{176}, [](Request r) { slash<pink_slash>(r); }, slash_example},
        {{451},
         [](Request r) {
             slash<SlashStroke{0x8C32C832, 0xC832C832, 0x8C64FA14, 8, 1.1f, 0xF0145014}>(r);
         },
         slash_example},
        {{452},
         [](Request r) {
             slash<SlashStroke{0x8C969632, 0xC8969632, 0x8CC86432, 8, 1.1f, 0xF03C3C14}>(r);
         },
         slash_example},
        {{624},
         [](Request r) {
             slash<SlashStroke{0x8C6464C8, 0xC86464C8, 0x8C87CDEB, 8, 1.1f, 0xF03232C8}>(r);
         },
         slash_example},
        {{625}, [](Request r) { slash<orange_slash>(r); }, slash_example},
        {{626},
         [](Request r) { fx_fire_spiral_slash(r.position, r.scale, r.param1); },
         slash_example},
    };
    return rows;
}

} // namespace efEffect
