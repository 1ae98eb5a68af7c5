#pragma once

#include "effect/kit/capped_trail.h"
#include "effect/kit/kit.h"

#include <array>
#include <memory>

// The greatest thunder: two glowing arms that spiral out from a centre with bolts and sparks along
// them, a ball of lightning, and the spell that stages both.

namespace efEffect {

struct ThunderBeamArgs {
    Vec3 centre{};
    float startAngle = 0;
    bool light = false;       ///< Blue, on the lighter beam texture.
    bool keepTexture = false; ///< The bolts keep their own texture.
    double life = 1;          ///< Until the arms reach their full radius.
    float width = 0.4f;
    float radius = 20;
};

/// Draws its two trails itself.
class CThunderBeam : public Recipe<ThunderBeamArgs> {
public:
    explicit CThunderBeam(const Args& args);

    bool Update(double dt) override;
    bool Draw() override;

    /// The point of the first arm at the share `g` of its spiral; the second is opposite.
    Vec3 Arm(float g) const;
    Vec3 OtherArm(float g) const { return 2 * centre - Arm(g); }

    std::array<std::unique_ptr<CEffectBeam>, 2> trails;
    bool done = false;

private:
    /// Answers whether the last spark has reached the end of the spiral.
    bool BoltsAndSparks(double at);
};

struct ThunderBombArgs {
    Vec3 centre{};
    float size = 1;
};

/// Arcs that crawl over a sphere, bolts that shoot out of it and glints that fly off, over a ring.
class CThunderBomb : public Recipe<ThunderBombArgs> {
public:
    static constexpr double duration = 0.7;

    explicit CThunderBomb(const Args& args);

    bool Update(double dt) override;

private:
    void Arc(double at) const;
    void OutwardBolt() const;
    void Glint(int index) const;
};

struct PlanetThunderSparkArgs {
    Vec3 centre{};
    double startTime = 0;
};

/// Four spiral beams a fifth of a second apart, then two bombs and two explosions.
class CPlanetThunderSpark : public Recipe<PlanetThunderSparkArgs> {
public:
    static constexpr int most_beams = 4;

    explicit CPlanetThunderSpark(const Args& args);

    bool Update(double dt) override;
    void CollectRects(std::vector<RECTF>& rects) const override;

    Carrier carrier;
    int beams = 0;

private:
    void Beam();
};

/// Where the staged spell plays: under the camera's gaze, at the request's depth.
Vec3 planet_spark_centre(const Vec3& requested);

} // namespace efEffect
