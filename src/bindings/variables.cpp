#include "script/variables.h"

#include "bindings/families.h"

void bindings::bind_variables(script::Binder& bind)
{
    using Name = std::string_view;

    bind("GetVar", GetScriptVar);
    bind("GetVarF", GetScriptVarF);
    bind("_GetVarB1st", GetScriptVar);
    bind("_GetVarB2nd", [](Name name) { return ScriptVarMap.second(name); });
    bind("SetVar", SetScriptVar);
    bind("SetVarF", [](Name name, double value) { ScriptVarMap.set_real(name, value); });
    bind("_SetVarB", [](Name name, int a, int b) { ScriptVarMap.set_pair(name, a, b); });
    bind("HasVar", [](Name name) { return ScriptVarMap.contains(name); });
    bind("EraseVar", [](Name name) { ScriptVarMap.erase(name); });

    bind("InitGlobalVar", [] { GlobalScriptVarMap.clear(); });
    bind("GetGlobalVar", [](Name name) { return GlobalScriptVarMap.integer(name); });
    bind("SetGlobalVar", [](Name name, int value) { GlobalScriptVarMap.set_integer(name, value); });
    bind("HasGlobalVar", [](Name name) { return GlobalScriptVarMap.contains(name); });

    bind("_AddMemoryVerName", AddMemoryVarName);
}
