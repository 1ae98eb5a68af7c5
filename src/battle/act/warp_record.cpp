// The record that shows the user's warp of an action.

#include "battle/act/action.h"

#include "battle/interface/motion/warp.h"
#include "battle/logic/warping.h"
#include "battle/system.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::act {

std::shared_ptr<Interface::warp_t> make_warp_record(
    const user_t& user, std::int32_t value, const std::shared_ptr<const logic::warping_t>& destination)
{
    if (!destination)
        return nullptr;
    auto warp = std::make_shared<Interface::warp_t>();
    // The record copies the destination's edges and holds no share of the rules' warp: the rules
    // put the unit back when the last owner of theirs lets go, and a picture still playing must
    // not hold a move of the rules back.
    warp->unit = user.id;
    warp->destination = destination->to.position;
    warp->direction = destination->to.dir;
    warp->return_direction = destination->from.dir;
    warp->returns = true;
    warp->value = value;
    // The warp returns frames later, when the unit may be gone and the battle with it: it keeps
    // the unit's serial, and asks for the unit again.
    std::weak_ptr<core::core_t> battle;
    if (user.system)
        battle = user.system->weak_from_this();
    warp->current_cell = [battle, unit = user.id]() -> horizontal_t {
        const auto alive = std::static_pointer_cast<system_t>(battle.lock());
        const unit_ptr found = alive ? alive->units.by_serial(unit) : nullptr;
        return found ? found->area().first() : horizontal_t::none();
    };
    return warp;
}

} // namespace pellmar::battle::act
