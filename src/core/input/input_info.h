#pragma once

#include "core/nodes/advancer.h"

#include <cstdint>

namespace pellmar::input_info {

/// The direction that the keys or the stick point in.
struct direction_input_t {
    enum state_t : std::int32_t {
        none = 0,
        held = 1,
        pressed = 2, ///< It is new in this frame.
    };

    state_t state = none;
    std::int32_t direction = -1; ///< 0 is up, then clockwise to 7; -1 for none.
    float strength = 0.0f;       ///< How far the stick is pushed, up to 1; keys give 1.

    /// For readers that pace steps with a copy of the record; 0 here.
    double first_step_time = 0.0;
    double second_step_time = 0.0;
};

/// The mouse as of this frame.
struct cursor_t {
    float x = 0.0f; ///< In screen pixels.
    float y = 0.0f;
    bool captured = false;  ///< An input node owns the mouse.
    std::int32_t wheel = 0; ///< Notches turned away from the player since the core was made.
    /// The pointer is held in place: the battle looks at its field as a map while it is.
    bool locked = false;
    /// The way that the pointer points while it is held in place; the battle turns the player
    /// to it.
    direction_input_t direction;
};

/// What a core makes of the input devices each step.
class input_inf_t {
public:
    using cursor_t = input_info::cursor_t;

    void update(const advancer::state_t& state, bool captured);

    /// A direction that is held now reads as none for `seconds`, or until it is let go.
    void mute_held_direction(double seconds);

    cursor_t cursor;
    direction_input_t direction;

private:
    void read_mouse();
    void update_direction(const advancer::state_t& state);

    std::int32_t last_direction_ = -1;
    std::int32_t wheel_rest_ = 0; ///< Of a notch that is not yet full.
    double muted_for_ = 0.0;
};

} // namespace pellmar::input_info
