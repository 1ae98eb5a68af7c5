// Music by number, named sounds, voices and background voices.

#include "adv/adv_sound.h"
#include "adv/backlog.h"
#include "adv/character_voices.h"
#include "adv/engine.h"
#include "adv/save_point.h"
#include "bindings/families.h"

namespace {

using Text = std::u16string_view;

bool play_voice(Text voice, bool throughSkip)
{
    Backlog& backlog = Backlog::Instance();
    if (!backlog.rebuilding)
        backlog.PendingVoices().emplace_back(voice);
    if (IsReplaying())
        return true;
    ResetBackVoiceTimers();
    const bool skipping = AdvEngineState.skipRequested;
    if (throughSkip && skipping)
        SetSkipMode(false);
    const bool started = PlayVoice(voice);
    if (throughSkip && skipping)
        SetSkipMode(true);
    return started;
}

void back_voice(int channel, bool, bool, Text v1, int n1, Text v2, int n2, Text v3, int n3, Text v4,
                int n4, Text v5, int n5, Text v6, int n6, Text v7, int n7, Text v8, int n8, Text v9,
                int n9, Text v10, int n10)
{
    const Text voices[] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10};
    const int numbers[] = {n1, n2, n3, n4, n5, n6, n7, n8, n9, n10};
    AdvCmd_backvoice(channel, voices, numbers, 10);
}

} // namespace

void bindings::bind_story_sound(script::Binder& bind)
{
    bind("_playmusic", PlayMusicNo);
    bind("_stopmusic", StopMusicNo);
    bind("_playsound", AdvCmd_playsound);
    bind("_stopsound", AdvCmd_stopsound);
    bind("_fadesound", AdvCmd_fadesound);
    bind("_volume", AdvCmd_volume);
    bind("_playvoice", play_voice);
    bind("_stopvoice", [] {
        StopAllVoices();
        ResetBackVoiceTimers();
    });
    bind("_getvoicetime", [](const char16_t* voice) { return GetVoiceTime(voice); });
    bind("_is_onceplayvoice", IsOncePlayVoice);
    bind("_getvoicevolume", [](Text voice) { return GetVoiceVolumeByName(voice, true); });
    bind("_fadevoice", FadeVoices);
    bind("_backvoice", back_voice);
    bind("_stopbackvoice", AdvCmd_stopbackvoice);
}
