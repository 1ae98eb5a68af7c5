#pragma once

#include "effect/kit/kit.h"

#include <array>

// The spider-web trap that lies on the ground until its holder closes it, and what plays around
// traps: stacks of turning rings with rising motes, a web flash and a burst of dust and sparks.

namespace efEffect {

/// A dark disc, a web and a ring that open quickly, with a bright pulse of web and ring after a
/// second. It keeps its quads to itself and draws them, the disc darkening what lies beneath. It
/// is registered and handed to the requester, and lies there until `SetAlpha (0)` fades it out
/// in half a second.
class CSetTrap : public Timeline {
public:
    static constexpr double closing_time = 0.5;
    static constexpr D3DCOLOR shadowColour = 0x64FFFFFF;
    static constexpr D3DCOLOR webColour = 0xC86464C8;

    CSetTrap(const Vec3& position, float size);

    /// 0 begins the closing, or carries it on where it stands; any other value does nothing.
    void SetAlpha(int value) override;
    bool Update(double dt) override;
    bool Draw() override;

    /// The alpha of the quads as they stand: the shadow, the web and the ring.
    std::array<int, 3> alphas() const;

private:
    std::array<Carrier, 3> quads_;
    double closeTime = 0;
    double closeElapsed = 0;
};

/// Ten rings stacked up to `height`, lighting up one above the other and turning.
void fx_turning_ring_stack(const Vec3& position, Texture texture, float size, float height);
/// A thin streak that rises from the disc of the trap, `delay` seconds late.
void fx_trap_mote(const Vec3& position, float size, float height, float width, double delay);
/// A trap is laid: a stack of rings with twenty motes.
void fx_trap_rise(const Vec3& position, float size);
/// A trap is laid: five small stacks on a pentagon round a large one, with thirty motes.
void fx_trap_rise_pentagon(const Vec3& position, float size);
/// A web and a ring flash, and six webs spread from the point.
void fx_web_flash(const Vec3& position, float size);
/// Dust that wells up for `duration` seconds, and twenty sparks thrown up.
void fx_trap_dust_sparks(const Vec3& position, float size, double duration);

} // namespace efEffect
