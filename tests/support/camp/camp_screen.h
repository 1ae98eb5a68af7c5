#pragma once

#include "support/camp/camp_rig.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"

#include <string>

namespace support {

/// A camp rig on a drawn headless screen of 1280x720, driven by keys. With WENDREL_SCREENSHOTS
/// naming a folder, `save` writes the screen there as a PNG.
class camp_screen_t {
public:
    /// One step of the visit over a cleared screen, with the toolkit drawn on top.
    void frames(int count = 1);
    /// A frame with the key down, then two with it up.
    void key(int virtual_key);
    void save(const std::string& name) const;

    HeadlessGraphics graphics{1280, 720};
    sample_files_t sample;
    camp_rig_t rig;
};

} // namespace support
