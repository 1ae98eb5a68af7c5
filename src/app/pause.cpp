#include "app/pause.h"

#include "app/crash_guard.h"
#include "core/app_state.h"
#include "corex/app_settings.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music.h"
#include "platform/host/host.h"

#include <algorithm>
#include <utility>

namespace app {
namespace {

int open_menus = 0;

/// Apart from `AppState.paused`, which others may force on.
bool sound_is_paused = false;
std::vector<std::weak_ptr<DSSound>> held_sounds;

/// Sounds that end by themselves are left to do so.
void hold_looping_sounds()
{
    for (const DSSoundPtr& sound : DirectSound::sounds()) {
        if (sound->isPlaying() && (sound->GetStatus() & DSBSTATUS_LOOPING)) {
            sound->Stop();
            held_sounds.push_back(sound);
        }
    }
}

void resume_looping_sounds()
{
    for (const std::weak_ptr<DSSound>& held : std::exchange(held_sounds, {})) {
        if (const DSSoundPtr sound = held.lock(); sound && !sound->isFreed())
            sound->Play(DSBPLAY_LOOPING);
    }
}

} // namespace

void set_paused(bool paused)
{
    AppState.paused = paused;
    if (std::exchange(sound_is_paused, paused) == paused)
        return;
    if (paused) {
        PauseMusic(true);
        hold_looping_sounds();
    } else {
        resume_looping_sounds();
        PauseMusic(false);
    }
}

void on_activation_changed(bool active)
{
    AppState.foreground = active;
    if (active || AppSettings.PauseInactive)
        set_paused(!active);
    crash_guard::note_background_play(!active && !AppState.paused);
}

void on_menu_opened()
{
    ++open_menus;
}

void on_menu_closed()
{
    open_menus = std::max(open_menus - 1, 0);
}

bool is_standing_still()
{
    return AppState.paused || open_menus > 0 ||
           platform::host().window_state() != platform::WindowState::shown;
}

void reset_pause()
{
    open_menus = 0;
    sound_is_paused = false;
    held_sounds.clear();
}

} // namespace app
