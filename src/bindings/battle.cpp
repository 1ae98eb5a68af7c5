// The battle that is running: what scripts ask of it while it shows. Without one, a call does
// nothing.

#include "battle/system.h"

#include "battle/interface/interface.h"
#include "bindings/families.h"
#include "core/core_process.h"

namespace bindings {
namespace {

using namespace pellmar;

/// Null while no battle runs.
std::shared_ptr<battle::system_t> running_battle()
{
    return process::stepping::battle_process.system<battle::system_t>();
}

void preload(int unit_type)
{
    if (const auto battle = running_battle())
        battle->facade().preload_unit(unit_type);
}

} // namespace

void bind_battle(script::Binder& bind)
{
    bind("BTL_PreLoad", preload);
}

} // namespace bindings
