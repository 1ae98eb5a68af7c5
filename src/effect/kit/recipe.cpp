#include "effect/kit/recipe.h"

#include "effect/effect_sound.h"

namespace efEffect {

void sound(const Cue& cue, double delay)
{
    PlayEffectSound(cue.name, cue.volume, delay);
}

void sounds(std::initializer_list<Cue> cues, double delay)
{
    for (const Cue& cue : cues)
        sound(cue, delay);
}

Timeline::Timeline(const Setup& setup)
    : CEffect(setup.layer, effect_class::ordinary, effect_class::ordinary, setup.startTime,
              setup.registered ? RegisterMode::by_group : RegisterMode::none)
{
}

void Timeline::preload(std::initializer_list<Texture> textures)
{
    const EffectReductionScope reduced;
    for (const Texture name : textures) {
        if (auto texture = LoadEffectTexture(name))
            resources_.textures.push_back(std::move(texture));
    }
}

void Timeline::preroll(int steps, double dt)
{
    for (int step = 0; step < steps; ++step) {
        time += dt;
        emitAge = static_cast<float>((steps - step) * dt);
        Update(dt);
    }
    emitAge = 0;
}

} // namespace efEffect
