#pragma once

#include "corex/app_settings.h"
#include "device/sound/sound_effects.h"

#include <string_view>

namespace pellmar::sound {

/// What the volume settings play to let a channel be judged.
struct volume_sample_t {
    std::u16string_view cue; ///< Empty for the music, which is its own sample.
    const int& level;
    bool boosted; ///< It follows the voice boost.

    /// What its samples are to be multiplied by.
    float gain() const
    {
        return boosted && AppSettings.VoicePower ? AppSettings.voice_power_gain : 1.0f;
    }
};

inline const volume_sample_t effect_sample{cue::level_up, AppSettings.sound_level, false};
inline const volume_sample_t voice_sample{u"Or00040", AppSettings.voice_level, true};
inline const volume_sample_t music_sample{u"", AppSettings.music_level, false};

} // namespace pellmar::sound
