// Healing spirals, area heals, cure flashes, the lifting of bad statuses, revival and luck.

#include "effect/catalogue/row.h"
#include "effect/skill/healing.h"
#include "effect/skill/rising_aura.h"
#include "effect/special/cure_status.h"
#include "effect/special/revival.h"

namespace efEffect {
namespace {

/// A spiral as wide as the scale and as high as the first parameter, or twice the scale.
struct Spiral {
    D3DCOLOR color;
    float scale;
    int sparkleCount;
    float glowFactor; ///< Of the request's scale; 0: no glow.
    bool doubleHeight = false;
};

template <Spiral spiral>
constexpr auto healing = [](Request r) -> CHealing& {
    return spawn<CHealing>({.position = r.position,
                            .radius = r.scale,
                            .height = spiral.doubleHeight ? 2 * r.scale : static_cast<float>(r.param1),
                            .scale = spiral.scale,
                            .color = spiral.color,
                            .sparkleCount = spiral.sparkleCount,
                            .glowSize = spiral.glowFactor * r.scale});
};

template <D3DCOLOR color, bool full>
constexpr auto point_cure = [](Request r) -> CPointCure& {
    return spawn<CPointCure>(
        {.position = r.position + up(r.scale), .size = r.scale, .color = color, .full = full});
};

/// A cure flash on the position itself.
template <D3DCOLOR color, bool full, float flashScale = 1.0f>
constexpr auto point_cure_at = [](Request r) {
    spawn<CPointCure>({.position = r.position,
                       .size = r.scale,
                       .color = color,
                       .full = full,
                       .flashScale = flashScale});
};

template <D3DCOLOR color>
constexpr auto cure_bad_status = [](Request r) {
    spawn<CCureBadStatus>({.position = r.position, .scale = r.scale, .color = color});
};

constexpr Example tall{.param1 = 6};
/// The shafts come down from ten times the scale.
constexpr Example revival{.param1 = 3, .view = 40};

} // namespace

Rows recovery_rows()
{
    static constexpr Row rows[] = {
        {{21}, [](Request r) { healing<Spiral{0xC86464C8, 1, 4, 0}>(r); }, tall},
        {{22}, [](Request r) { healing<Spiral{0xC86464C8, 1, 6, 3.6f}>(r); }, tall},
        {{89},
         [](Request r) {
             healing<Spiral{0xC86464C8, 0.9f, 0, 0}>(r);
             fx_cure_status(r.position, r.scale);
         },
         tall},
        {{515}, [](Request r) { healing<Spiral{0xC8969632, 0.9f, 0, 0, true}>(r); }},
        {{517}, [](Request r) { healing<Spiral{0xC8969632, 1, 6, 3.6f, true}>(r); }},
        {{520}, [](Request r) { healing<Spiral{0xC86464C8, 1, 6, 3.6f, true}>(r); }},
        {{526}, [](Request r) { healing<Spiral{0xC8C83296, 1, 6, 3.6f, true}>(r); }},
        {{622}, [](Request r) { healing<Spiral{0xC8A050F0, 1, 4, 0}>(r); }, tall},
        {{623}, [](Request r) { healing<Spiral{0xC8A050F0, 1, 6, 3.6f}>(r); }, tall},
        {{698}, [](Request r) { healing<Spiral{0xC850C810, 0.9f, 0, 0}>(r); }, tall},
        {{699}, [](Request r) { healing<Spiral{0xC850C810, 1, 4, 0}>(r); }, tall},
        {{700}, [](Request r) { healing<Spiral{0xC850C810, 1, 6, 3.6f}>(r); }, tall},
        {{91}, [](Request r) { healing<Spiral{0xC8C86496, 0.9f, 0, 0}>(r); }, tall},
        {{516}, [](Request r) { healing<Spiral{0xC8969632, 1, 4, 0, true}>(r); }},
        {{518}, [](Request r) { healing<Spiral{0xC86464C8, 0.9f, 0, 0, true}>(r); }},
        {{519}, [](Request r) { healing<Spiral{0xC86464C8, 1, 4, 0, true}>(r); }},
        {{521}, [](Request r) { healing<Spiral{0xC8643296, 0.9f, 0, 0, true}>(r); }},
        {{522}, [](Request r) { healing<Spiral{0xC8643296, 1, 4, 0, true}>(r); }},
        {{524}, [](Request r) { healing<Spiral{0xC8C83296, 0.9f, 0, 0, true}>(r); }},
        {{525}, [](Request r) { healing<Spiral{0xC8C83296, 1, 4, 0, true}>(r); }},
        {{523}, [](Request r) { fx_healing_strong(r.position, r.scale); }},
        {{603},
         [](Request r) {
             fx_healing_strong(r.position, r.scale);
             spawn<CUpper>({.position = r.position,
                            .color = 0x64643296,
                            .sounds = false,
                            .size = r.scale});
             spawn<CUpper>({.position = r.position, .color = 0x64969632, .size = r.scale});
         }},
        {{213}, point_cure<0xC8C86496, false>},
        {{214}, point_cure<0xC8C85032, true>},
        {{693}, point_cure_at<0xC864FA14, false>},
        {{694}, point_cure_at<0xC864FA14, true, 1.2f>},
        {{695}, point_cure_at<0xC8FFD700, false>},
        {{696}, point_cure_at<0xFFFF6446, false>},
        {{697}, point_cure_at<0xFFFF6446, true, 1.2f>},
        {{20}, [](Request r) { fx_healing_blue(r.position, r.scale, r.param1); }, tall},
        {{23}, [](Request r) { fx_area_healing(r.position, r.scale, r.param1); }, tall},
        {{24, 621}, [](Request r) { fx_healing_violet(r.position, r.scale, r.param1); }, tall},
        {{390}, [](Request r) { fx_healing_shower(r.position, r.scale, r.param1); }, tall},
        {{366}, cure_bad_status<0xA032C832>},
        {{367}, cure_bad_status<0xA0C86496>},
        {{368}, cure_bad_status<0xA0C86432>},
        {{369}, cure_bad_status<0xA0969632>},
        {{370}, cure_bad_status<0xA064FA14>},
        {{371}, cure_bad_status<0x78FFFFFF>},
        {{638}, cure_bad_status<0xA05050FF>},
        {{639}, cure_bad_status<0xA0C83232>},
        {{27}, [](Request r) { fx_cure_status(r.position, r.scale); }},
        {{28}, [](Request r) { fx_cure_status_shower(r.position, r.scale); }},
        {{25},
         [](Request r) {
             spawn<CRevival>({r.position, r.scale, r.param1.truncated(), r.scale, true});
         },
         revival},
        {{317},
         [](Request r) { spawn<CRevival>({r.position, r.scale, r.param1.truncated(), 0, false}); },
         revival},
        {{416}, [](Request r) { spawn<CRevival>({r.position, r.scale, 3, 0, true}); }, revival},
        {{417}, [](Request r) { spawn<CRevival>({r.position, r.scale, 4, 2, true}); }, revival},
        {{418}, [](Request r) { spawn<CRevival>({r.position, r.scale, 8, 3, true}); }, revival},
        {{730}, [](Request r) { fx_fortune_triple(r.position, r.scale); }},
        {{590}, [](Request r) { fx_glitter_burst(r.position, r.scale); }},
    };
    return rows;
}

} // namespace efEffect
