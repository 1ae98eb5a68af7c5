#include "effect/special/element_rows.h"

#include "effect/skill/column_impact.h"
#include "effect/skill/crush.h"
#include "effect/skill/fire.h"
#include "effect/special/ice_grids.h"
#include "effect/spell/wind_sonic.h"

#include <algorithm>

namespace efEffect {
namespace {

using Strike = void (*)(const Vec3& point, float size, double delay);

void fx_row_fire(const Vec3& point, float size, double delay)
{
    const float z = 0.8f * size + 0.1f;
    spawn<CFire>({.position = point,
                  .flameSize = z,
                  .ringSize = z,
                  .sparkSize = z / 7,
                  .sparkSpeed = 3 * z,
                  .sparkCount = 10,
                  .flameColor = 0xA0C85032,
                  .sparkColor = 0xC8F0321F,
                  .lowLayer = true,
                  .sparkInterval = 0.035,
                  .sparkLife = 1.4})
        .delayed(delay);
    sounds({u"ef063", u"ef064"}, delay);
}

void fx_row_columns(const Vec3& point, float size, double delay)
{
    for (int i = 0; i < 3; ++i) {
        fx_column_burst(point, size + 0.1f, delay + 0.09 * i);
        sound(u"ef105", delay + 0.09 * i);
    }
}

void fx_row_wind(const Vec3& point, float size, double delay)
{
    spawn<CWindSonic>({.position = point,
                       .trail = true,
                       .alpha = 0.6f,
                       .startDelay = delay,
                       .scale = 1.1f * size + 0.3f});
    sounds({u"ef933", u"ef810"}, delay);
}

void fx_row_thunder(const Vec3& point, float size, double delay)
{
    const float z = 0.28f * size + 0.1f;
    fx_thunder_grid({.point = point,
                     .n = 2,
                     .size = z,
                     .blue = false,
                     .diamond = true,
                     .ballFactor = 1.0f,
                     .spacing = 2 * z,
                     .centreOnly = true,
                     .delay = delay});
    sounds({u"ef153", u"ef931"}, delay);
}

void fx_row_crush(const Vec3& point, float size, double delay)
{
    fx_crush_cross(point, 1.5f * size + 3, delay);
    sounds({u"ef060", u"ef061"}, delay);
}

void fx_row_ice(const Vec3& point, float size, double delay)
{
    const float z = 0.2f * size + 0.1f;
    fx_ice_shatter(point, 0.6f * z, 0.9f * z, 0, 1.0f, 4 * z, delay);
}

Strike strike_of(int kind)
{
    switch (static_cast<RowElement>(kind)) {
    case RowElement::fire: return fx_row_fire;
    case RowElement::columns: return fx_row_columns;
    case RowElement::wind: return fx_row_wind;
    case RowElement::thunder: return fx_row_thunder;
    case RowElement::rock: return fx_row_crush;
    case RowElement::ice: return fx_row_ice;
    case RowElement::none: break;
    }
    return nullptr;
}

/// What a row of level 2, and then of level 3, adds to be heard.
void level_sounds(int kind, int level)
{
    const bool second = level >= 2;
    const bool third = level >= 3;
    switch (static_cast<RowElement>(kind)) {
    case RowElement::fire:
        if (second)
            sound(u"ef704");
        if (third)
            sounds({u"ef703", {u"ef077", 90}});
        break;
    case RowElement::columns:
        if (second)
            sound(u"ef933");
        if (third)
            sounds({u"ef060", u"ef061", u"ef082", {u"ef077", 90}});
        break;
    case RowElement::wind:
        if (second)
            sound(u"ef121");
        if (third)
            sound({u"ef077", 90});
        break;
    case RowElement::thunder:
        if (second)
            sounds({u"ef153", u"ef931", {u"ef930b", 95}});
        if (third)
            sound(u"ef803");
        break;
    case RowElement::rock:
        if (second)
            sounds({u"ef073", u"ef810", u"ef803", u"ef806"});
        if (third)
            sound({u"ef077", 90});
        break;
    case RowElement::ice:
        if (second)
            sounds({u"ef806", u"ef803"});
        if (third)
            sound({u"ef382", 90});
        break;
    case RowElement::none: break;
    }
}

} // namespace

void fx_element_row(const Vec3& position, int kind, float size, int level)
{
    const Strike strike = strike_of(kind);
    if (!strike)
        return;
    const float step = std::max(4.0f, size);
    strike(position, size, 0);
    // Each pair outwards is a tenth smaller and 0.18 seconds later.
    const int pairs = level >= 3 ? 3 : level >= 2 ? 2 : 0;
    for (int i = 1; i <= pairs; ++i) {
        const Vec3 out{i * step, 0, 0};
        const float smaller = (1 - 0.1f * i) * size;
        strike(position + out, smaller, 0.18 * i);
        strike(position - out, smaller, 0.18 * i);
    }
    level_sounds(kind, level);
}

} // namespace efEffect
