// The dark screen, and how the cockpit chooses its level among those that ask for one.

#include "battle/interface/hud/dark_screen.h"

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "corex/geometry.h"
#include "field/holder_3d.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {

namespace {

constexpr int light_slot_count = 8;

/// How strongly the scene itself lets darkness show; 1 leaves the level as it is asked.
constexpr float neutral_factor = 1.0f;

double scaled_by_scene(double darkness, float factor)
{
    if (factor == neutral_factor)
        return darkness;
    const double half = factor / 2.0;
    return half + (factor - half) * 2.0 * (darkness - 0.5);
}

D3DCOLOR dimmed(D3DCOLOR color, double darkness)
{
    D3DCOLOR result = color & 0xFF000000u;
    for (const int shift : {16, 8, 0}) {
        const double byte = static_cast<double>((color >> shift) & 0xFFu);
        const double value = std::trunc(byte * (1.0 - darkness) + 0.5);
        result |= static_cast<D3DCOLOR>(std::clamp(value, 0.0, 255.0)) << shift;
    }
    return result;
}

} // namespace

dark_t::dark_t(implement_t& implement, double level) : implement_(implement), target_(level)
{
    light_.Type = D3DLIGHT_DIRECTIONAL;
}

std::shared_ptr<dark_t> make_dark(implement_t& implement, double level)
{
    return implement.core().add(std::make_shared<dark_t>(implement, level));
}

void dark_t::advance(const advancer::state_t& state)
{
    // The scene gives its ambient colour back only on a running pass, so only then is it dimmed.
    if (!active_ || !state.running)
        return;
    time_ += state.elapsed;
    step();
}

void dark_t::step()
{
    switch (state_) {
    case fading_in:
        if (!keep_)
            return fade_out();
        if (time_ >= fade_in_seconds) {
            current_ = target_;
            time_ = 0.0;
            state_ = holding;
        } else {
            current_ = target_ == 0.0 ? 0.0 : target_ * time_ / fade_in_seconds;
        }
        return apply();
    case holding:
        if (!keep_)
            return fade_out();
        return apply();
    case fading_out:
        if (time_ >= fade_out_seconds) {
            current_ = 0.0;
            time_ = 0.0;
            state_ = done;
        } else {
            current_ = target_ == 0.0 ? 0.0 : target_ - target_ * time_ / fade_out_seconds;
        }
        return apply();
    case done:
        suicide();
        return;
    }
}

/// The fade-out always starts from the full level, even when the fade-in was not over.
void dark_t::fade_out()
{
    state_ = fading_out;
    time_ = 0.0;
    step();
}

void dark_t::apply()
{
    if (!active_)
        return;
    auto& holder = implement_.holder_3d();
    const double darkness = scaled_by_scene(current_, implement_.stage().scene.darkness_factor);
    if (darkness <= 0.0) {
        if (slot_ >= 0) {
            holder.enable_light(slot_, false);
            slot_ = -1;
        }
        holder.ambient = holder.base_ambient;
        return;
    }
    if (slot_ < 0)
        slot_ = holder.find_free_light();
    if (slot_ >= 0 && slot_ < light_slot_count)
        place_light(static_cast<float>(darkness));
    holder.ambient = dimmed(holder.ambient, darkness);
}

void dark_t::place_light(float darkness)
{
    auto& holder = implement_.holder_3d();
    const auto camera = holder.current_camera();
    const D3DXVECTOR3 offset = orbit_offset(camera.yaw, camera.pitch, -camera.distance);
    const D3DXVECTOR3 eye = camera.target + offset;
    const D3DXVECTOR3 direction{eye.x - camera.target.x, eye.y - camera.target.y,
                                eye.z - camera.target.z};
    bool changed = false;
    if (direction.x != light_.Direction.x || direction.y != light_.Direction.y ||
        direction.z != light_.Direction.z) {
        light_.Direction = direction;
        changed = true;
    }
    const float c = -darkness;
    const D3DXCOLOR colour{c, c, c, 0.0f};
    const D3DXCOLOR& ambient = light_.Ambient;
    if (ambient.r != c || ambient.g != c || ambient.b != c || ambient.a != 0.0f) {
        light_.Diffuse = light_.Ambient = colour;
        changed = true;
    }
    if (changed)
        holder.set_light(slot_, light_);
    holder.enable_light(slot_, true);
}

void dark_t::on_suicide(bool destroying)
{
    // At the core's teardown the presentation and its scene may be gone already.
    if (destroying)
        return;
    current_ = 0.0;
    apply();
    active_ = false;
}

// The cockpit's side

void cockpit_t::dark(std::int32_t source, float level)
{
    if (level <= 0.0f)
        darkness_.erase(source);
    else
        darkness_[source] = level;

    if (const auto current = dark_.lock(); current && current->is_attached())
        current->release();
    if (darkness_.empty())
        return;

    auto darkest = darkness_.begin();
    for (auto entry = darkness_.begin(); entry != darkness_.end(); ++entry)
        if (entry->second > darkest->second)
            darkest = entry;
    dark_ = make_dark(implement, darkest->second);
}

dark_light_t cockpit_t::dark_light() const
{
    const auto current = dark_.lock();
    if (!current || !current->active() || current->light_slot() < 0)
        return {};
    return {true, current->light_slot(), implement.holder_3d().base_ambient};
}

} // namespace pellmar::Interface
