#include "platform/input/sdl_pads.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace platform {

struct SdlPadCloser {
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
    void operator()(SDL_Joystick* pad) const { SDL_JoystickClose(pad); }
};

namespace {

using ControllerHandle = std::unique_ptr<SDL_GameController, SdlPadCloser>;
using JoystickHandle = std::unique_ptr<SDL_Joystick, SdlPadCloser>;

constexpr std::pair<SDL_GameControllerButton, std::uint16_t> controller_buttons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, XINPUT_GAMEPAD_DPAD_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, XINPUT_GAMEPAD_DPAD_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, XINPUT_GAMEPAD_DPAD_RIGHT},
    {SDL_CONTROLLER_BUTTON_START, XINPUT_GAMEPAD_START},
    {SDL_CONTROLLER_BUTTON_BACK, XINPUT_GAMEPAD_BACK},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, XINPUT_GAMEPAD_LEFT_THUMB},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, XINPUT_GAMEPAD_RIGHT_THUMB},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, XINPUT_GAMEPAD_LEFT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, XINPUT_GAMEPAD_RIGHT_SHOULDER},
    {SDL_CONTROLLER_BUTTON_A, XINPUT_GAMEPAD_A},
    {SDL_CONTROLLER_BUTTON_B, XINPUT_GAMEPAD_B},
    {SDL_CONTROLLER_BUTTON_X, XINPUT_GAMEPAD_X},
    {SDL_CONTROLLER_BUTTON_Y, XINPUT_GAMEPAD_Y},
};

XINPUT_GAMEPAD read_controller(SDL_GameController* controller)
{
    const auto axis = [&](SDL_GameControllerAxis which) {
        return SDL_GameControllerGetAxis(controller, which);
    };
    const auto upwards = [&](SDL_GameControllerAxis which) {
        return static_cast<std::int16_t>(std::min(-axis(which), 32767));
    };
    const auto trigger = [&](SDL_GameControllerAxis which) {
        return static_cast<std::uint8_t>(std::max<int>(axis(which), 0) / 128);
    };

    XINPUT_GAMEPAD pad;
    for (const auto& [button, bit] : controller_buttons)
        if (SDL_GameControllerGetButton(controller, button))
            pad.wButtons |= bit;
    pad.bLeftTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    pad.bRightTrigger = trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    pad.sThumbLX = axis(SDL_CONTROLLER_AXIS_LEFTX);
    pad.sThumbLY = upwards(SDL_CONTROLLER_AXIS_LEFTY);
    pad.sThumbRX = axis(SDL_CONTROLLER_AXIS_RIGHTX);
    pad.sThumbRY = upwards(SDL_CONTROLLER_AXIS_RIGHTY);
    return pad;
}

DIJOYSTATE2 read_joystick(SDL_Joystick* joystick, const DIDEVCAPS& caps)
{
    DIJOYSTATE2 state;
    const std::array axes{&state.lX, &state.lY, &state.lZ, &state.lRx, &state.lRy, &state.lRz};
    for (std::size_t i = 0; i < axes.size() && i < caps.dwAxes; ++i)
        *axes[i] = SDL_JoystickGetAxis(joystick, static_cast<int>(i));
    for (std::size_t i = 0; i < caps.dwPOVs; ++i) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, static_cast<int>(i));
        state.rgdwPOV[i] = pov_from_directions(hat & SDL_HAT_UP, hat & SDL_HAT_RIGHT,
                                               hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT);
    }
    for (std::size_t i = 0; i < caps.dwButtons; ++i)
        state.rgbButtons[i] = SDL_JoystickGetButton(joystick, static_cast<int>(i)) ? 0x80 : 0;
    return state;
}

std::uint8_t type_of(SDL_Joystick* joystick)
{
    switch (SDL_JoystickGetType(joystick)) {
    case SDL_JOYSTICK_TYPE_GAMECONTROLLER:
    case SDL_JOYSTICK_TYPE_ARCADE_PAD: return pad_type::game_pad;
    case SDL_JOYSTICK_TYPE_WHEEL: return pad_type::steering;
    case SDL_JOYSTICK_TYPE_FLIGHT_STICK: return pad_type::flight;
    case SDL_JOYSTICK_TYPE_THROTTLE: return pad_type::supplemental;
    default: return pad_type::joystick;
    }
}

JoystickInfo describe(SDL_Joystick* joystick)
{
    const auto count = [](int reported, std::size_t most) {
        return static_cast<std::uint32_t>(std::clamp(reported, 0, static_cast<int>(most)));
    };
    constexpr DIJOYSTATE2 room;
    constexpr std::size_t most_axes = 6;

    JoystickInfo info;
    std::ranges::copy(SDL_JoystickGetGUID(joystick).data, info.guid.begin());
    info.id = static_cast<std::uint32_t>(SDL_JoystickInstanceID(joystick));
    if (const char* name = SDL_JoystickName(joystick))
        info.name = name;
    info.caps.attached = true;
    info.caps.type = type_of(joystick);
    info.caps.dwAxes = count(SDL_JoystickNumAxes(joystick), most_axes);
    info.caps.dwButtons = count(SDL_JoystickNumButtons(joystick), room.rgbButtons.size());
    info.caps.dwPOVs = count(SDL_JoystickNumHats(joystick), room.rgdwPOV.size());
    info.caps.dwFirmwareRevision = SDL_JoystickGetFirmwareVersion(joystick);
    info.caps.dwHardwareRevision = SDL_JoystickGetProductVersion(joystick);
    return info;
}

} // namespace

/// SDL's pad subsystem and every pad that is open in it.
class SdlPads::Devices {
public:
    struct Joystick {
        JoystickHandle handle;
        JoystickInfo info;
    };

    Devices()
    {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // The window is not SDL's, so SDL cannot tell whether the game is in front.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }

    ~Devices()
    {
        ports = {};
        joysticks.clear();
        if (started_)
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void refresh()
    {
        if (!started_)
            return;
        SDL_JoystickUpdate();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // pads are polled; nobody reads the queue
        close_unplugged();
        for (int index = 0; index < SDL_NumJoysticks(); ++index)
            if (!is_open(SDL_JoystickGetDeviceInstanceID(index)))
                SDL_IsGameController(index) ? open_controller(index) : open_joystick(index);
    }

    const Joystick* find(const PadGuid& guid) const
    {
        const auto found = std::ranges::find_if(
            joysticks, [&](const Joystick& each) { return each.info.guid == guid; });
        return found == joysticks.end() ? nullptr : &*found;
    }

    std::array<ControllerHandle, gamepad_ports> ports;
    std::vector<Joystick> joysticks;

private:
    void close_unplugged()
    {
        for (ControllerHandle& port : ports)
            if (port && !SDL_GameControllerGetAttached(port.get()))
                port.reset();
        std::erase_if(joysticks, [](const Joystick& each) {
            return !SDL_JoystickGetAttached(each.handle.get());
        });
    }

    bool is_open(SDL_JoystickID id) const
    {
        const auto on_port = [&](const ControllerHandle& port) {
            return port && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(port.get())) == id;
        };
        const auto is_joystick = [&](const Joystick& each) {
            return SDL_JoystickInstanceID(each.handle.get()) == id;
        };
        return std::ranges::any_of(ports, on_port) || std::ranges::any_of(joysticks, is_joystick);
    }

    void open_controller(int index)
    {
        const auto free_port =
            std::ranges::find_if(ports, [](const ControllerHandle& port) { return !port; });
        if (free_port != ports.end())
            free_port->reset(SDL_GameControllerOpen(index));
    }

    void open_joystick(int index)
    {
        JoystickHandle handle(SDL_JoystickOpen(index));
        if (!handle)
            return;
        JoystickInfo info = describe(handle.get());
        while (find(info.guid)) // two of the same model
            ++info.guid.back();
        joysticks.push_back({std::move(handle), std::move(info)});
    }

    bool started_ = false;
};

SdlPads::SdlPads() = default;
SdlPads::~SdlPads() = default;

std::optional<XINPUT_GAMEPAD> SdlPads::gamepad(std::uint32_t port)
{
    const Devices& devices = refreshed_devices();
    if (port >= gamepad_ports || !devices.ports[port])
        return std::nullopt;
    return read_controller(devices.ports[port].get());
}

std::vector<JoystickInfo> SdlPads::joysticks()
{
    std::vector<JoystickInfo> list;
    for (const auto& joystick : refreshed_devices().joysticks)
        list.push_back(joystick.info);
    std::ranges::stable_sort(list, {}, &JoystickInfo::id);
    return list;
}

std::optional<DIJOYSTATE2> SdlPads::joystick(const PadGuid& guid)
{
    const auto* const joystick = refreshed_devices().find(guid);
    if (!joystick)
        return std::nullopt;
    return read_joystick(joystick->handle.get(), joystick->info.caps);
}

SdlPads::Devices& SdlPads::refreshed_devices()
{
    if (!devices_)
        devices_ = std::make_unique<Devices>();
    devices_->refresh();
    return *devices_;
}

} // namespace platform
