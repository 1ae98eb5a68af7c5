#pragma once

#include "effect/kit/kit.h"

// The clouds that a change of condition makes: smoke that sinks, then bubbles that rise.

namespace efEffect {

struct BatStatusArgs {
    Vec3 centre{};
    D3DCOLOR smokeColor = 0xA032C832;
    D3DCOLOR bubbleColor = 0x7832C832;
    int bubbleLayer = layer::added;
};

class CBatStatus : public Recipe<BatStatusArgs> {
public:
    static constexpr double smoking = 0.7;
    static constexpr double lasting = 1.2;

    explicit CBatStatus(const Args& args);

    bool Update(double dt) override;

private:
    void Puff();
    void Bubble();
};

struct StatusBurstArgs {
    Vec3 centre{};
    D3DCOLOR smokeColor = 0xA032C832;
    float height = 1; ///< Of the smoke ring above the centre; none at 0.
    float size = 3;
    D3DCOLOR bubbleColor = 0x7832C832;
    int bubbleLayer = layer::added;
};

/// A ring of smoke at `height`, and the cloud.
void spawn_bat_status(const StatusBurstArgs& args);
/// Three rounds of sparkles first.
void spawn_status_burst(const StatusBurstArgs& args);
/// Dark smoke with black bubbles that darken what is behind them.
void spawn_status_burst_black(const Vec3& centre, float size);
void spawn_status_burst_olive(const Vec3& centre, float size);
/// Every colour of condition at once, for a change of all of them.
void spawn_status_burst_multi(const Vec3& centre, float size);

} // namespace efEffect
