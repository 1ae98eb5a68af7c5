#pragma once

#include "device/input/input_snapshot.h"
#include "platform/basic_types.h"

namespace platform {
struct RawInput;
struct WindowMessage;
} // namespace platform

inline constexpr HRESULT DIERR_DEVICENOTREG = make_hresult(0x80040154);
inline constexpr HRESULT DIERR_UNPLUGGED = make_hresult(0x80040209);

/// The one input object. It gathers what the window reports, and once a frame turns that and the
/// pad into the snapshot. Without an instance its operations do nothing and answer E_FAIL.
/// It belongs to the main thread.
class DIApplication : public InputSnapshot {
public:
    /// As a user index: no particular gamepad port.
    static constexpr std::uint32_t any_user = 0xFFFFFFFF;

    /// Null until `Initialize`.
    static DIApplication* instance();

    /// Makes a fresh instance with no devices. The host must exist for as long as it does.
    static HRESULT Initialize();
    static void Release();

    static HRESULT SetKeyboardDevice();
    static HRESULT SetMouseDevice();

    /// Chooses the pad: the gamepad port `userIndex` when that is one, plugged in or not; else the
    /// joystick `guid`; else the first gamepad, or failing that the first joystick. S_FALSE when
    /// there is none.
    static HRESULT SetPadDevice(const platform::PadGuid* guid, std::uint32_t userIndex);
    /// Makes the pad's axes run from -1000 to 1000.
    static HRESULT SetPadRange();
    /// Describes the chosen pad in the log.
    static void ReportPadDevice();

    /// True for WM_INPUT, which nobody else needs to see.
    static bool HandleWindowMessage(const platform::WindowMessage& message);
    /// Whether a key or button changed since this was last asked.
    static bool TakeInputArrived();

    /// Advances the input clock by the frame's time step and takes the next snapshot. While the
    /// window is not in front, everything reads as released. An unplugged pad reads as centred and
    /// gives S_FALSE (a gamepad) or DIERR_UNPLUGGED.
    static HRESULT Poll(double timeStep = 0.0);

    /// Forgets motion and this frame's edges, and polls. With `all`, whatever is held counts as
    /// released too; without, it is read again from the host.
    static void ClearInput(bool all);

private:
    void record(const platform::RawInput& input);
    void setRecordByte(std::uint8_t& state, bool down);
    void releaseEverything();
    void takeKeyboardAndMouse();
    HRESULT takePad();
    HRESULT takeJoystick();
    HRESULT takeGamepad();
    void updateRepeatTimers();

    void selectGamepad(std::uint32_t userIndex);
    HRESULT selectJoystick(const platform::PadGuid* guid);

    KeyStates keyRecord_{};
    MouseState mouseRecord_;
    bool inputArrived_ = false;
};
