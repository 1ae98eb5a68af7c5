// Markers that lie on the field: trap glows and magic circles that their holder keeps, floor
// symbols, the spider-web trap and what plays as traps are laid, the capture ring, talisman card
// pops, and leaves that fall with a strike, a heal or a puff of smoke.

#include "effect/catalogue/row.h"
#include "effect/skill/healing.h"
#include "effect/special/card_pops.h"
#include "effect/special/falling_leaves.h"
#include "effect/special/floor_symbols.h"
#include "effect/special/leaf_strikes.h"
#include "effect/special/spider_trap.h"
#include "effect/special/traps.h"
#include "effect/special/wind_strikes.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {

namespace {

template <D3DCOLOR colour, bool crosses = false>
constexpr auto trap = [](Request r) -> CEffect* {
    return new CTrap(r.position, colour, {.crosses = crosses ? trap_crosses : CrossLook{}},
                     r.scale);
};

/// Healing leaves that settle on the ground about the spot, `delay` seconds late.
void healing_leaves(const Vec3& from, float groundHeight, float scale, double delay)
{
    spawn<CSakura>({.texture = u"leaf00",
                    .position = from,
                    .color = 0xD2FFFFFF,
                    .spread = 1.4f * scale,
                    .maxLeaves = real_to_int(10 * scale),
                    .groundHeight = groundHeight,
                    .leafLayer = layer::blended,
                    .rests = true,
                    .duration = 3.0,
                    .startDelay = delay,
                    .leafSize = 0.5f});
}

/// The area healing, and three bursts of leaves that follow it to the ground.
void fx_area_healing_leaves(const Vec3& position, float radius, float height)
{
    fx_area_healing(position, radius, height);
    for (int i = 0; i < 3; ++i)
        healing_leaves(position + up(0.7f * height), position.y, 0.9f * radius, 0.2 * i);
}

/// Cards of the variant's colour; the first parameter tells a hit from a miss.
template <int count>
constexpr auto card_pops = [](Request r) {
    fx_talisman_card_pops(r.position, r.variant, r.scale, static_cast<float>(r.param1) != 0,
                          count);
};

constexpr Example lasting{.lasting = true};
constexpr Example kept_trap{.view = 20, .lasting = true};
constexpr Example tall{.param1 = 6};

} // namespace

Rows marker_rows()
{
    static constexpr Row rows[] = {
        // These once made a puff of smoke that nobody held or saw: they make nothing now.
        {{106, 108, 109}, [](Request) {}, {.unseen = true}},
        {{713}, [](Request r) -> CEffect& { return make_twinkle(r.position, r.scale); }, lasting},
        {{714},
         [](Request r) -> CEffect& { return *new CCircleTrap(r.position, r.scale); },
         lasting},
        {{469}, trap<0xB4F01414>, lasting},
        {{470}, trap<0x6400FF00>, lasting},
        {{471}, trap<0x64FFFF00>, lasting},
        {{472}, trap<0x78000000>, lasting},
        {{473}, trap<0xF02828FF, true>, lasting},
        {{474}, trap<0xF01E30FF, true>, lasting},
        {{475}, trap<0xF02A1EFF, true>, lasting},
        {{476}, trap<0xF03C14F0, true>, lasting},
        {{477}, trap<0xF01450F0, true>, lasting},
        {{478}, trap<0x64FFFFFF>, lasting},
        {{479},
         [](Request r) -> CEffect* {
             return new CTrap(r.position, 0x64FFFFFF, {.domes = true}, r.scale);
         },
         lasting},
        {{480},
         [](Request r) -> CEffect* {
             return new CTrap(r.position, 0xAA3CC8F0,
                              {.tallSparks = true, .crosses = trap_crosses}, r.scale);
         },
         lasting},
        {{608}, [](Request r) { fx_capture(r.position, r.scale, r.variant); }},
        {{278}, [](Request r) -> CEffect& { return *new CSetTrap(r.position, r.scale); },
         kept_trap},
        {{234},
         [](Request r) {
             fx_turning_ring_stack(r.position, u"s_ring0", r.scale, 9.0f);
             for (int i = 0; i < 10; ++i)
                 fx_trap_mote(r.position, r.scale, 9.0f, r.scale / 6, 0.05 * i);
             sounds({u"ef805", u"ef071", u"ef108"});
         },
         {.view = 20}},
        {{235, 247, 262}, [](Request r) { fx_trap_rise(r.position, r.scale); }, {.view = 20}},
        {{236, 263, 377},
         [](Request r) { fx_trap_rise_pentagon(r.position, r.scale); },
         {.view = 20}},
        {{279}, [](Request r) { fx_web_flash(r.position, r.scale); }},
        {{280}, [](Request r) { fx_trap_dust_sparks(r.position, r.scale, r.param1); }},
        {{402},
         [](Request r) -> CEffect& { return *new CFlowerLight(r.position, r.scale); },
         lasting},
        {{598},
         [](Request r) -> CEffect& { return *new CSquareTrap(r.position, 0xC832C832, r.scale); },
         lasting},
        {{599},
         [](Request r) -> CEffect& { return *new CSquareTrap(r.position, 0xC83232C8, r.scale); },
         lasting},
        {{723}, [](Request r) -> CEffect& { return *new CYinyang(r.position, r.scale); }, lasting},
        {{662}, card_pops<1>, {.param1 = 1}},
        {{663}, card_pops<2>, {.param1 = 0}},
        {{664}, card_pops<3>, {.param1 = 1}},
        {{587},
         [](Request r) {
             fx_wind_strike({.caster = r.position, .target = r.target, .size = 5.0f,
                             .flightTime = r.param1});
             fx_leaf_burst({.texture = u"sakura",
                            .position = r.target,
                            .color = 0xF0643296,
                            .spread = 12,
                            .maxLeaves = 100,
                            .groundHeight = r.target.y - 5,
                            .leafLayer = layer::added,
                            .duration = 1.5,
                            .startDelay = r.param1,
                            .leafSize = 0.4f});
         },
         {.param1 = 0.4f, .view = 30}},
        {{594},
         [](Request r) {
             for (int i = 0; i < 4; ++i)
                 fx_maple_burst(r.position + up(0.8f * static_cast<float>(i)), 4.0f, 0.1 * i);
             spawn<CSmokeBall>({.centre = r.position, .speed = 1.5});
         },
         {.view = 24}},
        {{392},
         [](Request r) {
             const float height = r.param1;
             fx_healing_blue(r.position, r.scale, height);
             for (int i = 0; i < 2; ++i)
                 healing_leaves(r.position + up(height), r.position.y, 1.3f * r.scale, 0.2 * i);
         },
         tall},
        {{393}, [](Request r) { fx_area_healing_leaves(r.position, r.scale, r.param1); }, tall},
    };
    return rows;
}

} // namespace efEffect
