#pragma once

#include "effect/kit/kit.h"

// The healing spiral and its area twin, and the short cure flash at a point.

namespace efEffect {

struct HealingArgs {
    Vec3 position{};   ///< The feet.
    float radius = 1;  ///< Of the spiral or disc, of the top burst and of the sparkles.
    float height = 1;  ///< How high the crosses climb.
    float scale = 1;   ///< Of the crosses, which grow with a radius beyond 3.
    D3DCOLOR color = 0xC86464C8;
    int sparkleCount = 0; ///< Pairs of glows after the top; 0 ends it there.
    float glowSize = 0;   ///< Of the glow that opens at the top; 0 or less: none.
};

/// How the spiral and the area healing differ: how the crosses climb, whether a fountain of them
/// ends the climb, and where the sparkles after it appear.
struct HealingStyle {
    enum class Climb { spiral, disc };
    enum class Sparkles { ball, ring };

    Climb climb;
    bool topBurst;
    Sparkles sparkles;
};

/// Two streams of flickering crosses that wind twice round the target as they rise, burst out at
/// the top and, for the stronger heals, leave glows sparkling round it.
class CHealing : public Recipe<HealingArgs> {
public:
    static constexpr double climb_time = 7.0 / 15;
    static constexpr HealingStyle spiral{.climb = HealingStyle::Climb::spiral,
                                         .topBurst = true,
                                         .sparkles = HealingStyle::Sparkles::ball};

    explicit CHealing(const Args& args) : CHealing(args, spiral) {}

    void SetPosition(const D3DXVECTOR3& at) override { position = at; }
    /// The alpha of the crosses to come; 0 ends it.
    void SetAlpha(int value) override { alpha_ = value; }
    bool Update(double dt) override;

    float crossSize() const { return crossSize_; }
    int sparklesEmitted() const { return sparklesEmitted_; }

protected:
    CHealing(const Args& args, const HealingStyle& style);

private:
    Particle Cross(const Vec3& at) const;
    void Twinkle(const Particle& cross) const;
    void Spiral(double dt) const;
    void Disc(double dt) const;
    void TopBurst() const;
    void Top();
    bool Sparkle(double dt);
    Vec3 SparklePoint() const;

    HealingStyle style_;
    float crossSize_;
    int alpha_;
    bool topped_ = false;
    double sparkleClock_ = 0;
    int sparklesEmitted_ = 0;
};

/// A disc of crosses that rise for half a second, then a glow and six pairs of sparkles at half
/// height. Its colour and count are fixed.
class CAreaHealing : public CHealing {
public:
    static constexpr HealingStyle area{.climb = HealingStyle::Climb::disc,
                                       .topBurst = false,
                                       .sparkles = HealingStyle::Sparkles::ring};

    explicit CAreaHealing(const Args& args);
};

/// The strong spiral of six pairs of sparkles, in violet.
CHealing& fx_healing_strong(const Vec3& position, float scale);
/// Spirals that end at their top burst, in blue and in violet.
CHealing& fx_healing_blue(const Vec3& position, float radius, float height);
CHealing& fx_healing_violet(const Vec3& position, float radius, float height);
CAreaHealing& fx_area_healing(const Vec3& position, float radius, float height);
/// Falling motes and stepping crosses, then a violet spiral.
void fx_healing_shower(const Vec3& position, float radius, float height);

struct PointCureArgs {
    Vec3 position{};
    float size = 1;
    D3DCOLOR color = 0xC8C86496;
    bool full = false; ///< A second cross and a ring.
    float flashScale = 1;
};

/// Small wind swirls for 0.3 seconds, then, at 0.4, a burst of motes and a cross flash.
class CPointCure : public Recipe<PointCureArgs> {
public:
    explicit CPointCure(const Args& args);

    void SetPosition(const D3DXVECTOR3& at) override { position = at; }
    void SetAlpha(int value) override { color = with_alpha(color, value & 0xFF); }
    bool Update(double dt) override;

private:
    void Swirl() const;
    void Burst() const;
};

} // namespace efEffect
