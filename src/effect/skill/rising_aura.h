#pragma once

#include "effect/kit/kit.h"

// The glow that wells up around a unit that powers up: sinking rings and a fountain of streaks.

namespace efEffect {

struct UpperArgs {
    Vec3 position{}; ///< The feet.
    D3DCOLOR color = 0xC8C85032; ///< Black on the light layer takes the rainbow's colours in turn.
    float heightScale = 1;       ///< 0 stands for 1.
    bool sounds = true;
    int particleLayer = layer::added;
    float size = 1;
};

/// Lives until it has thrown 60 streaks, 0.3 seconds.
class CUpper : public Recipe<UpperArgs> {
public:
    explicit CUpper(const Args& args, double startTime = 0);

    void SetPosition(const D3DXVECTOR3& at) override { position = at; }
    bool Update(double dt) override;

private:
    static constexpr int streak_count_ = 60;

    D3DCOLOR PaletteColor(SparklePalette& palette) const;
    void Ring();
    void Streak();

    int emitted_ = 0;
};

/// An aura of the usual height, with its sounds.
CUpper& fx_rising_aura(const Vec3& position, float size, D3DCOLOR color);

/// Three dark auras under bright ones, 0.3 seconds apart, without sounds.
void fx_shadow_aura_triple(const Vec3& position, float size, float heightScale, D3DCOLOR color);

} // namespace efEffect
