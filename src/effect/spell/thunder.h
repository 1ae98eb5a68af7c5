#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

#include <array>

// Lightning from the sky and across the ground: a rain of strikes, one delayed strike, a bolt that
// runs along a heading, and the fan of bolts around it.

namespace efEffect {

struct ThunderArgs {
    Vec3 position{};     ///< The middle of the grid, on the ground.
    float strike = 1;    ///< Of the bolts and the balls.
    float flash = 1;     ///< Of the flashes on the ground.
    float height = 40;   ///< Where the bolts start, above the ground.
};

/// A rain of 35 strikes, one a hundredth of a second, each on a cell of a 6 by 6 grid that none
/// has struck yet.
class CThunder : public Recipe<ThunderArgs> {
public:
    static constexpr int side = 6;
    static constexpr int last_strike = side * side; ///< The middle cell is taken from the start.

    explicit CThunder(const Args& args);

    bool Update(double dt) override;

    std::array<int, side * side> occupied{};
    int strikes = 1;

private:
    /// Where the next strike lands, relative to the middle.
    Vec3 NextCell();
    void Strike(const Vec3& ground);
};

/// A glow that opens on the ground under a strike.
Particle fx_ground_flash(const Vec3& position, double life, float size, D3DCOLOR color);

struct ThunderVoltArgs {
    Vec3 position{};
    double delay = 0; ///< Before the strike shows, while its glow gathers.
    double startTime = 0;
    float scale = 1;
};

/// One strike from the sky, built whole at once and shown after its delay.
class CThunderVolt : public Recipe<ThunderVoltArgs> {
public:
    explicit CThunderVolt(const Args& args);

    bool Update(double dt) override;
    /// Once the strike shows: the carrier's rectangle, twice as wide.
    void CollectRects(std::vector<RECTF>& rects) const override;

    Carrier carrier;
};

struct LightningVoltArgs {
    Vec3 position{};
    float width = 1;
    bool registered = true; ///< Else whoever receives it registers it.
    double startTime = 0;
    float angle = 0; ///< Of the heading, counted from z towards x.
    float length = 1;
};

/// A bolt that runs along the ground from a point, with an unseen carrier that sweeps along it
/// and says where it reaches.
class CLightningVolt : public Recipe<LightningVoltArgs> {
public:
    explicit CLightningVolt(const Args& args);

    bool Update(double dt) override;
    /// The carrier's rectangle, twice as tall.
    void CollectRects(std::vector<RECTF>& rects) const override;

    Carrier carrier;
};

/// The carrier's rectangle, twice as tall, as bolts that run sideways report it.
void collect_stretched_tall(const Carrier& carrier, std::vector<RECTF>& rects);

/// A flash and eight running bolts that fan out behind a point, and the bolt that runs ahead of
/// it, which is answered.
CLightningVolt& fx_lightning_fan(const EffectRequest& request, bool registered);

/// A crackling ball of lightning, with its bang.
void fx_thunder_ball(const Vec3& position, float scale);

} // namespace efEffect
