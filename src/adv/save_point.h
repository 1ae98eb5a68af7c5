#pragma once

// What a save of the story needs of the scenario engine. A story is saved only at save points:
// a save keeps the label of the last `_save`, the number of pages shown since and the choices and
// link picks made since. Loading is replay: the script restarts at the label, "load_init" is
// called, and the engine runs silently up to the saved page, feeding the picks and starting only
// the last music.

#include <cstdint>
#include <string>
#include <vector>

/// One answer given since the save point: a choice ("Result", "Code") or a link pick (code only).
struct SavePointPick {
    std::int32_t result = 0;
    std::int32_t code = 0;

    bool operator==(const SavePointPick&) const = default;
};

/// What is recorded since the last save point, and the course of a replay.
struct SavePointStateRecord {
    std::u16string script;      ///< The script that made the save point, as the host names it.
    std::string label;          ///< Where it resumes; empty when the save point had none.
    std::string loadedLabel;    ///< The label of the save point the game was loaded from.
    std::u16string title;       ///< At most 63 characters, without a leading "*".
    bool noLabel = false;       ///< The save point was made without a label.
    std::int32_t pageCount = 0; ///< Pages shown since the save point.
    std::vector<SavePointPick> picks;

    // The replay of a load.
    bool replaying = false;         ///< Running the script silently towards `targetPages`.
    bool restoring = false;         ///< The replay has ended and the screen is being restored.
    bool restoreChanged = false;    ///< A command ran while restoring.
    std::size_t replayPosition = 0; ///< The next pick to hand out.
    std::int32_t targetPages = 0;
    double skippedTime = 0; ///< Waits passed over by the replay, in seconds.

    // What the music functions asked for during the replay; applied when it ends.
    std::int32_t pendingMusic = 0;
    std::uint32_t pendingMusicMode = 1;
    std::int32_t pendingMusicVolume = 100;
    std::int32_t pendingVolume = -1; ///< -1: no `_volume` during the replay.
};

extern SavePointStateRecord SavePointState;

/// Whether a loaded save point is being replayed now.
bool IsReplaying();

/// Forgets the picks since the last save point and counts pages from 0. `_save` does this.
void ResetSavePointRecord();
/// Records a choice or a link pick for the next load; nothing while replaying.
void RecordSavePointPick(std::int32_t result, std::int32_t code);
/// The next recorded pick of a replay, or false when the record has run out. Moves on either way.
bool TakeReplayPick(SavePointPick& pick);

/// What the save code hands over when it loads: where the story stood.
struct SavePointResume {
    std::u16string script;
    std::string label;
    std::u16string title;
    std::int32_t pageCount = 0;
    std::vector<SavePointPick> picks;
};

/// Restarts `resume.script` at its label, calls the script function "load_init", and replays
/// silently until the saved page has been shown, taking the picks from the record. The music of
/// the replay starts at its end; the pages land in the backlog. False, with nothing started, when
/// the script or its label is missing. Asked for inside a script's call, it all happens when the
/// call returns, as the change of script does.
bool ReplayToSavePoint(const SavePointResume& resume);

/// Where the save code is told of a save point. Supplied by the save library at start-up.
class save_points_t {
public:
    virtual ~save_points_t() = default;
    /// Prepares the image of a save for the save point that was just made (`SaveGameState`).
    virtual void record(std::u16string_view title, const char* label, bool flag) = 0;
    /// Gives the remembered variables their values from the last game; the engine does this
    /// whenever it is initialised.
    virtual void load_memory_vars() {}
    /// A save picture has just been taken: the slots that wait for one get it.
    virtual void picture_taken() {}
};

/// `points` must live until it is replaced; with null, save points are only recorded here.
void set_save_points(save_points_t* points);
save_points_t* save_points();
