#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The bits of XINPUT_GAMEPAD::wButtons.
inline constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_UP = 0x0001;
inline constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_DOWN = 0x0002;
inline constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_LEFT = 0x0004;
inline constexpr std::uint16_t XINPUT_GAMEPAD_DPAD_RIGHT = 0x0008;
inline constexpr std::uint16_t XINPUT_GAMEPAD_START = 0x0010;
inline constexpr std::uint16_t XINPUT_GAMEPAD_BACK = 0x0020;
inline constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_THUMB = 0x0040;
inline constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_THUMB = 0x0080;
inline constexpr std::uint16_t XINPUT_GAMEPAD_LEFT_SHOULDER = 0x0100;
inline constexpr std::uint16_t XINPUT_GAMEPAD_RIGHT_SHOULDER = 0x0200;
inline constexpr std::uint16_t XINPUT_GAMEPAD_A = 0x1000;
inline constexpr std::uint16_t XINPUT_GAMEPAD_B = 0x2000;
inline constexpr std::uint16_t XINPUT_GAMEPAD_X = 0x4000;
inline constexpr std::uint16_t XINPUT_GAMEPAD_Y = 0x8000;

/// A pad with the standard layout. Thumbs run from -32768 (left, down) to 32767 (right, up).
struct XINPUT_GAMEPAD {
    std::uint16_t wButtons = 0;
    std::uint8_t bLeftTrigger = 0;
    std::uint8_t bRightTrigger = 0;
    std::int16_t sThumbLX = 0;
    std::int16_t sThumbLY = 0;
    std::int16_t sThumbRX = 0;
    std::int16_t sThumbRY = 0;
};

inline constexpr std::uint32_t pov_centred = 0xFFFFFFFF;

/// A joystick of any layout. Axes grow to the right and downwards.
struct DIJOYSTATE2 {
    std::int32_t lX = 0;
    std::int32_t lY = 0;
    std::int32_t lZ = 0;
    std::int32_t lRx = 0;
    std::int32_t lRy = 0;
    std::int32_t lRz = 0;
    /// The hats, in hundredths of a degree clockwise from up.
    std::array<std::uint32_t, 4> rgdwPOV{pov_centred, pov_centred, pov_centred, pov_centred};
    std::array<std::uint8_t, 128> rgbButtons{}; ///< 0x80 while down
};

/// What a pad is and has.
struct DIDEVCAPS {
    bool attached = false;
    std::uint8_t type = 0; ///< one of platform::pad_type
    std::uint8_t subtype = 0;
    std::uint32_t dwAxes = 0;
    std::uint32_t dwButtons = 0;
    std::uint32_t dwPOVs = 0;
    std::uint32_t dwFirmwareRevision = 0;
    std::uint32_t dwHardwareRevision = 0;
    std::uint32_t dwFFDriverVersion = 0;
};

namespace platform {

namespace pad_type {
inline constexpr std::uint8_t joystick = 0x14;
inline constexpr std::uint8_t game_pad = 0x15;
inline constexpr std::uint8_t steering = 0x16;
inline constexpr std::uint8_t flight = 0x17;
inline constexpr std::uint8_t supplemental = 0x1C;
} // namespace pad_type

inline constexpr std::uint32_t gamepad_ports = 4;

/// A gamepad's buttons in the order in which the game numbers them.
inline constexpr std::array<std::uint16_t, 10> gamepad_button_order = {
    XINPUT_GAMEPAD_A,
    XINPUT_GAMEPAD_B,
    XINPUT_GAMEPAD_X,
    XINPUT_GAMEPAD_Y,
    XINPUT_GAMEPAD_LEFT_SHOULDER,
    XINPUT_GAMEPAD_RIGHT_SHOULDER,
    XINPUT_GAMEPAD_BACK,
    XINPUT_GAMEPAD_START,
    XINPUT_GAMEPAD_LEFT_THUMB,
    XINPUT_GAMEPAD_RIGHT_THUMB};

/// The hat value for a set of held directions; opposite directions cancel.
std::uint32_t pov_from_directions(bool up, bool right, bool down, bool left);

/// Names a joystick across runs; the settings store it.
using PadGuid = std::array<std::uint8_t, 16>;

struct JoystickInfo {
    PadGuid guid{};
    std::uint32_t id = 0; ///< the lowest is the system's first choice
    std::string name;     ///< UTF-8
    DIDEVCAPS caps;
};

/// The machine's pads. Gamepads (the XInput kind) sit on four ports; every other pad is a joystick
/// (the DirectInput kind). Either may come and go at any time.
/// A host owns one of these; while it lives it is `Pads::current()`.
class Pads {
public:
    /// The newest living one; without any, one on which nothing is ever plugged in.
    static Pads& current();

    virtual ~Pads();
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    /// The gamepad on `port` as it is now; nothing while the port is empty.
    virtual std::optional<XINPUT_GAMEPAD> gamepad(std::uint32_t port) = 0;
    /// The attached joysticks, by ascending id.
    virtual std::vector<JoystickInfo> joysticks() = 0;
    /// A joystick as it is now, its axes from -32768 to 32767; nothing while it is unplugged.
    virtual std::optional<DIJOYSTATE2> joystick(const PadGuid& guid) = 0;

protected:
    Pads();
};

} // namespace platform
