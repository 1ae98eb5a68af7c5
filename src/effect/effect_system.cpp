#include "effect/effect_system.h"

#include "device/graphics/guards.h"
#include "effect/effect_camera.h"
#include "effect/effect_sound.h"
#include "effect/light.h"
#include "effect/view_snapshot.h"

namespace {

using pellmar::graphic::device_render_state_guard;
using pellmar::graphic::device_stage_state_guard;

/// Puts `currentVolume` and `spawnClass2` back when an effect's update is over. The class flag is
/// put back as it was rather than cleared: an effect that updates another inside its own update
/// (a puppet's kept effect) would otherwise make the rest of its effects outside its class, and a
/// caller that holds the flag over a whole update would lose it after the first effect.
class UpdateScope {
public:
    explicit UpdateScope(const CEffect& effect)
        : volume_(EffectSystem.currentVolume), spawnClass2_(EffectSystem.spawnClass2)
    {
        EffectSystem.currentVolume = effect.volume;
        if (effect.updateMask & effect_class::second)
            EffectSystem.spawnClass2 = true;
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
    ~UpdateScope()
    {
        EffectSystem.currentVolume = volume_;
        EffectSystem.spawnClass2 = spawnClass2_;
    }

private:
    int volume_;
    bool spawnClass2_;
};

/// One pass over the table, reading its length once: what is appended meanwhile waits.
void draw_all()
{
    const std::size_t count = EffectSystem.slots.size();
    for (std::size_t i = 0; i < count && i < EffectSystem.slots.size(); ++i)
        EffectDraw(EffectSystem.slots[i]);
}

/// A pass over another group than the one asked for.
void draw_group(int group)
{
    EffectSystem.drawGroup = group;
    draw_all();
}

int live_in(int group)
{
    return group >= 0 && group < effect_layer::count ? EffectSystem.liveCount[group] : 0;
}

bool nothing_to_draw(int group)
{
    const bool shares_group_3 =
        group == effect_layer::blended || group == effect_layer::added;
    if (live_in(group) == 0 && !(shares_group_3 && live_in(effect_layer::blended_and_added) != 0))
        return true;
    return EffectSystem.slots.size() == EffectSystem.freeSlots.size();
}

void draw_passes(int group)
{
    switch (group) {
    case effect_layer::cut_out: {
        const device_render_state_guard ref(D3DRS_ALPHAREF, 8);
        const device_render_state_guard func(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
        const device_render_state_guard test(D3DRS_ALPHATESTENABLE, 1);
        const device_render_state_guard blend(D3DRS_ALPHABLENDENABLE, 1);
        const device_render_state_guard source(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        const device_render_state_guard destination(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        draw_all();
        break;
    }
    case effect_layer::on_ground:
        draw_all();
        draw_all();
        break;
    case effect_layer::blended:
        draw_all();
        draw_group(effect_layer::blended_and_added);
        EffectSystem.drawGroup = effect_layer::blended;
        break;
    case effect_layer::added_on_ground:
    case effect_layer::added: {
        {
            const device_stage_state_guard bright(0, D3DTSS_COLOROP, D3DTOP_MODULATE2X);
            draw_all();
        }
        if (group == effect_layer::added_on_ground) {
            draw_all();
        } else {
            draw_group(effect_layer::blended_and_added);
            EffectSystem.drawGroup = effect_layer::added;
        }
        break;
    }
    case effect_layer::subtracted: {
        // The scene takes each colour away from what lies beneath. The colours come premultiplied
        // by their own alpha; stage 1 multiplies in the picture's, so that where a picture is clear
        // it takes nothing away, and a disc darkens a disc rather than its whole square.
        const device_render_state_guard black(D3DRS_TEXTUREFACTOR, 0);
        const device_stage_state_guard pictureAlpha(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        const device_stage_state_guard pictureAlphaArgument(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        const device_stage_state_guard fade(1, D3DTSS_COLOROP, D3DTOP_BLENDCURRENTALPHA);
        const device_stage_state_guard faded(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
        const device_stage_state_guard towards(1, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        const device_stage_state_guard keepAlpha(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        const device_stage_state_guard keptAlpha(1, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
        draw_all();
        break;
    }
    case effect_layer::unlit: {
        const device_render_state_guard specular(D3DRS_SPECULARENABLE, 0);
        const device_render_state_guard fog(D3DRS_FOGENABLE, 0);
        const device_render_state_guard lighting(D3DRS_LIGHTING, 0);
        draw_all();
        break;
    }
    default: draw_all(); break;
    }
}

void count_down_recent_sounds(double dt)
{
    auto& recent = EffectSystem.recentSounds;
    for (auto entry = recent.begin(); entry != recent.end();) {
        entry->second -= dt;
        entry = entry->second <= 0 ? recent.erase(entry) : std::next(entry);
    }
}

/// Deletes what the table holds, kept effects aside, until a sweep finds it empty: a destructor
/// may make effects of its own. A kept effect is only unregistered: its owner holds it by a
/// unique pointer and deletes it, so deleting it here would free it twice.
void delete_registered_effects()
{
    bool found = true;
    while (found) {
        found = false;
        for (std::size_t i = 0; i < EffectSystem.slots.size(); ++i) {
            CEffect* const effect = EffectSystem.slots[i];
            if (!effect)
                continue;
            found = true;
            if (effect->kept)
                effect->Unregister();
            else
                delete effect;
        }
    }
}

} // namespace

int EffectSlotAlloc(CEffect* effect)
{
    EffectTable& table = EffectSystem;
    if (table.freeSlots.empty())
        return EffectSlotAppend(effect);
    const int slot = table.freeSlots.back();
    table.freeSlots.pop_back();
    table.slots[slot] = effect;
    return slot;
}

int EffectSlotAppend(CEffect* effect)
{
    EffectSystem.slots.push_back(effect);
    return static_cast<int>(EffectSystem.slots.size() - 1);
}

bool EffectUpdate(CEffect* effect)
{
    if (!effect)
        return false;
    double dt = (effect->updateMask & EffectSystem.updateMask) ? EffectSystem.elapsed : 0.0;
    if (effect->time < 0) {
        effect->time += dt;
        if (effect->time < 0)
            return true;
        dt = effect->time;
        effect->time = 0;
    }
    if (!effect->started)
        dt = 0;

    // What the effect makes, in its update or its destructor, takes its volume and class.
    const UpdateScope scope(*effect);
    effect->time += dt;
    if (effect->Update(dt)) {
        effect->started = true;
        return true;
    }
    if (effect->kept) {
        effect->Unregister();
        effect->started = true;
    } else {
        delete effect;
    }
    return false;
}

void EffectDraw(CEffect* effect)
{
    if (!effect || effect->time < 0 || !(effect->drawMask & EffectSystem.drawMask) ||
        effect->group != EffectSystem.drawGroup || !effect->started)
        return;
    effect->Draw();
}

void EffectUpdateAll(double dt)
{
    EffectCamera().Advance(dt);
    EffectCamera().Apply();

    EffectSystem.elapsed = dt;
    const std::size_t count = EffectSystem.slots.size();
    for (std::size_t i = 0; i < count && i < EffectSystem.slots.size(); ++i)
        EffectUpdate(EffectSystem.slots[i]);
    if (dt != 0)
        count_down_recent_sounds(dt);
    EffectSystem.elapsed = 0;
}

void EffectDrawLayer(int group, std::uint32_t drawMask)
{
    if (nothing_to_draw(group))
        return;
    EffectView.Capture();
    {
        const pellmar::graphic::transform_guard world(D3DTS_WORLD);
        EffectSystem.drawGroup = group;
        EffectSystem.drawMask = drawMask;
        draw_passes(group);
    }
    EffectView.captured = false;
}

void EffectClearAll()
{
    delete_registered_effects();
    EffectSystem.slots.clear();
    EffectSystem.freeSlots.clear();
    EffectSystem.liveCount = {};
    EffectSystem.recentSounds.clear();
    ForgetDecodedEffectSounds();
    EffectSystem.currentVolume = 100;
    EffectCamera().Reset();
}

void PrepareEffects()
{
    EffectView.Capture();
    efEffect::CLight::BindDeviceLights();
}

void AdvanceEffects(double dt, std::uint32_t updateMask)
{
    PrepareEffects();
    const std::uint32_t saved = std::exchange(EffectSystem.updateMask, updateMask);
    EffectUpdateAll(dt);
    EffectSystem.updateMask = saved;
    EffectView.captured = false;
}

int live_effect_count()
{
    return static_cast<int>(EffectSystem.slots.size() - EffectSystem.freeSlots.size());
}

int live_effect_count(int group)
{
    int count = 0;
    for (const CEffect* effect : EffectSystem.slots)
        if (effect && effect->group == group)
            ++count;
    return count;
}

void LaunchEffect(CEffect* effect)
{
    if (effect)
        effect->Register(RegisterMode::by_group);
}

std::unique_ptr<CEffect> KeepEffect(CEffect* effect)
{
    if (!effect)
        return nullptr;
    effect->Register(RegisterMode::reuse);
    effect->kept = true;
    return std::unique_ptr<CEffect>(effect);
}
