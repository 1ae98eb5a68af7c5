#include "support/camp/camp_screen.h"

#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace support {

void camp_screen_t::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        graphics.clear(0xFF4F7A4A);
        rig.frame();
        ui::draw_toolkit();
    }
}

void camp_screen_t::key(int virtual_key)
{
    rig.host.press_key(virtual_key);
    frames();
    rig.host.release_key(virtual_key);
    frames(2);
}

void camp_screen_t::save(const std::string& name) const
{
    if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
        EXPECT_TRUE(graphics.save_png(std::string(folder) + "/" + name + ".png"));
    }
}

} // namespace support
