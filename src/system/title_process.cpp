// The title's process: it runs the key frames, starts the scripts of chosen items and steps aside
// while they run.

#include "adv/layers.h"
#include "core/app_state.h"
#include "effect/effect_system.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "system/title_data.h"
#include "system/title_screen.h"
#include "ui/balloon.h"

#include <utility>

namespace {

CTitleProcess* running_title = nullptr;
bool drawn_this_update = false;

/// Typing this at the title sets every title flag.
constexpr std::string_view unlock_word = "mirthbag";

/// A chosen item's script, or the extra menu's "_mecall", starts on top of the title.
bool start_title_script(std::u16string_view script, const std::string& label)
{
    return StartScript(script, label, ": CallScript:");
}

void capture_title()
{
    CaptureScreenLayer(u"title", nullptr, 1.0f, 0);
}

bool on_top()
{
    return ProcessStack::top_name() == "Title";
}

void advance_key_frames(double dt)
{
    TitleScreen->hover_time += dt;
    for (const auto& item : TitleScreen->items) {
        for (TitleKeyFrame& frame : item->frames) {
            if (frame.duration == 0)
                continue;
            frame.elapsed += static_cast<float>(dt);
            if (frame.start + frame.duration <= frame.elapsed)
                frame.duration = 0;
        }
    }
}

/// The left result of the button whose script started last.
int last_started_result = -1;

/// Starts what the player chose; true when a script started.
bool start_chosen()
{
    TitleScreenObject& title = *TitleScreen;
    bool started = false;
    if (title.to_run >= 0 && static_cast<std::size_t>(title.to_run) < title.items.size() &&
        !title.items[title.to_run]->label.empty()) {
        const TitleItem& item = *title.items[title.to_run];
        start_title_script(item.script, item.label);
        // Its script may forget the chosen button (`InitMouse`) before a list it opened answers.
        last_started_result = item.left_result;
        title.last_run = std::exchange(title.to_run, -1);
        started = true;
    }
    if (TitleExtraMenu.chosen >= 0) {
        TitleReturnResult = last_started_result;
        SetScriptVar("Result", TitleExtraMenu.chosen);
        ReleaseTitleBalloon();
        ResetTitleExtraMenu();
        start_title_script(u"title", "_mecall");
        started = true;
    }
    return started;
}

} // namespace

CTitleProcess* TitleProcess()
{
    return running_title;
}

CTitleProcess::CTitleProcess() : CProcess("Title")
{
    running_title = this;
    // No button of this title has opened anything yet.
    last_started_result = -1;
    // A key that closed the scenes' list of an earlier title was let go long ago, out of this
    // title's hearing; the title's first key is the player's.
    TitleExtraMenu.key_mark = false;
}

CTitleProcess::~CTitleProcess()
{
    running_title = nullptr;
    TitleScreen.reset();
    ReleaseTitleBalloon();
    ResetTitleExtraMenu();
    TitleInputHeld = false;
}

void CTitleProcess::end()
{
    if (!std::exchange(ended_, true))
        Release();
}

int CTitleProcess::update(double dt)
{
    // A script started from here may load a game, which ends the title under this call.
    const ProcessHold hold(*this);
    drawn_this_update = false;
    if (!TitleScreen)
        return 1;
    if (typed_text.take_word(unlock_word))
        std::fill(TitleFlagBytes.begin(), TitleFlagBytes.end(), std::uint8_t{0xFF});
    dt = TitlePollInput(dt);
    if (on_top())
        UpdateTitleExtraMenu();
    // What stood over the title saw the pointer's moves; the button under it is lit again.
    const bool covered = !on_top() || TitleExtraMenu.open();
    if (std::exchange(covered_, covered) && !covered)
        TitleRelightPointer(last_started_result);
    advance_key_frames(dt);
    if (!covered)
        TitleSettlePointer();
    PrepareEffects();
    EffectUpdateAll(dt);

    if (TitleScreen->exit) {
        draw();
        capture_title();
        end();
        return 1;
    }
    if (on_top()) {
        const int to_run = TitleScreen->to_run;
        const bool item_starts = to_run >= 0 &&
                                 static_cast<std::size_t>(to_run) < TitleScreen->items.size() &&
                                 !TitleScreen->items[to_run]->label.empty();
        if (start_chosen()) {
            draw();
            if (item_starts)
                capture_title();
        }
    }
    const std::string_view top = ProcessStack::top_name();
    if (drawn_this_update || top == "Title" || top == "SystemMenu")
        return 1;
    // A script of the title runs now: it shows the title's last picture until it hands back.
    draw();
    capture_title();
    update_enabled = false;
    draw_enabled = false;
    return 1;
}

int CTitleProcess::draw()
{
    drawn_this_update = true;
    TitleCapture();
    DrawTitleExtraMenu();
    if (TitleBalloon)
        TitleBalloon->Draw();
    return 1;
}
