// Starting and ending the engine, the save thumbnail and the status dump.

#include "adv/adv_sound.h"
#include "adv/backlog.h"
#include "adv/character_voices.h"
#include "adv/choice_menu.h"
#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/links.h"
#include "adv/message_box.h"
#include "adv/message_window.h"
#include "adv/read_text.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "core/process.h"
#include "corex/app_settings.h"
#include "corex/code_page.h"
#include "corex/log.h"
#include "data/state/game_data.h"
#include "device/graphics/application.h"
#include "device/graphics/image_cache.h"
#include "platform/gfx/device.h"
#include "platform/gfx/texture.h"
#include "script/lua_script.h"
#include "script/variables.h"

namespace {

SaveThumbnail last_thumbnail;
constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 90;

void reset_engine_state()
{
    AdvLayers.Clear();
    ClearLinks();
    CloseMessageBox();
    DestroyAllMenus();
    MessageWindowRecords.Release();
    BacklogView.Close();
    AdvEngineState = {};
    AdvEngineState.screenEffects = AppSettings.AdvEffectEnable != 0;
    AdvEngineMarks = {};
    AdvMessageMetrics = {};
    ResetSystemFlags();
    SystemFlags[system_flag::screen_effects] = AdvEngineState.screenEffects ? 1 : 0;
    RegisterTransitionEffect();
    ApplyMessageWindowColor();
}

/// Blocks of one colour, for a thumbnail that should not give the scene away.
void mosaic(SaveThumbnail& thumbnail)
{
    constexpr int block = 10;
    for (int by = 0; by < thumbnail.height; by += block)
        for (int bx = 0; bx < thumbnail.width; bx += block) {
            const D3DCOLOR colour = thumbnail.pixels[by * thumbnail.width + bx];
            for (int y = by; y < std::min(by + block, thumbnail.height); ++y)
                for (int x = bx; x < std::min(bx + block, thumbnail.width); ++x)
                    thumbnail.pixels[y * thumbnail.width + x] = colour;
        }
}

} // namespace

bool SystemMenuSwitch = true;

namespace {
system_menus_t* installed_menus = nullptr;
story_scenes_t* installed_scenes = nullptr;
} // namespace

void set_system_menus(system_menus_t* menus)
{
    installed_menus = menus;
}

void MarkPictureSeen(std::u16string_view picture)
{
    if (installed_menus)
        installed_menus->picture_seen(to_narrow(picture, CP_ACP));
}

void set_story_scenes(story_scenes_t* scenes)
{
    installed_scenes = scenes;
}

void InitAdvEngine(bool all, bool keepData)
{
    reset_engine_state();
    StopAdvSound(false);
    ScriptVarMap.clear();
    ReadCharacterVoiceWords();
    Backlog::Instance().Clear();
    SavePointState = {};
    if (all && !keepData)
        pellmar::data::reset_game_data();
    if (save_points_t* points = save_points())
        points->load_memory_vars();
    CallScriptFunction("initialized");
}

void ShutdownAdvEngine()
{
    if (installed_menus)
        installed_menus->close_all();
    if (installed_scenes)
        installed_scenes->end_all();
    read_text::flush();
    reset_engine_state();
    // What the ended game showed goes with it: its pages in the backlog, and the picture and line
    // that a save would have taken of it. A load then gives what it gives in a new process.
    Backlog::Instance().Clear();
    last_thumbnail = {};
    ClearResourceList();
    StopAdvSound(true);
    SystemMenuSwitch = true;
    AdvMouseTracking.Reset();
    SavePointState.replaying = false;
    SavePointState.restoring = false;
}

void ExecScript()
{
    ShutdownAdvEngine();
    ExecScriptEntry(u"start", "restart");
}

void TakeSaveSnapshot()
{
    AdvEngineMarks.snapshotWanted = false;
    platform::GraphicsDevice* device = D3DApp::GetDevice();
    if (!device || !device->GetBackBuffer())
        return;
    // The picture of the scene alone, without windows: the layers as thumbnails show them.
    DrawLayers(1.0f, true);
    const platform::Image frame = device->GetBackBuffer()->Read();
    if (frame.empty())
        return;
    SaveThumbnail thumbnail;
    thumbnail.width = kThumbnailWidth;
    thumbnail.height = kThumbnailHeight;
    thumbnail.pixels.resize(kThumbnailWidth * kThumbnailHeight);
    const RECTF view = DesignToScreen(RECTF{0, 0, 1280, 720});
    for (int y = 0; y < kThumbnailHeight; ++y)
        for (int x = 0; x < kThumbnailWidth; ++x) {
            const int sx =
                std::clamp(static_cast<int>(view.left + (x + 0.5f) * (view.right - view.left) /
                                                            kThumbnailWidth),
                           0, frame.width - 1);
            const int sy =
                std::clamp(static_cast<int>(view.top + (y + 0.5f) * (view.bottom - view.top) /
                                                           kThumbnailHeight),
                           0, frame.height - 1);
            thumbnail.pixels[y * kThumbnailWidth + x] = frame.at(sx, sy) | 0xFF000000;
        }
    if (GetSystemFlag(system_flag::thumbnail_mosaic))
        mosaic(thumbnail);
    thumbnail.caption = PlainMessageText(MessageWindowRecords.window().text);
    last_thumbnail = std::move(thumbnail);
    if (save_points_t* points = save_points())
        points->picture_taken();
    AdvEngine::Instance().DrawScene(false);
}

const SaveThumbnail& LastSaveThumbnail()
{
    return last_thumbnail;
}

void ReplaceSaveThumbnail(SaveThumbnail thumbnail)
{
    last_thumbnail = std::move(thumbnail);
}

void DumpEngineStatus(const SaveStatusLines& saves)
{
    debug_printf(u"AutoSave   : %s", saves.autoSave);
    LogPrint(u"--------------------------------------------");
    if (saves.headerRead) {
        debug_printf(u"size       : %u", saves.size);
        debug_printf(u"version    : %u", saves.version);
        debug_printf(u"ProductVer : %u.%u.%u", saves.major, saves.minor, saves.build);
        debug_printf(u"ProductName: %s", saves.productName);
        debug_printf(u"filename   : %s", saves.fileName);
        debug_printf(u"label      : %s", saves.label);
    }
    std::u16string flags = u"Flags      :";
    for (int flag = 0; flag < system_flag::count; ++flag)
        if (!SystemFlagName(flag).empty() && GetSystemFlag(flag))
            flags +=
                u" " + std::u16string(SystemFlagName(flag).begin(), SystemFlagName(flag).end());
    if (IsReplaying())
        flags += u" Loading";
    LogPrint(flags);
    const auto processes = ProcessStack::all();
    debug_printf(u"ProcessStack: %d", static_cast<int>(processes.size()));
    debug_printf(u"ScriptStack: %d", static_cast<int>(GetScriptStackSize()));
    LogPrint(u"--------------------------------------------");
    std::u16string indent;
    std::size_t frame = GetScriptStackSize();
    for (CProcess* process : processes) {
        if (process->name() != process_name::script) {
            debug_printf(u"%s|- %s", indent, process->name());
        } else if (frame > 0) {
            --frame;
            const char* label = GetScriptStackLabel(frame);
            debug_printf(u"%s|- %s \"%s\" [%s]", indent, process->name(),
                         std::u16string(GetScriptStackName(frame)),
                         std::string(label ? label : ""));
        }
        indent += u"  ";
    }
    LogPrint(u"ScreenInfo");
    LogPrint(u"--------------------------------------------");
    for (const auto& layer : AdvLayers.entries) {
        const RECTF at = layer->bounds();
        debug_printf(u"layer %s priority %d at (%d, %d) %dx%d alpha %d", layer->name,
                     layer->priority, static_cast<int>(at.left), static_cast<int>(at.top),
                     static_cast<int>(at.right - at.left), static_cast<int>(at.bottom - at.top),
                     static_cast<int>(layer->alpha));
    }
    if (const CSelectMenu* menu = CurrentSelectMenu()) {
        LogPrint(u"<select>");
        for (const auto& item : menu->items)
            LogPrint(item->text);
    }
}
