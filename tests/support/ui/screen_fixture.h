#pragma once

// Widget tests that draw on the game's 1280 x 720 screen, on the headless device.

#include "corex/app_settings.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

namespace support {

/// The settings say the screen is 1280 x 720 while the test runs, and are cleared after it.
class ScreenTest : public testing::Test {
protected:
    ScreenTest()
    {
        AppSettings = {};
        AppSettings.ScreenWidth = 1280;
        AppSettings.ScreenHeight = 720;
        AppSettings.fix_display();
    }
    ~ScreenTest() override { AppSettings = {}; }

    virtual_machine_t machine;
    HeadlessGraphics graphics{1280, 720};
};

} // namespace support
