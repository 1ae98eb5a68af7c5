#include "battle/interface/hud/party_panel.h"

#include "battle/interface/actor/look_table.h"
#include "battle/interface/hud/overlay_nodes.h"
#include "core/core.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "ui/widget/boxes.h"
#include "ui/widget/image_text.h"
#include "ui/widget/images.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::Interface {

namespace {

constexpr D3DCOLOR gauge_background_color = 0xff000000;
/// The glyph between the value and the maximum.
constexpr std::int32_t slash_glyph = 10;
constexpr float off_screen_x = -300.0f;

constexpr hp_panel_layout_t player_layout{
    1100, 2, {40, 27}, 1000, {40, 27}, 3, 4, {193, 22}, {136, 23, 252, 27}, 0xff36c100, 0xfff2be17};
constexpr hp_panel_layout_t valet_layout{
    1109, 2, {38, 22}, 1000, {38, 23}, 4, 7, {114, 17}, {76, 19, 148, 21}, 0xff36c100, 0xfff2be17};

std::shared_ptr<draw::has_children_t> make_holder()
{
    return std::make_shared<draw::has_children_t>(0, 0.0f);
}

/// Puts `widget` in `holder` in place of `old`.
template <class Widget>
void replace_in(draw::has_children_t& holder, std::shared_ptr<Widget>& old,
                std::shared_ptr<Widget> widget)
{
    old = std::move(widget);
    if (old)
        holder.children.push(old);
}

} // namespace

// What both panels share

hp_panel_t::hp_panel_t(const std::shared_ptr<hp_panel_t>& self, core::core_t& core,
                       point_t start, const hp_panel_layout_t& layout, std::int32_t actor_id,
                       std::int32_t level)
    : movable_widgets_drawer_t(self, core, start), layout(layout), level(level), actor_id(actor_id)
{
}

hp_panel_t::~hp_panel_t() = default;

bool hp_panel_t::set_hp(double new_hp, double new_max_hp, bool immediate)
{
    const double m = std::max(new_max_hp, 1.0);
    const double h = std::clamp(new_hp, 0.0, m);
    const std::int32_t maximum = std::max(1, real_to_int(m));
    const std::int32_t value = std::clamp(real_to_int(h), 0, maximum);
    const bool changed = value != hp.target || maximum != max_hp;
    hp.set(value, immediate);
    max_hp = maximum;
    return changed;
}

D3DCOLOR hp_panel_t::pinch_color() const
{
    const float threshold = btconfig_listed_float(config::entry::pinch_ratio, 0.0f);
    const float ratio = static_cast<float>(hp.shown()) / static_cast<float>(max_hp);
    return threshold > ratio ? layout.pinch_color : layout.normal_color;
}

void hp_panel_t::show_hp()
{
    if (hp_text)
        hp_text->set_alpha(loss);
    if (max_hp_text)
        max_hp_text->set_number(max_hp).set_alpha(loss);
    if (gauge)
        gauge->set_range(0.0, max_hp).set_color(pinch_color()).set_alpha(loss);
    if (gauge_background)
        gauge_background->set_alpha(loss);
}

RECTF hp_panel_t::gauge_background_rect() const
{
    const float pixel = std::nextafter(1.0f / display_scale(), std::numeric_limits<float>::max());
    const RECTF& r = layout.gauge;
    return {r.left - pixel, r.top - pixel, r.right + pixel, r.bottom + pixel};
}

std::shared_ptr<widget::image_box_t> hp_panel_t::make_portrait(std::int32_t actor_id,
                                                               bool allow_zero)
{
    const actorinf_t* row = find_actorinf(actor_id);
    if (!row || (!allow_zero && row->chara == 0))
        return nullptr;
    // A number without a picture makes a box with nothing to draw.
    widget::image_t picture(format_text(u"battle\\ch%03d", row->chara), D3DXVECTOR2{0.0f, 0.0f});
    return std::make_shared<widget::image_box_t>(std::move(picture), D3DXVECTOR2{}, 1.0, 1.0f);
}

void hp_panel_t::advance(const advancer::state_t& step)
{
    if (step.running && hp.advance(step.elapsed)) {
        if (hp_text)
            hp_text->set_number(hp.shown());
        if (gauge)
            gauge->set_value(hp.shown()).set_color(pinch_color());
    }
    movable_widgets_drawer_t::advance(step);
}

// The player's panel

pc_drawer_t::pc_drawer_t(const std::shared_ptr<pc_drawer_t>& self, core::core_t& core,
                         std::int32_t actor, std::int32_t lv, double hp_now, double hp_max,
                         bool build)
    : hp_panel_t(self, core, {0.0f, 10.0f}, player_layout, actor, lv),
      portrait_holder(make_holder())
{
    frame = std::make_shared<widget::image_box_t>(layout.frame_image, D3DXVECTOR2{}, 0.0);
    level_text = std::make_shared<widget::image_text_t>(layout.level_font, layout.level_text);
    level_text->set_align(widget::align::left, widget::align::baseline);
    level_icon = std::make_shared<widget::image_box_t>(layout.level_icon_image, layout.level_icon);
    gauge_background =
        std::make_shared<widget::solid_box_t>(gauge_background_rect(), gauge_background_color);
    gauge = std::make_shared<widget::solid_gauge_t>(layout.gauge, widget::directional_t::right,
                                                    layout.normal_color);
    max_hp_text = std::make_shared<widget::image_text_t>(layout.max_hp_font, layout.hp_anchor,
                                                         1.0f, 0.0);
    max_hp_text->set_align(widget::align::left, widget::align::baseline).set_lead(slash_glyph);
    hp_text =
        std::make_shared<widget::image_text_t>(layout.hp_font, layout.hp_anchor, 1.0f, 0.0);
    hp_text->set_align(widget::align::right, widget::align::baseline);
    add_child(frame);
    add_child(portrait_holder);
    add_child(level_text);
    add_child(level_icon);
    add_child(gauge_background);
    add_child(gauge);
    add_child(max_hp_text);
    add_child(hp_text);

    set_hp(hp_now, hp_max, true);
    if (build) {
        frame->set_alpha(1.0);
        set_portrait(actor_id);
        set_level(level);
        hp_text->set_number(hp.shown());
        gauge->set_value(hp.shown()).set_color(pinch_color());
        refresh();
    }
}

pc_drawer_t::~pc_drawer_t() = default;

void pc_drawer_t::refresh()
{
    show_hp();
}

void pc_drawer_t::set_portrait(std::int32_t actor)
{
    actor_id = actor;
    frame->set_alpha(1.0);
    replace_in(*portrait_holder, portrait, make_portrait(actor, false));
}

void pc_drawer_t::set_level(std::int32_t lv)
{
    level = lv;
    level_icon->set_alpha(1.0);
    level_text->set_number(level).set_alpha(1.0);
}

// A valet's panel

vl_drawer_t::vl_drawer_t(const std::shared_ptr<vl_drawer_t>& self, core::core_t& core,
                         std::int32_t actor, std::int32_t lv, double hp_now, double hp_max,
                         bool build)
    : hp_panel_t(self, core, {off_screen_x, -100.0f}, valet_layout, actor, lv),
      frame_holder(make_holder()), portrait_holder(make_holder()), level_holder(make_holder()),
      gauge_holder(make_holder()), roster_key(actor)
{
    add_child(frame_holder);
    add_child(portrait_holder);
    add_child(level_holder);
    add_child(gauge_holder);
    set_hp(hp_now, hp_max, true);
    if (build) {
        build_frame_and_portrait();
        build_level(false);
        refresh(false);
    }
}

vl_drawer_t::~vl_drawer_t() = default;

void vl_drawer_t::refresh(bool force)
{
    if (force || !max_hp_text) {
        auto text = std::make_shared<widget::image_text_t>(layout.max_hp_font, layout.hp_anchor);
        text->set_align(widget::align::left, widget::align::baseline).set_lead(slash_glyph);
        replace_in(*gauge_holder, max_hp_text, std::move(text));
    }
    if (force || !hp_text) {
        auto text = std::make_shared<widget::image_text_t>(layout.hp_font, layout.hp_anchor);
        text->set_align(widget::align::right, widget::align::baseline).set_number(hp.shown());
        replace_in(*gauge_holder, hp_text, std::move(text));
    }
    if (force || !gauge_background)
        replace_in(*gauge_holder, gauge_background,
                   std::make_shared<widget::solid_box_t>(gauge_background_rect(),
                                                         gauge_background_color));
    if (force || !gauge) {
        auto bar = std::make_shared<widget::solid_gauge_t>(
            layout.gauge, widget::directional_t::right, layout.normal_color);
        bar->set_value(hp.shown());
        replace_in(*gauge_holder, gauge, std::move(bar));
    }
    show_hp();
}

void vl_drawer_t::set_level(std::int32_t lv)
{
    level = lv;
    build_level(false);
}

void vl_drawer_t::build_level(bool force)
{
    if (force || !level_icon)
        replace_in(*level_holder, level_icon,
                   std::make_shared<widget::image_box_t>(layout.level_icon_image,
                                                         layout.level_icon));
    if (force || !level_text) {
        auto text = std::make_shared<widget::image_text_t>(layout.level_font, layout.level_text);
        text->set_align(widget::align::left, widget::align::baseline);
        replace_in(*level_holder, level_text, std::move(text));
    }
    level_text->set_number(level);
}

void vl_drawer_t::build_frame_and_portrait()
{
    replace_in(*frame_holder, frame, std::make_shared<widget::image_box_t>(layout.frame_image));
    replace_in(*portrait_holder, portrait, make_portrait(actor_id, true));
}

void vl_drawer_t::relocate(std::int32_t slot, bool instant)
{
    if (!shown || !is_attached())
        return;
    const float y = row_y(slot);
    if (position.x < 0.0f && !instant)
        move_to({off_screen_x, y}, true, false);
    move_to({0.0f, y}, instant, false);
    build_frame_and_portrait();
    build_level(true);
    refresh(true);
}

} // namespace pellmar::Interface
