// Heavy hits: gold and green, red and blue, of ice, and the great burst.

#include "effect/catalogue/row.h"
#include "effect/skill/heavy_hits.h"

namespace efEffect {

namespace {

/// A gold or green heavy hit; `screen` aims its streak by the first parameter and the angle.
template <bool screen, bool sounded, float reach, float burst, bool rings, int palette>
constexpr auto heavy = [](Request r) {
    fx_heavy_hit({.position = r.position,
                  .impactSounds = sounded,
                  .size = r.scale,
                  .theta = screen ? static_cast<float>(r.param1) : no_screen_angle,
                  .mirror = screen ? r.angle() : no_screen_angle,
                  .reach = reach,
                  .burst = burst * r.scale,
                  .rings = rings,
                  .palette = palette});
};

template <bool sounded, float reach, float shards, bool rings>
constexpr auto ice_hit = [](Request r) {
    fx_heavy_hit_ice({.position = r.position,
                      .impactSounds = sounded,
                      .size = r.scale,
                      .theta = r.param1,
                      .mirror = r.angle(),
                      .reach = reach,
                      .burst = shards * r.scale,
                      .rings = rings});
};

template <auto preset>
constexpr auto aimed = [](Request r) { preset(r.position, r.scale, r.param1, r.angle()); };

template <float theta, float reach, bool rings, bool blue>
constexpr auto level_tinted = [](Request r) {
    fx_heavy_hit_tinted({.position = r.position,
                         .size = r.scale,
                         .theta = theta,
                         .mirror = 0,
                         .reach = reach,
                         .rings = rings},
                        blue);
};

} // namespace

Rows heavy_hit_rows()
{
    static const Row rows[] = {
        {{321}, heavy<true, false, 1.0f, 0.0f, false, 4>},
        {{322}, heavy<true, true, 1.4f, 1.5f, false, 4>},
        {{323}, heavy<true, true, 3.0f, 2.0f, true, 4>},
        {{468}, heavy<false, true, 3.0f, 2.0f, true, 4>},
        {{612}, heavy<false, true, 3.0f, 0.0f, true, 4>},
        {{613}, heavy<false, true, 3.0f, 0.0f, true, 3>},
        {{199, 305}, aimed<fx_heavy_hit_tinted_light>},
        {{200, 306}, aimed<fx_heavy_hit_tinted_medium>},
        {{201, 307}, aimed<fx_heavy_hit_tinted_strong>},
        {{248, 268, 269, 270},
         [](Request r) { fx_heavy_hit_tinted_strong(r.position, r.scale, 180, 0); }},
        {{252}, level_tinted<162.0f, 1.0f, false, false>},
        {{434}, level_tinted<180.0f, 3.0f, true, true>},
        {{308}, ice_hit<false, 1.0f, 0.0f, false>},
        {{309}, ice_hit<true, 1.4f, 1.5f, false>},
        {{310}, ice_hit<true, 3.0f, 2.0f, true>},
        {{733}, [](Request r) { fx_heavy_hit_burst(r.position, r.scale); }},
    };
    return rows;
}

} // namespace efEffect
