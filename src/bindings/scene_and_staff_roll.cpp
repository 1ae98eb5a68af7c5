// The story's full-screen shows: the drifting scene of motes with its turning camera, and the
// staff roll.

#include "bindings/families.h"
#include "effect/scene_ambience.h"
#include "system/staff_roll.h"

namespace {

/// Degrees to radians, as scripts give angles.
constexpr float radians_per_degree = 0.017453292f;

template <bool CSceneMgr::*Byte>
bool scene_byte()
{
    const CSceneMgr* scene = CSceneMgr::Get();
    return scene && scene->*Byte;
}

template <bool CSceneMgr::*Byte>
void set_scene_byte(bool value)
{
    if (CSceneMgr* scene = CSceneMgr::Get())
        scene->*Byte = value;
}

void release_scene()
{
    delete CSceneMgr::Get();
}

void set_scene_info(int kind, float a, float b, double c, std::string_view picture)
{
    scene_set_info(kind, picture, a, b, c);
}

void set_scene_area(float extent, float upper, float lower)
{
    SceneAreaInfo& area = scene_settings;
    area.halfWidth = area.halfDepth = extent;
    area.top = upper;
    area.bottom = lower;
}

/// With no time the camera jumps; otherwise it turns from where it was heading.
void set_scene_camera(double time, float x, float y, float z)
{
    const D3DXVECTOR3 angles{x * radians_per_degree, y * radians_per_degree,
                             z * radians_per_degree};
    scene_camera.from = time != 0 ? scene_camera.to : angles;
    scene_camera.to = angles;
    scene_camera.duration = time;
    scene_camera.time = 0;
}

} // namespace

void bindings::bind_scene_and_staff_roll(script::Binder& bind)
{
    bind("_SceneIsActive", scene_byte<&CSceneMgr::active>);
    bind("_SceneIsVisible", scene_byte<&CSceneMgr::visible>);
    bind("_SceneSetActive", set_scene_byte<&CSceneMgr::active>);
    bind("_SceneSetVisible", set_scene_byte<&CSceneMgr::visible>);
    bind("_SceneRelease", release_scene);
    bind("_SceneExec", [](bool start) { scene_exec(start); });
    bind("_SceneSetInfo", set_scene_info);
    bind("_SceneSetArea", set_scene_area);
    bind("_SceneSetCamera", set_scene_camera);
    bind("_SceneSetFov", [](float angle) { scene_camera.fieldOfView = angle * radians_per_degree; });
    bind("_BeginStaffroll", BeginStaffRoll);
}
