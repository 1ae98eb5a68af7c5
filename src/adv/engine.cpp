#include "adv/engine.h"

#include "adv/adv_sound.h"
#include "adv/backlog.h"
#include "adv/choice_menu.h"
#include "adv/curtain.h"
#include "adv/layers.h"
#include "adv/links.h"
#include "adv/message_box.h"
#include "adv/message_window.h"
#include "adv/read_text.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "corex/app_settings.h"
#include "core/process.h"
#include "core/window_commands.h"
#include "corex/log.h"
#include "device/graphics/application.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "script/lua_script.h"
#include "script/variables.h"

#include <algorithm>

AdvEngineStateRecord AdvEngineState;
AdvEngineMarksRecord AdvEngineMarks;

namespace {

/// The scripts' switches of the wait cursor: shown and not hidden, at the text's end or not.
MessageWindows::CursorPlace wait_cursor()
{
    const bool* const on = AdvEngineMarks.waitCursor;
    if (!on[0] || on[2])
        return MessageWindows::CursorPlace::none;
    return on[1] ? MessageWindows::CursorPlace::text_end : MessageWindows::CursorPlace::corner;
}

/// How often what was read is written down.
constexpr double kReadTextFlushSeconds = 5;

/// While skipping, time runs this much faster for the pictures.
constexpr double kSkipSpeed = 10;

bool input_allowed()
{
    return !GetSystemFlag(system_flag::disable_input);
}

/// The pad's buttons that stand for the reader's keys: its fast button, as on the title, for
/// Ctrl, its start button for F6, its left shoulder, which pages back in menus, for the wheel
/// turned back to the backlog, and its right shoulder, which pages on, for A.
constexpr int kPadFast = pad_button::back;
constexpr int kPadSystemMenu = pad_button::start;
constexpr int kPadBacklog = pad_button::left_shoulder;
constexpr int kPadAutoMode = pad_button::right_shoulder;

/// Whether the reader asks for the backlog: the wheel turned back, or the pad's left shoulder.
bool backlog_asked(const InputSnapshot& in)
{
    return in.mouse.wheel > 0 || in.padPressed(kPadBacklog);
}

bool ctrl_skip_held()
{
    const InputSnapshot& in = input_snapshot();
    return input_allowed() && !GetSystemFlag(system_flag::disable_ctrl_skip) &&
           (in.controlDown() || in.padDown(kPadFast)) && !GetSystemFlag(system_flag::disable_skip);
}

/// Whether the story waits for its reader: a page, a choice or a message window on screen.
bool reader_waits()
{
    return AdvEngineState.pageWait || AdvEngineState.selecting ||
           MessageWindowRecords.records[0].visible || MessageWindowRecords.records[1].visible;
}

/// The page's wait ends, and its text gives way to the next.
void end_page_wait()
{
    AdvEngineState.pageWait = false;
    AdvEngineState.pageFixedWait = 0;
    for (MessageWindowRecord& record : MessageWindowRecords.records) {
        record.cursorShown = false;
        record.pageEnded = true;
    }
    if (AppSettings.VoiceSkip != 0)
        StopAllVoices();
}

/// A click on a standing picture's touch area while a page waits turns the page, and the running
/// script calls the area's label, a scene of its own, before it goes on.
bool touch_standing_picture()
{
    const TouchArea* touch = TouchAreaUnderPointer();
    if (!touch || GetScriptStackSize() == 0)
        return false;
    const std::string label = touch->label;
    MessageWindowRecords.Complete();
    end_page_wait();
    pellmar::sound::play_se(pellmar::sound::cue::decide);
    const std::u16string script = GetScriptStackName(0);
    if (CallScript(script, label))
        AdvEngineState.touchDepth = GetScriptStackSize();
    return true;
}

/// The way the arrows and the pad's directions go through the touch areas: 1 on, -1 back, 0 none.
int touch_step(const InputSnapshot& in)
{
    if (in.keyFires(VK_RIGHT) || in.keyFires(VK_DOWN) || in.stickFires(StickDirection::right) ||
        in.stickFires(StickDirection::down))
        return 1;
    if (in.keyFires(VK_LEFT) || in.keyFires(VK_UP) || in.stickFires(StickDirection::left) ||
        in.stickFires(StickDirection::up))
        return -1;
    return 0;
}

/// What the automatic feed waits after a page has appeared.
double auto_wait(const MessageWindowRecord& record)
{
    return (AppSettings.MsgAutoInterval + AppSettings.MsgAutoUnit * record.layout.clusters) /
           1000.0;
}

std::u16string trimmed(std::u16string text)
{
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    const std::size_t first = text.find_first_not_of(u' ');
    return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

void finish_choice(CSelectMenu& menu)
{
    const bool cancelled = menu.chosen < 0;
    const int result = cancelled ? -1 : menu.chosen;
    const int code = cancelled ? -1 : menu.items[menu.chosen]->value;
    ScriptVarMap.set_integer("Result", result);
    ScriptVarMap.set_integer("Code", code);
    RecordSavePointPick(result, code);
    if (!cancelled && !GetSystemFlag(system_flag::disable_log))
        Backlog::Instance().AddEntry(trimmed(PlainMessageText(menu.items[menu.chosen]->text)), u"",
                                     0, u"", 0, u"", 0);
    pellmar::sound::play_se(cancelled ? pellmar::sound::cue::cancel : pellmar::sound::cue::decide);
    AdvEngineState.selecting = false;
    RemoveSelectMenu();
}

} // namespace

bool AdvEngineStateRecord::Skipping() const
{
    return (skipRequested || skipActive) && !GetSystemFlag(system_flag::disable_skip) &&
           !GetSystemFlag(system_flag::disable_input);
}

AdvEngine& AdvEngine::Instance()
{
    static AdvEngine engine;
    return engine;
}

bool AdvEngine::ClickPressed() const
{
    const InputSnapshot& in = input_snapshot();
    return in.mousePressed(mouse_button::left) || in.keyPressed(VK_RETURN) ||
           in.keyPressed(VK_SPACE) || in.padPressed(pad_button::a);
}

void AdvEngine::TakeInput(double)
{
    // The story goes on under a save screen, but the keys are the screen's: the Escape that closes
    // it must not also cancel the choice below, which stands dimmed and cancelable meanwhile.
    if (CProcess::Find(process_name::system_menu)) {
        AdvEngineState.skipActive = false;
        return;
    }
    const InputSnapshot& in = input_snapshot();
    // The reader's keys belong to the story: a scene without text keeps them for itself.
    const bool reading = reader_waits();
    AdvEngineState.skipActive = reading && ctrl_skip_held();
    if (BacklogView.Update() || UpdateMessageBox())
        return;
    // The pad's start button asks for the system menu the way F6 does, with its sounds and its
    // waits for a turn of the battle.
    if (input_allowed() && reading && in.padPressed(kPadSystemMenu)) {
        post_window_command(window_command::system_menu);
        return;
    }
    if (!input_allowed() || UpdateLinks() || !reading)
        return;
    if (CSelectMenu* menu = CurrentSelectMenu(); menu && AdvEngineState.selecting) {
        if (backlog_asked(in))
            BacklogView.Open();
        else
            menu->Update();
        return;
    }
    if (MessageWindowRecords.hidden) {
        if (ClickPressed() || in.mousePressed(mouse_button::right))
            MessageWindowRecords.hidden = false;
        return;
    }
    if (backlog_asked(in)) {
        BacklogView.Open();
        return;
    }
    if (in.mousePressed(mouse_button::right) && AdvEngineState.pageWait) {
        MessageWindowRecords.hidden = true;
        return;
    }
    if (in.keyPressed('A') || in.padPressed(kPadAutoMode))
        SetAutoMode(!AdvEngineState.autoMode);
    if (in.keyPressed(VK_TAB))
        ToggleSkipMode();
    if (!AdvEngineState.pageWait)
        return;
    if (in.mousePressed(mouse_button::left) && touch_standing_picture())
        return;
    if (const int step = touch_step(in); step != 0 && PointAtTouchArea(step))
        return;
    if (ClickPressed() && TakeTouchPointedByKeys() && touch_standing_picture())
        return;
    if (!ClickPressed())
        return;
    // A click completes the line, and then turns the page.
    MessageWindowRecord& record = MessageWindowRecords.window();
    if (!record.complete())
        MessageWindowRecords.Complete();
    else
        end_page_wait();
    if (AdvEngineState.autoMode)
        SetAutoMode(false);
}

void AdvEngine::AdvancePage(double dt)
{
    if (!AdvEngineState.pageWait)
        return;
    MessageWindowRecord& record = MessageWindowRecords.window();
    if (AdvEngineState.Skipping()) {
        const bool held = AdvEngineState.skipActive;
        if (held || record.pageRead || AppSettings.MsgSkipUnseen != 0) {
            MessageWindowRecords.Complete();
            end_page_wait();
            return;
        }
        AdvEngineState.skipRequested = false; // Skipping stops at what has not been read.
    }
    if (AdvEngineState.pageFixedWait > 0) {
        AdvEngineState.pageWaitTime += dt;
        if (AdvEngineState.pageWaitTime >= AdvEngineState.pageFixedWait)
            end_page_wait();
        return;
    }
    if (!AdvEngineState.autoMode)
        return;
    if (AppSettings.MsgAutoNoVoiceToSkip != 0 && !record.voiced) {
        // The player reads only what is spoken: the rest goes by.
        MessageWindowRecords.Complete();
        end_page_wait();
        return;
    }
    if (!record.complete() || IsVoicePlaying())
        return;
    AdvEngineState.pageWaitTime += dt;
    if (AdvEngineState.pageWaitTime >= auto_wait(record))
        end_page_wait();
}

void AdvEngine::update(double dt)
{
    const bool skipping = AdvEngineState.Skipping();
    AdvanceLayers(skipping ? dt * kSkipSpeed : dt);
    MessageWindowRecords.Advance(dt, skipping ? 12 : static_cast<int>(AppSettings.TextSpeed));
    AdvanceAdvSound(dt);
    const float curtainTarget = AdvEngineState.curtain ? 1.0f : 0.0f;
    const float curtainStep = static_cast<float>(dt / std::max(0.01, AdvEngineState.curtainTime));
    AdvEngineState.curtainShown =
        curtainTarget > AdvEngineState.curtainShown
            ? std::min(curtainTarget, AdvEngineState.curtainShown + curtainStep)
            : std::max(curtainTarget, AdvEngineState.curtainShown - curtainStep);
    if (dt > 0)
        TakeInput(dt);
    if (AdvEngineState.waitMs > 0)
        AdvEngineState.waitMs = skipping ? 0 : std::max(0.0, AdvEngineState.waitMs - dt * 1000);
    if (AdvEngineState.strictWait > 0) {
        AdvEngineState.strictWait = skipping ? 0 : std::max(0.0, AdvEngineState.strictWait - dt);
        if (AdvEngineState.strictWait == 0 && AdvEngineState.strictWaitMode == 1)
            AdvEngineState.strictWaitMode = 0;
    }
    AdvancePage(dt);
    flushTimer_ += dt;
    if (flushTimer_ >= kReadTextFlushSeconds) {
        flushTimer_ = 0;
        read_text::flush();
    }
    if (CSelectMenu* menu = CurrentSelectMenu(); menu && AdvEngineState.selecting && menu->finished)
        finish_choice(*menu);
    AdvEngineMarks.messageShown = MessageWindowRecords.window().visible;
}

namespace {
story_overlays_t* installed_overlays = nullptr;
}

void set_story_overlays(story_overlays_t* overlays)
{
    installed_overlays = overlays;
}

void ToggleBacklog()
{
    if (BacklogView.open)
        BacklogView.Close();
    else if (input_allowed() && !GetSystemFlag(system_flag::disable_log) && reader_waits())
        BacklogView.Open();
}

bool AdvEngine::is_waiting() const
{
    return AdvEngineState.pageWait || AdvEngineState.waitMs > 0 || AdvEngineState.strictWait > 0 ||
           AdvEngineState.selecting || AdvEngineState.linkWait || BacklogView.open ||
           IsMessageBoxShown();
}

void AdvEngine::DrawScene(bool thumbnail)
{
    DrawLayers(1.0f, thumbnail);
    // The backlog lies over the page and reads as its own: the page's text would show between
    // its lines.
    if (BacklogView.open && !thumbnail)
        return;
    MessageWindowRecords.Draw(AdvEngineState.autoMode, AdvEngineState.Skipping(),
                              AdvEngineState.linksActive, wait_cursor());
    for (CMenu* menu : std::vector<CMenu*>(CMenu::Live()))
        menu->Draw();
}

void AdvEngine::draw(bool over_scene)
{
    if (!D3DApp::GetDevice())
        return;
    if (over_scene && AdvLayers.entries.empty()) {
        if (!BacklogView.open)
            MessageWindowRecords.Draw(AdvEngineState.autoMode, AdvEngineState.Skipping(), false,
                                      wait_cursor());
        // A choice offered over a scene is seen over it, as over the story's pictures.
        if (CSelectMenu* const menu = CurrentSelectMenu())
            menu->Draw();
    } else {
        DrawScene(false);
    }
    if (AdvEngineMarks.snapshotWanted)
        TakeSaveSnapshot();
    if (installed_overlays)
        installed_overlays->draw();
    BacklogView.Draw();
    DrawCurtain(AdvEngineState.curtainShown);
}

int AdvEngine::on_message(const WindowMessage&)
{
    return 1;
}

void SetSkipMode(bool on)
{
    AdvEngineState.skipRequested = on && !GetSystemFlag(system_flag::disable_skip) &&
                                   !GetSystemFlag(system_flag::disable_input);
    if (!on)
        AdvEngineState.skipActive = false;
}

void SetAutoMode(bool on)
{
    AdvEngineState.autoMode = on && !GetSystemFlag(system_flag::disable_input);
    AdvEngineState.pageWaitTime = 0;
}

void AfterSaveUpdate()
{
    SetSkipMode(AdvEngineState.skipRequested);
    SetAutoMode(AdvEngineState.autoMode);
}

void ToggleSkipMode()
{
    SetSkipMode(!AdvEngineState.skipRequested);
    SetAutoMode(false);
}

void MessageWaitCursorOff()
{
    for (MessageWindowRecord& record : MessageWindowRecords.records)
        record.cursorShown = false;
}

void SettleForWait()
{
    for (MessageWindowRecord& record : MessageWindowRecords.records)
        record.fade = record.visible && !MessageWindowRecords.hidden ? 1.0f : 0.0f;
    AdvEngineState.modeIndicator &= ~1u;
    AdvEngineState.modeState &= ~2u;
}

void SetAdvBackgroundColor(D3DCOLOR colour)
{
    AdvLayers.background = colour;
    AdvEngineState.backgroundColour = colour;
}

std::u16string GetGlobalWord(int number)
{
    if (number < 0 || number > 5) {
        debug_printf(u"GetGlobalWord: error. no(%d)", number);
        return {};
    }
    const char* const name = number % 2 == 0 ? "Result" : "Code";
    if (number < 4)
        return format_text(u"%d", ScriptVarMap.integer(name));
    return format_text(u"%g", ScriptVarMap.real(name));
}

void RequestSaveSnapshot()
{
    const bool allowed = !GetSystemFlag(system_flag::disable_save_point);
    if ((AdvEngineMarks.snapshotPending || allowed) && !AdvEngineMarks.snapshotLock)
        AdvEngineMarks.snapshotWanted = true;
    AdvEngineMarks.snapshotPending = allowed;
}
