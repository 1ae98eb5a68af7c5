#pragma once

#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "core/nodes/suicider.h"
#include "platform/gfx/types.h"
#include "platform/math/matrix.h"
#include "platform/math/vector.h"

#include <functional>
#include <memory>

namespace pellmar::camp {

class system_t;

/// The camp's own stage for 3D effects: the camp has no field, so while effects play this node
/// gives them their turns and draws them with a camera of its own. One layer lives at a time; it
/// removes itself once its time is up and no effect is left.
class effects_t : public advancer::node_t, public draw::node_t, public suicider::node_t {
public:
    /// What a layer gets again each second while effects outlive its time.
    static constexpr double grace_seconds = 1.0;

    effects_t();

    /// The live layer, made for `system` when there is none, kept for at least `seconds` more.
    static std::shared_ptr<effects_t> extend(system_t& system, double seconds);
    /// The live layer; empty when there is none.
    static std::shared_ptr<effects_t> live();
    /// Runs `callback` with the camp's camera on the device, and puts the device's camera back.
    static void draw_in_camera(const std::function<void()>& callback);
    /// The camp camera's eye, looking at the target of the engine's camera.
    static D3DXVECTOR3 camera_position();
    /// Draws the effects' groups in the order the camp shows them.
    static void draw_layers();

    void advance(const advancer::state_t& state) override;
    void draw(const draw::context_t& context) override;

    double remaining = 0.0; ///< Seconds the layer stays, effects or not.
};

/// What the camera and the screen are as the device sees them.
struct device_view_t {
    D3DVIEWPORT9 viewport;
    D3DXMATRIX projection;
    D3DXMATRIX view;
    D3DXMATRIX world;
};

/// The device's viewport and transforms, each from the graphics layer's own copy where the
/// device cannot answer.
device_view_t read_device_view();

/// The world point that shows at the point (`x`, `y`) of the 1280 x 720 layout, at the depth of
/// the world origin.
D3DXVECTOR3 layout_point_in_world(const device_view_t& view, float x, float y);

/// Plays the two rising auras of a valet's growth at the lower right of the screen, in the camp's
/// camera.
void play_growth_feedback(system_t& system);

} // namespace pellmar::camp
