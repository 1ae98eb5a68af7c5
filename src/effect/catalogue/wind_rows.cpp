// Wind: the sonic blast and the tornadoes.

#include "effect/catalogue/row.h"
#include "effect/kit/kit.h"
#include "effect/spell/tornadoes.h"
#include "effect/spell/wind_sonic.h"

namespace efEffect {

Rows wind_rows()
{
    static constexpr Row rows[] = {
        {{57, 339}, [](Request r) { make_wind_sonic(r.position, r.scale); }},
        {{58, 340}, [](Request r) { make_wind_sonic_trail(r.position, r.scale); }},
        {{59},
         [](Request r) { spawn<CTornado>({.base = r.position, .width = 10.8f, .height = 36}); },
         {.view = 40}},
        {{341},
         [](Request r) {
             spawn<CMoveTornado>({.position = r.position,
                                  .speed = 5.0,
                                  .startTime = r.startTime,
                                  .direction = 0,
                                  .size = 2.25f * r.scale});
         }},
    };
    return rows;
}

} // namespace efEffect
