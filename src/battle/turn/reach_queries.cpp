// What the world turn asks about who could strike whom.

#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle::logic {

namespace {

/// Relation mode of an opponent: the other side, or a unit that anyone may strike.
constexpr int opponent_relation = 2;

std::int32_t squared_origin_distance(const unit_t& a, const unit_t& b)
{
    const std::int32_t dx = a.area().x0 - b.area().x0;
    const std::int32_t dz = a.area().z0 - b.area().z0;
    return dx * dx + dz * dz;
}

} // namespace

bool in_basic_reach(const unit_t& unit, const stratum::grid_rect_t& area)
{
    return target_in_reach(unit, area, true, unit_reach_cells(unit));
}

bool any_opponent_in_basic_reach(const system_t& system, const unit_t& unit)
{
    return system.companions.any([&](valet_unit_t& other) {
        return other.is_alive() && &other != &unit && relation_ok(unit, other, opponent_relation) &&
               in_basic_reach(unit, other.area());
    });
}

void nearest_other_distances(const system_t& system, const unit_t& a, std::int32_t& min_a,
                             const unit_t& b, std::int32_t& min_b)
{
    system.companions.for_each([&](valet_unit_t& other) {
        if (!other.is_alive())
            return;
        if (&other != &a)
            min_a = std::min(min_a, squared_origin_distance(a, other));
        if (&other != &b)
            min_b = std::min(min_b, squared_origin_distance(b, other));
    });
}

} // namespace pellmar::battle::logic
