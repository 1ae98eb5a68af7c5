#pragma once

#include "effect/kit/dressing.h"
#include "effect/kit/particle.h"
#include "effect/shapes/effect_model.h"

#include <functional>

namespace efEffect {

/// Dresses a model effect that is already on its way, as `Particle` does a particle. Unless told
/// otherwise it is white, of scale 1, lives a second, shows both faces and is tested against depth.
///
/// One whose mesh could not be made takes what it starts as (its place, life, scale, turn, colours
/// and texture window) and nothing after: no texture, tween, alpha, axis, delay or ending. It lives
/// out its life so, showing nothing, unless it was made to be dropped.
class Shape : public Dressing<Shape, CEffectModel> {
public:
    using Dressing::Dressing;

    // How it starts.

    Shape scale(float radius, float height) const { return scale({radius, height, radius}); }
    Shape scale(const Vec3& factors) const;
    Shape rotation(float radians) const;

    /// The colours that tweens start from. The mesh is painted with the first.
    Shape color(D3DCOLOR both) const { return colors(both, both); }
    Shape colors(D3DCOLOR top, D3DCOLOR bottom) const;
    /// Replaces the alphas of those colours, which `fade` scales, and of the mesh from its top ring
    /// to its bottom one; its ring colours stay. After `color`.
    Shape alphas(int top, int bottom) const;
    /// Paint the mesh itself, from its top ring to its bottom one. After `color`.
    Shape ringColors(D3DCOLOR top, D3DCOLOR bottom, Easing curve = ease_linear) const;
    Shape ringAlphas(int top, int bottom, Easing curve = ease_linear) const;

    /// Lays its height along a direction.
    Shape along(const Vec3& direction) const;
    Shape turnsAbout(const Vec3& axis) const;
    /// Turns its top to the viewer.
    Shape facingCamera() const;
    Shape cullBack() const;

    // How it changes, besides the changes of every `Dressing`.

    Shape scaleTo(float radius, float height, Easing curve = ease_linear) const;
    Shape scaleTo(const Vec3& factors, Easing curve = ease_linear) const;

    Shape scaleTween(const Tween3& tween) const;
    Shape rotationTween(const Tween1& tween) const;
    float startRotation() const { return t_->start.angle; }

    /// Runs once, when its life is over.
    Shape onEnd(std::function<void(CEffectModel&)> action) const;

    /// Whether its mesh was made. One that was not is bare, or gone before it shows.
    bool built() const { return !t_->model.vertices().empty(); }
    bool dressable() const { return built(); }
};

/// What becomes of a shape whose mesh cannot be made.
enum class Unbuilt {
    bare,    ///< It lives out its life as it started, untextured and unchanging.
    dropped, ///< It is gone at its first update, before it is ever drawn.
};

/// A band from the height 1 down to 0, with its two radii.
struct Cylinder {
    int segments = 16;
    float top = 1;
    float bottom = 1;
};

/// A part of the unit sphere between two angles from its north pole; the upper half unless told.
struct Dome {
    int segments = 16;
    int rings = 4;
    float from = 0;
    float to = pi / 2;
};

Shape cylinder(Texture texture, const Cylinder& mesh, int layer = layer::added,
               Unbuilt unbuilt = Unbuilt::bare);

struct LightColumnLook {
    Texture texture{};
    int segments = 24;
    float topRadius = 1;
    Vec3 startScale{};
    Vec3 endScale{};
    float alphaFactor = 1; ///< Of the colour's alpha at the foot; the top is clear.
    float uRepeat = 1;     ///< How often the texture goes round.
};
/// A column of light at a random turn that turns on by a twentieth of a half turn while it
/// changes its scale, and fades. Without its mesh it stays bare.
Shape fx_light_column(const Vec3& at, D3DCOLOR color, const LightColumnLook& look, int layer,
                      double life);
Shape dome(Texture texture, const Dome& mesh, int layer = layer::added,
           Unbuilt unbuilt = Unbuilt::bare);

} // namespace efEffect
