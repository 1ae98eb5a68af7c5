#include "script/script_process.h"

#include "device/graphics/application.h"
#include "device/input/input_snapshot.h"
#include "script/lua_script.h"

namespace {

bool is_cancel_pressed()
{
    const InputSnapshot& in = input_snapshot();
    return in.keyPressed(VK_ESCAPE) || in.mousePressed(mouse_button::right) ||
           (QueryPointerState() == 0 && in.padPressed(pad_button::b));
}

CProcess* scene_under(const CProcess& process)
{
    return ProcessStack::topmost_scene(ProcessStack::below(process));
}

} // namespace

CScriptProcess* CScriptProcess::FindTop()
{
    return dynamic_cast<CScriptProcess*>(Find(process_name::script));
}

int CScriptProcess::update(double dt)
{
    const ProcessHold hold(*this);
    const bool menu_is_open = Find(process_name::system_menu) != nullptr;
    // An update without time is a second one in its frame, whose input has been seen.
    if (!menu_is_open && dt > 0.0 && !cancel_label_.empty() && is_cancel_pressed())
        cancel_input_ = true;

    if (CProcess* const scene = scene_under(*this); scene && scene->update_enabled)
        ProcessHold
        {
            *scene
            } -> update(dt);

    ScriptStage* const stage = script_environment.stage;
    if (stage)
        stage->update(dt);
    const bool waits = Find(process_name::system_menu) || (stage && stage->is_waiting());
    if (LuaScript* const host = LuaScript::Get(); host && !waits)
        host->run_loop(*this);
    return 0;
}

int CScriptProcess::draw()
{
    const ProcessHold hold(*this);
    CProcess* const scene = scene_under(*this);
    const bool over_scene = scene && scene->draw_enabled;
    if (over_scene)
        ProcessHold(*scene)->draw();
    if (script_environment.stage)
        script_environment.stage->draw(over_scene);
    else if (platform::GraphicsDevice* device = D3DApp::GetDevice(); device && !over_scene)
        device->Clear(D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    return 1;
}

int CScriptProcess::on_message(const WindowMessage& message)
{
    return script_environment.stage ? script_environment.stage->on_message(message) : 1;
}

void CScriptProcess::set_cancel_label(std::string_view label)
{
    cancel_label_ = label;
    if (label.empty())
        cancel_input_ = false;
}
