#pragma once

#include "effect/kit/kit.h"
#include "effect/special/spot_marker.h"

// Glows that lie on a spot of the field for as long as their holder keeps them: magic circles,
// trap glows and twinkling crosses; and the capture ring, which lays turning rings for a while.

namespace efEffect {

/// The twinkling crosses over a glow: how often they come and how bright they may flicker.
struct CrossLook {
    double interval = 0;  ///< 0: no crosses.
    int brightest = 0;    ///< The least peak, out of 255, before the random span is added.
    int brightnessSpan = 1;
};

/// What a glow is made of besides its colour.
struct TrapLook {
    bool glow = true;     ///< Shadow discs and turning rings, and glow rings with sparks or domes.
    bool domes = false;   ///< Light domes instead of glow rings and sparks; fainter rings.
    bool tallSparks = false;
    CrossLook crosses{};
    bool aged = false;    ///< What an update emits is aged as a steady stream would have it.
};

/// The magic circle: shadow, rings, opening circles and rising motes.
inline constexpr TrapLook circle_trap_look{.aged = true};
/// Grey crosses that rise, spin and flicker around the spot, and nothing else.
inline constexpr TrapLook twinkle_look{.glow = false, .crosses = {0.2, 180, 75}};
/// The crosses over a trap's glow.
inline constexpr CrossLook trap_crosses{0.25, 128, 127};

/// A glow on the ground under a trap or a spell circle. It is not registered and never ends by
/// itself: its holder registers, moves, recolours, silences and deletes it. An alpha of 0 stops
/// what it emits until another is set.
class CTrap : public SpotMarker {
public:
    /// A colour without red, green or blue makes a white glow in the shadow group, whose alpha
    /// stays; a colour set later is kept as it is, whatever the group.
    CTrap(const Vec3& position, D3DCOLOR colour, const TrapLook& look, float size);

    bool Update(double dt) override;

    int particleLayer() const { return particleLayer_; }
    D3DCOLOR colour() const { return colour_; }

protected:
    int alpha() const { return alpha_; }
    const Vec3& position() const { return position_; }
    float size() const { return size_; }

private:
    /// Of the colour's alpha times the strength: the alpha of what it emits at full brightness.
    int strength() const;
    D3DCOLOR tinted(float factor) const;
    void emit_domes(int bursts) const;
    void emit_cross() const;

    TrapLook look_;
    int particleLayer_ = layer::added;
};

/// The magic circle: shadow, rings, opening circles and rising motes, fully formed when it first
/// shows.
class CCircleTrap final : public CTrap {
public:
    CCircleTrap(const Vec3& position, float size);
};

/// Grey crosses that rise, spin and flicker around the spot.
class CTwinkle final : public CTrap {
public:
    CTwinkle(const Vec3& position, float size);
};

CTwinkle& make_twinkle(const Vec3& position, float size);

/// Puffs of smoke that well up around the spot and drift back over it. Like a glow it is not
/// registered and never ends by itself; an alpha of 0 stops the puffs until another is set.
class CSmokeTest final : public SpotMarker {
public:
    CSmokeTest(const Vec3& position, float size);

    bool Update(double dt) override;

    /// Divides both the time between puffs and their lives.
    double rate = 1.0;
};

CSmokeTest& make_smoke_test(const Vec3& position, float size);

/// What the magic circle emits in a step of `elapsed` seconds that ends at `time`, at `alpha` out
/// of 255, the rings, circles and motes on `particle_layer`. What a long step emits is aged as a
/// steady stream would have it.
void fx_circle_trap_emit(int alpha, int particle_layer, double time, double elapsed,
                         const Vec3& position, D3DCOLOR colour, float size);

struct HokakuArgs {
    Vec3 position{};
    D3DCOLOR colour = 0xFFFFFFFF;
    float spin = 1; ///< Of the rings' starting turn, in radians a second.
    double duration = 1;
    float size = 1;
};

/// The capture ring: thin turning rings on the ground for `duration` seconds.
class CHokaku : public Recipe<HokakuArgs> {
public:
    explicit CHokaku(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;
};

/// Sixty rounds of drops that fall onto a ring around the point and streaks that fly in onto it.
void fx_capture_streaks(const Vec3& position, D3DCOLOR colour, float size, double delay);

/// The capture: two rings that turn against each other, two showers and their sounds. The
/// variant chooses the colour.
void fx_capture(const Vec3& position, float size, int variant);

} // namespace efEffect
