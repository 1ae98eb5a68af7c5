#pragma once

#include "platform/basic_types.h"
#include "ui/menu2/input_event.h"

#include <array>
#include <cstddef>
#include <vector>

namespace menu2 {

/// Turns the state of keys, pad and mouse into menu events.
class CInputReader {
public:
    /// Starts afresh: what is held now does nothing until it has been let go.
    void Reset();

    /// Appends this frame's events. `long_cancel_in_front` is the front widget's `UsesLongCancel`.
    void Read(bool long_cancel_in_front, std::vector<InputEvent>& events);

    /// The next frame reports the pointer even if it lies still, as a recheck.
    void RequestPointerRecheck() { move_pending_ = true; }
    /// The next frame reports the pointer as having moved.
    void ForgetPointer() { pointer_ = nowhere; }
    /// The pointer where it lies now counts as lying still: the next frame reports it as a
    /// recheck, which lights nothing until the player moves it.
    void KeepPointer()
    {
        pointer_ = PointerNow();
        move_pending_ = true;
    }

private:
    enum class KeyState { unknown, up, down };

    struct Key {
        KeyState state = KeyState::unknown;
        bool held = false;
        double next_repeat = 0.0;
    };

    /// What all events of one frame share.
    struct Frame {
        std::vector<InputEvent>& events;
        std::uint32_t modifiers;
        double now;
    };

    static constexpr POINT nowhere{no_int_value, no_int_value};

    Key& key(Input_ID id) { return keys_[static_cast<std::size_t>(id)]; }
    void Queue(const Frame& frame, Input_ID id, std::uint32_t kind) const;
    void QueueClick(const Frame& frame, Input_ID id) const;
    static POINT PointerNow();
    void ReadPointer(const Frame& frame);
    void ReadHeld();
    bool ReadLongCancel(const Frame& frame, bool in_front);
    void ReadReleases(const Frame& frame, bool defer_cancel);
    void ReadPresses(const Frame& frame, bool defer_cancel);
    void ReadWheel(const Frame& frame);

    std::array<Key, static_cast<std::size_t>(Input_ID::wheel_up)> keys_;
    int wheel_accumulator_ = 0;
    POINT pointer_ = nowhere;
    bool move_pending_ = true;
};

} // namespace menu2
