#include "device/input/di_application.h"

#include "platform/host/host.h"

#include <memory>
#include <span>
#include <utility>

namespace {

std::unique_ptr<DIApplication> application;

/// The virtual keys of the mouse buttons, by button index.
constexpr std::array button_keys{VK_LBUTTON, VK_RBUTTON, VK_MBUTTON, VK_XBUTTON1, VK_XBUTTON2};

/// Whether the keyboard can send this code. No event would ever release any other.
bool is_keyboard_code(int key)
{
    const bool button = key <= VK_XBUTTON2 && key != VK_CANCEL;
    const bool pad = key >= VK_GAMEPAD_FIRST && key <= VK_GAMEPAD_LAST && key != VK_NUMPAD_ENTER;
    return !button && !pad && key < virtual_key_count - 1;
}

bool is_unsided_modifier(int key)
{
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

} // namespace

DIApplication* DIApplication::instance()
{
    return application.get();
}

HRESULT DIApplication::Initialize()
{
    application = std::make_unique<DIApplication>();
    return S_OK;
}

void DIApplication::Release()
{
    application.reset();
}

HRESULT DIApplication::SetKeyboardDevice()
{
    if (!application)
        return E_FAIL;
    application->hasKeyboard = true;
    application->keyRecord_ = {};
    return S_OK;
}

HRESULT DIApplication::SetMouseDevice()
{
    if (!application)
        return E_FAIL;
    application->hasMouse = true;
    application->mouseRecord_ = {};
    application->wheelStep = WHEEL_DELTA;
    application->wheelHalfStep = WHEEL_DELTA / 2;
    application->wheelHalfStepLessOne = WHEEL_DELTA / 2 - 1;
    return S_OK;
}

bool DIApplication::HandleWindowMessage(const platform::WindowMessage& message)
{
    if (!application || message.id != WM_INPUT)
        return false;
    application->record(message.input);
    return true;
}

bool DIApplication::TakeInputArrived()
{
    return application && std::exchange(application->inputArrived_, false);
}

HRESULT DIApplication::Poll(double timeStep)
{
    if (!application)
        return E_FAIL;
    DIApplication& self = *application;
    self.clock += timeStep;
    if (++self.pollCounter == 0)
        self.pollCounter = 1;

    HRESULT result = S_OK;
    if (platform::host().is_active()) {
        self.takeKeyboardAndMouse();
        result = self.takePad();
    } else {
        self.releaseEverything();
    }
    self.updateRepeatTimers();
    return result;
}

void DIApplication::ClearInput(bool all)
{
    if (!application)
        return;
    DIApplication& self = *application;
    const auto stays_down = [all](int key) { return !all && platform::host().is_key_down(key); };

    if (self.hasMouse) {
        self.mouseRecord_ = {.buttons = self.mouseRecord_.buttons};
        for (std::size_t button = 0; button < button_keys.size(); ++button)
            self.setRecordByte(self.mouseRecord_.buttons[button], stays_down(button_keys[button]));
    }
    if (self.hasKeyboard) {
        for (int key = 0; key < virtual_key_count; ++key) {
            const bool releasable = is_keyboard_code(key) && !is_unsided_modifier(key);
            self.setRecordByte(self.keyRecord_[key], releasable && stays_down(key));
        }
    }
    Poll();
}

void DIApplication::record(const platform::RawInput& input)
{
    using Kind = platform::RawInput::Kind;
    if (!(input.kind == Kind::key ? hasKeyboard : hasMouse))
        return;

    switch (input.kind) {
    case Kind::key:
        if (is_keyboard_code(input.code))
            setRecordByte(keyRecord_[input.code], input.down);
        break;
    case Kind::button:
        if (input.code < button_keys.size())
            setRecordByte(mouseRecord_.buttons[input.code], input.down);
        break;
    case Kind::motion:
        mouseRecord_.dx += input.dx;
        mouseRecord_.dy += input.dy;
        break;
    case Kind::wheel: mouseRecord_.wheel += input.wheel; break;
    case Kind::none: break;
    }
}

void DIApplication::setRecordByte(std::uint8_t& state, bool down)
{
    const std::uint8_t wanted = down ? input_down : 0;
    if (std::exchange(state, wanted) != wanted)
        inputArrived_ = true;
}

void DIApplication::releaseEverything()
{
    keyRecord_ = {};
    mouseRecord_ = {};
    takeKeyboardAndMouse();
    padPrevious = std::exchange(pad, {});
    if (gamepad)
        gamepad->previous = std::exchange(gamepad->current, {});
}

void DIApplication::takeKeyboardAndMouse()
{
    keysPrevious = std::exchange(keys, keyRecord_);
    mousePrevious = std::exchange(mouse, mouseRecord_);
    mouseRecord_ = {.buttons = mouse.buttons};
}

void DIApplication::updateRepeatTimers()
{
    using States = std::span<const std::uint8_t>;
    const auto update = [this](std::span<RepeatTimer> timers, States now, States before) {
        for (std::size_t i = 0; i < timers.size(); ++i)
            timers[i].update(now[i] & input_down, before[i] & input_down, clock, repeatRate);
    };
    update(keyRepeat, keys, keysPrevious);
    update(mouseRepeat, mouse.buttons, mousePrevious.buttons);
    update(padRepeat, pad.rgbButtons, padPrevious.rgbButtons);

    if (gamepad) {
        for (std::size_t bit = 0; bit < gamepad->repeat.size(); ++bit)
            gamepad->repeat[bit].update((gamepad->current.buttons >> bit) & 1,
                                        (gamepad->previous.buttons >> bit) & 1, clock, repeatRate);
    }
    for (std::size_t i = 0; i < stickRepeat.size(); ++i) {
        const auto direction = static_cast<StickDirection>(i);
        stickRepeat[i].update(stickPushed(pad, direction), stickPushed(padPrevious, direction),
                              clock, repeatRate);
    }
}
