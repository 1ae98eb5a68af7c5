// Movies, existence tests, the save thumbnail and the sizes of the screen.

#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/system_flags.h"
#include "bindings/families.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/product.h"
#include "device/graphics/texture.h"
#include "platform/file.h"
#include "platform/user_folders.h"

#include <filesystem>

namespace {

/// Whether `name` is a file in the program's own folder, which the data may lie apart from. A name
/// that would lead out of that folder names nothing in it.
bool is_program_file(std::u16string_view name)
{
    const platform::path_t relative = platform::native_path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..")
        return false;
    std::error_code error;
    return std::filesystem::is_regular_file(platform::program_path().parent_path() / relative,
                                            error);
}

bool is_exist(std::u16string_view name, int kind)
{
    switch (kind) {
    case 1: return !name.empty() && (is_exist_data_file(name) || is_program_file(name));
    case 2: return !name.empty() && D3DTexture::FindCached(name, true) != nullptr;
    case 3: {
        const CLayer* layer = name.empty() ? nullptr : AdvLayers.Find(name);
        return layer && !layer->sprite;
    }
    case 4: {
        const CLayer* layer = name.empty() ? nullptr : AdvLayers.Find(name);
        return layer && layer->sprite;
    }
    default: return false;
    }
}

void request_snapshot(bool force)
{
    if (!force) {
        RequestSaveSnapshot();
        return;
    }
    AdvEngineMarks.snapshotWanted = true;
    AdvEngineMarks.snapshotPending = true;
}

void snapshot_now(bool force)
{
    if (force) {
        // Taken as at a save point that is allowed and unlocked, then both put back.
        const bool disabled = GetSystemFlag(system_flag::disable_save_point);
        const bool lock = AdvEngineMarks.snapshotLock;
        SetSystemFlag(system_flag::disable_save_point, false);
        AdvEngineMarks.snapshotLock = false;
        AdvEngineMarks.snapshotWanted = true;
        AdvEngineMarks.snapshotPending = true;
        RequestSaveSnapshot();
        if (AdvEngineMarks.snapshotWanted)
            TakeSaveSnapshot();
        SetSystemFlag(system_flag::disable_save_point, disabled);
        AdvEngineMarks.snapshotLock = lock;
    } else if (AdvEngineMarks.snapshotWanted) {
        TakeSaveSnapshot();
    }
}

SIZE client_size()
{
    return {static_cast<int>(AppSettings.ScreenWidth), static_cast<int>(AppSettings.ScreenHeight)};
}

/// a.b.c as (a << 8) + 10 b + c, each part held to a byte.
int version_number()
{
    const program_version_t version = GetProgramFileInfo();
    const int high = std::min<int>(version.major, 255);
    const int low = std::min(version.minor * 10 + version.revision, 255);
    return high * 256 + low;
}

} // namespace

void bindings::bind_story_screen(script::Binder& bind)
{
    bind("_playmovie", [](const script::AnsiText& name) { return AdvCmd_playmovie(name.wide); });
    bind("_waitmovie", [] { return false; });
    bind("_stopmovie", [] {});
    bind("_is_exist", is_exist);
    bind("_request_snapshot_for_save", request_snapshot);
    bind("_snapshot_for_save", snapshot_now);
    bind("_ClientWidth", [] { return client_size().cx; });
    bind("_ClientHeight", [] { return client_size().cy; });
    bind("_ClientWidthBase", [] { return 1280; });
    bind("_ClientHeightBase", [] { return 720; });
    bind("_VisualWidth", [] { return AppSettings.view_rect.right - AppSettings.view_rect.left; });
    bind("_VisualHeight", [] { return AppSettings.view_rect.bottom - AppSettings.view_rect.top; });
    bind("_GetVersion", [] { return version_number(); });
}
