// Large bursts of spells: magic circles, a cleansing whirlwind, a star of auras, swirls of wind,
// resonant waves, golden and dark strikes, and a rain of curses.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/special/curse_rain.h"
#include "effect/special/dark_magic.h"
#include "effect/special/element_rows.h"
#include "effect/special/resonance.h"
#include "effect/special/spell_bursts.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {
namespace {

template <RowElement element, int level>
constexpr auto element_row = [](Request r) {
    fx_element_row(r.position, static_cast<int>(element), r.scale, level);
};

/// Rows to both sides reach three times the scale, and at least 12.
constexpr Example row_view{.view = 40};

} // namespace

Rows burst_rows()
{
    static constexpr Row rows[] = {
        {{415}, [](Request r) { fx_magic_circle(r.position, r.scale); }},
        {{421}, [](Request r) { fx_cure_status_burst(r.position, r.scale); }, {.view = 30}},
        {{423}, [](Request r) { fx_rising_aura_burst(r.position, r.scale); }, {.view = 60}},
        {{441},
         [](Request r) {
             fx_wind_swirl(r.position, 0xC8C85032, r.scale, 3, 3.2f);
             sounds({u"sb021", u"ef908", u"ef909", u"ef044"});
         }},
        {{442},
         [](Request r) {
             fx_billboard_grow({.texture = u"circle_04",
                                .position = r.position,
                                .life = 0.4,
                                .size = r.scale * 1.9f * 2,
                                .color = 0x50FF6446,
                                .count = 2,
                                .step = 0.08});
             spawn<CConcentrate>({.centre = r.position,
                                  .color = 0x78FFFFFF,
                                  .duration = 0.15,
                                  .interval = 0.005,
                                  .lengthScale = 9 * r.scale,
                                  .widthScale = 0.2f});
             fx_wind_swirl(r.position, 0xC8C86432, r.scale, 5, 3.2f);
             sounds({u"sb022", u"ef908", u"ef909", u"ef933", u"ef044", u"ef703"});
         }},
        {{443},
         [](Request r) {
             fx_wind_swirl_flat(r.position, r.scale, 3.2f);
             sounds({u"sb021", u"ef908", u"ef909", u"ef044"});
         }},
        {{585},
         [](Request r) {
             spawn<CResonance>({.position = r.position, .size = r.scale});
             fx_primitive_grow({.texture = u"circle_11",
                                .position = r.position,
                                .life = 0.4,
                                .size = 4 * r.scale,
                                .color = 0x64FFFFFF,
                                .count = 2,
                                .step = 0.08});
             sounds({u"ef109", u"ef805", u"se910", u"se911", u"ef060", u"ef073"});
         }},
        {{581}, [](Request r) { fx_white_blink(r.position, r.scale); }},
        {{586},
         [](Request r) {
             fx_gold_thunder_hit(r.position, r.scale, 0);
             fx_gold_thunder_hit(r.position, r.scale, 0.15);
         }},
        {{680}, [](Request r) { fx_dark_impact(r.position, r.scale); }},
        {{345}, [](Request r) { spawn<CDarkMagic>({.position = r.position, .size = 2.5f * r.scale}); }},
        {{346, 459},
         [](Request r) {
             spawn<CDarkMagic>(
                 {.position = r.position, .size = 2.5f * r.scale, .loud = true, .holeCount = 16});
         }},
        {{347},
         [](Request r) {
             spawn<CDarkMagic>({.position = r.position,
                                .size = 2.5f * r.scale,
                                .loud = true,
                                .holeCount = 20,
                                .outerRing = true});
         }},
        {{422}, [](Request r) { fx_curse_rain(r.position, r.scale); }, {.view = 40}},
        {{640}, element_row<RowElement::fire, 1>},
        {{641}, element_row<RowElement::fire, 2>, row_view},
        {{642}, element_row<RowElement::fire, 3>, row_view},
        {{614}, element_row<RowElement::columns, 1>},
        {{615}, element_row<RowElement::columns, 2>, row_view},
        {{616}, element_row<RowElement::columns, 3>, row_view},
        {{643}, element_row<RowElement::ice, 1>},
        {{644}, element_row<RowElement::ice, 2>, row_view},
        {{645}, element_row<RowElement::ice, 3>, row_view},
        {{646}, element_row<RowElement::thunder, 1>},
        {{647}, element_row<RowElement::thunder, 2>, row_view},
        {{648}, element_row<RowElement::thunder, 3>, row_view},
        {{649}, element_row<RowElement::rock, 1>},
        {{650}, element_row<RowElement::rock, 2>, row_view},
        {{651}, element_row<RowElement::rock, 3>, row_view},
        {{652}, element_row<RowElement::wind, 1>},
        {{653}, element_row<RowElement::wind, 2>, row_view},
        {{654}, element_row<RowElement::wind, 3>, row_view},
    };
    return rows;
}

} // namespace efEffect
