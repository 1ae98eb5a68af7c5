#pragma once

#include "effect/effect.h"
#include "effect/resources.h"
#include "effect/ticks.h"

#include <initializer_list>
#include <string_view>

namespace efEffect {

using Texture = std::u16string_view;

/// A sound and its volume in percent.
struct Cue {
    constexpr Cue(const char16_t* name, int volume = 100) : name(name), volume(volume) {}

    const char16_t* name;
    int volume;
};

void sound(const Cue& cue, double delay = 0);
void sounds(std::initializer_list<Cue> cues, double delay = 0);

/// Where an effect differs from the usual, which is registered and draws nothing itself.
struct Setup {
    int layer = effect_layer::none;
    double startTime = 0;
    bool registered = true; ///< Else its row must return it, for the requester to register.
};

/// An effect with the means to read its clock.
class Timeline : public CEffect {
protected:
    explicit Timeline(const Setup& setup);

    /// The beats of an interval that fall into this update.
    Ticks ticks(double dt, double interval) const { return {time, dt, interval}; }
    /// Whether this is the update in which the time reaches `moment`.
    bool crossed(double dt, double moment) const { return time - dt < moment && moment <= time; }
    /// Whether any of this update lies between the two times.
    bool overlaps(double dt, double from, double to) const
    {
        return time >= from && time - dt < to;
    }

    /// Keeps pictures loaded while the effect lives.
    void preload(std::initializer_list<Texture> textures);

    /// Runs `steps` updates of `dt` at once, each with the time still to come as `emitAge`.
    void preroll(int steps, double dt);

private:
    EffectResourceList resources_;
};

/// The base of an effect class. The fields of its arguments become its own.
template <class Arguments>
class Recipe : public Timeline, protected Arguments {
public:
    using Args = Arguments;

    explicit Recipe(const Args& args, const Setup& setup = {}) : Timeline(setup), Args(args) {}

    /// What it was made with, as it stands now.
    const Args& arguments() const { return *this; }
};

/// Makes an effect. It belongs to the effect system, or to the requester if it does not register.
template <class Effect>
Effect& spawn(const typename Effect::Args& args)
{
    return *new Effect(args);
}

} // namespace efEffect
