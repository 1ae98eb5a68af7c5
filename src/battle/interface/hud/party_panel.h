#pragma once

#include "battle/interface/hud/widget_drawers.h"
#include "platform/gfx/rect_f.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

#include <memory>

namespace pellmar::widget {
class image_box_t;
class image_text_t;
class solid_box_t;
class solid_gauge_t;
} // namespace pellmar::widget

// The panels of the party: the player's at the top left, and one for each valet below it. Each
// shows a portrait, a level and the hit points as a gauge with numbers.

namespace pellmar::Interface {

/// Where a party panel puts its pieces, relative to its position.
struct hp_panel_layout_t {
    std::int32_t frame_image;
    std::int32_t level_font;
    D3DXVECTOR2 level_text;
    std::int32_t level_icon_image;
    D3DXVECTOR2 level_icon;
    std::int32_t hp_font;
    std::int32_t max_hp_font;
    /// The value ends here, and the maximum starts here.
    D3DXVECTOR2 hp_anchor;
    RECTF gauge;
    D3DCOLOR normal_color;
    D3DCOLOR pinch_color;
};

class base_hp_drawer_t : public has_update_loss_t {};

/// What the two party panels share: a rolling HP, and the widgets that show it.
class hp_panel_t : public movable_widgets_drawer_t, public base_hp_drawer_t {
public:
    hp_panel_t(const std::shared_ptr<hp_panel_t>& self, core::core_t& core, point_t start,
               const hp_panel_layout_t& layout, std::int32_t actor_id, std::int32_t level);
    ~hp_panel_t() override;

    /// Whether the panel should be refreshed.
    bool set_hp(double hp, double max_hp, bool immediate);
    /// The gauge's colour for the HP shown: the pinch colour below the configured share.
    D3DCOLOR pinch_color() const;

    void advance(const advancer::state_t& step) override;

    const hp_panel_layout_t& layout;
    rolling_value_t hp;
    std::int32_t max_hp = 1;
    std::int32_t level = 0;
    std::int32_t actor_id = 0;

    std::shared_ptr<widget::image_box_t> frame;
    std::shared_ptr<widget::image_box_t> portrait;
    std::shared_ptr<widget::image_box_t> level_icon;
    std::shared_ptr<widget::image_text_t> level_text;
    std::shared_ptr<widget::solid_box_t> gauge_background;
    std::shared_ptr<widget::solid_gauge_t> gauge;
    std::shared_ptr<widget::image_text_t> hp_text;
    std::shared_ptr<widget::image_text_t> max_hp_text;

protected:
    /// The gauge, its background and the numbers, as the HUD's opacity has them.
    void show_hp();
    /// The gauge rectangle grown by one screen pixel on every side.
    RECTF gauge_background_rect() const;
    /// The portrait of an actor, or null when it has none.
    static std::shared_ptr<widget::image_box_t> make_portrait(std::int32_t actor_id,
                                                             bool allow_zero);
};

/// The player's panel.
class pc_drawer_t : public hp_panel_t {
public:
    pc_drawer_t(const std::shared_ptr<pc_drawer_t>& self, core::core_t& core,
                std::int32_t actor_id, std::int32_t level, double hp, double max_hp, bool build);
    ~pc_drawer_t() override;

    void refresh();
    void set_portrait(std::int32_t actor_id);
    void set_level(std::int32_t level);

    void update_loss() override { refresh(); }

    std::shared_ptr<draw::has_children_t> portrait_holder;
};

/// A valet's panel, in the column below the player's. Its widgets are made when it is placed.
class vl_drawer_t : public hp_panel_t {
public:
    vl_drawer_t(const std::shared_ptr<vl_drawer_t>& self, core::core_t& core,
                std::int32_t actor_id, std::int32_t level, double hp, double max_hp, bool build);
    ~vl_drawer_t() override;

    /// Makes the gauge's widgets that are missing, or all of them with `force`.
    void refresh(bool force);
    void set_level(std::int32_t level);
    void build_level(bool force);
    void build_frame_and_portrait();
    /// Sends the panel to its row of the column, sliding in from the left the first time.
    void relocate(std::int32_t slot, bool instant);

    void update_loss() override { refresh(false); }

    static float row_y(std::int32_t slot) { return static_cast<float>(slot * 26 + 52); }

    std::shared_ptr<draw::has_children_t> frame_holder;
    std::shared_ptr<draw::has_children_t> portrait_holder;
    std::shared_ptr<draw::has_children_t> level_holder;
    std::shared_ptr<draw::has_children_t> gauge_holder;

    bool shown = true;
    std::int32_t roster_key = 0;
    std::int32_t order = -1; ///< None.
    bool trailing = false;
};

} // namespace pellmar::Interface
