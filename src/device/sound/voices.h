#pragma once

// The spoken lines of battle and camp, chosen through the table "btVoice".

#include "device/sound/sound_effects.h"

#include <cstdint>
#include <span>

namespace pellmar::sound {

/// Names a line: who speaks (`number`, a unit's id), their variant (`sub`) and the occasion
/// (`group`).
struct voice_t {
    int number = 0;
    int sub = 0;
    int group = 0;

    constexpr std::uint32_t key() const
    {
        return (group & 0xFFu) << 24 | (sub & 0xFFu) << 16 | (number & 0xFFFFu);
    }

    bool operator==(const voice_t&) const = default;
};

/// A row of "btVoice". A cue names a file of the voice folder, or with a leading "*" of the sound
/// folder.
struct voiceinf_t {
    static constexpr std::uint8_t remember_flag = 0x01;

    std::uint16_t number; ///< 0 marks the row that heads a group.
    std::uint8_t sub;
    std::int8_t group;
    std::int16_t priority; ///< Of the group, in its head row: the lower is tried first.
    std::uint8_t flags;
    std::uint8_t unused;
    char16_t cue[11];
    std::int16_t volume; ///< In percent.
    char16_t alternates[2][12];

    voice_t voice() const
    {
        return {static_cast<std::int16_t>(number), static_cast<std::int8_t>(sub), group};
    }
    bool remembered() const { return (flags & remember_flag) != 0; }
};
static_assert(sizeof(voiceinf_t) == 80);

/// What a list of candidates came to. `buffer` is null when nothing played.
struct played_voice_t {
    buffer_ptr buffer;
    voice_t voice;
};

const voiceinf_t* find_voiceinf(std::uint32_t key);

/// Whether the row would be heard under the present settings.
bool voice_audible(const voiceinf_t& row, float volume);

// These start the line at once, and answer null when nothing played.

/// Plays the row's cue or, by chance, one of its alternates.
buffer_ptr play_voiceinf(const voiceinf_t& row, float volume = 1.0f, float pan = 0.0f);
buffer_ptr play_voice(const voice_t& voice, float volume = 1.0f, float pan = 0.0f);
/// Tries the candidates by the priority of their groups, equals in random order, until one plays.
played_voice_t play_voice_list(std::span<const voice_t> candidates, float volume = 1.0f,
                               float pan = 0.0f);

} // namespace pellmar::sound
