#include "battle/interface/hud/manual.h"

#include "battle/interface/hud/cockpit.h"
#include "core/core.h"
#include "device/input/input_snapshot.h"
#include "platform/input/virtual_keys.h"

#include <limits>

namespace pellmar::Interface {

manual_t::drawer_t::drawer_t()
    : manual_draw_t(std::numeric_limits<float>::quiet_NaN(), 0.0), draw::node_t(priority)
{
}

void manual_t::drawer_t::draw(const draw::context_t&)
{
    manual_draw_t::draw();
}

manual_t::manual_t(const std::shared_ptr<manual_t>& self, core::core_t& core,
                   std::function<void()> callback)
    : click_wait_t(self, core, std::move(callback), {}, std::numeric_limits<double>::max()),
      drawer_(std::make_shared<drawer_t>())
{
    core.drawers.push(drawer_);
}

// The table leaves the screen with the manual.
manual_t::~manual_t() = default;

bool manual_t::decide_pressed() const
{
    return click_wait_t::decide_pressed() || input_snapshot().keyPressed(VK_F2);
}

std::shared_ptr<manual_t> make_manual(core::core_t& core, std::function<void()> callback)
{
    return pre_shared::make<manual_t>(core, std::move(callback));
}

std::weak_ptr<manual_t> cockpit_t::manual(std::function<void()> on_close)
{
    return make_manual(core, std::move(on_close));
}

} // namespace pellmar::Interface
