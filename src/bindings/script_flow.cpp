// Moving between script files and labels.

#include "bindings/families.h"
#include "script/lua_script.h"

namespace {

bool include(const script::AnsiText& name)
{
    // To the host an empty name means the running script.
    return !name.wide.empty() && LoadScript(name.wide);
}

} // namespace

void bindings::bind_script_flow(script::Binder& bind)
{
    bind("_include", include);
}
