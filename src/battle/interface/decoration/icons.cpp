#include "battle/interface/decoration/icons.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/decoration/screen_place.h"
#include "core/core.h"
#include "corex/numbers.h"
#include "puppet/puppet.h"
#include "ui/widget/images.h"

#include <algorithm>
#include <limits>

namespace pellmar::Interface {
namespace {

constexpr std::int32_t icon_priority = priority_bits(0x7fff8000);
constexpr float cell = 5.0f;
constexpr double never = std::numeric_limits<double>::infinity();

std::vector<std::int32_t> sorted_unique(std::vector<std::int32_t> ids)
{
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

/// The design screen's share of the display, as the decorations size themselves by.
float design_factor()
{
    return layout_scale() * 125.0f / 100.0f;
}

double body_opacity(const actor_t& actor)
{
    double product = 1.0;
    for (const auto& value : actor.puppet->impl->alpha_sources.snapshot())
        product *= *value;
    return product;
}

} // namespace

patapata_images_t::patapata_images_t(core::core_t& /*core*/, const std::shared_ptr<actor_t>& actor,
                                     std::vector<std::int32_t> ids)
    : actor_(actor), ids_(sorted_unique(std::move(ids))),
      switch_timer_(ids_.empty() ? never : -1.0)
{
}

void patapata_images_t::enter(const std::shared_ptr<patapata_images_t>& self,
                              core::core_t& core)
{
    core.advancers.push(std::static_pointer_cast<advancer::node_t>(self));
    core.drawers.push(std::static_pointer_cast<draw::node_t>(self));
    if (!ids_.empty())
        next();
}

void patapata_images_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    switch_timer_ -= state.elapsed;
    if (switch_timer_ <= 0.0 && !ids_.empty())
        next();
}

void patapata_images_t::set_ids(std::vector<std::int32_t> ids)
{
    ids_ = sorted_unique(std::move(ids));
    if (ids_.empty())
        return;
    const bool still_there = std::binary_search(ids_.begin(), ids_.end(), current_id_);
    if (switch_timer_ > 1.0 || !still_there) {
        switch_timer_ = -1.0;
        next();
    }
}

void patapata_images_t::next()
{
    std::int32_t id = ids_.front();
    if (ids_.size() > 1) {
        const auto later = std::upper_bound(ids_.begin(), ids_.end(), current_id_);
        id = later == ids_.end() ? ids_.front() : *later;
    }
    current_id_ = id;
    set_image(std::make_shared<widget::image_box_t>(id, D3DXVECTOR2{0.0f, 0.0f}, 1.0, 1.0f),
              ids_.size() == 1);
}

void patapata_images_t::set_image(std::shared_ptr<widget::image_box_t> image, bool single)
{
    switch_timer_ = single ? never : switch_period;
    image_ = std::move(image);
    children.push(image_);
}

void patapata_images_t::prepare(const draw::context_t& parent)
{
    if (const auto actor = actor_.lock(); actor && actor->puppet) {
        const float h = actor->height();
        const D3DXVECTOR3 feet = actor->puppet->impl->position;
        const float lift = static_cast<float>(actor->cells - 1) * cell;
        const auto p0 = project_to_screen(feet);
        const auto p1 = project_to_screen({feet.x, feet.y + h, feet.z});
        const auto p2 = project_to_screen({feet.x, feet.y + lift, feet.z});
        const auto p3 = project_to_screen({feet.x + cell, feet.y + lift, feet.z});
        if (!p0 || !p1 || !p2 || !p3 || !in_depth(*p1)) {
            opacity = 0.0;
        } else {
            set_draw_priority(icon_priority, p1->z);
            const float s = scale(std::abs(p3->x - p2->x));
            const float sx = round_half_even_f(p0->x);
            const float sy = round_half_even_f(p0->y);
            if (s != scale_ || h != height_ || sx != screen_x_ || sy != screen_y_) {
                scale_ = s;
                height_ = h;
                screen_x_ = sx;
                screen_y_ = sy;
                const D3DXVECTOR2 shift = offset(s, h);
                const D3DXVECTOR2 at = layout_of_pixel(sx, sy);
                bone = std::make_shared<const D3DXMATRIX>(
                    D3DXMatrixScaling(s, s, 1.0f) *
                    D3DXMatrixTranslation(at.x + shift.x, at.y + shift.y, 0.0f));
            }
            opacity = body_opacity(*actor);
        }
    }
    has_children_t::prepare(parent);
}

// Condition icons

conditions_t::conditions_t(const std::shared_ptr<conditions_t>& self, core::core_t& core,
                           const std::shared_ptr<actor_t>& actor, std::vector<std::int32_t> ids)
    : patapata_images_t(core, actor, std::move(ids))
{
    enter(self, core);
}

float conditions_t::scale(float cell_width)
{
    return cell_width * (1.0f / 128.0f) / design_factor();
}

D3DXVECTOR2 conditions_t::offset(float scale, float height)
{
    return {scale * 5.0f * 10.0f, -height * scale * 22.5f};
}

// Emotion marks

manpu_t::manpu_t(const std::shared_ptr<manpu_t>& self, core::core_t& core,
                 const std::shared_ptr<actor_t>& actor, std::vector<std::int32_t> ids,
                 float size_factor)
    : patapata_images_t(core, actor, std::move(ids)), size_factor(size_factor)
{
    enter(self, core);
}

float manpu_t::scale(float cell_width)
{
    size_unit_ = size_factor / 80.0f;
    return size_unit_ * cell_width / design_factor();
}

D3DXVECTOR2 manpu_t::offset(float scale, float height)
{
    // A mark of no size stays at the head instead of taking the NaN offset of 0 / 0.
    const float t = size_unit_ == 0.0f ? 0.0f : scale / (size_unit_ * 96.0f);
    return {t * -5.0f * 7.0f, -height * t * 22.5f};
}

// The actor's operation

void actor_t::set_conditions(const std::vector<std::int32_t>& icons,
                             const std::vector<aura_entry_t>& auras)
{
    if (icons.empty())
        condition_icons.reset();
    else if (condition_icons)
        condition_icons->set_ids(icons);
    else
        condition_icons = pre_shared::make<conditions_t>(core(), shared_from_this(), icons);

    std::map<std::int32_t, aura_param_t> wanted;
    for (const aura_entry_t& entry : auras) {
        auto [place, added] = wanted.try_emplace(entry.kind, aura_param_t{0.0f, 0.0f});
        place->second.a = std::max(place->second.a, entry.param.a);
        place->second.b = std::max(place->second.b, entry.param.b);
    }
    for (std::int32_t kind = 0; kind < aura_kind_count; ++kind) {
        if (const auto found = wanted.find(kind); found != wanted.end())
            set_aura({kind, found->second}, true);
        else if (condition_map.contains(kind))
            set_aura({kind, {1.0f, 1.0f}}, false);
    }
    condition_map = std::move(wanted);
}

} // namespace pellmar::Interface
