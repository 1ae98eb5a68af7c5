// The miasma's haze, as thick as the battle's configuration has it for each level.

#include "battle/interface/hud/miasma.h"

#include "battle/interface/hud/cockpit.h"
#include "core/core.h"
#include "data/config/bt_config.h"
#include "ui/widget/images.h"

#include <cmath>

namespace pellmar::Interface {

namespace {

constexpr std::int32_t haze_image = 1301;
constexpr std::int32_t haze_priority = 3;
constexpr D3DXVECTOR2 screen_middle{640.0f, 360.0f};

constexpr int level_count_entry = 53;
constexpr int first_opacity_entry = 55;
constexpr int entries_per_level = 3;

/// Of the level's opacity, in 1/255. An entry that is missing counts as 0; an empty one throws.
std::int32_t haze_of(std::uint32_t level)
{
    const std::int32_t levels = btconfig_listed_int(level_count_entry, 0);
    const std::uint32_t highest = levels > 1 ? static_cast<std::uint32_t>(levels - 1) : 0u;
    const std::size_t entry = first_opacity_entry + entries_per_level * std::min(level, highest);
    const double opacity = btconfig_listed_double(static_cast<int>(entry), 0.0);
    return static_cast<std::int32_t>(std::trunc(opacity * 255.0));
}

} // namespace

miasma_t::miasma_t(core::core_t& core)
    : image_(std::make_shared<widget::image_box_t>(haze_image, screen_middle, 0.0))
{
    opacity_.set(0, false);
    image_->set_draw_priority(haze_priority, 1.0f);
    core.drawers.push(image_);
}

miasma_t::~miasma_t() = default;

std::shared_ptr<miasma_t> make_miasma(core::core_t& core)
{
    return core.add(std::make_shared<miasma_t>(core));
}

void miasma_t::set_level(std::uint32_t level, bool immediate)
{
    opacity_.set(haze_of(level), immediate);
    pending_ = true;
    if (immediate)
        apply();
}

void miasma_t::apply()
{
    const double shown = std::trunc(opacity_.current);
    image_->set_alpha(shown / 255.0);
    pending_ = shown != opacity_.target;
}

void miasma_t::advance(const advancer::state_t& state)
{
    if (!pending_ || !state.running)
        return;
    opacity_.advance(easing * state.elapsed);
    apply();
}

// The cockpit's side

void cockpit_t::miasma(std::int32_t level, bool immediate)
{
    auto haze = miasma_.lock();
    if (!haze) {
        haze = make_miasma(core);
        miasma_ = haze;
    }
    haze->set_level(static_cast<std::uint32_t>(level), immediate);
}

} // namespace pellmar::Interface
