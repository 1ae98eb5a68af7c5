#pragma once

#include "adv/commands.h"
#include "corex/app_settings.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/device/sound_rig.h"

#include <cstdlib>
#include <string>

namespace support {

/// A story with one steady sound in its files, heard through the mixer.
class story_sounds_t {
public:
    story_sounds_t(const std::u16string& path, double seconds)
    {
        files.add(path, steady_wav(10000, seconds));
        AdvCmd_layer(u"", u"", 255, 0, 0, 0, -1, -1, -1);
    }

    ~story_sounds_t()
    {
        AdvCmd_stopsound(u"");
        AppSettings.update_levels();
    }

    /// How loud the left channel is just now.
    int heard()
    {
        const auto samples = sound.listen(0.02);
        return std::abs(samples.at(0));
    }

    story_rig_t rig;
    test_files_t files;
    sound_rig_t sound{rig.machine};
};

} // namespace support
