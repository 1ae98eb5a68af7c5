#pragma once

#include "battle/interface/decoration/rolling_value.h"
#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

// The panels of the HUD: draw nodes that own a few widgets and move them as one. Positions are in
// the 1280 x 720 layout; a panel's position is its translation, its widgets' are relative to it.

namespace pellmar::core {
class core_t;
}

namespace pellmar::Interface {

/// A panel that the HUD's opacity is pushed into.
class has_update_loss_t {
public:
    virtual ~has_update_loss_t() = default;

    /// Applies `loss` again to every widget that fades with the HUD.
    virtual void update_loss() = 0;

    double loss = 1.0;
};

/// A fixed panel. It is drawn while it lives; its widgets are held by the panel that derives from
/// it, and the node's list only watches them, so that a dropped widget leaves the screen.
class widgets_drawer_t : public draw::has_children_t,
                         public pre_shared::enable_pre_shared_from_this<widgets_drawer_t> {
public:
    widgets_drawer_t(const std::shared_ptr<widgets_drawer_t>& self, core::core_t& core,
                     std::int32_t priority);

    /// Shows a widget over those added before it.
    void add_child(const std::shared_ptr<draw::node_t>& child);
    /// Puts the panel at a layout point.
    void place_at(float x, float y);

protected:
    core::core_t& core_;
};

/// A panel that slides to where it is sent, and can end itself when it gets there.
class movable_widgets_drawer_t : public widgets_drawer_t,
                                 public advancer::node_t,
                                 public suicider::node_t {
public:
    struct point_t {
        float x = 0.0f;
        float y = 0.0f;

        bool operator==(const point_t&) const = default;
    };

    static constexpr std::int32_t priority = priority_bits(0x7fff800e);

    movable_widgets_drawer_t(const std::shared_ptr<movable_widgets_drawer_t>& self,
                             core::core_t& core, point_t start);

    /// Sends the panel to `target`; `vanish` ends it there. An instant move takes effect at once.
    void move_to(point_t target, bool instant, bool vanish);

    /// The derived panels call this at the end of their own.
    void advance(const advancer::state_t& step) override;

    /// Where the panel ends up, also while it is still on its way.
    point_t position;

    struct movement_t {
        double x;
        double y;
        double target_x;
        double target_y;
        bool vanish;
    };
    /// None while the panel rests.
    std::optional<movement_t> movement;
};

} // namespace pellmar::Interface
