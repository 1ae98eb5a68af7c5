#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// The sustained effect of a song: thin coloured rays that flash around the singer and contract,
// and, while the song is held, rings that pulse out.

namespace efEffect {

struct AriaArgs {
    Vec3 position{};
    D3DCOLOR colour1 =
        0xFFFFFF; ///< The rings and the first rays; only the RGB of the three counts.
    D3DCOLOR colour2 = 0xFFFFFF;
    D3DCOLOR colour3 = 0xFFFFFF;
    double duration = 1;
    float size = 1;
};

/// Registers itself; whoever it is handed to may move it, scale it, fade it or stop its rings
/// until its time runs out.
class CAria : public Recipe<AriaArgs> {
public:
    static constexpr double ray_interval = 0.03;
    static constexpr double ring_interval = 0.2;

    /// Plays lower by 1 in z than `position` says.
    explicit CAria(const Args& args);

    /// Takes the point as it is.
    void SetPosition(const D3DXVECTOR3& point) override { position = point; }
    void SetScale(float factor) override { sizeFactor = factor; }
    /// The alpha of all that is still to come, 0..255.
    void SetAlpha(int value) override { alpha = value; }
    /// Stops or resumes the rings.
    void SetEnable(bool on) override { ringsOn = on; }

    bool Update(double dt) override;

    const Vec3& where() const { return position; }

private:
    float radius() const { return 0.75f * size * sizeFactor; }
    void ring() const;
    void rays() const;

    float sizeFactor = 1;
    int alpha = 255;
    bool ringsOn = true;
};

/// A ray that lies at `angle` from the point, from L (offset - 1) to L (offset + 1) away, and
/// slides inwards as it shrinks.
struct AriaRayArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float length = 1;
    float halfWidth = 1;
    float angle = 0;
    float offset = 2;
    double life = 0.5;
};
void fx_aria_ray(const AriaRayArgs& args);

/// The aria in the colours of a variant from 1 to 7; any other is white.
CAria& fx_aria_variant(const Vec3& position, int variant, float size, double duration);
/// The variant of the first parameter, and the duration of the second, or 1.2 seconds.
CAria& fx_aria_from_request(const EffectRequest& request);

} // namespace efEffect
