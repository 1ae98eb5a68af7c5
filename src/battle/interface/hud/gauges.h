#pragma once

#include "battle/interface/hud/widget_drawers.h"

#include <array>
#include <memory>
#include <vector>

namespace pellmar::widget {
class image_box_t;
class image_gauge_t;
class image_text_t;
} // namespace pellmar::widget

// The small gauges of the HUD: the player's MP as pips, the TP at the top right, and the DP as a
// stack of bars at the head of the valets' column.

namespace pellmar::Interface {

/// Two rows of pips right of the player's panel, with the number of points.
class mp_drawer_t : public widgets_drawer_t, public has_update_loss_t, public advancer::node_t {
public:
    mp_drawer_t(const std::shared_ptr<mp_drawer_t>& self, core::core_t& core, std::int32_t mp,
                std::int32_t max_mp, bool build);
    ~mp_drawer_t() override;

    void set_mp(std::int32_t mp, std::int32_t max_mp, bool immediate);
    /// A pip that grows and fades over itself.
    void mp_flash(std::int32_t index, core::core_t& core);

    void update_loss() override;
    void advance(const advancer::state_t& step) override;

    /// Where pip `index` lies in the panel.
    static D3DXVECTOR2 pip_position(std::int32_t index);

    std::shared_ptr<widget::image_box_t> frame;
    std::vector<std::shared_ptr<widget::image_box_t>> pips;
    std::shared_ptr<widget::image_text_t> mp_number;
    std::int32_t mp = 0;
    std::int32_t max_mp = 0;
    rolling_value_t shown_mp;

private:
    void rebuild_pips();
};

/// The TP as a number at the top right corner.
class tp_drawer_t : public widgets_drawer_t, public advancer::node_t, public has_update_loss_t {
public:
    tp_drawer_t(const std::shared_ptr<tp_drawer_t>& self, core::core_t& core, std::int32_t tp,
                std::int32_t max_tp, bool build);
    ~tp_drawer_t() override;

    /// Rolls towards `tp`, never at once; the caller keeps it within the maximum.
    void set_tp(std::int32_t tp);
    void refresh();

    void update_loss() override { refresh(); }
    void advance(const advancer::state_t& step) override;

    std::shared_ptr<widget::image_box_t> frame;
    std::shared_ptr<widget::image_text_t> tp_number;
    rolling_value_t shown_tp;
};

/// Three bars stacked like cards, with the DP as a share of the configured whole. It slides in while
/// valets are in the battle, and ends itself once it has slid out.
class dp_drawer_t : public movable_widgets_drawer_t, public has_update_loss_t {
public:
    static constexpr point_t shown_position{0.0f, 50.0f};
    static constexpr point_t hidden_position{-300.0f, 50.0f};

    dp_drawer_t(const std::shared_ptr<dp_drawer_t>& self, core::core_t& core, double opacity);
    ~dp_drawer_t() override;

    void set_dp(std::int32_t dp, bool immediate);
    /// The DP that fills all three bars; each bar takes a third, each of its segments a ninth.
    void set_capacity(std::int32_t capacity);
    void show(bool instant);
    void hide(bool instant);
    void refresh();
    /// The number shown: the DP in hundredths of the configured whole.
    std::int32_t percent() const { return dp.shown() * 100 / percent_divisor; }

    void update_loss() override { refresh(); }
    void advance(const advancer::state_t& step) override;

    struct bar_t {
        std::shared_ptr<widget::image_box_t> background;
        std::array<std::shared_ptr<widget::image_gauge_t>, 3> segments;
    };

    rolling_value_t dp;
    std::int32_t dp_max = 0;
    std::int32_t per_bar = 0;
    std::int32_t percent_divisor = 100;
    /// Seconds until it hides by itself; negative while shown for good, 0 for no timer.
    double hide_timer = 0.0;
    std::shared_ptr<widget::image_box_t> frame;
    std::array<bar_t, 3> bars;
    std::shared_ptr<widget::image_text_t> dp_number;

private:
    void place_bar(bar_t& bar, float dx, float dy, float scale);
};

} // namespace pellmar::Interface
