#include "support/platform/virtual_pad.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace support {

virtual_pad_t::virtual_pad_t(kind_t kind)
{
    const bool controller = kind == kind_t::game_controller;
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type =
        controller ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    description.name = controller ? "Test Controller" : "Test Stick";
    description.naxes = controller ? right_trigger + 1 : 3;
    description.nbuttons = controller ? right + 1 : 12;
    description.nhats = controller ? 0 : 1;

    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_Joystick* const joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtualEx(&description));
    if (!joystick)
        throw std::runtime_error(SDL_GetError());
    id_ = SDL_JoystickInstanceID(joystick);
    if (controller) {
        set_axis(left_trigger, SDL_JOYSTICK_AXIS_MIN);
        set_axis(right_trigger, SDL_JOYSTICK_AXIS_MIN);
    }
    SDL_JoystickUpdate();
}

virtual_pad_t::~virtual_pad_t()
{
    SDL_JoystickClose(SDL_JoystickFromInstanceID(id_));
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == id_)
            SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void virtual_pad_t::set_axis(int axis, std::int16_t value)
{
    SDL_JoystickSetVirtualAxis(SDL_JoystickFromInstanceID(id_), axis, value);
}

void virtual_pad_t::set_button(int button, bool down)
{
    SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(id_), button, down);
}

void virtual_pad_t::set_hat(int directions)
{
    SDL_JoystickSetVirtualHat(SDL_JoystickFromInstanceID(id_), 0, static_cast<Uint8>(directions));
}

} // namespace support
