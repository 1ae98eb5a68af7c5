// The one script host, and the functions through which the game reaches it.

#include "corex/log.h"
#include "script/call.h"
#include "script/lua_script.h"

namespace {

/// Never destroyed at exit: by then the processes and devices that scripts hold are gone.
LuaScript* host = nullptr;

} // namespace

LuaScript* LuaScript::Get()
{
    return host;
}

void InitScriptSystem()
{
    if (host)
        host->forget_loaded_scripts();
    else
        host = new LuaScript;
}

void ReleaseScriptSystem()
{
    delete std::exchange(host, nullptr);
}

lua_State* GetScriptState()
{
    return host ? host->state() : nullptr;
}

bool StartScript(std::u16string_view script, std::string_view label, std::string_view caller)
{
    if (host && host->call(script, label))
        return true;
    const ScriptFrame* const running = GetScriptFrame();
    const std::u16string_view name = script.empty() && running ? running->path : script;
    debug_printf(u"%s%S: %s is not found.", u"script", caller,
                 format_text(u"%s [%s]", name, utf8_to_wide(label)));
    return false;
}

bool CallScript(std::u16string_view script, std::string_view label)
{
    return StartScript(script, label, ":CallScript:");
}

bool ExecScriptEntry(std::u16string_view script, std::string_view label)
{
    return host && host->replace(script, label);
}

bool JumpScript(std::string_view label)
{
    if (GetScriptFrame())
        return host->jump(label);
    debug_printf(u"error: JumpScript: script is not found. [%s]", utf8_to_wide(label));
    return false;
}

bool LoadScript(std::u16string_view script)
{
    return host && host->load(script);
}

bool ScriptExists(std::u16string_view script, std::string_view label)
{
    return host && host->exists(script, label);
}

void CallScriptFunction(std::string_view name)
{
    if (host)
        host->after_change([name = std::string(name)] { pellmar::lua::call_t(name).run(); });
}

std::size_t GetScriptStackSize()
{
    return host ? host->frames().size() : 0;
}

const ScriptFrame* GetScriptFrame(std::size_t depth)
{
    const std::size_t size = GetScriptStackSize();
    return depth < size ? &host->frames()[size - 1 - depth] : nullptr;
}

const char16_t* GetScriptStackName(std::size_t depth)
{
    const ScriptFrame* const frame = GetScriptFrame(depth);
    return frame ? frame->name.c_str() : nullptr;
}

const char* GetScriptStackLabel(std::size_t depth)
{
    const ScriptFrame* const frame = GetScriptFrame(depth);
    return frame ? frame->label.c_str() : nullptr;
}
