// The effect test scene: a field with a character to walk about, where effects can be watched.

#include "scene/effect_test.h"
#include "adv/layers.h"
#include "bindings/families.h"
#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "scene/object.h"

#include <cmath>
#include <memory>

namespace {

using ostrand::CEffTest;
using ostrand::CEffTestProcess;
using ostrand::CObject;
using ostrand::EffectTestProcess;

bool efftest_create(std::u16string_view field, std::u16string_view sprite)
{
    ostrand::ReleaseEffectTest();
    auto* process = new CEffTestProcess(&EffectTestProcess(), std::make_unique<CEffTest>());
    return process->scene->Create(field, sprite);
}

bool efftest_add_object(std::u16string_view mesh, float x, float y, float z, float scale_x,
                        float scale_y, float scale_z, float pitch, float yaw, float roll)
{
    CEffTestProcess* process = EffectTestProcess();
    return process && process->scene->AddObject(mesh, {x, y, z}, {scale_x, scale_y, scale_z},
                                                {pitch, yaw, roll});
}

bool begin_test()
{
    CEffTestProcess* process = EffectTestProcess();
    if (!process || !process->scene)
        return false;
    process->scene->Begin();
    process->update_enabled = process->draw_enabled = true;
    return CProcess::Raise(CProcess::Find(CEffTest::process_name)) != nullptr;
}

void set_enable(bool enable)
{
    if (CEffTestProcess* process = EffectTestProcess())
        process->update_enabled = process->draw_enabled = enable;
}

void capture_test()
{
    CEffTestProcess* process = EffectTestProcess();
    if (!process)
        return;
    const ProcessHold hold(*process);
    process->update(0);
    process->draw();
    CaptureScreenLayer(u"EffTest", nullptr, 1.0f, 0);
}

/// The request that plays catalogue effect `number` as its example shows it best, on the scene's
/// character or, with `at_target`, on the point `target`. As in a battle, the effect lands where it
/// plays and whatever flies or reaches comes from the other one.
EffectRequest garden_request(int number, const CObject& player, bool at_target,
                             const D3DXVECTOR3& target)
{
    const D3DXVECTOR3 character = player.GetPosition();
    const D3DXVECTOR3 on = at_target ? target : character;
    const D3DXVECTOR3 from = at_target ? character : target;

    EffectRequest request = ExampleEffectRequest(number);
    request.position += on;
    request.target = from + D3DXVECTOR3{0, request.target.y, 0};
    request.rotation.x = std::atan2(on.x - from.x, on.z - from.z);
    return request;
}

bool known_number(int number)
{
    return number >= 1 && number <= last_effect_number;
}

/// Plays catalogue effect `number` on the scene's character or, with `at_target`, on the point
/// (x, y, z). False when there is no scene, no character or no such number.
bool play_effect(int number, bool at_target, float x, float y, float z)
{
    CEffTestProcess* process = EffectTestProcess();
    const auto player = process && process->scene ? process->scene->player() : nullptr;
    if (!player || !known_number(number))
        return false;
    LaunchEffect(CreateEffect(garden_request(number, *player, at_target, {x, y, z})));
    return true;
}

/// Plays effect `number` as play_effect does once the scene has run `delay` seconds more, from
/// where the character stands then. False when there is no scene or no such number.
bool play_effect_later(int number, bool at_target, float x, float y, float z, float delay)
{
    CEffTestProcess* process = EffectTestProcess();
    if (!process || !process->scene || !known_number(number))
        return false;
    CEffTest& scene = *process->scene;
    scene.PlayLater(delay, [&scene, number, at_target, target = D3DXVECTOR3{x, y, z}] {
        if (const auto player = scene.player())
            LaunchEffect(CreateEffect(garden_request(number, *player, at_target, target)));
    });
    return true;
}

/// How many effects asked for by play_effect_later still wait for their time.
int waiting_effects()
{
    CEffTestProcess* process = EffectTestProcess();
    return process && process->scene ? process->scene->waiting_plays() : 0;
}

} // namespace

void bindings::bind_effect_test(script::Binder& bind)
{
    bind("EFFTEST_Create", efftest_create);
    bind("_EFFTEST_AddObject", efftest_add_object);
    bind("EFFTEST_Begin", begin_test);
    bind("EFFTEST_SetEnable", set_enable);
    bind("EFFTEST_Capture", capture_test);
    bind("EFFTEST_Release", ostrand::ReleaseEffectTest);
    bind("EFFTEST_PlayEffect", play_effect);
    bind("EFFTEST_PlayEffectLater", play_effect_later);
    bind("EFFTEST_WaitingEffects", waiting_effects);
}
