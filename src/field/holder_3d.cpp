#include "field/holder_3d.h"

#include "device/graphics/application.h"
#include "field/effect_groups.h"
#include "field/light_slots.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace pellmar::core {

namespace {

constexpr double speed_reference_step = 1.0 / 60.0;

/// After all that steers the camera, and before the script events.
constexpr std::int32_t scene_priority = 0x7FFFFFFE;

FieldCamera to_field(const graphic::raw_camera_t& camera)
{
    return {camera.target, camera.yaw, camera.pitch, camera.distance};
}

/// Among the nodes of its priority the first drawn.
constexpr float first_of_its_priority = std::numeric_limits<float>::max();

/// Draws the effects that go over the finished picture, as a 2D node of the core.
class screen_effects_t final : public draw::node_t {
public:
    explicit screen_effects_t(std::function<void()> draw_effects)
        : draw::node_t(0, first_of_its_priority), draw_effects_(std::move(draw_effects))
    {
    }

    void draw(const draw::context_t&) override
    {
        if (!D3DApp::GetDevice())
            return;
        const graphic::state_guard_t flat;
        draw_effects_();
    }

private:
    std::function<void()> draw_effects_;
};

} // namespace

has_3d_t::has_3d_t(core_t& core) : holder_(std::make_unique<implement_t>(*this, core)) {}

has_3d_t::~has_3d_t()
{
    // Nodes that hold a light or a freeze give it back as they go.
    holder_->core().release_nodes();
}

using implement_t = has_3d_t::implement_t;

implement_t::implement_t(has_3d_t& owner, core_t& core) : owner_(owner), core_(core)
{
    core.scene = this;
    first_node_ = core.add(advancer::make_node(INT32_MIN, [this](const advancer::state_t& state) {
        if (state.running)
            ambient = base_ambient;
    }));
    last_node_ = core.add(advancer::make_node(
        scene_priority, [this](const advancer::state_t& state) { advance(state); }));
    screen_effects_ = core.add(std::make_shared<screen_effects_t>(
        [this] { owner_.draw_effects(field_passes::effect_group::screen); }));
    adopt_field(field_work_t::drawn);
}

implement_t::~implement_t()
{
    release_field();
    core_.scene = nullptr;
    // The scene leaves its viewport set between frames, since pointing at things depends on it.
    D3DApp::SetViewport(graphic::default_viewport());
}

void implement_t::set_screen_effects_priority(std::int32_t priority)
{
    screen_effects_->set_draw_priority(priority, first_of_its_priority);
}

bool implement_t::build_field(const std::function<bool(field_work_t&)>& build, std::uint32_t mode)
{
    // The old pieces go first, so that the renderer forgets their water and their sky.
    release_field();
    const bool built = build(field_);
    adopt_field(mode);
    return built;
}

void implement_t::release_field()
{
    for (int slot = 0; slot < LightSlots::count; ++slot)
        if (field_.settings.light_enabled[slot])
            enable_light(slot, false);
    // A piece may be kept for the next floor.
    for (const auto& piece : field_.models)
        if (piece && piece->model)
            piece->model->draw_hook = nullptr;
    field_ = {};
}

void implement_t::adopt_field(std::uint32_t mode)
{
    std::erase_if(field_.models, [](const auto& piece) { return !piece || !piece->model; });
    for (const auto& piece : field_.models) {
        CModel& model = *piece->model;
        model.drawn = mode & field_work_t::drawn;
        model.follows_global_clock = mode & field_work_t::shared_clock;
        model.draw_hook = [this](CModel&, CModel::DrawPhase phase, const CModel::Selection&) {
            return on_model_draw(phase);
        };
        model.Advance(0.0);
    }

    for (int slot = 0; slot < LightSlots::count; ++slot)
        if (field_.settings.light_enabled[slot])
            enable_light(slot, true);
    ambient = base_ambient = field_.settings.ambient;
    camera = floor_camera = current_camera();
    perspective = floor_perspective = field_.settings.perspective;
}

graphic::raw_camera_t implement_t::current_camera() const
{
    const FieldCamera& now = field_.settings.camera;
    return {now.position, now.axis, now.angle, now.zoom};
}

void implement_t::look_at(const D3DXVECTOR3& point, const D3DXVECTOR3& speeds)
{
    camera.target = point;
    camera_speed.target = speeds;
}

void implement_t::set_orbit(float yaw, float pitch, float distance)
{
    const graphic::raw_camera_t& speed = default_camera_speed;
    set_orbit(yaw, pitch, distance, {speed.yaw, speed.pitch, speed.distance});
}

void implement_t::set_orbit(float yaw, float pitch, float distance, const D3DXVECTOR3& speeds)
{
    camera = {camera.target, yaw, pitch, distance};
    camera_speed = {camera_speed.target, speeds.x, speeds.y, speeds.z};
}

void implement_t::shake(float amplitude, double duration)
{
    shakes_.push_back({amplitude, amplitude, 0.0, duration});
}

void implement_t::refresh_view()
{
    move_camera(0.0, 0.0);
    apply_view();
}

int implement_t::find_free_light() const
{
    return light_slots.find_free();
}

bool implement_t::set_light(int slot, const D3DLIGHT9& light)
{
    if (LightSlots::is_slot(slot))
        field_.settings.lights[slot] = light;
    return LightSlots::is_slot(slot);
}

void implement_t::enable_light(int slot, bool enabled)
{
    if (!LightSlots::is_slot(slot))
        return;
    field_.settings.light_enabled[slot] = enabled;
    light_slots.set_taken(slot, enabled);
}

std::shared_ptr<void> implement_t::freeze()
{
    std::shared_ptr<int> token = freeze_token_.lock();
    if (!token)
        freeze_token_ = token = std::make_shared<int>();
    return token;
}

void implement_t::defer(std::function<void()> action)
{
    deferred_.push_back(std::move(action));
    deferred_are_due_ = false;
}

void implement_t::advance(const advancer::state_t& state)
{
    move_camera(state.elapsed, speed_reference_step);
    if (state.elapsed > 0.0) {
        fade_shakes(state.elapsed);
        // Even a frozen field must fade what hides the player from a moving camera.
        CFieldMap::AdvanceAll(is_frozen() ? 0.0 : state.elapsed);
        owner_.advance_effects(state.elapsed, is_frozen());
    }
    if (std::exchange(deferred_are_due_, false))
        for (const auto& action : std::exchange(deferred_, {}))
            action();
}

void implement_t::move_camera(double seconds, double reference_step)
{
    FieldSettings& settings = field_.settings;
    settings.camera_speed = to_field(camera_speed);
    settings.perspective_speed = perspective_speed;
    settings.SmoothCamera(to_field(camera), seconds, reference_step);
    settings.SmoothPerspective(perspective, seconds, reference_step);
}

void implement_t::fade_shakes(double seconds)
{
    for (shake_entry_t& entry : shakes_)
        entry.elapsed += seconds;
    std::erase_if(shakes_,
                  [](const shake_entry_t& entry) { return !(entry.elapsed < entry.duration); });

    float& strongest = field_.settings.camera_shake;
    strongest = 0.0f;
    for (shake_entry_t& entry : shakes_) {
        entry.strength =
            static_cast<float>(entry.amplitude * (1.0 - entry.elapsed / entry.duration));
        strongest = std::max(strongest, entry.strength);
    }
}

} // namespace pellmar::core
