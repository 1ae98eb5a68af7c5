#pragma once

#include <string_view>

namespace pellmar::sound {

/// How loud each character speaks. The scenario engine knows the cast; start-up hands its answer
/// down to the sound layer.
class voice_volumes_t {
public:
    virtual ~voice_volumes_t() = default;

    /// The volume in percent of whoever speaks `cue`; 0 or less is silent. With `remember`, the cue
    /// becomes that character's latest voice.
    virtual int percent(std::u16string_view cue, bool remember) = 0;
};

/// `volumes` must live until it is replaced. With null, as at start, everyone speaks at 100
/// percent.
void set_voice_volumes(voice_volumes_t* volumes);

int voice_volume(std::u16string_view cue, bool remember);

} // namespace pellmar::sound
