#include "battle/interface/hud/hud_setup.h"

#include "battle/interface/hud/cockpit.h"
#include "battle/interface/hud/gauges.h"
#include "battle/interface/hud/party_panel.h"
#include "core/core.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"
#include "ui/widget/image_text.h"
#include "ui/widget/image_tables.h"
#include "ui/widget/images.h"

#include <algorithm>

namespace pellmar::Interface {

namespace {

constexpr std::int32_t floor_priority = priority_bits(0x7fff800e);
constexpr std::int32_t caption_priority = priority_bits(0x7fff800a);
constexpr std::int32_t floor_frame_image = 1105;
constexpr std::int32_t floor_font = 6;
/// The icon sheet of the second line's inline icons.
constexpr std::int32_t subtitle_icons = 1013;

constexpr float band_height = 37.0f;
constexpr float line_y = 27.75f;
constexpr std::uint32_t title_height = 25;
constexpr D3DCOLOR band_body = 0xc8001040;
constexpr D3DCOLOR band_edge = 0x00001040;
/// Both ways, per second.
constexpr double fade_speed = 2.0;

} // namespace

// The floor number

floor_drawer_t::floor_drawer_t(const std::shared_ptr<floor_drawer_t>& self, core::core_t& core,
                               std::int32_t number, bool build)
    : widgets_drawer_t(self, core, floor_priority),
      frame(std::make_shared<widget::image_box_t>(floor_frame_image, D3DXVECTOR2{}, 0.0)),
      floor_number(std::make_shared<widget::image_text_t>(
          floor_font,
          D3DXVECTOR2{btconfig_local_float(config::local_entry::floor_number_x, -38.0f), 24.0f},
          1.0f, 0.0)),
      floor(std::max(number, 1))
{
    floor_number->set_align(widget::align::right, widget::align::baseline);
    add_child(frame);
    add_child(floor_number);
    place_at(1280.0f, 50.0f);
    if (build) {
        frame->set_alpha(1.0);
        floor_number->set_number(floor).set_alpha(1.0);
    }
}

floor_drawer_t::~floor_drawer_t() = default;

// The captions

caption_drawer_t::caption_drawer_t(const std::shared_ptr<caption_drawer_t>& self,
                                   core::core_t& core, bool wide)
    : widgets_drawer_t(self, core, caption_priority),
      group(std::make_shared<draw::has_children_t>(0, 0.0f)), wide(wide)
{
    core.advancers.push(self);
    place_at(640.0f, 42.0f);
    group->opacity = 0.0;
    add_child(group);
}

caption_drawer_t::~caption_drawer_t() = default;

void caption_drawer_t::push(const wstring_t& title, const wstring_t& subtitle,
                            const watch_t& link, bool flag)
{
    if (title.empty() && subtitle.empty())
        return;
    entries.push_back({title, subtitle, flag, link});
    if (state == state_t::idle || state == state_t::fading_out)
        state = state_t::fading_in;
    show_entry(entries.back());
}

void caption_drawer_t::drop_links(const wstring_t& title)
{
    for (entry_t& entry : entries)
        if (entry.title == title && entry.subtitle.empty())
            entry.link.reset();
}

void caption_drawer_t::show_line(std::size_t index, D3DXVECTOR2 at, std::uint32_t height,
                                 int horizontal, const wstring_t& text)
{
    auto& line = lines[index];
    if (!line) {
        line = std::make_shared<widget::font_text_t>(height, at);
        line->effect = widget::text_effect::thin_outline;
        if (index == 1)
            line->set_icons(widget::make_user_icon(subtitle_icons));
        group->children.push(line);
    } else {
        line->set_position(at);
        line->size = height;
    }
    line->set_align(horizontal, widget::align::baseline);
    if (line->text() != text)
        line->set_text(text);
}

void caption_drawer_t::show_entry(const entry_t& entry)
{
    const float w = wide ? 640.0f : 250.0f;
    if (!backdrop[0]) {
        backdrop[0] = std::make_shared<widget::gradation_box_t>(
            RECTF{-w, 0.0f, 0.0f, band_height}, widget::directional_t::left, band_body, band_edge,
            1.0, 0.7f * w);
        group->children.push(backdrop[0]);
    }
    if (!backdrop[1]) {
        backdrop[1] = std::make_shared<widget::gradation_box_t>(
            RECTF{0.0f, 0.0f, w, band_height}, widget::directional_t::right, band_body,
            band_edge, 1.0, 0.7f * w);
        group->children.push(backdrop[1]);
    }
    if (!wide) {
        show_line(0, {0.0f, line_y}, title_height, widget::align::centre, entry.title);
        lines[1].reset();
    } else {
        const float centre = btconfig_local_float(config::local_entry::wide_caption_centre, 0.0f);
        const float x = centre != 0.0f ? centre * 1280.0f * 0.5f : 0.0f;
        show_line(0, {x, line_y}, title_height, widget::align::centre, entry.title);
        show_line(1, {448.0f, line_y}, title_height * 3 / 4, widget::align::right,
                  entry.subtitle);
    }
    current_flag = entry.flag;
}

void caption_drawer_t::check_entries()
{
    while (!entries.empty() && entries.back().link.expired())
        entries.pop_back();
    if (!entries.empty()) {
        show_entry(entries.back());
        return;
    }
    state = state_t::fading_out;
    if (current_flag)
        group->opacity = 0.0;
}

void caption_drawer_t::fade_out(double dt)
{
    group->opacity -= fade_speed * dt;
    if (group->opacity > 0.0)
        return;
    group->opacity = 0.0;
    state = state_t::idle;
    lines = {};
    backdrop = {};
}

void caption_drawer_t::advance(const advancer::state_t& step)
{
    if (!step.running)
        return;
    if (state == state_t::fading_in) {
        group->opacity += fade_speed * step.elapsed;
        if (group->opacity < 1.0)
            return;
        group->opacity = 1.0;
        state = state_t::showing;
    }
    if (state == state_t::showing)
        check_entries();
    if (state == state_t::fading_out)
        fade_out(step.elapsed);
}

// The cockpit's part

void cockpit_t::setup_hud(std::int32_t actor_id, std::int32_t level, const gauges_t& current,
                          const gauges_t& maximum, std::int32_t floor_number)
{
    // The core holds a movable panel too, so the old one would stay on screen unless it left.
    if (player_panel)
        player_panel->suicide();
    player_panel =
        pre_shared::make<pc_drawer_t>(core, actor_id, level, current.hp, maximum.hp, true);
    mp_gauge = pre_shared::make<mp_drawer_t>(core, current.mp, maximum.mp, true);
    tp_gauge = pre_shared::make<tp_drawer_t>(core, current.tp, maximum.tp, true);
    floor_panel_ = pre_shared::make<floor_drawer_t>(core, floor_number, true);
    narrow_caption_ = pre_shared::make<caption_drawer_t>(core, false);
    wide_caption_ = pre_shared::make<caption_drawer_t>(core, true);
}

void cockpit_t::push_caption(const wstring_t& title, const wstring_t& subtitle,
                             const token_t& link, bool wide)
{
    if (wide && narrow_caption_)
        narrow_caption_->drop_links(title);
    const auto& panel = wide ? wide_caption_ : narrow_caption_;
    if (!panel)
        return;
    if (title.empty() && subtitle.empty())
        return;
    panel->push(title, subtitle, link, wide);
    // A wide caption shows, and goes, at once.
    if (wide)
        panel->group->opacity = 1.0;
}

} // namespace pellmar::Interface
