#pragma once

#include "core/core.h"
#include "device/graphics/defaults.h"
#include "device/graphics/state_guards.h"
#include "field/field_work.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pellmar::core {

/// The passes that render nodes are called for, in the order in which they come. Each has the
/// states of the field's stage that it follows: depth is tested, and blending is as the name says.
namespace render_pass {
inline constexpr int ground = 0;
inline constexpr int subtract = 3;
inline constexpr int bodies = 1; ///< The only one that writes depth.
inline constexpr int blended = 2;
inline constexpr int trails = 4; ///< Additive.
inline constexpr int add = 5;
inline constexpr int last_blended = 6;
inline constexpr int marks = 7; ///< Blended, over everything else.
} // namespace render_pass

struct shake_entry_t {
    float strength = 0.0f;
    float amplitude = 0.0f;
    double elapsed = 0.0;
    double duration = 0.0;
};

/// The 3D side of a core. Derive from it after the core; the class that does so knows the effects,
/// and gives them their turns through the hooks.
class has_3d_t {
public:
    class implement_t;

    explicit has_3d_t(core_t& core);
    virtual ~has_3d_t();

    implement_t& holder_3d() const { return *holder_; }

    /// How strongly the scene lets a darkened screen show: the darkness asked for is multiplied by
    /// it. 1 leaves it as it is asked.
    float darkness_factor = 1.0f;

protected:
    /// Once a frame in which time passes, after the camera and the field have moved.
    virtual void advance_effects(double /*seconds*/, bool /*frozen*/) {}
    /// Once a frame, when view and lights are on the device and before anything is drawn.
    virtual void prepare_effects() {}
    /// Draws one group of effects, in the main view and in each reflection.
    virtual void draw_effects(int /*group*/) {}

private:
    std::unique_ptr<implement_t> holder_;
};

/// The camera, the lights and the field of a core's scene.
///
/// A speed is a smoothing factor: each sixtieth of a second closes 1 / (speed + 1) of the way to
/// the goal, and a speed of 1 or less all of it.
class has_3d_t::implement_t final : core_t::scene_t {
public:
    implement_t(has_3d_t& owner, core_t& core);
    ~implement_t() override;

    core_t& core() const { return core_; }

    // The field

    /// Replaces the field by what `build` puts into an empty one, and answers what that does. The
    /// camera, the lights and the ambient colour become the new field's. `mode` holds
    /// `field_work_t::mode_t` bits.
    bool build_field(const std::function<bool(field_work_t&)>& build, std::uint32_t mode);
    /// Its settings are live: they hold the camera and the lens as they are drawn.
    const field_work_t& field() const { return field_; }

    // The camera

    /// Where the camera is now; `camera` is where it is going.
    graphic::raw_camera_t current_camera() const;

    void look_at(const D3DXVECTOR3& point) { look_at(point, default_camera_speed.target); }
    void look_at(const D3DXVECTOR3& point, float speed) { look_at(point, {speed, speed, speed}); }
    void look_at(const D3DXVECTOR3& point, const D3DXVECTOR3& speeds);

    void set_orbit(float yaw, float pitch, float distance);
    /// `speeds` are those of yaw, pitch and distance.
    void set_orbit(float yaw, float pitch, float distance, const D3DXVECTOR3& speeds);

    /// Shakes the view, less and less over `duration`. Of several shakes the strongest shows.
    void shake(float amplitude, double duration);

    /// Puts the camera and the lens at their goals, and the view on the device.
    void refresh_view();

    graphic::raw_camera_t camera;
    graphic::raw_camera_t camera_speed;
    _FLDPERS perspective; ///< The aspect is always the view's.
    _FLDPERS perspective_speed;

    /// What the field itself asks for.
    graphic::raw_camera_t floor_camera;
    _FLDPERS floor_perspective;

    graphic::raw_camera_t default_camera_speed{{11, 11, 11}, 11, 11, 11};
    /// The per-axis look-at speeds with which the battle's camera follows an actor it is near;
    /// scaled down the nearer it is. They start as the default look-at speeds.
    D3DXVECTOR3 follow_speed{11, 11, 11};
    _FLDPERS default_perspective_speed{11, 11, 11, 11};

    // Light

    /// The first slot that nobody has taken, or -1.
    int find_free_light() const;
    /// False for a number that is no slot.
    bool set_light(int slot, const D3DLIGHT9& light);
    /// Takes the slot and lights it, or gives it back.
    void enable_light(int slot, bool enabled);

    D3DCOLOR base_ambient = 0xFF000000;
    /// Goes back to `base_ambient` before each running pass over the advancer nodes.
    D3DCOLOR ambient = 0xFF000000;

    // Time

    /// While the token lives the field stands still and shows in negative colours.
    [[nodiscard]] std::shared_ptr<void> freeze();
    bool is_frozen() const { return !freeze_token_.expired(); }

    /// Calls `action` once, at the end of the first step after the scene has been drawn.
    void defer(std::function<void()> action);

    /// Nodes that lie on the ground, such as the round shadows; they are run for that pass only.
    render::container_t ground_nodes;

    // Over the picture
    /// Where among the core's 2D nodes the effects over the finished picture are drawn: at first
    /// before all of them, just after the scene. A screen whose nodes mark the field raises them
    /// over those marks, so that a full-screen portrait or a fade covers them.
    void set_screen_effects_priority(std::int32_t priority);

private:
    void advance(const advancer::state_t& state);
    void move_camera(double seconds, double reference_step);
    void fade_shakes(double seconds);
    void apply_view();
    void release_field();
    void adopt_field(std::uint32_t mode);
    bool on_model_draw(CModel::DrawPhase phase);

    void prepare_scene() override;
    void draw_scene(const std::function<void()>& draw_ground_nodes) override;
    void draw_stage(int event, bool offscreen, const std::function<void()>& draw_ground_nodes);
    void draw_bodies(bool offscreen);
    void draw_pass(int number, bool offscreen);

    has_3d_t& owner_;
    core_t& core_;
    field_work_t field_;
    std::vector<shake_entry_t> shakes_;
    std::weak_ptr<int> freeze_token_;
    std::optional<graphic::auto_invert_texture01_t> frozen_look_;
    std::vector<std::function<void()>> deferred_;
    bool deferred_are_due_ = false;
    std::shared_ptr<advancer::node_t> first_node_;
    std::shared_ptr<advancer::node_t> last_node_;
    std::shared_ptr<draw::node_t> screen_effects_;
};

} // namespace pellmar::core
