#pragma once

#include "platform/input/pads.h"
#include "platform/input/virtual_keys.h"

#include <array>
#include <cstdint>
#include <optional>

/// A key or button byte while it is down; it is 0 otherwise.
inline constexpr std::uint8_t input_down = 0x80;

/// Indexes of `MouseState::buttons`. Left and right are as the player means them.
namespace mouse_button {
inline constexpr int left = 0;
inline constexpr int right = 1;
inline constexpr int middle = 2;
inline constexpr int extra1 = 3; ///< "back"
inline constexpr int extra2 = 4; ///< "forward"
} // namespace mouse_button

/// Indexes of a gamepad's buttons in `PadState::rgbButtons`. Players count them from 1.
namespace pad_button {
inline constexpr int a = 0;
inline constexpr int b = 1;
inline constexpr int x = 2;
inline constexpr int y = 3;
inline constexpr int left_shoulder = 4;
inline constexpr int right_shoulder = 5;
inline constexpr int back = 6;
inline constexpr int start = 7;
inline constexpr int left_thumb = 8;
inline constexpr int right_thumb = 9;
} // namespace pad_button

/// A gamepad's triggers, as bits of what `QueryPointerState` answers.
namespace pad_trigger {
inline constexpr int left = 1;
inline constexpr int right = 2;
} // namespace pad_trigger

enum class StickDirection : std::uint8_t { left, right, up, down };

using KeyStates = std::array<std::uint8_t, virtual_key_count>;

struct MouseState {
    int dx = 0; ///< Motion and wheel are since the previous poll.
    int dy = 0;
    int wheel = 0;
    std::array<std::uint8_t, 8> buttons{};
};

/// A pad of either kind, its axes within the snapshot's range.
struct PadState : DIJOYSTATE2 {
    int povX = 0; ///< The first hat as a pair of axes.
    int povY = 0;
    int stickX = 0; ///< The left stick and the hat together: what steers the game.
    int stickY = 0;
};

/// A gamepad in its own units.
struct GamepadState : XINPUT_GAMEPAD {
    /// In `buttons`, the `pad_trigger` bits lie above those of `wButtons`.
    static constexpr int trigger_shift = 16;

    std::uint32_t buttons = 0;
    int stickX = 0; ///< The left thumb and the d-pad together.
    int stickY = 0;
};

/// Auto-repeat for one key, button or direction.
class RepeatTimer {
public:
    struct Rate {
        double delay = 0.5; ///< Seconds before the first repeat.
        double interval = 0.04;
    };

    /// Whether it was pressed, or repeats, in this frame.
    bool fires() const { return fires_; }
    bool held() const { return held_; }

    void update(bool down, bool was_down, double now, const Rate& rate);

private:
    double next_ = 0.0;
    bool held_ = false;
    bool fires_ = false;
};

/// What is kept while the chosen pad is of the XInput kind, plugged in or not.
struct GamepadRecord {
    std::uint32_t userIndex = 0;
    GamepadState current;
    GamepadState previous;
    std::array<RepeatTimer, 32> repeat; ///< By bit of `GamepadState::buttons`.
};

/// Keyboard, mouse and pad in this frame and the one before. In the queries, "pressed" is down now
/// and up before, "released" the reverse, and a code out of range is never down.
struct InputSnapshot {
    KeyStates keys{};
    KeyStates keysPrevious{};
    MouseState mouse;
    MouseState mousePrevious;
    PadState pad;
    PadState padPrevious;
    std::optional<GamepadRecord> gamepad;
    /// The chosen pad, when it is of the DirectInput kind.
    std::optional<platform::JoystickInfo> joystick;

    std::uint32_t pollCounter = 1; ///< Never 0.
    double clock = 0.0;            ///< The frames' time steps, summed.
    RepeatTimer::Rate repeatRate;

    bool hasKeyboard = false;
    bool hasMouse = false;
    int wheelStep = 0; ///< One notch.
    int wheelHalfStep = 0;
    int wheelHalfStepLessOne = 0;

    DIDEVCAPS padCaps;
    int padButtonCount = 0;
    int axisMinimum = 0;
    int axisMaximum = 0;
    int directionThreshold = 500; ///< From here on the stick counts as pushed.

    std::array<RepeatTimer, virtual_key_count> keyRepeat;
    std::array<RepeatTimer, 8> mouseRepeat;
    std::array<RepeatTimer, 128> padRepeat;
    std::array<RepeatTimer, 4> stickRepeat; ///< By `StickDirection`.

    bool hasPad() const { return gamepad || joystick; }

    bool keyDown(int key) const;
    bool keyPressed(int key) const;
    bool keyReleased(int key) const;
    bool keyFires(int key) const;
    bool shiftDown() const { return keyDown(VK_LSHIFT) || keyDown(VK_RSHIFT); }
    bool controlDown() const { return keyDown(VK_LCONTROL) || keyDown(VK_RCONTROL); }
    bool altDown() const { return keyDown(VK_LMENU) || keyDown(VK_RMENU); }

    bool mouseDown(int button) const;
    bool mousePressed(int button) const;
    bool mouseReleased(int button) const;

    bool padDown(int button) const;
    bool padPressed(int button) const;
    bool padReleased(int button) const;
    bool padFires(int button) const;

    /// Whether the effective stick of `state` (`pad` or `padPrevious`) is pushed that way.
    bool stickPushed(const PadState& state, StickDirection direction) const;
    bool stickDown(StickDirection direction) const { return stickPushed(pad, direction); }
    bool stickFires(StickDirection direction) const;

    /// The `pad_trigger` bits that are held; 0 without a gamepad.
    int triggers() const;
};

/// This frame's input. Before input is started, nothing is ever down.
const InputSnapshot& input_snapshot();

/// Whether the key went down in this frame.
bool key_triggered(std::uint32_t key);

/// The `pad_trigger` bits that are held, 0 to 3. A held trigger shifts the pad's buttons to a page
/// of shortcuts, so their ordinary meanings hold only while this is 0.
int QueryPointerState();

/// The shortcut, 1 to 10, whose pad button went down in this frame while a trigger is held: the
/// face buttons give 1 to 4 and the shoulders 5 on the left trigger's page, 6 to 10 on the right's.
/// 0 for none.
std::int32_t pad_shortcut_number(const InputSnapshot& in);

/// The MK_* flags of the mouse buttons and modifiers that are down at this moment.
std::uint32_t GetMouseKeyFlags();
