#include "battle/interface/hud/popups.h"

#include "battle/interface/actor/look_table.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/overlay_nodes.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/stratum/grid.h"
#include "core/core.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/images.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pellmar::Interface {

namespace POP_ANY {

namespace {

constexpr std::int32_t picture_priority = priority_bits(0x7fff8006);
/// Pictures of items are the large ones.
constexpr std::int32_t large_picture = 0x200000;
constexpr std::int32_t capture_profile = 3;
constexpr std::int32_t picture_profile = 0;
constexpr double fade_out_time = 0.33;

constexpr std::array<pop_profile_t, 5> profiles{{
    {0.5, 2.5 - fade_out_time, 2.5, 1.4, -75.0f, -75.0f, 0.6, 0.25f, 1.0f},
    {0.5, 1.25 - fade_out_time, 1.25, 0.9, -75.0f, -75.0f, 0.6, 0.25f, 1.0f},
    {0.0, 0.7 - fade_out_time, 0.7, 0.4, -75.0f, -75.0f, 0.6, 0.66f, 0.66f},
    {0.5, 2.5 - fade_out_time, 2.5, 1.4, -75.0f, -100.0f, 0.6, 0.25f, 1.0f},
    {0.5, 2.5 - fade_out_time, 2.5, 1.4, -40.0f, -100.0f, 0.6, 0.25f, 1.0f},
}};

double share_of(double elapsed, double duration)
{
    return duration == 0.0 ? 1.0 : elapsed / duration;
}

} // namespace

const pop_profile_t& pop_profile(std::int32_t index)
{
    return index >= 0 && index < static_cast<std::int32_t>(profiles.size()) ? profiles[index]
                                                                            : profiles[1];
}

// The shapes

image_shape_t::image_shape_t(core::core_t& core, std::int32_t image_id)
    : box_(std::make_shared<widget::image_box_t>(image_id))
{
    box_->set_draw_priority(picture_priority, 1.0f);
    box_->set_round(false);
    core.drawers.push(box_);
}

image_shape_t::~image_shape_t() = default;

void image_shape_t::set_position(float x, float y)
{
    box_->set_position({x, y});
}

void image_shape_t::set_scale(float scale)
{
    box_->set_scale({scale, scale});
}

void image_shape_t::set_alpha(double alpha)
{
    box_->set_alpha(alpha);
}

void shape_ex::set_position(float x, float y)
{
    if (figure_) {
        const D3DXVECTOR2 pixels = pixels_of_layout({x, y});
        figure_->set_position(pixels.x, pixels.y);
    }
}

void shape_ex::set_scale(float scale)
{
    if (figure_)
        figure_->set_scale(scale * factor_);
}

void shape_ex::set_alpha(double alpha)
{
    if (figure_)
        figure_->set_alpha(alpha);
}

std::shared_ptr<shape_t> make_figure_shape(core::core_t& core, const actorinf_t& info)
{
    auto figure = make_unit_shape(info, core, core);
    if (!figure)
        return nullptr;
    const float factor = info.popup_scale * info.body_scale * display_scale() *
                         btconfig_listed_float(config::entry::figure_popup_scale, 0.5f);
    return std::make_shared<shape_ex>(std::move(figure), factor);
}

// The pop-up

pop_any_t::pop_any_t(horizontal_t cell, const pop_profile_t& profile,
                     std::unique_ptr<pop_effect_t> effect, std::shared_ptr<shape_t> shape)
    : position_(stratum::float_grid_to_world_at_height(stratum::grid_to_float(cell), 0.0f)),
      profile_(profile), shape_(std::move(shape)), effect_(std::move(effect))
{
    if (shape_ && profile_.scale_from == profile_.scale_to)
        shape_->set_scale(profile_.scale_to);
}

std::shared_ptr<pop_any_t> pop_any_t::create(core::core_t& core, horizontal_t cell,
                                             const pop_profile_t& profile,
                                             std::unique_ptr<pop_effect_t> effect,
                                             std::shared_ptr<shape_t> shape)
{
    auto popup = std::make_shared<pop_any_t>(cell, profile, std::move(effect), std::move(shape));
    core.add(popup);
    popup->update();
    return popup;
}

void pop_any_t::advance(const advancer::state_t& state)
{
    if (!state.running || state.elapsed <= 0.0 || !is_attached())
        return;
    elapsed_ += state.elapsed;
    if (elapsed_ < profile_.total)
        update();
    else
        suicide();
}

void pop_any_t::update()
{
    if (!shape_)
        return;
    const D3DXVECTOR2 at = layout_point_of(position_);
    const double rise = std::pow(std::clamp(share_of(elapsed_, profile_.rise_time), 0.0, 1.0), 0.2);
    shape_->set_position(at.x, static_cast<float>(at.y + profile_.y_offset + rise * profile_.rise));

    if (profile_.scale_from != profile_.scale_to) {
        const auto u = static_cast<float>(share_of(elapsed_, profile_.scale_time));
        const float low = std::min(profile_.scale_from, profile_.scale_to);
        const float high = std::max(profile_.scale_from, profile_.scale_to);
        const float s = std::clamp(
            profile_.scale_from + (profile_.scale_to - profile_.scale_from) * u, low, high);
        shape_->set_scale(std::pow(s, 0.2f));
    }

    if (elapsed_ < profile_.fade_in_end)
        shape_->set_alpha(std::pow(share_of(elapsed_, profile_.fade_in_end), 0.2));
    else if (elapsed_ < profile_.hold_end)
        shape_->set_alpha(1.0);
    else
        shape_->set_alpha(profile_.total == profile_.hold_end
                              ? 0.0
                              : 1.0 - (elapsed_ - profile_.hold_end) /
                                          (profile_.total - profile_.hold_end));

    if (effect_ && elapsed_ >= profile_.total + effect_->time_offset) {
        const auto effect = std::move(effect_);
        const interface_t& facade = effect->facade;
        facade.driver_b()->push(
            facade.effect(effect->effect_number, effect->cells, 0, effect->cells));
    }
}

} // namespace POP_ANY

namespace {

/// An exclamation mark that springs up over a cell for a second.
class exclamation_t final : public suicider::node_t, public advancer::node_t {
public:
    static constexpr std::int32_t picture = 1011;
    static constexpr double lifetime = 1.0;
    static constexpr float base_scale = 0.25f;
    static constexpr float lift = 100.0f;

    exclamation_t(core::core_t& core, horizontal_t cell)
        : picture_(std::make_shared<widget::image_box_t>(picture)), cell_(cell)
    {
        picture_->set_draw_priority(priority_bits(0x7fff8005), 1.0f);
        core.drawers.push(picture_);
    }

    void advance(const advancer::state_t& state) override
    {
        if (!state.running || !is_attached())
            return;
        elapsed_ += state.elapsed;
        if (elapsed_ < lifetime) {
            update();
        } else {
            picture_.reset();
            suicide();
        }
    }

    void update()
    {
        if (!picture_)
            return;
        const D3DXVECTOR2 at = layout_point_of(cell_);
        picture_->set_position({at.x, at.y - lift});
        picture_->set_alpha(std::clamp(alpha(elapsed_), 0.0, 1.0));
        picture_->set_scale({base_scale, base_scale * stretch(elapsed_)});
    }

    /// The vertical stretch at `e` seconds: it springs up, overshoots a little and settles.
    static float stretch(double e)
    {
        constexpr float least = 0.05f;
        constexpr float settle = 0.95f;
        if (e < 0.15)
            return std::clamp(static_cast<float>(e / 0.15 * settle + least), least, 1.0f);
        const double k = e < 0.25 ? 1.0 - (e - 0.15) / 0.1 * (1.0 - settle)
                                  : (e - 0.25) / (1.0 - 0.9) * (1.0 - settle) + settle;
        return std::clamp(static_cast<float>(k), settle, 1.0f);
    }

private:
    static double alpha(double e)
    {
        if (e < 0.1)
            return e / 0.1;
        if (e > 0.9)
            return 1.0 - (e - 0.9) / (1.0 - 0.9);
        return 1.0;
    }

    std::shared_ptr<widget::image_box_t> picture_;
    horizontal_t cell_;
    double elapsed_ = 0.0;
};

} // namespace

// The cockpit's pop-ups

void cockpit_t::pop_item(std::int32_t object_id, horizontal_t cell, std::int32_t profile,
                         std::int32_t effect)
{
    const info::unitinf_t* row = info::find_unitinf(object_id);
    if (row == nullptr)
        return;
    const std::int32_t picture =
        row->category_id == 0 ? 0 : row->category_id | POP_ANY::large_picture;
    std::unique_ptr<POP_ANY::pop_effect_t> launch;
    if (effect != 0)
        launch.reset(new POP_ANY::pop_effect_t{
            implement.facade(), effect, {cell.x, cell.z, cell.x + 1, cell.z + 1}, -0.3});
    POP_ANY::pop_any_t::create(core, cell, POP_ANY::pop_profile(profile), std::move(launch),
                               std::make_shared<POP_ANY::image_shape_t>(core, picture));
}

void cockpit_t::pop_picture(std::int32_t picture, horizontal_t cell)
{
    POP_ANY::pop_any_t::create(core, cell, POP_ANY::pop_profile(POP_ANY::picture_profile), {},
                               std::make_shared<POP_ANY::image_shape_t>(core, picture));
}

void cockpit_t::pop_figure(gameid::RACE_ID race, horizontal_t cell)
{
    const actorinf_t* info = find_actorinf(race);
    if (info == nullptr)
        return;
    if (auto figure = POP_ANY::make_figure_shape(core, *info))
        POP_ANY::pop_any_t::create(core, cell, POP_ANY::pop_profile(POP_ANY::capture_profile), {},
                                   std::move(figure));
}

void cockpit_t::pop_exclamation(horizontal_t cell)
{
    const auto mark = std::make_shared<exclamation_t>(core, cell);
    mark->update();
    sound::play_se(u"sc701", 1.0f, 0.0f);
    core.add(mark);
}

} // namespace pellmar::Interface
