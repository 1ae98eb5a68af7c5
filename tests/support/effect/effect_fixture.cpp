#include "support/effect/effect_fixture.h"

#include "device/graphics/application.h"
#include "effect/effect_system.h"

namespace support {

probe_effect_t::probe_effect_t(int group, int life, double startTime, RegisterMode mode,
                               std::uint32_t updateMask)
    : CEffect(group, updateMask, effect_class::ordinary, startTime, mode), life(life)
{
}

probe_effect_t::~probe_effect_t()
{
    if (onDelete)
        onDelete();
}

bool probe_effect_t::Update(double dt)
{
    updates.push_back(dt);
    times.push_back(time);
    if (onUpdate)
        onUpdate(*this);
    return life < 0 || static_cast<int>(updates.size()) < life;
}

bool probe_effect_t::Draw()
{
    ++draws;
    if (trace)
        *trace += name;
    return true;
}

EffectTest::EffectTest(int width, int height) : GraphicsTest(width, height)
{
    D3DApp::SetPerspective(D3DX_PI / 2, static_cast<float>(width) / height, 1, 100);
    D3DApp::SetView({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
}

EffectTest::~EffectTest()
{
    EffectClearAll();
    EffectSystem = {};
}

void EffectTest::frame(double dt)
{
    AdvanceEffects(dt);
    draw_all_groups();
}

void EffectTest::draw_all_groups()
{
    for (int group = 0; group < effect_layer::count; ++group)
        EffectDrawLayer(group);
}

effects_cleared_t::~effects_cleared_t()
{
    EffectClearAll();
    EffectSystem = {};
}

} // namespace support
