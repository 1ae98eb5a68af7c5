// The rising auras of powering up.

#include "effect/catalogue/row.h"
#include "effect/skill/rising_aura.h"
#include "effect/special/arc_scatter.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {
namespace {

template <D3DCOLOR color, int group = layer::added>
constexpr auto aura = [](Request r) {
    spawn<CUpper>({.position = r.position, .color = color, .particleLayer = group, .size = r.scale});
};

/// Only for a request without a first parameter.
template <D3DCOLOR color>
constexpr auto aura_unless_param = [](Request r) {
    if (r.param1 == 0)
        aura<color>(r);
};

constexpr Example without_param{.param1 = 0};

} // namespace

Rows rising_aura_rows()
{
    static const Row rows[] = {
        {{41}, [](Request r) { fx_rising_aura(r.position, r.scale, 0xC8C85032); }},
        {{42}, [](Request r) { fx_rising_aura(r.position, r.scale, 0xC8C83232); }},
        {{45, 148}, [](Request r) { fx_rising_aura(r.position, r.scale, 0xC8FFFFFF); }},
        {{43}, aura<0xC8643296>},
        {{44}, aura<0xC83232C8>},
        {{85}, aura<0xC8000000>},
        {{86}, aura<0xC8000000, layer::blended>},
        {{350}, aura_unless_param<0xC8C83232>, without_param},
        {{351}, aura_unless_param<0xC8C86432>, without_param},
        {{352}, aura_unless_param<0xC8643296>, without_param},
        {{353}, aura_unless_param<0xC864F064>, without_param},
        {{354}, aura_unless_param<0xC83232C8>, without_param},
        {{660}, aura<0xC832C832>},
        {{661}, aura<0xC8C83232, layer::blended>},
        {{404},
         [](Request r) {
             fx_arc_scatter({.position = r.position, .radius = r.scale, .height = r.scale});
             spawn<CUpper>({.position = r.position,
                            .color = 0xC864FA14,
                            .sounds = false,
                            .size = 0.8f * r.scale});
             sounds({u"ef064", u"ef109"});
         }},
        {{405},
         [](Request r) {
             for (int i = 0; i < 3; ++i) {
                 const float reach = r.scale + 0.1f * i;
                 fx_arc_scatter({.position = r.position + up(0.4f * r.scale * i),
                                 .radius = reach,
                                 .height = reach,
                                 .delay = 0.3 * i});
             }
             fx_rising_streaks({.position = r.position, .radius = r.scale});
             spawn<CUpper>({.position = r.position, .color = 0xC864FA14, .size = r.scale});
         }},
        {{458},
         [](Request r) {
             spawn<CUpper>({.position = r.position,
                            .color = 0xC8C83232,
                            .sounds = false,
                            .size = r.scale});
             spawn<CUpper>({.position = r.position, .color = 0xC8C85032, .size = r.scale});
             for (int i = 0; i < 2; ++i) {
                 spawn_smoke_drift({.centre = r.position,
                                  .color = 0xA0F0F0F0,
                                  .size = 2 * r.scale,
                                  .startTime = 0.4});
             }
         }},
        {{460},
         [](Request r) {
             fx_shadow_aura_triple(r.position, r.scale, 1, 0xC8C85032);
             sounds({u"ef026", u"ef098"});
         }},
        {{729},
         [](Request r) {
             fx_shadow_aura_triple(r.position, r.scale, 0.3f, 0xC8C83232);
             sounds({u"ef026", u"ef098", u"sb022", u"sb023"});
         }},
    };
    return rows;
}

} // namespace efEffect
