#include "battle/interface/hud/gauges.h"

#include "core/core.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/learning.h"
#include "ui/widget/image_text.h"
#include "ui/widget/images.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {

namespace {

namespace image {
constexpr std::int32_t empty_pip = 1003;
constexpr std::int32_t full_pip = 1004;
constexpr std::int32_t mp_frame = 1101;
constexpr std::int32_t tp_frame = 1103;
constexpr std::int32_t dp_frame = 1107;
constexpr std::int32_t dp_bar = 1202;
constexpr std::int32_t first_dp_segment = 1203;
} // namespace image

namespace glyphs {
constexpr std::int32_t dp_number = 2;
constexpr std::int32_t tp_number = 5;
constexpr std::int32_t mp_number = 11;
constexpr std::int32_t percent = 10;
} // namespace glyphs

constexpr std::int32_t mp_priority = priority_bits(0x7fff800d);
constexpr std::int32_t tp_priority = priority_bits(0x7fff800e);
constexpr double flash_duration = 0.75;
/// The DP bars before they are placed, and their origin.
constexpr D3DXVECTOR2 bar_origin{65.0f, 16.0f};
/// The highest of the three bars.
constexpr std::int32_t last_bar = 2;

struct bar_placement_t {
    float dx;
    float dy;
    float scale;
};

/// For each highest bar in use, where the bars up to it lie: the one in front at full size.
constexpr bar_placement_t bar_stacks[3][3] = {
    {{0.0f, 0.0f, 1.0f}},
    {{13.0f, 4.0f, 0.9f}, {-1.0f, -2.0f, 1.0f}},
    {{26.0f, 6.0f, 0.8f}, {12.0f, 1.0f, 0.9f}, {-2.0f, -5.0f, 1.0f}},
};

/// A pip that grows and fades over the MP gauge.
class flasher_t : public advancer::node_t, public suicider::node_t {
public:
    flasher_t(const std::shared_ptr<flasher_t>& self, core::core_t& core, mp_drawer_t& gauge,
              D3DXVECTOR2 position)
        : image_(std::make_shared<widget::image_box_t>(image::full_pip, position, 1.0, 1.0f))
    {
        gauge.add_child(image_);
        core.advancers.push(self);
        core.suiciders.attach(self);
    }

    void advance(const advancer::state_t& step) override
    {
        if (!step.running)
            return;
        elapsed_ += step.elapsed;
        if (flash_duration > elapsed_) {
            const double p = std::sqrt(elapsed_ / flash_duration);
            image_->set_scale(static_cast<float>(3.0 * p + 1.0)).set_alpha(1.0 - p);
            return;
        }
        suicide();
    }

private:
    double elapsed_ = 0.0;
    std::shared_ptr<widget::image_box_t> image_;
};

} // namespace

// The MP gauge

mp_drawer_t::mp_drawer_t(const std::shared_ptr<mp_drawer_t>& self, core::core_t& core,
                         std::int32_t current, std::int32_t maximum, bool build)
    : widgets_drawer_t(self, core, mp_priority),
      frame(std::make_shared<widget::image_box_t>(image::mp_frame, D3DXVECTOR2{}, 0.0)),
      mp_number(std::make_shared<widget::image_text_t>(glyphs::mp_number, D3DXVECTOR2{82.0f, 23.0f},
                                                       1.0f, 0.0))
{
    core.advancers.push(self);
    mp_number->set_align(widget::align::centre, widget::align::baseline);
    max_mp = std::max(maximum, 0);
    mp = std::clamp(current, 0, max_mp);
    shown_mp.set(mp, true);
    add_child(frame);
    add_child(mp_number);
    place_at(280.0f, 10.0f);
    if (build) {
        mp_number->set_number(shown_mp.shown());
        rebuild_pips();
    }
}

mp_drawer_t::~mp_drawer_t() = default;

D3DXVECTOR2 mp_drawer_t::pip_position(std::int32_t index)
{
    const std::int32_t row = index % 2;
    return {static_cast<float>(index / 2 * 22 + 109 + row * 11), static_cast<float>(row * 12 + 9)};
}

void mp_drawer_t::set_mp(std::int32_t current, std::int32_t maximum, bool immediate)
{
    const std::int32_t new_max = std::max(maximum, 0);
    const std::int32_t new_mp = std::clamp(current, 0, new_max);
    if (new_mp != mp || new_max != max_mp) {
        mp = new_mp;
        max_mp = new_max;
        rebuild_pips();
    }
    shown_mp.set(new_mp, immediate);
}

void mp_drawer_t::rebuild_pips()
{
    frame->set_alpha(1.0);
    pips.clear();
    for (std::int32_t i = 0; i < max_mp; ++i) {
        const std::int32_t picture = i < mp ? image::full_pip : image::empty_pip;
        pips.push_back(std::make_shared<widget::image_box_t>(picture, pip_position(i), loss));
        add_child(pips.back());
    }
    mp_number->set_alpha(loss);
}

void mp_drawer_t::mp_flash(std::int32_t index, core::core_t& core)
{
    pre_shared::make<flasher_t>(core, *this, pip_position(index));
}

void mp_drawer_t::update_loss()
{
    for (const auto& pip : pips)
        pip->set_alpha(loss);
    mp_number->set_alpha(loss);
}

void mp_drawer_t::advance(const advancer::state_t& step)
{
    if (step.running && shown_mp.advance(step.elapsed))
        mp_number->set_number(shown_mp.shown());
}

// The TP gauge

tp_drawer_t::tp_drawer_t(const std::shared_ptr<tp_drawer_t>& self, core::core_t& core,
                         std::int32_t current, std::int32_t maximum, bool build)
    : widgets_drawer_t(self, core, tp_priority),
      frame(std::make_shared<widget::image_box_t>(image::tp_frame, D3DXVECTOR2{}, 0.0)),
      tp_number(std::make_shared<widget::image_text_t>(glyphs::tp_number,
                                                       D3DXVECTOR2{-38.0f, 24.0f}, 1.0f, 0.0))
{
    tp_number->set_align(widget::align::right, widget::align::baseline);
    shown_tp.set(maximum < 0 ? 0 : std::clamp(current, 0, maximum), false);
    add_child(frame);
    add_child(tp_number);
    place_at(1280.0f, 10.0f);
    if (build) {
        tp_number->set_number(shown_tp.shown());
        refresh();
    }
    core.advancers.push(self);
}

tp_drawer_t::~tp_drawer_t() = default;

void tp_drawer_t::set_tp(std::int32_t tp)
{
    const std::int32_t value = std::max(tp, 0);
    const bool changed = value != shown_tp.target;
    shown_tp.set(value, false);
    if (changed)
        refresh();
}

void tp_drawer_t::refresh()
{
    frame->set_alpha(1.0);
    tp_number->set_alpha(loss);
}

void tp_drawer_t::advance(const advancer::state_t& step)
{
    if (step.running && shown_tp.advance(step.elapsed))
        tp_number->set_number(shown_tp.shown());
}

// The DP gauge

dp_drawer_t::dp_drawer_t(const std::shared_ptr<dp_drawer_t>& self, core::core_t& core,
                         double opacity)
    : movable_widgets_drawer_t(self, core, hidden_position),
      frame(std::make_shared<widget::image_box_t>(image::dp_frame)),
      dp_number(std::make_shared<widget::image_text_t>(glyphs::dp_number,
                                                       D3DXVECTOR2{100.0f, 10.0f}, 0.8f))
{
    loss = opacity;
    // A divisor of 0 would show nothing sensible; the number is then the DP as it stands.
    percent_divisor = btconfig_listed_int(config::entry::dp_percent_divisor, 100);
    if (percent_divisor == 0)
        percent_divisor = 100;
    dp_number->set_align(widget::align::right, widget::align::baseline).set_trail(glyphs::percent);

    add_child(frame);
    std::int32_t k = 0;
    for (bar_t& bar : bars) {
        bar.background = std::make_shared<widget::image_box_t>(image::dp_bar, bar_origin, 0.0);
        add_child(bar.background);
        for (auto& segment : bar.segments) {
            segment = std::make_shared<widget::image_gauge_t>(
                image::first_dp_segment + k++, widget::directional_t::right, bar_origin, 1.0f,
                0.0);
            add_child(segment);
        }
    }
    add_child(dp_number);
    set_capacity(info::full_deviltry().max);
}

void dp_drawer_t::set_capacity(std::int32_t capacity)
{
    dp_max = capacity;
    per_bar = dp_max / 3;
    const std::int32_t range = std::max(1, per_bar);
    std::int32_t k = 0;
    for (bar_t& bar : bars)
        for (const auto& segment : bar.segments) {
            segment->set_range(k * range / 3, (k + 1) * range / 3);
            ++k;
        }
}

dp_drawer_t::~dp_drawer_t() = default;

void dp_drawer_t::set_dp(std::int32_t value, bool immediate)
{
    if (dp.set(std::clamp(value, 0, std::max(dp_max, 0)), immediate))
        refresh();
}

void dp_drawer_t::show(bool instant)
{
    if (!is_attached())
        return;
    hide_timer = -1.0;
    move_to(shown_position, instant, false);
}

void dp_drawer_t::hide(bool instant)
{
    hide_timer = 0.0;
    if (is_attached())
        move_to(hidden_position, instant, true);
}

void dp_drawer_t::place_bar(bar_t& bar, float dx, float dy, float scale)
{
    const D3DXVECTOR2 at{bar_origin.x + dx, bar_origin.y + dy};
    bar.background->set_position(at).set_scale(scale);
    for (const auto& segment : bar.segments)
        segment->set_position(at).set_scale(scale);
}

void dp_drawer_t::refresh()
{
    const std::int32_t shown = dp.shown();
    // A capacity below three bars still fills them one after the other.
    const std::int32_t highest = std::clamp((shown - 1) / std::max(1, per_bar), 0, last_bar);
    for (std::int32_t i = 0; i <= highest; ++i) {
        const bar_placement_t& p = bar_stacks[highest][i];
        place_bar(bars[i], p.dx, p.dy, p.scale);
    }
    for (std::int32_t i = 0; i <= last_bar; ++i) {
        const double opacity = i <= highest ? loss : 0.0;
        bars[i].background->set_alpha(opacity);
        for (const auto& segment : bars[i].segments)
            segment->set_alpha(opacity).set_value(shown);
    }
    dp_number->set_alpha(loss).set_number(percent());
}

void dp_drawer_t::advance(const advancer::state_t& step)
{
    if (!step.running)
        return;
    if (hide_timer > 0.0) {
        hide_timer -= step.elapsed;
        if (hide_timer <= 0.0)
            hide(false);
    }
    if (dp.advance(step.elapsed))
        refresh();
    movable_widgets_drawer_t::advance(step);
}

} // namespace pellmar::Interface
