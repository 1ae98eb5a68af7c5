#pragma once

#include "effect/kit/kit.h"

#include <optional>

// Emitters that keep puffing for a while: streaks drawn into a point, rings of smoke and balls
// of it.

namespace efEffect {

struct ConcentrateArgs {
    Vec3 centre{};
    D3DCOLOR color = 0x786464C8;
    int layer = layer::added;
    double duration = 0.15;
    double interval = 0.005;
    float lengthScale = 40;
    float widthScale = 0.2f;
};

/// Streaks that shoot out of a point, so that a blow seems to gather itself.
class CConcentrate : public Recipe<ConcentrateArgs> {
public:
    explicit CConcentrate(const Args& args);

    bool Update(double dt) override;
};

struct SmokeArgs {
    Vec3 centre{};
    float endRadius = 1;
    D3DCOLOR color = 0xA0F0F0F0;
    std::optional<Vec3> drift{}; ///< A second.
    double interval = 0.012;
    float scale = 1;
    float startRadius = 0;
};

/// A widening ring of puffs that rise and darken, for six tenths of a second.
class CSmoke : public Recipe<SmokeArgs> {
public:
    static constexpr double emitting = 0.6;

    explicit CSmoke(const Args& args);

    bool Update(double dt) override;
};

/// A ring of smoke of `size` around `centre`, begun a fifth of a second in.
CSmoke& spawn_smoke(const Vec3& centre, D3DCOLOR color, float size);

struct SmokeDriftArgs {
    Vec3 centre{};
    D3DCOLOR color = 0xA0F0F0F0;
    float size = 1;
    std::optional<Vec3> drift{};
    double startTime = 0.4;
};
/// A ring of smoke a quarter of its size above `centre`, which the wind may carry.
bool spawn_smoke_drift(const SmokeDriftArgs& args);

struct SmokeBallArgs {
    Vec3 centre{};
    double speed = 1.5;
};

/// A ball of rolling smoke, light and dark by turns.
class CSmokeBall : public Recipe<SmokeBallArgs> {
public:
    static constexpr D3DCOLOR light = 0xF0F0F0;
    static constexpr D3DCOLOR dark = 0xB4B4B4;

    explicit CSmokeBall(const Args& args);

    bool Update(double dt) override;

private:
    bool light_ = false;
};

} // namespace efEffect
