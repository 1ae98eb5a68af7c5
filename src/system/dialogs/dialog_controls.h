#pragma once

// The controls of the settings dialogs. Each control carries its number as its object name, so
// that the language's texts and the tests find it by that number.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QString>
#include <QWidget>
#include <string_view>

class QEvent;
class QTabBar;

/// The object name that stands for a control's number.
inline QString control_name(int number)
{
    return QString::number(number);
}

/// The control of that number below `root`, or null.
template <class T = QWidget>
T* find_control(const QWidget* root, int number)
{
    return root ? root->findChild<T*>(control_name(number)) : nullptr;
}

/// Marks a control with its number and returns it.
template <class T>
T* numbered(T* control, int number)
{
    control->setObjectName(control_name(number));
    return control;
}

inline QString to_qt(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string from_qt(const QString& text)
{
    return text.toStdU16String();
}

/// A horizontal slider over `low`..`high` with a tick at every step.
QSlider* make_slider(int number, int low, int high, QWidget* parent = nullptr);
/// A number field of at most `digits` characters.
QLineEdit* make_number_edit(int number, int digits, QWidget* parent = nullptr);
/// The number an edit shows, or nothing when it does not read as one.
std::optional<unsigned> edit_number(const QLineEdit* edit);
/// Selects the entry whose data is `data`; false when there is none.
bool select_combo_data(QComboBox* combo, int data);
/// Lets a combo's list be as wide as its widest entry.
void FitComboDropWidth(QComboBox* combo);
/// Sets a control's value without telling its listeners.
void set_slider_quietly(QSlider* slider, int value);
void set_checked_quietly(QWidget* check, bool checked);

/// How many tabs a key pressed in `window`, on the window or any of its controls, turns it by:
/// Ctrl+Tab and Ctrl+Page Down one on, Ctrl+Shift+Tab and Ctrl+Page Up one back, anything else
/// none. For a window's filter of the application's events.
int tab_turn_of(const QWidget& window, const QObject* watched, const QEvent& event);
/// Selects the tab `by` tabs on, round from the last to the first and back.
void turn_tabs(QTabBar& tabs, int by);
