#include "core/core.h"
#include "support/device/graphics_fixture.h"
#include "support/device/input_rig.h"

#include <gtest/gtest.h>

namespace pellmar {
namespace {

TEST(DebugOverlay, ItsKeysShowTheLinesThatAreStillWanted)
{
    platform::HeadlessHost host;
    support::input_rig_t input(host);
    const HeadlessGraphics screen(160, 48);
    const auto core = pre_shared::make<core::core_t>();
    const auto lit_pixels = [&] {
        input.frame();
        core->update(1.0 / 60.0);
        screen.clear();
        core->draw();
        return 160 * 48 - count_pixels(screen.frame(), 0xFF000000);
    };

    auto line = core->debug.raw_push([](wstring_t& text) { text = u"grid(3,4)"; });
    EXPECT_EQ(lit_pixels(), 0);

    host.press_key(VK_APPS);
    host.press_key(VK_F5);
    EXPECT_GT(lit_pixels(), 50);
    EXPECT_TRUE(core->debug.holds_keys());

    line.reset();
    EXPECT_EQ(lit_pixels(), 0);
}

} // namespace
} // namespace pellmar
