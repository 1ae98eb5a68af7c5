#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/capped_trail.h"
#include "effect/kit/flight_path.h"
#include "effect/kit/kit.h"
#include "effect/mesh_holder.h"

// Arrows: a model that flies a curved path, spinning, with a glowing trail, wind along its way,
// sparkles from its tip and, for an arched shot, a blow where it lands.

namespace efEffect {

struct ArrowArgs {
    FlightPath path{};
    float size = 1;
    float beamWidth = 0; ///< 0 or less: no trail.
    float wind = 0;      ///< 0 or less: no wind along the path.
    int launch = 0;      ///< 0 to 3: the launch sounds, the tip sparkles, the wind cones.
    int impact = 0;      ///< 0 to 3: the blow where an arched shot lands.
    bool light = false;  ///< A shot of light: no model, and blue.
    double flightTime = 1;
    bool leaves = false; ///< Leaves scatter where it lands.
};

/// The one arrow effect that draws itself: its model and its trail.
class alignas(16) CArrow : public Recipe<ArrowArgs> {
public:
    explicit CArrow(const Args& args);
    ~CArrow() override;

    bool Update(double dt) override;
    bool Draw() override;

    /// The model's placement, as of the last update.
    const D3DXMATRIX& world() const { return world_; }
    /// Where the tip is, as of the last update.
    Vec3 Tip() const;

    bool arrived = false;
    EffectMeshHolder model;
    std::unique_ptr<CEffectBeam> trail;
    Carrier tipGlow;

private:
    void LaunchSounds() const;
    void Arrive() const;
    void PathPoints(double dt);
    void Place();
    void TipSparkles() const;

    D3DXMATRIX world_ = D3DXMatrixIdentity();
};

/// The three straight shots, of rising strength, with their muzzle bursts.
struct ArrowShotArgs {
    Vec3 start{};
    Vec3 end{};
    bool light = false;
    double flightTime = 1;
    float size = 1;
};
CArrow& fx_arrow_shot1(const ArrowShotArgs& args);
CArrow& fx_arrow_shot2(const ArrowShotArgs& args);
CArrow& fx_arrow_shot3(const ArrowShotArgs& args);

/// The arched shots, of rising impact, raised by `height` half way.
struct ArrowArcArgs {
    Vec3 start{};
    Vec3 end{};
    float height = 0;
    float size = 1;
    double flightTime = 1;
    bool light = false;  ///< A shot of light, in blue.
    bool leaves = false; ///< Leaves scatter where it lands.
};
CArrow& fx_arrow_arc1(const ArrowArcArgs& args);
CArrow& fx_arrow_arc2(const ArrowArcArgs& args);
CArrow& fx_arrow_arc3(const ArrowArcArgs& args);
/// The first arched shot, always of light.
CArrow& fx_arrow_arc_light(ArrowArcArgs args);

/// A streak of wind that the arrow's flight tears off sideways.
void fx_arrow_wind_streak(const Vec3& point, const Vec3& direction, D3DCOLOR rgb, float widthFactor,
                          float wind);
/// A cone of wind that opens along the flight.
void fx_arrow_wind_cone(const Vec3& point, const Vec3& direction, float wind);

/// What a glowing missile sheds as it flies: a puff of glow at its tip and two crosses that fly
/// off and fall, flickering. `lifeFirst`: each cross draws its life before its size.
void fx_flight_sparkles(const Vec3& tip, const Vec3& heading, float size, bool lifeFirst = false);
/// Sparks that spring up from a point, and a light.
void fx_sparkle_fountain(const Vec3& position, D3DCOLOR color, float size);
/// Where a strong missile lands: a sparkle fountain in `sparkles`, a quick flash in `flash` and a
/// wide blue ring. `size` is the missile's.
void fx_landing_flash(const Vec3& end, D3DCOLOR sparkles, D3DCOLOR flash, float size);

} // namespace efEffect
