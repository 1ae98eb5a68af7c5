#include "puppet/parts/model_part.h"

#include "device/graphics/application.h"
#include "device/model/object.h"
#include "device/graphics/render_node.h"
#include "field/model.h"
#include "field/subset.h"
#include "puppet/locater.h"

#include <cfloat>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace pellmar::puppet {
namespace {

constexpr double longest_blend = 0.25;
constexpr double cut_short = 0.1;         ///< A motion replaced sooner than this gives way...
constexpr double settled_motion = 0.25;   ///< ...to the last that ran at least this long.
constexpr std::size_t history_size = 10;
constexpr float turn_snap = 0.0017453f; ///< A tenth of a degree.
constexpr int device_lights = 64;

float shortest_turn(float from, float to)
{
    constexpr double pi = std::numbers::pi;
    double diff = std::fmod(double(to) - from + pi, 2 * pi);
    if (diff < 0)
        diff += 2 * pi;
    return static_cast<float>(diff - pi);
}

/// The opacity last given to each shared mesh, which every model of it compares with its own before
/// it is drawn.
std::shared_ptr<int> mesh_cell(const D3DMeshContainer* mesh)
{
    static std::unordered_map<const D3DMeshContainer*, std::weak_ptr<int>> cells;
    if (auto cell = cells[mesh].lock())
        return cell;
    std::erase_if(cells, [](const auto& cell) { return cell.second.expired(); });
    auto cell = std::make_shared<int>(-1);
    cells[mesh] = cell;
    return cell;
}

/// Device lights that a model drawn by itself has switched off, to be switched on again.
std::vector<int>& isolated_lights()
{
    static std::vector<int> lights;
    return lights;
}

} // namespace

model_t::model_t(std::shared_ptr<CModel> model, bool large)
    : model_(std::move(model)), turn_rate_(large ? 10.0f : 5.0f)
{
    // The puppet moves its model in its own steps, not the field with the others.
    if (model_)
        model_->advanced = false;
}

model_t::~model_t()
{
    if (!model_)
        return;
    // Whoever keeps the model afterwards must not call into a puppet that is gone.
    model_->draw_hook = nullptr;
    if (const auto& object = model_->object())
        object->event_callback = nullptr;
    model_->drawn = false;
}

void model_t::collect_image(resource_list_t& list) const
{
    if (model_)
        list.push_back(model_);
}

std::unique_ptr<locater_t> model_t::locater(std::weak_ptr<const void> owner,
                                            const string_t& frame) const
{
    if (!model_ || !model_->object() || frame.empty())
        return nullptr;
    const D3DObjectFrame* found = model_->object()->root().Find(frame.view());
    return found ? make_model_locater(std::move(owner), found) : nullptr;
}

void model_t::prepare_mesh(CModel& model)
{
    const D3DObject* object = model.object().get();
    if (!object)
        return;
    if (!mesh_cell_) {
        const D3DMeshContainer* first = nullptr;
        object->ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
            first = &container;
            return false;
        });
        if (!first)
            return;
        mesh_cell_ = mesh_cell(first);
    }
    if (*mesh_cell_ == model_alpha_)
        return;
    *mesh_cell_ = model_alpha_;
    model.object()->ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
        container.SetAlpha(model_alpha_);
        return true;
    });
}

void model_t::add_light(std::weak_ptr<const void> light)
{
    lights_.push_back(std::move(light));
}

void model_t::isolate_lights(bool on)
{
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    std::vector<int>& isolated = isolated_lights();
    if (device)
        for (const int index : isolated)
            device->LightEnable(index, true);
    isolated.clear();
    while (!lights_.empty() && lights_.back().expired())
        lights_.pop_back();
    if (!on || lights_.empty() || !device)
        return;
    for (int index = 0; index < device_lights; ++index) {
        if (device->GetLightEnable(index)) {
            device->LightEnable(index, false);
            isolated.push_back(index);
        }
    }
}

model_t::found_set_t model_t::find_set(const string_t& name) const
{
    if (!model_ || !model_->object())
        return {};
    const D3DObject& object = *model_->object();
    const int index = object.GetAnimationIndex(name.view());
    return {index, std::max(0.0, object.GetAnimationPeriod(index))};
}

double model_t::directed_motion_length(const string_t& name) const
{
    const found_set_t set = find_set(name);
    return set.index < 0 ? 0 : set.period;
}

double model_t::blend_limit()
{
    D3DObject& object = *model_->object();
    double t = object.animation_time;
    if (current_set_ >= 0) {
        const double period = object.GetAnimationPeriod(current_set_);
        if (period > 0)
            t = std::fmod(t, period);
    }
    if (!history_.empty())
        history_.back().elapsed = t;
    if (t < cut_short) {
        for (const history_t& record : history_) {
            if (record.elapsed < settled_motion)
                continue;
            object.hold_at_end = record.once;
            if (FAILED(object.SetAnimation(0.0, record.set)))
                break;
            model_->Advance(record.elapsed);
            return std::clamp(0.9 * std::min(object.GetAnimationPeriod(record.set),
                                              record.period - record.elapsed),
                              0.0, longest_blend);
        }
    }
    return std::min(longest_blend, 0.9 * std::min(object.GetAnimationPeriod(current_set_), t));
}

double model_t::blend_time(double requested)
{
    const double limit = blend_limit();
    return std::isnan(requested) ? limit : std::min(requested, limit);
}

bool model_t::start_set(const found_set_t& set, bool once, end_t end, double blend, double start)
{
    playing_ = true;
    D3DObject& object = *model_->object();
    end_ = end;
    object.event_callback = nullptr;
    if (end != end_t::none)
        object.event_callback = [this](D3DObject&, const std::string&, const AnimationEvent* event) {
            if (!event)
                on_end();
        };
    object.hold_at_end = once;
    if (FAILED(object.SetAnimation(blend, set.index))) {
        stop_motion();
        return false;
    }
    if (history_.size() == history_size)
        history_.pop_front();
    history_.push_back({set.index, set.period, once, 0});
    current_set_ = set.index;
    model_->Advance(std::max(DBL_MIN, start));
    return true;
}

void model_t::on_end()
{
    if (end_ == end_t::loop && --loops_left_ > 0)
        return;
    stop_motion();
}

bool model_t::loop_motion(const string_t& name, double blend, bool /*random_phase*/)
{
    const found_set_t set = find_set(name);
    if (set.index < 0)
        return false;
    return start_set(set, false, end_t::none, blend_time(blend), DBL_MIN);
}

bool model_t::loop_motion_at(const string_t& name, double blend, double start)
{
    const found_set_t set = find_set(name);
    if (set.index < 0)
        return false;
    return start_set(set, false, end_t::none, blend_time(blend), loop_position(set.period, start));
}

bool model_t::play_motion(const string_t& name, double blend, double start, int count)
{
    const found_set_t set = find_set(name);
    if (set.index < 0)
        return false;
    const double blend_seconds = blend_time(blend);
    const motion_start_t left = normalize_start(set.period, start, count);
    if (left.count > 0 && set.period > left.start) {
        loops_left_ = left.count;
        return start_set(set, false, end_t::loop, blend_seconds, left.start);
    }
    return start_set(set, true, end_t::once, blend_seconds, std::nextafter(set.period, DBL_MAX));
}

void model_t::stop_motion()
{
    if (model_ && model_->object()) {
        D3DObject& object = *model_->object();
        object.event_callback = nullptr;
        if (object.controller())
            object.ResetAnimation();
    }
    end_ = end_t::none;
    playing_ = false;
}

void model_t::advance(double seconds)
{
    if (model_)
        model_->Advance(playing_ ? seconds : 0);
    if (std::isnan(current_facing_)) {
        current_facing_ = shown_facing_ = facing;
    } else if (current_facing_ != facing) {
        current_facing_ += static_cast<float>(seconds) * shortest_turn(current_facing_, facing) *
                           turn_rate_;
        if (std::abs(shortest_turn(current_facing_, facing)) < turn_snap)
            current_facing_ = facing;
        shown_facing_ = current_facing_;
    }
}

void model_t::apply_fade()
{
    ModelExtension* extension = model_->extension();
    if (!extension || faded_alpha_ == model_alpha_)
        return;
    faded_alpha_ = model_alpha_;
    // A faded model is drawn with the blended subsets, its solid ones nearest surface first.
    for (SubsetDraw& subset : extension->subsets) {
        if (subset.has(MaterialFlags::trans))
            continue;
        subset.fade_alpha = model_alpha_ / 255.0f;
        subset.blend = model_alpha_ < 255 ? MaterialBlend::alpha : subset.settings.blend;
    }
    extension->CountLayers();
}

void model_t::prepare(const look_t& look)
{
    model_alpha_ = static_cast<int>(look.color >> 24);
    if (!model_)
        return;
    apply_fade();
    if (std::isnan(current_facing_))
        current_facing_ = shown_facing_ = facing;
    const draw_cache_t wanted{look.spot.point, look.spot.scale, current_facing_, look.angle,
                              look.lift};
    if (wanted == drawn_)
        return;
    drawn_ = wanted;
    const float sx = look.spot.scale.x;
    const float sy = look.spot.scale.y;
    D3DXMATRIX world = D3DXMatrixScaling(sx, sy, sx);
    const float yaw = current_facing_ + std::numbers::pi_v<float>;
    if (look.angle != 0) {
        const float height = std::isnan(look.lift) ? 0 : look.lift * sy;
        world = world * D3DXMatrixTranslation(0, height, 0) *
                D3DXMatrixRotationYawPitchRoll(yaw, look.angle, 0) *
                D3DXMatrixTranslation(0, -height, 0);
    } else {
        world = world * D3DXMatrixRotationYawPitchRoll(yaw, 0, 0);
    }
    model_->SetWorldMatrix(world * D3DXMatrixTranslation(look.spot.point));
    model_->Advance(0);
}

void model_t::draw(const render::pass_t& /*pass*/, int opacity, const render_param_t& /*puppet*/)
{
    if (model_)
        model_->drawn = opacity != 0;
}

} // namespace pellmar::puppet
