#include "adv/character_voices.h"
#include "adv/engine.h"
#include "app/crash_guard.h"
#include "app/cursor.h"
#include "app/frame_rate.h"
#include "app/start_up.h"
#include "app/story_scenes.h"
#include "core/app_state.h"
#include "core/input/mouse_cursor.h"
#include "core/input/pointer_glide.h"
#include "core/screen_mode.h"
#include "corex/files/data_files.h"
#include "corex/files/user_folder_lock.h"
#include "corex/language/language.h"
#include "corex/log.h"
#include "data/info/tables.h"
#include "device/graphics/application.h"
#include "device/input/di_application.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music.h"
#include "effect/effect_system.h"
#include "platform/host/host.h"
#include "scene/object.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "system/menu_stack.h"
#include "ui/toolkit.h"

#include <limits>

namespace app {
namespace {

/// Everything that may still hold a texture, a font or a sound goes before the devices.
void end_game()
{
    CloseAllSystemMenus();
    EndStoryScenes();
    ShutdownAdvEngine();
    // A scene left open keeps its objects and the effects playing in it.
    SceneObjects.clear();
    EffectClearAll();
    SaveVoiceSettings();
    ReleaseScriptSystem();
    script_environment = {};
    ScriptVarMap.clear();
    GlobalScriptVarMap.clear();
    MemoryVarList.clear();
    ui::release_toolkit();
    release_cursor();
    release_frame_rate();
}

void release_devices()
{
    DIApplication::Release();
    D3DApplication::Destroy();
    ShutDownMusicPlayer();
    DirectSound::Release();
}

void close_window()
{
    platform::Host& host = platform::host();
    host.set_window_procedure({});
    host.set_accelerators({});
    host.destroy_window();
    host.discard_messages(0, std::numeric_limits<std::uint32_t>::max());
    take_requested_screen_mode();
    PointerGlide.stop();
    SetMouseCursorType(mouse_cursor::arrow);
    typed_text.clear();
}

void close_files()
{
    pellmar::info::reset_tables();
    UnloadLocalization();
    unmount_data();
    CloseLog();
}

} // namespace

void shut_down()
{
    ShutdownFlag = true;
    crash_guard::disarm();
    end_game();
    release_devices();
    close_window();
    close_files();
    // Last, once this game writes nothing more there.
    UnlockUserFolder();
}

} // namespace app
