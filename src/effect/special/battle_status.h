#pragma once

#include "effect/kit/kit.h"

// What a battle shows of a status change: poisonous smoke and bubbles, a failed item, blindness.

namespace efEffect {

struct BatPoisonArgs {
    Vec3 position{};
    D3DCOLOR smokeColor = 0xA032C832;
    D3DCOLOR bubbleColor = 0x7832C832;
    int bubbleLayer = layer::added;
    float size = 1;
    float heightScale = 0.6f; ///< Of every height and rise.
};

/// Puffs of smoke for 0.6 seconds, then bubbles that rise for another 0.6.
class CBatPoison : public Recipe<BatPoisonArgs> {
public:
    explicit CBatPoison(const Args& args);

    bool Update(double dt) override;

private:
    void Bubble() const;
};

struct BatFailItemArgs {
    Vec3 position{};
    D3DCOLOR color = 0xA0B4B4B4;
    D3DCOLOR secondColor = 0x78B4B4B4; ///< Kept for the callers; not shown.
    float size = 1;
    float heightScale = 0.8f;
};

/// The burst of smoke of a poison, alone and quicker, for an item that fails.
class CBatFailItem : public Recipe<BatFailItemArgs> {
public:
    explicit CBatFailItem(const Args& args);

    bool Update(double dt) override;
};

struct BatBlindArgs {
    Vec3 position{};
    float size = 1;
    D3DCOLOR color = 0xA0C86432;
};

/// A cloud of smoke that pulses ten times.
class CBatBlind : public Recipe<BatBlindArgs> {
public:
    explicit CBatBlind(const Args& args);

    bool Update(double dt) override;

private:
    static constexpr int pulse_count_ = 10;

    int pulses_ = 0;
};

struct SmokeBurstArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    float heightScale = 1;
};
/// Three puffs somewhere on a sphere over the position, drawn back towards it.
void fx_status_smoke_burst(const SmokeBurstArgs& args);

/// `count` bubbles that rise from a disc one after another, over a short cloud of smoke.
void fx_bubble_cloud(const Vec3& position, D3DCOLOR color, float size, int count);

} // namespace efEffect
