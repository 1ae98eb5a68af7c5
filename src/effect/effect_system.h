#pragma once

#include "effect/effect.h"

#include <array>
#include <map>
#include <memory>
#include <string>

/// The table of live effects, and what new effects inherit from whoever makes them.
struct EffectTable {
    std::vector<CEffect*> slots; ///< A freed entry is null.
    std::vector<int> freeSlots;  ///< The one freed last is at the back.
    std::array<int, effect_layer::count> liveCount{};
    std::uint32_t updateMask = effect_class::all;
    std::uint32_t drawMask = effect_class::all;
    int drawGroup = effect_layer::none;
    double elapsed = 0;       ///< The step of the running `EffectUpdateAll`.
    bool spawnClass2 = false; ///< New effects and particles take the second update class.
    int currentVolume = 100;  ///< In percent, for new effects and for sounds started now.
    /// The cues that have just been played, each with the seconds until it may be again.
    std::map<std::u16string, double, std::less<>> recentSounds;
};

inline EffectTable EffectSystem;

/// The update mask that something made now gets when it asks for `wanted`.
std::uint32_t spawn_update_mask(std::uint32_t wanted = effect_class::ordinary);

/// Sets `spawnClass2` for a scope.
class SpawnClass2Scope {
public:
    enum class Afterwards { restore, clear };

    explicit SpawnClass2Scope(bool on = true, Afterwards afterwards = Afterwards::restore);
    SpawnClass2Scope(const SpawnClass2Scope&) = delete;
    SpawnClass2Scope& operator=(const SpawnClass2Scope&) = delete;
    ~SpawnClass2Scope() { EffectSystem.spawnClass2 = afterwards_; }

private:
    bool afterwards_;
};

/// Enter an effect in the table, in the slot freed last or at the end, and answer where.
int EffectSlotAlloc(CEffect* effect);
int EffectSlotAppend(CEffect* effect);

/// Advances one effect by `EffectSystem.elapsed`. False when it has left the table, or is null.
bool EffectUpdate(CEffect* effect);
/// Draws one effect if it has started and belongs to the group and the classes being drawn.
void EffectDraw(CEffect* effect);

/// Advances the effect camera and every effect.
void EffectUpdateAll(double dt);
/// Draws one group, with the states of that group on top of the device's blending.
void EffectDrawLayer(int group, std::uint32_t drawMask = effect_class::all);
/// Deletes every effect but the kept ones, which are only unregistered, and resets the system.
void EffectClearAll();

/// Captures the view and binds the effect lights: what a frame does before it updates or draws.
void PrepareEffects();
/// A whole step of a frame: prepares, and updates with time running for the given classes only.
void AdvanceEffects(double dt, std::uint32_t updateMask = effect_class::all);

int live_effect_count();
/// Of one group alone.
int live_effect_count(int group);
inline bool effects_alive()
{
    return live_effect_count() != 0;
}

/// Lets the result of `CreateEffect` run by itself, registering it if need be. Takes null.
void LaunchEffect(CEffect* effect);
/// The same, but the caller becomes its owner. `registered` tells whether it still plays, and
/// dropping the pointer stops it.
std::unique_ptr<CEffect> KeepEffect(CEffect* effect);
