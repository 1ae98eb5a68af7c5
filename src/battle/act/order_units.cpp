// What orders take from the units of the battle: the unit an order is bound to, and where the
// actor of a new unit is made, which is where the unit stood when its order was made.

#include "battle/act/order.h"

#include "battle/unit/unit.h"

namespace pellmar::battle::act {

namespace {

/// Puts a unit back where it was, however the build ends.
class place_restorer_t {
public:
    explicit place_restorer_t(unit::unit_t& unit)
        : unit_(unit), position_(unit.position()), dir_(unit.dir)
    {
    }
    place_restorer_t(const place_restorer_t&) = delete;
    place_restorer_t& operator=(const place_restorer_t&) = delete;
    ~place_restorer_t()
    {
        unit_.move_to(position_);
        unit_.dir = dir_;
    }

private:
    unit::unit_t& unit_;
    horizontal_t position_;
    stratum::dir_t dir_;
};

} // namespace

toppable_t::toppable_t(const unit::unit_t& unit, std::int32_t mode)
    : target(unit.serial()), mode(mode)
{
}

base_add_unit_actor_t::base_add_unit_actor_t(const unit_ptr& unit) : unit(unit)
{
    if (!unit)
        return;
    x = unit->area().x0;
    z = unit->area().z0;
    dir = unit->dir;
}

anchor_t base_add_unit_actor_t::with_recorded_place(
    const anchor_t& after, const std::function<anchor_t(unit::unit_t&)>& build) const
{
    const unit_ptr placed = unit.lock();
    // The builders make the actor of the unit that they are given. Once the unit has left the
    // battle there is none to give them, and an actor made all the same would stand on the floor
    // for a unit that the battle no longer has: then nothing is built.
    if (!placed)
        return after;
    const place_restorer_t restorer(*placed);
    placed->move_to({x, z});
    placed->dir = dir;
    return build(*placed);
}

} // namespace pellmar::battle::act
