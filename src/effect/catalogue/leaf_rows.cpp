// Leaves and blossoms: the seasonal bursts, and strikes dressed in petals, maple leaves and knife
// flashes.

#include "effect/catalogue/row.h"
#include "effect/special/falling_leaves.h"
#include "effect/special/leaf_strikes.h"

namespace efEffect {

namespace {

/// A burst of `texture` that settles on the ground under the point; the first parameter is the
/// leaves' life (2 seconds when it is 0), the second their delay.
template <const char16_t* texture, D3DCOLOR color, float leafSize>
constexpr auto seasonal = [](Request r) {
    spawn<CSakura>({.texture = texture,
                    .position = r.position + up(2 * r.scale),
                    .color = color,
                    .spread = 10 * r.scale,
                    .maxLeaves = 120,
                    .groundHeight = r.position.y,
                    .leafLayer = layer::blended,
                    .rests = true,
                    .duration = nonzero_or(r.param1, 2.0f),
                    .startDelay = r.param2,
                    .leafSize = leafSize * r.scale});
};

constexpr char16_t sakura[] = u"sakura";
constexpr char16_t maple[] = u"maple";
constexpr char16_t ginkgo[] = u"ginkgo";
constexpr char16_t plume[] = u"plume";

constexpr Example seasonal_example{.param1 = 0, .param2 = 0, .view = 30};

} // namespace

Rows leaf_rows()
{
    static constexpr Row rows[] = {
        {{718}, seasonal<sakura, 0xD2FFFFFF, 0.5f>, seasonal_example},
        {{719}, seasonal<maple, 0xE1FFFFFF, 0.8f>, seasonal_example},
        {{720}, seasonal<ginkgo, 0xE1FFFFFF, 0.7f>, seasonal_example},
        {{721}, seasonal<plume, 0xD2FFFFFF, 0.8f>, seasonal_example},
        {{726}, [](Request r) { fx_knife_volley_red(r.position); }, {.view = 30}},
        {{588}, [](Request r) { fx_blossom_blow(r.position); }, {.view = 40}},
        {{589}, [](Request r) { fx_blossom_storm(r.position); }, {.view = 40}},
        {{592},
         [](Request r) {
             fx_maple_hit(r.position, 5.0f);
             sound(u"sb023");
         },
         {.view = 24}},
        {{595}, [](Request r) { fx_maple_whirl(r.position); }, {.view = 40}},
        {{596}, [](Request r) { fx_evasion_sparkles(r.position, r.scale, r.param1); }},
        {{597},
         [](Request r) {
             for (int i = 0; i < 9; ++i) {
                 const Vec3 off = 1.2f * random_direction();
                 const float turn = uniform();
                 fx_knife_flash({.position = r.position + off,
                                 .size = 8.0f,
                                 .degrees = 360 * turn,
                                 .mirror = 0,
                                 .length = 6.0f,
                                 .delay = 0.15 * i});
             }
         },
         {.view = 40}},
    };
    return rows;
}

} // namespace efEffect
