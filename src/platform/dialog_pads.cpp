#include "platform/dialog_pads.h"

#include "platform/input/pads.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <cstdint>
#include <cstdlib>

namespace platform {
namespace {

/// How often the pads are looked at while a dialog is up.
constexpr int poll_milliseconds = 50;
/// A direction held repeats after this many looks, and then every so many, as a key does.
constexpr int repeat_after_looks = 8;
constexpr int repeat_every_looks = 2;
/// How far a stick leans before it counts as a direction.
constexpr int stick_lean = 16384;
/// A joystick's buttons, as the game numbers pad buttons from 0.
constexpr std::size_t joystick_a = 0;
constexpr std::size_t joystick_b = 1;
constexpr std::size_t joystick_left_shoulder = 4;
constexpr std::size_t joystick_right_shoulder = 5;

// What the buttons do, one bit each.
constexpr std::uint32_t press_bit = 1;
constexpr std::uint32_t close_bit = 2;
constexpr std::uint32_t tab_back_bit = 4;
constexpr std::uint32_t tab_on_bit = 8;

enum class direction_t { none, up, down, left, right };

/// What every pad together holds; a direction on two pads is the first one's.
struct held_t {
    std::uint32_t buttons = 0;
    direction_t direction = direction_t::none;
};

direction_t direction_of(bool up, bool down, bool left, bool right)
{
    // Up and down win over a sideways lean, so that a diagonal moves once.
    if (up != down)
        return up ? direction_t::up : direction_t::down;
    if (left != right)
        return left ? direction_t::left : direction_t::right;
    return direction_t::none;
}

direction_t hat_direction(std::uint32_t pov)
{
    if (pov == pov_centred)
        return direction_t::none;
    const std::uint32_t angle = pov % 36000;
    return direction_of(angle > 27000 || angle < 9000, angle > 9000 && angle < 27000,
                        angle > 18000, angle > 0 && angle < 18000);
}

held_t pads_held()
{
    Pads& pads = Pads::current();
    held_t held;
    const auto add = [&](std::uint32_t buttons, direction_t direction) {
        held.buttons |= buttons;
        if (held.direction == direction_t::none)
            held.direction = direction;
    };
    for (std::uint32_t port = 0; port < gamepad_ports; ++port) {
        const std::optional<XINPUT_GAMEPAD> pad = pads.gamepad(port);
        if (!pad)
            continue;
        const std::uint16_t b = pad->wButtons;
        std::uint32_t buttons = 0;
        buttons |= (b & XINPUT_GAMEPAD_A) ? press_bit : 0u;
        buttons |= (b & XINPUT_GAMEPAD_B) ? close_bit : 0u;
        buttons |= (b & XINPUT_GAMEPAD_LEFT_SHOULDER) ? tab_back_bit : 0u;
        buttons |= (b & XINPUT_GAMEPAD_RIGHT_SHOULDER) ? tab_on_bit : 0u;
        direction_t direction =
            direction_of(b & XINPUT_GAMEPAD_DPAD_UP, b & XINPUT_GAMEPAD_DPAD_DOWN,
                         b & XINPUT_GAMEPAD_DPAD_LEFT, b & XINPUT_GAMEPAD_DPAD_RIGHT);
        if (direction == direction_t::none)
            direction = direction_of(pad->sThumbLY > stick_lean, pad->sThumbLY < -stick_lean,
                                     pad->sThumbLX < -stick_lean, pad->sThumbLX > stick_lean);
        add(buttons, direction);
    }
    for (const JoystickInfo& info : pads.joysticks()) {
        const std::optional<DIJOYSTATE2> stick = pads.joystick(info.guid);
        if (!stick)
            continue;
        const auto down = [&](std::size_t button) { return (stick->rgbButtons[button] & 0x80) != 0; };
        std::uint32_t buttons = 0;
        buttons |= down(joystick_a) ? press_bit : 0u;
        buttons |= down(joystick_b) ? close_bit : 0u;
        buttons |= down(joystick_left_shoulder) ? tab_back_bit : 0u;
        buttons |= down(joystick_right_shoulder) ? tab_on_bit : 0u;
        direction_t direction = hat_direction(stick->rgdwPOV[0]);
        // A joystick's axes grow downwards.
        if (direction == direction_t::none)
            direction = direction_of(stick->lY < -stick_lean, stick->lY > stick_lean,
                                     stick->lX < -stick_lean, stick->lX > stick_lean);
        add(buttons, direction);
    }
    return held;
}

/// The window a pad works: an open popup, else the active window or the modal one, if a dialog.
QWidget* pad_window()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (auto* active = qobject_cast<QDialog*>(QApplication::activeWindow()))
        return active;
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

bool any_dialog_shown()
{
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<const QDialog*>(window))
            return true;
    return false;
}

/// Sends a key's press and its release, as a player's stroke does.
void stroke(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(&target, &release);
}

/// The control that has the keys in `window`, or the window itself.
QWidget& keys_of(QWidget& window)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == &window || window.isAncestorOf(focus)))
        return *focus;
    return window;
}

int arrow_of(direction_t direction)
{
    switch (direction) {
    case direction_t::up: return Qt::Key_Up;
    case direction_t::down: return Qt::Key_Down;
    case direction_t::left: return Qt::Key_Left;
    default: return Qt::Key_Right;
    }
}

bool is_vertical(direction_t direction)
{
    return direction == direction_t::up || direction == direction_t::down;
}

bool is_forward(direction_t direction)
{
    return direction == direction_t::down || direction == direction_t::right;
}

/// Whether the control takes this direction as an arrow; where it does not, the keys move on.
bool takes_arrow(const QWidget& control, direction_t direction, bool in_popup)
{
    if (in_popup)
        return true;
    if (qobject_cast<const QAbstractItemView*>(&control) || qobject_cast<const QRadioButton*>(&control))
        return true;
    if (qobject_cast<const QAbstractSlider*>(&control) || qobject_cast<const QTabBar*>(&control))
        return !is_vertical(direction);
    return false;
}

/// What the control shows as chosen, to tell whether an arrow moved anything.
QVariant choice_of(const QWidget& control)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&control))
        return view->currentIndex().row();
    return {};
}

void move(QWidget& window, direction_t direction)
{
    QWidget& control = keys_of(window);
    const bool in_popup = &window == QApplication::activePopupWidget();
    if (takes_arrow(control, direction, in_popup)) {
        const QVariant before = choice_of(control);
        stroke(control, arrow_of(direction));
        // At the end of a list or of a group of radio buttons an arrow moves nothing; the keys
        // go on to the next control then, as they would from the last one.
        const bool moved = QApplication::focusWidget() != &control || choice_of(control) != before;
        if (moved || in_popup || !(qobject_cast<QAbstractItemView*>(&control) ||
                                   qobject_cast<QRadioButton*>(&control)))
            return;
    }
    if (is_forward(direction))
        stroke(control, Qt::Key_Tab);
    else
        stroke(control, Qt::Key_Backtab, Qt::ShiftModifier);
}

void press(QWidget& window)
{
    QWidget& control = keys_of(window);
    const auto* combo = qobject_cast<const QComboBox*>(&control);
    const bool spaced = (qobject_cast<const QAbstractButton*>(&control) || (combo && !combo->isEditable())) &&
                        &window != QApplication::activePopupWidget();
    stroke(control, spaced ? Qt::Key_Space : Qt::Key_Return);
}

class dialog_pads_t : public QObject {
public:
    dialog_pads_t() : QObject(QCoreApplication::instance())
    {
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        qApp->installEventFilter(this);
    }

    void poll()
    {
        const held_t held = pads_held();
        QWidget* window = pad_window();
        if (!window) {
            if (!any_dialog_shown())
                timer_.stop();
            // What is done outside the dialogs stays there.
            before_ = held;
            direction_live_ = false;
            return;
        }
        const std::uint32_t pressed = held.buttons & ~before_.buttons;
        const bool turned = held.direction != before_.direction;
        looks_held_ = turned ? 0 : looks_held_ + 1;
        if (turned)
            direction_live_ = held.direction != direction_t::none;
        before_ = held;

        if (direction_live_ &&
            (turned || (looks_held_ >= repeat_after_looks &&
                        (looks_held_ - repeat_after_looks) % repeat_every_looks == 0))) {
            move(*window, held.direction);
            // The keys were moved as by the keyboard, and the control shows that it has them.
            if (QWidget* moved = pad_window()) {
                moved->setAttribute(Qt::WA_KeyboardFocusChange);
                keys_of(*moved).update();
            }
        }
        // Each act may close the window; the next goes to whatever is active then.
        if ((pressed & press_bit) && (window = pad_window()))
            press(*window);
        if ((pressed & close_bit) && (window = pad_window()))
            stroke(keys_of(*window), Qt::Key_Escape);
        if ((pressed & tab_on_bit) && (window = pad_window()))
            stroke(keys_of(*window), Qt::Key_Tab, Qt::ControlModifier);
        if ((pressed & tab_back_bit) && (window = pad_window()))
            stroke(keys_of(*window), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !timer_.isActive() && qobject_cast<QDialog*>(watched) &&
            static_cast<QWidget*>(watched)->isWindow()) {
            // What is held as the first dialog comes does nothing until it is let go.
            before_ = pads_held();
            looks_held_ = 0;
            direction_live_ = false;
            timer_.start(poll_milliseconds);
        }
        return false;
    }

private:
    QTimer timer_;
    held_t before_;
    int looks_held_ = 0;
    /// Whether the direction held was pressed in a dialog, so that it may repeat.
    bool direction_live_ = false;
};

dialog_pads_t* layer = nullptr;

} // namespace

void install_dialog_pads()
{
    if (!layer && qobject_cast<QApplication*>(QCoreApplication::instance()))
        layer = new dialog_pads_t;
}

void poll_dialog_pads()
{
    if (layer)
        layer->poll();
}

} // namespace platform
