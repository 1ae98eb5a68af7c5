#pragma once

#include "battle/interface/hud/click_wait.h"
#include "battle/interface/hud/operation_guide.h"
#include "core/nodes/draw.h"

#include <functional>
#include <memory>

namespace pellmar::Interface {

/// The battle manual: the operation table, shown until the player presses decide, cancel or F2.
class manual_t final : public click_wait_t {
public:
    /// Draws the manual's table among the HUD.
    class drawer_t final : public manual_draw_t, public draw::node_t {
    public:
        static constexpr std::int32_t priority = 0x7FFF800F;

        drawer_t();
        void draw(const draw::context_t& context) override;
    };

    manual_t(const std::shared_ptr<manual_t>& self, core::core_t& core,
             std::function<void()> callback);
    ~manual_t() override;

    const std::shared_ptr<drawer_t>& drawer() const { return drawer_; }

protected:
    bool decide_pressed() const override;

private:
    std::shared_ptr<drawer_t> drawer_;
};

std::shared_ptr<manual_t> make_manual(core::core_t& core, std::function<void()> callback);

} // namespace pellmar::Interface
