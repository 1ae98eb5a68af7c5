#pragma once

#include "core/process.h"

#include <memory>
#include <string>
#include <vector>

namespace ostrand {

/// Draws what stands beneath `process` while it is on top and named `scene_name`: the lowest
/// drawing process that is no script, and the next one above it when there is one, that one first;
/// or, without such, the lowest script. The system menu is never drawn so. `process` does not draw
/// itself meanwhile.
inline void DrawGameBackground(CProcess& process, std::string_view scene_name)
{
    if (ProcessStack::top() != &process || ProcessStack::top_name() != scene_name)
        return;
    CProcess* background = nullptr;
    CProcess* script = nullptr;
    CProcess* over = nullptr;
    for (CProcess* const other : ProcessStack::all()) {
        if (other == &process || !other->draw_enabled ||
            other->name() == process_name::system_menu)
            continue;
        if (background) {
            over = other;
            break;
        }
        if (other->name() != process_name::script)
            background = other;
        else if (!script)
            script = other;
    }
    std::vector<CProcess*> drawn;
    if (over)
        drawn = {over, background};
    else if (background)
        drawn = {background};
    else if (script)
        drawn = {script};
    const bool drawing = process.draw_enabled;
    process.draw_enabled = false;
    for (CProcess* const other : drawn)
        if (ProcessStack::contains(other))
            ProcessHold{*other}->draw();
    if (drawing)
        process.draw_enabled = true;
}

/// A scene that a process runs: it updates, draws and hears the window's messages.
class CGameMain {
public:
    explicit CGameMain(std::string name) : name(std::move(name)) {}
    virtual ~CGameMain() = default;

    virtual void Begin() {}
    virtual void Update(double seconds) = 0;
    virtual void Draw() = 0;
    /// 1 when the message was not consumed.
    virtual int OnMessage(const WindowMessage& /*message*/) { return 1; }
    virtual void PreStep() {}
    virtual void OnActivate() {}
    virtual void OnIdle() {}

    const std::string name;
};

/// The process of a scene. It stands under the running script, which raises it when the scene
/// is to be shown; `slot` always names the live one.
template <class Scene>
class CGameProc final : public CProcess {
public:
    CGameProc(CGameProc** slot, std::unique_ptr<Scene> scene)
        : CProcess(scene->name), scene(std::move(scene)), slot_(slot)
    {
        *slot_ = this;
        if (CProcess* script = CProcess::Find(process_name::script))
            CProcess::Raise(script);
    }
    ~CGameProc() override
    {
        if (*slot_ == this)
            *slot_ = nullptr;
    }

    int update(double dt) override
    {
        if (scene) {
            scene->PreStep();
            scene->Update(dt);
        }
        return 1;
    }
    int draw() override
    {
        DrawGameBackground(*this, name());
        if (scene) {
            scene->PreStep();
            scene->Draw();
        }
        return 1;
    }
    int on_message(const WindowMessage& message) override
    {
        if (!scene)
            return 1;
        scene->PreStep();
        if (message.id == WM_ACTIVATE && (message.wParam & 0xFFFF) != 0)
            scene->OnActivate();
        return scene->OnMessage(message);
    }

    /// The scene, held by shared pointer.
    std::shared_ptr<Scene> scene;

private:
    CGameProc** slot_;
};

} // namespace ostrand
