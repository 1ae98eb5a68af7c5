#pragma once

// Works a dialog as a player would, by the numbers of its controls. Each step sends the signals
// that the same act of a player sends; a missing control fails the test.

#include "system/dialogs/dialog_controls.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <stdexcept>
#include <string>

namespace support {

/// The control of that number below `root`; throws when there is none of that kind.
template <class T = QWidget>
T& control(const QWidget* root, int number)
{
    T* found = find_control<T>(root, number);
    if (!found)
        throw std::runtime_error("no control " + std::to_string(number));
    return *found;
}

/// Clicks a button or check box.
void click(const QWidget* root, int number);
/// Checks or unchecks a check box by clicking it, if it is not so already.
void set_checked(const QWidget* root, int number, bool checked);
/// Moves a slider to `value`, as a key press on it does.
void slide(const QWidget* root, int number, int value);
/// Takes a slider's thumb, drags it to `value` and lets it go; `between` runs while it is held.
template <class F>
void drag(const QWidget* root, int number, int value, F&& between)
{
    auto& slider = control<QSlider>(root, number);
    slider.setSliderDown(true);
    slider.setValue(value);
    between();
    slider.setSliderDown(false);
}
/// Picks the entry at `index` of a combo box.
void choose(const QWidget* root, int number, int index);
/// Replaces the text of an edit, as typing does.
void type_text(const QWidget* root, int number, const QString& text);
/// The text a button, label, group box or edit shows.
QString text_of(const QWidget* root, int number);
bool is_checked(const QWidget* root, int number);

} // namespace support
