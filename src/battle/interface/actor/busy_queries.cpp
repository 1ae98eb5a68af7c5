// Which of a driver's commands still concern some units.

#include "battle/interface/command/command.h"
#include "battle/interface/interface.h"

#include <algorithm>

namespace pellmar::Interface {

node_ptr interface_t::nodes_of_actor(lane which, UNIT_ID unit) const
{
    return nodes_of_actors(which, unit != 0 ? std::vector<UNIT_ID>{unit} : std::vector<UNIT_ID>{});
}

node_ptr interface_t::nodes_of_actors(lane which, std::vector<UNIT_ID> units) const
{
    std::erase(units, 0);
    const auto& driver = which == lane::a ? driver_a() : driver_b();
    return driver->visit(is_actors_t(std::move(units)));
}

} // namespace pellmar::Interface
