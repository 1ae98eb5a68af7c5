// Smoke, explosions and the clouds of conditions.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/spell/explosions.h"
#include "effect/spell/smoke_emitters.h"
#include "effect/spell/status_puffs.h"

#include <algorithm>

namespace efEffect {

namespace {

/// The cloud of a condition, in its smoke and bubble colours.
template <D3DCOLOR smoke, D3DCOLOR bubble, int bubbleLayer = layer::added>
void condition_cloud(Request request)
{
    spawn_status_burst({.centre = request.position,
                        .smokeColor = smoke,
                        .height = request.scale / 3,
                        .size = request.scale,
                        .bubbleColor = bubble,
                        .bubbleLayer = bubbleLayer});
}

template <D3DCOLOR color, float size>
void explosion(Request request)
{
    spawn_explosion({.centre = request.position, .color = color, .size = size});
}

/// A larger explosion that booms, and for the largest also rumbles.
template <D3DCOLOR color, float size, bool rumble = false>
void loud_explosion(Request request)
{
    explosion<color, size>(request);
    sound(u"ef073");
    if (rumble)
        sound(u"ef803");
}

/// A function as the body of a row, which must be a lambda.
template <auto function>
constexpr auto body = [](Request request) { function(request); };

Vec3 wind_of(Request request)
{
    return {request.param1, 0, 0};
}

} // namespace

Rows spell_smoke_rows()
{
    static constexpr Row rows[] = {
        {{1},
         [](Request r) {
             spawn<CExplode>({.centre = r.position,
                              .endRadius = r.scale,
                              .sphere = true,
                              .duration = 0.5,
                              .size = std::max(1.3f, 0.3f * r.scale)});
         }},
        {{139},
         [](Request r) {
             fx_smoke_puff_pair(
                 {.position = r.position, .color = 0xA0F0F0F0, .size = r.scale, .drift = wind_of(r)});
         }},
        {{140},
         [](Request r) {
             spawn_smoke_drift(
                 {.centre = r.position, .size = r.scale, .drift = wind_of(r), .startTime = 0.4});
         }},
        {{481, 487}, body<explosion<0xC8C85032, 4.0f>>},
        {{482}, body<loud_explosion<0xC8C85032, 8.0f>>, {.view = 24}},
        {{483}, body<loud_explosion<0xC8C85032, 13.0f, true>>, {.view = 32}},
        {{484}, body<explosion<0xC8643296, 4.0f>>},
        {{485}, body<loud_explosion<0xC8643296, 8.0f>>, {.view = 24}},
        {{486}, body<loud_explosion<0xC8643296, 13.0f, true>>, {.view = 32}},
        {{490}, body<explosion<0xC8969632, 3.5f>>},
        {{491}, body<loud_explosion<0xC8969632, 6.0f>>, {.view = 24}},
        {{493}, body<condition_cloud<0xA032C832, 0x7832C832>>},
        {{494}, body<condition_cloud<0xA0C86496, 0x78C86496>>},
        {{495}, body<condition_cloud<0xA0C86432, 0x78C86432>>},
        {{496}, body<condition_cloud<0x78FFFFFF, 0x5AFFFFFF>>},
        {{497}, body<condition_cloud<0xA0643296, 0x78643296>>},
        {{498}, body<condition_cloud<0xA0505050, 0x78505050>>},
        {{499}, body<condition_cloud<0xA0C83232, 0x78C83232>>},
        {{500}, [](Request r) { spawn_status_burst_black(r.position, r.scale); }},
        {{501}, [](Request r) { spawn_status_burst_olive(r.position, r.scale); }},
        {{502}, body<condition_cloud<0xA0C85032, 0x78C85032>>},
        {{503}, body<condition_cloud<0xA03232C8, 0x783232C8>>},
        {{504}, [](Request r) { spawn_status_burst_multi(r.position, r.scale); }},
        {{580},
         [](Request r) {
             // A ring on the ground, and smoke rising from above it.
             fx_ring_model_tinted({.position = r.position + up(0.3f),
                                   .innerColor = 0xA06464C8,
                                   .size = 3 * r.scale,
                                   .outerColor = 0xC8C85032,
                                   .vExtent = 1,
                                   .life = 0.7});
             spawn<CSmoke>({.centre = r.position + up(3), .endRadius = r.scale, .color = 0xA0C8C8C8});
             sound(u"sb006");
         }},
        {{584},
         [](Request r) {
             condition_cloud<0x78000000, 0x5A000000, layer::blended>(r);
             condition_cloud<0x78643296, 0x5A643296>(r);
             sounds({u"ef807z", u"ef063", u"ef064", u"ef098", u"ef103"});
         }},
    };
    return rows;
}

} // namespace efEffect
