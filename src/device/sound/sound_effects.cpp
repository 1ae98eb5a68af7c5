#include "device/sound/sound_effects.h"

#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/volume_ducking.h"
#include "device/sound/direct_sound.h"
#include "device/sound/voice_volumes.h"
#include "device/sound/volume.h"

namespace pellmar::sound {
namespace {

bool start_copy(const buffer_t& buffer, int level, float gain, float pan, playing_list_t* playing)
{
    const std::uint32_t flags = DSBCAPS_CTRLVOLUME | (pan != 0.0f ? DSBCAPS_CTRLPAN : 0);
    const auto size = static_cast<std::uint32_t>(buffer.samples.size());
    DSSoundPtr sound;
    if (FAILED(DirectSound::CreateBuffer(sound, flags, buffer.format, buffer.samples, size)))
        return false;

    const int base = LevelToDSVolume(level);
    sound->SetPan(PanToDSPan(pan));
    sound->SetVolume(gain == 1.0f ? base : GainToDSVolume(DSVolumeToGain(base) * gain));
    if (FAILED(playing ? sound->Play() : sound->PlayAndRelease()))
        return false;
    if (playing)
        playing->push_back(std::move(sound));
    return true;
}

} // namespace

int ducked_effect_level()
{
    return DuckSoundVolume(AppSettings.sound_level);
}

int ducked_voice_level()
{
    return DuckSoundVolume(AppSettings.voice_level);
}

// Mend: worked out at every play and not kept for the next one with the same volume; a kept
// gain would go on playing a voice whose character was turned down or muted since.
float buffer_t::effective_gain(float volume) const
{
    if (name.empty())
        return 0.0f;
    if (kind == kind_t::effect && ducked_effect_level() > 0)
        return volume;
    if (kind == kind_t::voice && ducked_voice_level() > 0) {
        const int percent = voice_volume(name, remember);
        return percent > 0 ? volume * static_cast<float>(percent) / 100.0f : 0.0f;
    }
    return 0.0f;
}

bool buffer_t::play(int level, float volume, float pan, playing_list_t* playing) const
{
    const float gain = samples.empty() ? 0.0f : effective_gain(volume);
    if (!(gain > 0.0f))
        return false;
    if (gain <= 1.0f)
        return start_copy(*this, level, gain, pan, playing);

    // A buffer cannot be turned up, but two copies sum.
    const bool first = start_copy(*this, level, gain / 2.0f, pan, playing);
    const bool second = start_copy(*this, level, gain / 2.0f, pan, playing);
    return first || second;
}

buffer_ptr play_se(std::u16string_view name, float volume, float pan, playing_list_t* playing)
{
    const bool from_voice_folder = name.starts_with(u'*');
    if (from_voice_folder)
        name.remove_prefix(1);
    const int level = ducked_effect_level();
    if (!(volume > 0.0f) || level < 1)
        return nullptr;

    buffer_ptr buffer = get_buffer(from_voice_folder ? kind_t::voice : kind_t::effect, name);
    return buffer && buffer->play(level, volume, pan, playing) ? buffer : nullptr;
}

buffer_ptr play_cue(kind_t kind, std::u16string_view name, bool remember, float volume, float pan)
{
    buffer_ptr buffer = get_buffer(kind, name, remember);
    return buffer && buffer->play(ducked_voice_level(), volume, pan) ? buffer : nullptr;
}

} // namespace pellmar::sound

void InterfaceSoundCue(std::u16string_view name)
{
    DirectSound::PlayWaveOnce(CreateFileName(file_row::sound, name),
                              LevelToDSVolume(pellmar::sound::ducked_effect_level()));
}
