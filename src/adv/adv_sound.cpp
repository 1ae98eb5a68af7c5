#include "adv/adv_sound.h"

#include "adv/backlog.h"
#include "adv/character_voices.h"
#include "adv/engine.h"
#include "adv/save_point.h"
#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/volume_ducking.h"
#include "device/sound/direct_sound.h"
#include "device/sound/ds_sound.h"
#include "device/sound/music.h"
#include "device/sound/sound_effects.h"
#include "device/sound/volume.h"
#include "script/variables.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

struct KeptSound {
    std::u16string file;
    std::u16string alias;
    int percent = 100;
    DSSoundPtr sound;
};

struct BackVoiceChannel {
    std::vector<std::pair<std::u16string, int>> entries;
    std::size_t next = 0;
    bool playing = false;
    double timer = 0;
    DSSoundPtr voice;
};

/// Background voices wait this long after a line before they speak again.
constexpr double kBackVoicePause = 2.0;
/// The music while somebody speaks.
constexpr double kVoiceDucking = 0.55;

bool restart_next = false;
int music_percent = 100; ///< What the story asked of the music, of the player's level.
std::vector<KeptSound> kept_sounds;
/// The named sounds played once, as long as they play: a name stops them too.
std::vector<std::weak_ptr<DSSound>> named_once;
std::vector<DSSoundPtr> voices;
int voice_level_in_use = full_level;
std::map<int, BackVoiceChannel> back_voices;
std::unique_ptr<VolumeDucking> ducking;

int level_of(int percent, int level)
{
    return std::clamp(percent, 0, 100) * level / 100;
}

DSSoundPtr load(file_row row, std::u16string_view name)
{
    DSSoundPtr sound;
    if (FAILED(DirectSound::CreateWaveBuffer(CreateFileName(row, name), sound)))
        return nullptr;
    return sound;
}

/// Marks a sound of the story as a sound effect or a voice, with its volume as a gain percentage,
/// so that the sound page can bring it to a new level while it plays.
void keep_kind(DSSound& sound, int category, int percent)
{
    sound.category = category;
    sound.volumePercent = static_cast<int>(DSVolumeToGain(percent * 100 - 10000) * 100);
}

void play_back_voice(BackVoiceChannel& channel)
{
    if (channel.entries.empty())
        return;
    const auto& [name, number] = channel.entries[channel.next++ % channel.entries.size()];
    channel.voice = load(file_row::voice, name);
    if (channel.voice) {
        const int percent = GetVoiceVolumeByName(name, false);
        keep_kind(*channel.voice, DSSound::voice_category, percent);
        channel.voice->SetVolume(
            LevelToDSVolume(level_of(percent, DuckSoundVolume(AppSettings.back_level))));
        channel.voice->Play();
    }
    // The number is the pause after the voice, in tenths of a second.
    channel.timer = (channel.voice ? channel.voice->GetDuration() : 0) + std::max(0, number) / 10.0;
}

} // namespace

void PlayMusicNo(int number, std::uint32_t mode, int volumePercent)
{
    const bool restart = restart_next;
    if (!IsReplaying())
        restart_next = false;
    if (number != 0 && number == GetScriptVar("MusicNo") && !restart)
        return;
    if (IsReplaying()) {
        SavePointState.pendingMusic = number;
        SavePointState.pendingMusicMode = mode;
        SavePointState.pendingMusicVolume = volumePercent;
        // Kept up with the replay too: otherwise a piece asked for again after another one would
        // match the number from before the load, be passed over, and the load would end on the
        // other piece.
        ScriptVarMap.set_integer("MusicNo", number);
        return;
    }
    if (number == 0) {
        StopMusicNo();
        return;
    }
    ScriptVarMap.set_integer("MusicNo", number);
    music_percent = volumePercent;
    BgmStopFade();
    ApplyMusicLevel(level_of(volumePercent, DuckMusicVolume()));
    SetMusicLevel(level_of(volumePercent, DuckMusicVolume()));
    PlayMusic(CreateFileName(file_row::music, number), static_cast<MusicMode>(mode));
}

void StopMusicNo()
{
    if (IsReplaying())
        SavePointState.pendingMusic = 0;
    else
        BgmStopFade();
    ScriptVarMap.set_integer("MusicNo", 0);
}

void RestartMusicNext()
{
    restart_next = true;
}

void AdvCmd_volume(int volumePercent, double seconds)
{
    if (IsReplaying()) {
        SavePointState.pendingVolume = volumePercent;
        return;
    }
    music_percent = volumePercent;
    const int target = level_of(volumePercent, DuckMusicVolume());
    const bool now = AdvEngineState.Skipping() || seconds <= 0;
    if (now || !FadeMusic(static_cast<std::uint32_t>(seconds * 1000), target))
        SetMusicLevel(target);
}

void AdvCmd_playsound(std::u16string_view file, std::u16string_view alias, int volumePercent,
                      std::uint32_t loop)
{
    const int level = pellmar::sound::ducked_effect_level();
    if (loop == 0 && level <= 0)
        return;
    if (!alias.empty())
        AdvCmd_stopsound(alias);
    if (loop & 0x80000000u)
        loop = alias.empty() ? 0 : 1;
    if (IsReplaying() && loop != 1)
        return;
    DSSoundPtr sound = load(file_row::sound, file);
    if (!sound)
        return;
    sound->SetName(alias);
    keep_kind(*sound, DSSound::sound_category, volumePercent);
    sound->SetVolume(LevelToDSVolume(level_of(volumePercent, level)));
    if (loop == 1) {
        sound->Play(DSBPLAY_LOOPING);
        kept_sounds.push_back({std::u16string(file), std::u16string(alias), volumePercent, sound});
    } else {
        if (!alias.empty()) {
            std::erase_if(named_once, [](const std::weak_ptr<DSSound>& once) {
                const DSSoundPtr playing = once.lock();
                return !playing || playing->isFreed();
            });
            named_once.push_back(sound);
        }
        sound->PlayAndDelete();
    }
}

void AdvCmd_stopsound(std::u16string_view alias)
{
    if (!alias.empty()) {
        std::erase_if(named_once, [&](const std::weak_ptr<DSSound>& once) {
            const DSSoundPtr playing = once.lock();
            if (!playing || playing->isFreed())
                return true;
            if (playing->name() != alias)
                return false;
            playing->Free();
            return true;
        });
    }
    std::erase_if(kept_sounds, [&](const KeptSound& kept) {
        const bool match = alias.empty() || kept.alias == alias;
        if (match && kept.sound)
            kept.sound->Stop();
        return match;
    });
}

void AdvCmd_fadesound(std::u16string_view alias, int volumePercent, double seconds)
{
    for (KeptSound& kept : kept_sounds) {
        if (kept.alias != alias || !kept.sound)
            continue;
        kept.percent = volumePercent;
        keep_kind(*kept.sound, DSSound::sound_category, volumePercent);
        const int target =
            LevelToDSVolume(level_of(volumePercent, pellmar::sound::ducked_effect_level()));
        kept.sound->FadeVolume(target, static_cast<std::uint32_t>(std::max(0.0, seconds) * 1000));
    }
}

bool FindAdvSoundByName(std::u16string_view alias)
{
    return std::ranges::any_of(kept_sounds, [&](const KeptSound& kept) {
        return kept.alias == alias && kept.sound && kept.sound->isPlaying();
    });
}

int GetVoiceVolumeByName(std::u16string_view name, bool remember)
{
    if (name.empty())
        return 0;
    if (name[0] == u'_')
        return 100;
    if (AppSettings.voice_level <= 0 || name[0] == u'*' || AppSettings.VoiceMute != 0)
        return 0;
    return std::clamp(CharacterVoicePercent(name, remember), 0, 100);
}

bool PlayVoice(std::u16string_view name)
{
    if (name.empty())
        return false;
    DSSoundPtr voice = load(file_row::voice, name);
    if (!voice)
        return false;
    voice_level_in_use = DuckSoundVolume(AppSettings.voice_level);
    const int percent = GetVoiceVolumeByName(name, true);
    keep_kind(*voice, DSSound::voice_category, percent);
    voice->SetVolume(LevelToDSVolume(level_of(percent, voice_level_in_use)));
    if (FAILED(voice->Play()))
        return false;
    std::erase_if(voices, [](const DSSoundPtr& v) { return !v->isPlaying(); });
    voices.push_back(std::move(voice));
    return true;
}

void StopAllVoices()
{
    for (const DSSoundPtr& voice : voices)
        voice->Stop();
    voices.clear();
}

double GetVoiceTime(const char16_t* name)
{
    if (name && *name && std::u16string_view(name) != u"*") {
        const DSSoundPtr voice = load(file_row::voice, name);
        return voice ? voice->GetDuration() : 0;
    }
    double longest = 0;
    for (const DSSoundPtr& voice : voices)
        if (voice->isPlaying() && std::isfinite(voice->GetRemainingTime()))
            longest = std::max(longest, voice->GetRemainingTime());
    return longest;
}

bool IsVoicePlaying()
{
    return std::ranges::any_of(voices, [](const DSSoundPtr& v) { return v->isPlaying(); });
}

void FadeVoices(int volumePercent, double seconds)
{
    const int target = LevelToDSVolume(level_of(volumePercent, voice_level_in_use));
    for (const DSSoundPtr& voice : voices) {
        keep_kind(*voice, DSSound::voice_category, volumePercent);
        voice->FadeVolume(target, static_cast<std::uint32_t>(std::max(0.0, seconds) * 1000));
    }
}

void AdvCmd_backvoice(int channel, const std::u16string_view* names, const int* numbers, int count)
{
    if (channel == 0)
        return;
    BackVoiceChannel& entry = back_voices[channel];
    if (entry.voice)
        entry.voice->Stop();
    entry = {};
    for (int i = 0; i < count; ++i)
        if (!names[i].empty())
            entry.entries.emplace_back(names[i], numbers[i]);
    entry.playing = !IsReplaying() && !entry.entries.empty();
    entry.timer = kBackVoicePause;
}

void AdvCmd_stopbackvoice(int channel)
{
    for (auto& [number, entry] : back_voices) {
        if (channel != 0 && number != channel)
            continue;
        if (entry.voice)
            entry.voice->FadeVolume(-10000, 1000);
        entry.entries.clear();
        entry.playing = false;
    }
}

void ResetBackVoiceTimers()
{
    for (auto& [number, entry] : back_voices)
        entry.timer = kBackVoicePause;
}

void AdvanceAdvSound(double seconds)
{
    // The music steps back while somebody speaks.
    const bool speaking = IsVoicePlaying();
    if (speaking != (ducking != nullptr)) {
        if (speaking)
            ducking = std::make_unique<VolumeDucking>(DuckedChannels{true, false}, kVoiceDucking);
        else
            ducking.reset();
        if (IsMusicRunning())
            ApplyMusicLevel(level_of(music_percent, DuckMusicVolume()));
    }
    if (speaking)
        return;
    for (auto& [number, entry] : back_voices) {
        if (!entry.playing || (entry.voice && entry.voice->isPlaying()))
            continue;
        entry.timer -= seconds;
        if (entry.timer <= 0)
            play_back_voice(entry);
    }
}

void SilenceAdvSounds(bool silent)
{
    const int level = silent ? 0 : pellmar::sound::ducked_effect_level();
    for (const KeptSound& kept : kept_sounds)
        if (kept.sound)
            kept.sound->SetVolume(LevelToDSVolume(level_of(kept.percent, level)));
}

void StopAdvSound(bool fadeMusic)
{
    AdvCmd_stopsound(u"");
    StopAllVoices();
    AdvCmd_stopbackvoice(0);
    back_voices.clear();
    ducking.reset();
    if (fadeMusic)
        FadeMusic(500, 0);
    else
        StopMusic();
    ScriptVarMap.set_integer("MusicNo", 0);
    restart_next = false;
}
