#pragma once

#include "effect/kit/flight_path.h"
#include "effect/kit/kit.h"
#include "effect/mesh_holder.h"

// Arrows and thrown things that fly from the thrower to the target in a fixed time along a bent
// path, turned along their flight and spinning as they go.

namespace efEffect {

/// What flies. The first six are models, the rest cells of the "throw" sheet.
enum class Missile : int {
    arrow,
    glowing_arrow,  ///< With a glow and a trail of sparkles.
    bursting_arrow, ///< Bursts where it lands.
    knife,
    star, ///< Spins flat across its flight.
    rock,
    small_cell,
    bursting_cell, ///< Blows up where it lands.
    wide_cell,
    round_cell,
};

struct ProjectileArgs {
    Missile kind = Missile::arrow;
    FlightPath path{};
    float size = 1;
    double flightTime = 1; ///< 0 or less: it is there at once.
};

/// Draws itself: its model, or its sprite. Those that burst end where they land; the others rest
/// there for a moment.
class alignas(16) CProjectile : public Recipe<ProjectileArgs> {
public:
    static constexpr double linger = 0.2;

    explicit CProjectile(const Args& args);

    bool Update(double dt) override;
    bool Draw() override;

    /// The model's placement, as of the last update.
    const D3DXMATRIX& world() const { return world_; }
    /// Where the model's origin is, as of the last update.
    Vec3 Centre() const { return D3DXVec3TransformCoord({0, 0, 0}, world_); }

    EffectMeshHolder model;
    Carrier sprite; ///< The glow of the glowing arrow, or the cell of a thrown thing.

private:
    bool bursts() const
    {
        return kind == Missile::bursting_arrow || kind == Missile::bursting_cell;
    }
    void LoadSprite();
    void Burst() const;
    void Place();

    D3DXMATRIX world_ = D3DXMatrixIdentity();
};

/// A glowing arrow straight from `start` to `target`.
CProjectile& fx_glow_arrow(const Vec3& start, const Vec3& target, float size, double flightTime);

} // namespace efEffect
