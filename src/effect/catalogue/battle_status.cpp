// Poison, blindness, failed items and the other status cues of a battle.

#include "effect/catalogue/row.h"
#include "effect/special/battle_status.h"
#include "effect/special/status_cues.h"

namespace efEffect {
namespace {

template <void (*cue)(const Vec3&, float)>
constexpr auto status_cue = [](Request r) { cue(r.position, r.scale); };

void fail_item(Request r, D3DCOLOR color)
{
    spawn<CBatFailItem>({.position = r.position,
                         .color = color,
                         .secondColor = with_alpha(color, 0x78),
                         .size = r.scale / 3,
                         .heightScale = 0.8f});
}

} // namespace

Rows battle_status_rows()
{
    static const Row rows[] = {
        {{34},
         [](Request r) {
             spawn<CBatPoison>({.position = r.position,
                                .smokeColor = 0xA0C86496,
                                .bubbleColor = 0x78C86496,
                                .size = r.scale / 3});
             sounds({u"ef072", u"ef098"});
         }},
        {{583},
         [](Request r) {
             spawn<CBatPoison>({.position = r.position,
                                .smokeColor = 0xA0000000,
                                .bubbleColor = 0x78000000,
                                .bubbleLayer = layer::blended,
                                .size = r.scale / 3});
             spawn<CBatPoison>({.position = r.position,
                                .smokeColor = 0xA0643296,
                                .bubbleColor = 0x78643296,
                                .size = r.scale / 3});
             sounds({u"ef807z", u"ef063", u"ef064", u"ef098", u"ef103"});
         }},
        {{37}, [](Request r) { fail_item(r, 0xA0B4B4B4); }},
        {{364}, [](Request r) { fail_item(r, 0xA0C86432); }},
        {{365},
         [](Request r) {
             spawn<CBatBlind>({.position = r.position, .size = r.scale, .color = 0xA0C86432});
             sounds({u"ef072", u"ef103", u"ef098", u"ef077b"});
         }},
        {{363},
         [](Request r) {
             fx_bubble_cloud(r.position, 0xA0C86496, r.scale, 60);
             sounds({u"ef072", u"ef098", u"ef077b"});
         }},
        {{29, 360}, status_cue<fx_poison_cloud>},
        {{30, 361}, status_cue<fx_poison_cloud_sparkles>},
        {{32, 33}, status_cue<fx_poison_smoke>},
        {{395}, status_cue<fx_poison_strike>},
        {{31, 362}, status_cue<fx_green_bubbles>},
        {{35},
         [](Request r) {
             fx_wind_helix(r.position, r.scale, 1.1f * r.scale + 3.3f);
             sounds({u"ef073", u"ef810", u"ef098"});
         }},
    };
    return rows;
}

} // namespace efEffect
