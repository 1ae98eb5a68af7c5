#include "effect/effect_sound.h"

#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/volume_ducking.h"
#include "device/sound/direct_sound.h"
#include "device/sound/load_wave.h"
#include "effect/effect_system.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double repeat_gap = 0.05;
constexpr int full_level = 10000;

/// The level of the player's sound effects, after ducking; 0 when they are muted.
int ducked_level()
{
    return DuckSoundVolume(AppSettings.sound_level);
}

/// A cue's file, decoded once: effects play the same few cues over and over, and decoding one
/// again each time costs more than a whole frame of particles.
struct DecodedCue {
    WAVEFORMATEX format;
    std::vector<std::uint8_t> samples;
    std::uint32_t size;
};

std::map<std::u16string, DecodedCue, std::less<>> cues;

/// Null when the file could not be decoded; a later play tries it again.
const DecodedCue* decoded(const std::u16string& file)
{
    if (const auto found = cues.find(file); found != cues.end())
        return &found->second;
    DecodedCue cue{};
    cue.size = LoadWave(file, &cue.format, &cue.samples);
    if (cue.size == 0)
        return nullptr;
    return &cues.emplace(file, std::move(cue)).first->second;
}

HRESULT play_file(const std::u16string& file, int volume)
{
    if (!DirectSound::instance())
        return E_FAIL;
    const DecodedCue* const cue = decoded(file);
    if (!cue)
        return E_FAIL;
    DSSoundPtr sound;
    if (const HRESULT result = DirectSound::CreateBuffer(sound, DSBCAPS_CTRLVOLUME, cue->format,
                                                         cue->samples, cue->size);
        FAILED(result))
        return result;
    sound->SetVolume(volume);
    return sound->PlayAndDelete();
}

/// Plays a cue now, unless it is silent or has just been played. Only a cue that plays closes
/// the gate, so that the silent cues of a sequence cannot swallow an audible one: an effect
/// launched on several units plays its cue muted for those out of view, and a unit out of view
/// that comes first must not leave the hit on screen without its sound.
bool play_now(std::u16string_view name, int cueVolume)
{
    const int ducked = ducked_level();
    const int volume = EffectSystem.currentVolume;
    if (ducked == 0 || volume == 0 || !sound_recently_played(name))
        return true;
    const int level = std::clamp(volume * cueVolume / 100 * ducked / 100, 0, full_level);
    const std::u16string file = CreateFileName(file_row::sound, name);
    return SUCCEEDED(play_file(file, level - full_level));
}

/// A cue that waits in the table until its delay has run out.
class CSoundEffect : public CEffect {
public:
    CSoundEffect(std::u16string_view name, int cueVolume, double delay)
        : CEffect(effect_layer::none, effect_class::ordinary, effect_class::ordinary, -delay,
                  RegisterMode::reuse),
          name_(name), cueVolume_(cueVolume)
    {
    }

    bool Update(double) override
    {
        play_now(name_, cueVolume_);
        return false;
    }

private:
    std::u16string name_;
    int cueVolume_;
};

} // namespace

bool PlayEffectSound(std::u16string_view name, int cueVolume, double delay)
{
    if (delay > 0) {
        new CSoundEffect(name, cueVolume, delay);
        return true;
    }
    return play_now(name, cueVolume);
}

bool sound_recently_played(std::u16string_view name)
{
    auto& recent = EffectSystem.recentSounds;
    if (recent.find(name) != recent.end())
        return false;
    recent.emplace(std::u16string(name), repeat_gap);
    return true;
}

void ForgetDecodedEffectSounds()
{
    cues.clear();
}
