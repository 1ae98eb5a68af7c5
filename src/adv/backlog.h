#pragma once

// What was said: one entry a page, with its speaker and voices, which the player reads back in
// the backlog viewer and can hear again.

#include "platform/basic_types.h"

#include <deque>
#include <string>
#include <vector>

struct BacklogEntry {
    std::u16string text; ///< Without tags.
    std::u16string name;
    std::vector<std::u16string> voices;
    std::u16string extra;
    std::u16string script; ///< The script that showed it.
};

class Backlog {
public:
    static constexpr std::size_t kCapacity = 200;

    static Backlog& Instance();

    /// Adds an entry; the oldest go beyond the capacity.
    void AddEntry(std::u16string_view text, std::u16string_view name, int,
                  std::u16string_view voice, int, std::u16string_view extra, int);
    /// The voices played since the last page; they go with the next entry.
    std::vector<std::u16string>& PendingVoices() { return pendingVoices_; }
    /// Set while the backlog is rebuilt by a replay: voices are not added then.
    bool rebuilding = false;

    const std::deque<BacklogEntry>& entries() const { return entries_; }
    void Clear();

private:
    std::deque<BacklogEntry> entries_;
    std::vector<std::u16string> pendingVoices_;
};

/// The viewer: pages back through the entries, and plays an entry's voice again.
class BacklogViewer {
public:
    bool open = false;
    int top = 0; ///< Entries from the newest of the lowest line shown.

    void Open();
    void Close();
    /// Answers whether the viewer took the input of this frame.
    bool Update();
    void Draw();
    /// The entry under the pointer, or -1.
    int EntryAt(POINT point) const;
    void ReplayVoice(int entry);

private:
    /// Where the pointer stood when the viewer opened, and whether it has moved since: only a
    /// pointer that the player moves lights the entry under it, not one left there by the game.
    POINT opened_at_{-1, -1};
    bool pointed_ = false;
};

extern BacklogViewer BacklogView;
