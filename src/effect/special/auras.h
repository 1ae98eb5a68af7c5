#pragma once

#include "effect/kit/kit.h"

#include <array>

// Auras that a fighter carries while it stands: a ball of energy that sucks sparks into its centre
// and keeps turning coloured rings, and a glowing pool that keeps spitting sparks into the air.
// Neither registers nor ever ends: its holder moves it, advances its time, updates it and deletes
// it.

namespace efEffect {

/// A disc of a ball of energy or light: a dark one behind, and three galaxies that turn.
struct BallDisc {
    int layer;
    Texture texture;
    float size;
    float turns; ///< Of two full turns, over the life.
};
inline constexpr std::array<BallDisc, 4> ball_discs = {{{layer::blended, u"circle_02", 1.0f, 0},
                                                        {layer::added, u"galaxy01", 0.8f, 1.0f},
                                                        {layer::added, u"galaxy01", 1.0f, -0.8f},
                                                        {layer::added, u"galaxy01", 1.2f, 0.6f}}};

struct EnergyBallArgs {
    Vec3 position{}; ///< Of the centre.
    float size = 1;
    int variant = 0; ///< 1, 4, 5 and 7 choose colours; any other is green.
};

class CEnergyBall : public Recipe<EnergyBallArgs> {
public:
    static constexpr double spark_interval = 0.02;
    static constexpr double ring_interval = 0.25;

    explicit CEnergyBall(const Args& args);

    /// New particles come from there; those made keep their paths.
    void SetPosition(const D3DXVECTOR3& point) override { position = point; }

    bool Update(double dt) override;

private:
    void spark() const;
    void rings() const;
};

struct MagmaArgs {
    Vec3 position{}; ///< Of the centre of the pool.
    float size = 1;
};

class CMagma : public Recipe<MagmaArgs> {
public:
    static constexpr double interval = 0.1;

    explicit CMagma(const Args& args);

    void SetPosition(const D3DXVECTOR3& point) override { position = point; }

    bool Update(double dt) override;

private:
    void spark() const;
};

} // namespace efEffect
