// The battle that is running: what scripts ask of it while it shows. Without one, a call does
// nothing.

#include "battle/system.h"

#include "battle/interface/interface.h"
#include "battle/life_cycle.h"
#include "bindings/families.h"

namespace bindings {
namespace {

using namespace pellmar;

void preload(int unit_type)
{
    if (const auto battle = battle::current_battle())
        battle->facade().preload_unit(unit_type);
}

} // namespace

void bind_battle(script::Binder& bind)
{
    bind("BTL_PreLoad", preload);
}

} // namespace bindings
