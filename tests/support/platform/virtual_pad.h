#pragma once

#include <cstdint>

namespace support {

/// A pad that is plugged into SDL, for `platform::SdlPads` to find, while it lives.
class virtual_pad_t {
public:
    enum class kind_t { game_controller, joystick };

    // A game controller's controls, in SDL's numbering. A joystick has three axes, twelve buttons
    // and a hat.
    enum axis_t { left_x, left_y, right_x, right_y, left_trigger, right_trigger };
    enum button_t {
        a,
        b,
        x,
        y,
        back,
        guide,
        start,
        left_thumb,
        right_thumb,
        left_shoulder,
        right_shoulder,
        up,
        down,
        left,
        right
    };
    enum hat_t { hat_centred = 0, hat_up = 1, hat_right = 2, hat_down = 4, hat_left = 8 };

    explicit virtual_pad_t(kind_t kind);
    virtual_pad_t(const virtual_pad_t&) = delete;
    virtual_pad_t& operator=(const virtual_pad_t&) = delete;
    ~virtual_pad_t();

    /// From -32768 to 32767; a trigger rests at the former.
    void set_axis(int axis, std::int16_t value);
    void set_button(int button, bool down);
    void set_hat(int directions);

private:
    std::int32_t id_;
};

} // namespace support
