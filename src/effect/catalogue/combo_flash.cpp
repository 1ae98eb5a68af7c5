// Combo flashes, star flashes and charges.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/skill/combo.h"
#include "effect/skill/heal.h"
#include "effect/skill/rising_aura.h"
#include "effect/special/status_cues.h"

namespace efEffect {
namespace {

void combo(Request r, D3DCOLOR core, D3DCOLOR wave, bool soundOn, int group)
{
    spawn<CCombo>({.position = r.position,
                   .coreColor = core,
                   .waveColor = wave,
                   .soundOn = soundOn,
                   .particleLayer = group,
                   .size = r.scale});
}

void sparkles(Request r, D3DCOLOR color)
{
    fx_status_sparkles({.position = r.position, .color = color, .size = r.scale});
}

/// The second update class, for the flashes of the battle's presentation.
SpawnClass2Scope second_class()
{
    return SpawnClass2Scope(true, SpawnClass2Scope::Afterwards::clear);
}

/// One flash in the second update class, and its chime.
void second_class_combo_of(Request r, D3DCOLOR core, D3DCOLOR wave)
{
    {
        const auto second = second_class();
        combo(r, core, wave, true, layer::added);
    }
    sound(u"ef109");
}

template <D3DCOLOR core, D3DCOLOR wave>
constexpr auto second_class_combo = [](Request r) { second_class_combo_of(r, core, wave); };

struct FlashColors {
    D3DCOLOR core;
    D3DCOLOR wave;
};

/// The colours of a flash by an element kind.
FlashColors flash_colors_by_kind(int kind)
{
    switch (kind) {
    case 1: return {0x64C86432, 0x78C83232};
    case 2: return {0x646464C8, 0x783232C8};
    case 3: return {0x6464FA14, 0x78145014};
    case 4: return {0x64969632, 0x78502814};
    case 5: return {0x64643296, 0x7828143C};
    case 6: return {0x64C86432, 0x78502814};
    default: return {0x646464C8, 0x786464C8};
    }
}

template <D3DCOLOR color>
constexpr auto star = [](Request r) { fx_star_flash(r.position, color, r.scale); };

} // namespace

Rows combo_flash_rows()
{
    static const Row rows[] = {
        {{7},
         [](Request r) {
             combo(r, 0x64C85050, 0x78C83232, false, layer::added);
             combo(r, 0x64000000, 0x78000000, true, layer::blended);
             sparkles(r, 0xC8C83232);
             sounds({u"ef082", u"ef109"});
         }},
        {{8},
         [](Request r) {
             combo(r, 0x643232C8, 0x783232C8, false, layer::added);
             combo(r, 0x32FFFFFF, 0x3CFFFFFF, true, layer::blended);
             sparkles(r, 0xC83232C8);
             sounds({u"ef082", u"ef109"});
         }},
        {{10},
         [](Request r) {
             {
                 const auto second = second_class();
                 combo(r, 0x64C85050, 0x78C83232, false, layer::added);
                 combo(r, 0x64C86432, 0x78502814, true, layer::added);
                 sparkles(r, 0xC8C86432);
             }
             sounds({u"ef082", u"ef109"});
         }},
        {{178}, second_class_combo<0x64C86432, 0x78C83232>},
        {{179}, second_class_combo<0x646464C8, 0x783232C8>},
        {{331},
         [](Request r) {
             const FlashColors colors = flash_colors_by_kind(r.param1.truncated());
             second_class_combo_of(r, colors.core, colors.wave);
         }},
        {{675},
         [](Request r) -> CEffectEnchant& {
             const ComboColors colors = combo_aura_colors(r.variant);
             const D3DCOLOR core = half_alpha(colors.aura);
             {
                 const auto second = second_class();
                 combo(r, core, colors.wave, true, layer::added);
                 spawn<CUpper>({.position = r.position,
                                .color = colors.aura,
                                .heightScale = r.scale / 3,
                                .size = r.scale});
             }
             return spawn<CEffectEnchant>({.position = r.position, .color = core, .size = r.scale});
         },
         {.lasting = true}},
        {{177}, star<0xC8FFFFFF>},
        {{560}, star<0xC8FF4646>},
        {{561}, star<0xC8DCDC28>},
        {{562}, star<0xC8648CFF>},
        {{563}, star<0xC8A028FF>},
        {{564}, star<0xC8C8C8C8>},
        {{407, 408}, [](Request r) { fx_charge_flash(r.position, r.variant); }, {.view = 60}},
    };
    return rows;
}

} // namespace efEffect
