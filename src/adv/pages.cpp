// Pages, waits and the effects that scripts queue.

#include "adv/adv_sound.h"
#include "adv/backlog.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/message_window.h"
#include "adv/read_text.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "core/process.h"
#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/code_page.h"
#include "corex/log.h"
#include "script/lua_script.h"

#include <algorithm>

namespace {

/// The time of a script function: none while effects are off or a replay runs.
double effect_time(double seconds)
{
    return !AdvEngineState.screenEffects || IsReplaying() ? 0 : seconds;
}

std::u16string running_script()
{
    const char16_t* name = GetScriptStackName(0);
    return name ? std::u16string(name) : std::u16string();
}

void finish_replay();

/// What a page's text adds to its wait at the least: the player's wait for a message, and never
/// under a fifth of a second.
double least_text_wait()
{
    constexpr double shortest = 0.2;
    return std::max(shortest, AppSettings.MsgAutoInterval / 1000.0);
}

/// Turns of a replay without a new page before it gives up: a script that waits for something
/// that never comes.
constexpr int kReplayPatience = 100000;
/// The least time that a turn of a replay lets the pictures run on.
constexpr double kReplayTurn = 1.0 / 60;

} // namespace

void FlushMessageTexts()
{
    MessageWindowRecord& record = MessageWindowRecords.window();
    // An ended page gives way to the new text: all of it is new.
    const int before = record.pageEnded ? 0 : record.layout.clusters;
    MessageWindowRecords.Flush();
    if (record.layout.clusters <= before)
        return;
    const double grown = static_cast<double>(record.layout.clusters - before) *
                         SecondsPerCluster(static_cast<int>(AppSettings.TextSpeed));
    record.waitAllowance += std::max(grown, least_text_wait());
}

void AdvCmd_page(int page, bool mark, double wait)
{
    if (AdvEngineState.touchDepth > 0 && GetScriptStackSize() < AdvEngineState.touchDepth)
        AdvEngineState.touchDepth = 0;
    if (AdvEngineState.touchDepth == 0)
        ++SavePointState.pageCount;
    MessageWindowRecord& record = MessageWindowRecords.window();
    const std::u16string script = running_script();
    record.pageRead = page >= 0 && read_text::is_read(script, page);
    FlushMessageTexts();
    RequestSaveSnapshot();
    record.voiced = !Backlog::Instance().PendingVoices().empty();
    if (!GetSystemFlag(system_flag::disable_log) && !record.text.empty())
        Backlog::Instance().AddEntry(PlainMessageText(record.text), record.name, 0, u"", 0, script,
                                     0);
    else
        Backlog::Instance().PendingVoices().clear(); // They belong to this page, not the next.
    if (mark && page >= 0 && !GetSystemFlag(system_flag::disable_record) && !IsReplaying())
        read_text::mark(script, page);
    if (AdvEngineState.strictWaitMode == 1 && AdvEngineState.strictWait > 0)
        AdvEngineState.strictWaitMode = -1;
    AdvEngineState.strictWait = 0;
    if (IsReplaying()) {
        // A replay passes its pages by, up to the one that was shown when the game was saved.
        record.pageEnded = true;
        if (SavePointState.pageCount < SavePointState.targetPages)
            return;
        record.pageEnded = false;
        finish_replay();
    }
    AdvEngineState.pageWait = true;
    AdvEngineState.pageWaitTime = 0;
    AdvEngineState.pageFixedWait = wait > 0 ? wait + record.waitAllowance : 0;
    record.cursorShown = !GetSystemFlag(system_flag::disable_input) && record.visible;
    record.waitAllowance = 0;
}

void AdvCmd_frame(std::string_view frame, std::string_view second, bool force)
{
    MessageWindowRecord& record = MessageWindowRecords.window();
    const std::u16string name = utf8_to_wide(frame);
    if (!force && name == record.frameName)
        return;
    for (MessageWindowRecord& each : MessageWindowRecords.records) {
        each.frameName = name;
        each.secondFrameName = utf8_to_wide(second);
    }
    MessageWindowRecords.ReleaseFrames();
}

void AdvCmd_effect(int kind, double first, double second, int alpha, int red, int green, int blue,
                   std::u16string_view target, double time, int option)
{
    if (kind < 0 || kind >= layer_effect::count)
        return;
    LayerEffectRequest request;
    request.kind = kind;
    request.target = target;
    const double w = 1280;
    const double h = 720;
    switch (kind) {
    case layer_effect::move: {
        // Screen pixels from the window's corner: on a letterboxed screen, the bars' width short
        // of where the same fractions of the view lie.
        const D3DXVECTOR2 bars = ScreenOffset() / ScreenScale();
        request.first = first * w - bars.x;
        request.second = second * h - bars.y;
        break;
    }
    case layer_effect::move_screen:
    case layer_effect::move_by:
        // Positions are fractions of the design screen; the animator works in its pixels.
        request.first = first * w;
        request.second = second * h;
        break;
    case layer_effect::alpha: request.first = static_cast<int>(first * 255); break;
    case layer_effect::rotate: request.first = first * 360; break;
    case layer_effect::pattern:
    case layer_effect::priority:
        request.first = static_cast<int>(first);
        request.second = static_cast<int>(second);
        break;
    case layer_effect::sprite_anime:
    case layer_effect::layer_anime:
    case layer_effect::picture:
    case layer_effect::remove_named:
        request.name = target;
        request.target.clear();
        request.first = static_cast<int>(first);
        break;
    case layer_effect::sound:
        request.name = target;
        request.target.clear();
        // A percent of the sound level: playing applies the player's level, once.
        request.first = first;
        break;
    case layer_effect::colour:
        request.colour = static_cast<D3DCOLOR>((alpha & 0xFF) << 24 | (red & 0xFF) << 16 |
                                               (green & 0xFF) << 8 | (blue & 0xFF));
        break;
    default:
        request.first = first;
        request.second = second;
        break;
    }
    // Kinds that name something act on the current layer.
    if (request.target.empty())
        request.target = AdvLayers.currentName;
    double duration = AdvEngineState.screenEffects ? time : 0;
    if (time == 1000)
        duration = 0;
    if (duration > 0)
        request.flags |= LayerEffectRequest::kTimed;
    request.duration = std::abs(duration);
    if (option != 1000)
        request.easing = option;
    if (IsReplaying() && !GetSystemFlag(system_flag::cancel_load_skip))
        SavePointState.skippedTime += request.duration;
    QueueLayerEffect(std::move(request));
}

int AdvCmd_wait(std::u16string_view layerName, double seconds, bool reset)
{
    SettleForWait();
    if (reset) {
        // The window empties and goes away until the next text.
        MessageWindowRecord& record = MessageWindowRecords.window();
        record.pending.clear();
        record.Clear();
        record.visible = false;
    }
    const double time = effect_time(seconds);
    if (!layerName.empty()) {
        const CLayer* layer = AdvLayers.Find(layerName);
        return layer ? (layer->busy() ? 2 : 1) : 0;
    }
    if (IsReplaying())
        SavePointState.skippedTime += seconds;
    else
        AdvEngineState.waitMs = AdvEngineState.Skipping() ? 1 : std::floor(time * 1000);
    return 0;
}

void AdvCmd_strict_wait(double seconds, bool mode)
{
    SettleForWait();
    double time = effect_time(seconds);
    // A skip passes the strict wait at once: the wait counts down as a length of time, so it is
    // the shortest one, not a reading of the clock, which would hold the page for as long as the
    // game has run.
    if (AdvEngineState.Skipping())
        time = 0.0001;
    AdvEngineState.strictWait = IsReplaying() ? 0 : std::max(0.0, time);
    AdvEngineState.strictWaitMode = mode ? (AdvEngineState.strictWait > 0 ? 1 : -1) : 0;
}

void AdvCmd_skip(double seconds)
{
    if (IsReplaying()) {
        SavePointState.skippedTime += seconds;
        return;
    }
    // Time never runs backwards: a negative jump would step the scene and the pictures back.
    if (seconds <= 0)
        return;
    // The scene under the story moves on too, and then the story's own pictures. A scene that
    // the story holds still (the title, once it shows its last picture) stays as it is: stepped,
    // it would draw itself again over the story's pictures.
    if (CProcess* const scene = ProcessStack::topmost_scene(); scene && scene->update_enabled) {
        const ProcessHold hold(*scene);
        scene->update(seconds);
    }
    AdvanceLayers(seconds);
}

void AdvCmd_curtain(bool flag, double seconds)
{
    const D3DXVECTOR2 offset = ScreenOffset();
    if (offset.x > 0 || offset.y > 0) {
        AdvEngineState.curtain = flag;
        AdvEngineState.curtainTime = seconds < 0 ? 0.5 : seconds;
    }
    AdvEngineState.modeIndicator &= ~1u;
    AdvEngineState.modeState &= ~2u;
    if (AppSettings.MsgSkipLowCancel == 0)
        SetSkipMode(false);
}

namespace {

void finish_replay()
{
    SavePointState.replaying = false;
    SavePointState.restoring = false;
    Backlog::Instance().rebuilding = false;
    for (MessageWindowRecord& record : MessageWindowRecords.records)
        MessageWindowRecords.Relayout(record);
    if (SavePointState.pendingMusic > 0) {
        RestartMusicNext();
        PlayMusicNo(SavePointState.pendingMusic, SavePointState.pendingMusicMode,
                    SavePointState.pendingMusicVolume);
    }
    if (SavePointState.pendingVolume >= 0)
        AdvCmd_volume(SavePointState.pendingVolume, 0);
    // The pictures stand where their effects would have left them.
    AdvanceLayers(std::max(1.0, SavePointState.skippedTime + 1));
}

} // namespace

namespace {

/// Runs the restarted script silently, at no time, until the saved page is shown. A script that
/// ends, or stops coming back, ends the replay where it is.
void run_replay(const SavePointResume& resume)
{
    LuaScript* const host = LuaScript::Get();
    SavePointState.script = resume.script;
    SavePointState.label = resume.label;
    SavePointState.loadedLabel = resume.label;
    SavePointState.title = resume.title;
    SavePointState.picks = resume.picks;
    SavePointState.replayPosition = 0;
    SavePointState.pageCount = 0;
    SavePointState.targetPages = resume.pageCount;
    // The loaded save point becomes the current one, and so does its kind: only a save point
    // made without a label counts pages. The replay passes over the script's own save point, so
    // without this a save made after the load would count pages by the kind of the save point
    // that stood before the load, and its load would start at the wrong page.
    SavePointState.noLabel = resume.pageCount > 0;
    SavePointState.skippedTime = 0;
    SavePointState.pendingMusic = 0;
    SavePointState.pendingMusicVolume = 100;
    SavePointState.pendingVolume = -1;
    SavePointState.replaying = true;
    Backlog::Instance().rebuilding = true;
    CallScriptFunction("load_init");
    if (resume.pageCount <= 0)
        finish_replay();
    int idle = 0;
    double passed = 0;
    while (host && IsReplaying() && idle < kReplayPatience) {
        const ScriptFrame* frame = GetScriptFrame();
        if (!frame || !frame->process)
            break;
        const std::int32_t pages = SavePointState.pageCount;
        // The pictures go on by the time that the last turn's waits and effects passed over, and
        // by a frame at the least: a fade that the script waits for ends as it would in play.
        AdvanceLayers(std::max(kReplayTurn, SavePointState.skippedTime - passed));
        passed = SavePointState.skippedTime;
        host->run_loop(*frame->process);
        AdvEngineState.waitMs = 0;
        idle = SavePointState.pageCount == pages ? idle + 1 : 0;
    }
    // The page that was shown waits again for the player.
    if (IsReplaying())
        finish_replay();
}

} // namespace

bool ReplayToSavePoint(const SavePointResume& resume)
{
    LuaScript* const host = LuaScript::Get();
    if (!host || !host->exists(resume.script, resume.label) ||
        !ExecScriptEntry(resume.script, resume.label))
        return false;
    // Asked for inside a script's call, the script changes when the call returns: so does this.
    host->after_change([resume] { run_replay(resume); });
    return true;
}
