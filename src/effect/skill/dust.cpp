#include "effect/skill/dust.h"

#include "effect/skill/combo.h"
#include "effect/spell/smoke_emitters.h"
#include "effect/special/status_cues.h"

#include <algorithm>
#include <cmath>

namespace efEffect {
namespace {

constexpr D3DCOLOR dust_color = 0xA0F0F0F0;

} // namespace

void fx_dust_puff(const Vec3& point, float size)
{
    fx_smoke_puff_pair({.position = point, .color = dust_color, .size = size});
}

void fx_dust_column(const Vec3& point, float size)
{
    spawn_smoke_drift({.centre = point, .color = dust_color, .size = size, .startTime = 0.4});
}

float ease_pop_settle(double x)
{
    const double y = std::min(1.0, x * 5 / 3);
    if (y < 0.5)
        return static_cast<float>(3 * std::sqrt(2 * y));
    const double over = 2 * y - 1;
    return static_cast<float>(3 - 2 * over * over);
}

void fx_familiar_summon(const Vec3& point, float size)
{
    constexpr double late = 0.7;
    primitive(u"shikigami", layer::blended)
        .at(point)
        .life(1.0)
        .moveTo(point + up(size), ease_pop_settle)
        .sizeTween({.function = tween_grow_flicker, .p1 = {size / 2, size / 2}})
        .fade(0, 0.9f)
        .along(up(1));
    spawn<CCombo>({.position = point,
                   .coreColor = 0x643232C8,
                   .waveColor = 0x783232C8,
                   .soundOn = false,
                   .particleLayer = layer::added,
                   .size = size})
        .delayed(late);
    spawn<CCombo>({.position = point,
                   .coreColor = 0x32FFFFFF,
                   .waveColor = 0x3CFFFFFF,
                   .soundOn = true,
                   .particleLayer = layer::blended,
                   .size = size})
        .delayed(late);
    fx_status_sparkles({.position = point, .color = 0xC83232C8, .size = size, .delay = late});
    sounds({u"ef082", u"ef109"}, late);
}

} // namespace efEffect
