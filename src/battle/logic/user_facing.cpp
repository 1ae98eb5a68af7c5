// How a unit that a skill reached turns to face the one that used it.

#include "battle/act/actor_state.h"
#include "battle/logic/deaths.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::logic {
namespace {

bool same_rect(const stratum::grid_rect_t& a, const stratum::grid_rect_t& b)
{
    return a.x0 == b.x0 && a.z0 == b.z0 && a.x1 == b.x1 && a.z1 == b.z1;
}

} // namespace

stratum::grid_rect_t facing_area(const unit_t& unit)
{
    // A grabber rides on the cells of the unit it holds; it faces from where it will drop.
    if (const auto hug = unit.held_by.lock())
        return hug->front_area();
    return unit.area();
}

stratum::dir_t face_user(const act::actor_state_t& target, const unit_t& user)
{
    if (target.unit.get() == &user)
        return stratum::dir::none;
    const stratum::grid_rect_t from = facing_area(*target.unit);
    const stratum::grid_rect_t to = facing_area(user);
    if (!same_rect(from, to)) {
        const stratum::grid_point_t a = stratum::rect_center(to);
        const stratum::grid_point_t b = stratum::rect_center(from);
        const stratum::dir_t dir = stratum::vector_to_dir(stratum::grid_point_t{a.x - b.x, a.z - b.z});
        if (dir != stratum::dir::none)
            return dir;
    }
    // Standing on the user's own cells, it faces the user head on.
    return stratum::opposite_dir(user.dir);
}

} // namespace pellmar::battle::logic
