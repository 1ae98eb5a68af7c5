#pragma once

// Sounds by name. Volumes here are gains that may exceed 1; pan runs from -1 (left) to 1 (right).
// All of it belongs to the main thread.

#include "platform/audio/wave_format.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class DSSound;

namespace pellmar::sound {

/// The sounds of the interface: a choice taken, a step back, a choice refused.
namespace cue {
inline constexpr std::u16string_view decide = u"se001";
inline constexpr std::u16string_view cancel = u"se002";
inline constexpr std::u16string_view refuse = u"se003";
inline constexpr std::u16string_view adjust = u"se004";
inline constexpr std::u16string_view level_up = u"se076";
inline constexpr std::u16string_view trade = u"se087";
} // namespace cue

/// Which folder a sound comes from, and which level decides whether it is heard.
enum class kind_t : std::uint8_t { inaudible, effect, voice };

/// Sounds that a caller keeps, to stop or fade them. Dropping one ends it.
using playing_list_t = std::vector<std::shared_ptr<DSSound>>;

/// A decoded sound. Each play copies it, so dropping it stops nothing.
struct buffer_t {
    std::u16string name;   ///< In upper case.
    bool remember = false; ///< For `voice_volume`.
    kind_t kind = kind_t::inaudible;
    std::vector<std::uint8_t> samples;
    WAVEFORMATEX format;
    double duration = 0.0; ///< In seconds.

    /// The gain to play with under the settings of this moment; 0 is silent.
    float effective_gain(float volume) const;

    /// Plays at `level` (0 to 10000, already ducked); a gain above 1 is shared by two copies. They
    /// go into `playing`, or without it play themselves out. False when nothing started.
    bool play(int level, float volume, float pan, playing_list_t* playing = nullptr) const;
};

using buffer_ptr = std::shared_ptr<buffer_t>;

/// The sound of that name, decoded once while it stays among the 128 most recently used. Null when
/// it cannot be decoded, which is not logged.
buffer_ptr get_buffer(kind_t kind, std::u16string_view name, bool remember = false);
/// Forgets every decoded sound.
void clear_cache();

/// Plays a sound effect, or with a leading "*" a file of the voice folder, at the sound-effect
/// level. Null when nothing played.
buffer_ptr play_se(std::u16string_view name, float volume = 1.0f, float pan = 0.0f,
                   playing_list_t* playing = nullptr);

/// Plays a sound at the voice level. Null when nothing played.
buffer_ptr play_cue(kind_t kind, std::u16string_view name, bool remember, float volume, float pan);

/// The settings' levels, 0 to 10000, after ducking.
int ducked_effect_level();
int ducked_voice_level();

} // namespace pellmar::sound

/// Plays a file of the sound folder once at the sound-effect level, past the cache.
void InterfaceSoundCue(std::u16string_view name);
