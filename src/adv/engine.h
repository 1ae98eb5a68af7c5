#pragma once

// The scenario engine: the stage on which the story's scripts play. Each frame it advances the
// layers, the text and the sounds, takes the player's input, and holds the script back while it
// waits: for a click, a time, a choice or a link.

#include "platform/math/color.h"
#include "script/script_process.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The states that the script functions read and change.
struct AdvEngineStateRecord {
    // Skip: requested by the player or a script; in effect unless flags 4 or 8 forbid it.
    bool skipRequested = false;
    bool skipActive = false;
    bool autoMode = false;
    bool screenEffects = true; ///< The setting "AdvEffectEnable".

    double waitMs = 0;               ///< A timed wait (`_wait`) that holds the script.
    double strictWait = 0;           ///< Seconds of `_strict_wait`.
    std::int32_t strictWaitMode = 0; ///< 1 running, -1 skipped by a page, 0 none.
    bool pageWait = false;           ///< A page waits for the player, or for the automatic feed.
    double pageWaitTime = 0;         ///< Seconds the page has waited.
    double pageFixedWait = 0;        ///< `_page` with a time: seconds before it goes on by itself.
    /// The depth of the script stack at which a touched picture's scene runs; 0 for none. A load
    /// replays no touch, so the scene's pages do not count towards a save's place.
    std::size_t touchDepth = 0;
    /// How many updates of the script process run now from beneath another scene (a camp visit
    /// that a script keeps running under): each raises it for its length.
    std::int32_t nested_update_counter = 0;

    bool curtain = false;
    double curtainTime = 0.5;
    float curtainShown = 0;

    std::uint32_t modeIndicator = 0; ///< Flag 1: the auto and skip indicator is shown.
    std::uint32_t modeState = 0;     ///< Flag 2: a mode change is pending.

    bool linkWait = false;
    bool linksActive = false;
    bool linkKeep = false;
    std::u16string linkResultName;
    int hoveredLink = -1;
    int linkWaits = 0;

    bool selecting = false;
    std::int32_t menuCursor = -1;
    D3DCOLOR backgroundColour = 0xFF000000;

    /// Whether skipping is in effect.
    bool Skipping() const;
};
extern AdvEngineStateRecord AdvEngineState;

/// Marks that the script functions write, and the one they read.
struct AdvEngineMarksRecord {
    bool skipInterrupt = false;
    bool startedFromStart = false;
    /// The wait cursor: shown, at the end of the text (else at the text area's lower right), hidden.
    bool waitCursor[3] = {true, true, false};
    bool snapshotWanted = false;  ///< A save thumbnail is to be taken at the next frame.
    bool snapshotPending = false; ///< The last request was made with save points allowed.
    bool snapshotLock = false;
    bool messageShown = false;
    /// The cached pictures are to be let go before the next standing picture is shown.
    bool resourceFlushPending = false;
};
extern AdvEngineMarksRecord AdvEngineMarks;

/// The engine as the script process sees it.
class AdvEngine final : public ScriptStage {
public:
    static AdvEngine& Instance();

    void update(double dt) override;
    bool is_waiting() const override;
    void draw(bool over_scene) override;
    int on_message(const WindowMessage& message) override;

    /// Draws the scene: layers, windows, menus and the curtain, without the mode marks.
    void DrawScene(bool thumbnail);

private:
    void TakeInput(double dt);
    void AdvancePage(double dt);
    bool ClickPressed() const;
    double flushTimer_ = 0;
};

/// Re-creates the engine's state: windows, choices, layers, flags. With `all` and not `keepData`
/// the game data is reset too. Calls the script hook "initialized".
void InitAdvEngine(bool all, bool keepData);
/// What the engine asks of the system menus, which lie above it: they close with the story they
/// stood over, and the title's gallery learns of every picture the story shows. Supplied at
/// start-up.
class system_menus_t {
public:
    virtual ~system_menus_t() = default;
    virtual void close_all() = 0;
    /// `picture` as a script named it, in the active code page.
    virtual void picture_seen(std::string_view picture) = 0;
};
/// `menus` must live until it is replaced; with null the engine closes nothing.
void set_system_menus(system_menus_t* menus);
/// Tells the title's gallery that the story showed `picture`, when menus are installed.
void MarkPictureSeen(std::u16string_view picture);
/// What the engine draws of the battle's screens, which lie above it, over the story's own every
/// frame: the tables of keys that scripts show. Supplied at start-up.
class story_overlays_t {
public:
    virtual ~story_overlays_t() = default;
    virtual void draw() = 0;
};
/// `overlays` must live until it is replaced; with null the engine draws none.
void set_story_overlays(story_overlays_t* overlays);

/// What the engine asks of the scenes that a story runs, which lie above it: the battle, the camp,
/// the title, the garden, the staff roll. They end with the story they stood under, so that a
/// load or the title begins from nothing that ran before. Supplied at start-up.
class story_scenes_t {
public:
    virtual ~story_scenes_t() = default;
    virtual void end_all() = 0;
};
/// `scenes` must live until it is replaced; with null the engine ends none.
void set_story_scenes(story_scenes_t* scenes);

/// Clears the engine (effects, layers, music with a fade) before a full load or the title, and
/// closes the system menus and ends the story's scenes.
void ShutdownAdvEngine();
/// The return to the title: shuts down and runs "start" at "restart".
void ExecScript();

/// Requests skipping when it is allowed and not yet requested, else withdraws it; automatic mode
/// goes off.
void ToggleSkipMode();
/// The window menu's backlog: closes the viewer when it is open, else opens it where the wheel
/// would, while the story waits for its reader and keeps its backlog on.
void ToggleBacklog();
void SetSkipMode(bool on);
void SetAutoMode(bool on);
/// The engine's update after a save that asks for its modes to be refreshed: the skip and the
/// automatic mode are each set again as they stand, so that one which the story's switches no
/// longer allow ends, and the automatic mode's wait on the page starts over from the save.
void AfterSaveUpdate();

/// `RequestSaveSnapshot`: asks for a save thumbnail at the next frame, as the rules allow.
void RequestSaveSnapshot();
/// Takes the save thumbnail now when it is wanted.
void TakeSaveSnapshot();
/// The last save thumbnail, 160 by 90, and the text it was taken under.
struct SaveThumbnail {
    std::vector<std::uint32_t> pixels; ///< ARGB, top row first.
    int width = 0;
    int height = 0;
    std::u16string caption;
};
const SaveThumbnail& LastSaveThumbnail();
/// Puts another picture in the place of the last one taken: that of a game loaded.
void ReplaceSaveThumbnail(SaveThumbnail thumbnail);

/// Sets the engine's background colour.
void SetAdvBackgroundColor(D3DCOLOR colour);

/// "Result" (even) or "Code" (odd) as text: 0 to 3 as integers, 4 and 5 as reals.
std::u16string GetGlobalWord(int number);

/// Ends a page: see `_page`.
void AdvCmd_page(int page, bool mark, double wait);
/// Flushes the queued text of the current window.
void FlushMessageTexts();
void AdvCmd_frame(std::string_view frame, std::string_view second, bool force);
void AdvCmd_effect(int kind, double first, double second, int alpha, int red, int green, int blue,
                   std::u16string_view target, double time, int option);

/// Waits: a timed wait, a strict wait, a time jump.
int AdvCmd_wait(std::u16string_view layer, double seconds, bool reset);
void AdvCmd_strict_wait(double seconds, bool mode);
void AdvCmd_skip(double seconds);
void AdvCmd_curtain(bool flag, double seconds);

/// Hides the wait cursor and the next-page marker of the windows.
void MessageWaitCursorOff();

/// Settles the windows' show state and clears the two marks, as every wait function does first.
void SettleForWait();

/// Whether the window's F6 may open and close the system menu. The engine's shut-down switches it
/// on again.
extern bool SystemMenuSwitch;

/// What the save files add to the status dump: the automatic save's name and, once a save was
/// read, its header.
struct SaveStatusLines {
    std::u16string autoSave;
    bool headerRead = false;
    std::uint32_t size = 0;
    std::uint32_t version = 0;
    std::uint32_t major = 0, minor = 0, build = 0; ///< The program that wrote it.
    std::string productName;
    std::string fileName;
    std::string label;
};

/// Writes the engine's state to the log: the saves, the flags, the processes and scripts, the
/// layers and the choices on offer.
void DumpEngineStatus(const SaveStatusLines& saves = {});
