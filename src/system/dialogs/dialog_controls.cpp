#include "system/dialogs/dialog_controls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>

QSlider* make_slider(int number, int low, int high, QWidget* parent)
{
    auto* slider = numbered(new QSlider(Qt::Horizontal, parent), number);
    slider->setRange(low, high);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    slider->setPageStep(1);
    return slider;
}

QLineEdit* make_number_edit(int number, int digits, QWidget* parent)
{
    auto* edit = numbered(new QLineEdit(parent), number);
    edit->setMaxLength(digits);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 2, u'0')));
    return edit;
}

std::optional<unsigned> edit_number(const QLineEdit* edit)
{
    if (!edit)
        return std::nullopt;
    bool ok = false;
    const unsigned number = edit->text().trimmed().toUInt(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

bool select_combo_data(QComboBox* combo, int data)
{
    const int index = combo ? combo->findData(data) : -1;
    if (index < 0)
        return false;
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(index);
    return true;
}

void FitComboDropWidth(QComboBox* combo)
{
    if (!combo)
        return;
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(combo->itemText(i)));
    constexpr int margin = 24;
    combo->view()->setMinimumWidth(widest + margin);
}

void set_slider_quietly(QSlider* slider, int value)
{
    if (!slider || slider->value() == value)
        return;
    const QSignalBlocker quiet(slider);
    slider->setValue(value);
}

void set_checked_quietly(QWidget* check, bool checked)
{
    auto* button = qobject_cast<QAbstractButton*>(check);
    if (!button || button->isChecked() == checked)
        return;
    const QSignalBlocker quiet(button);
    button->setChecked(checked);
}

int tab_turn_of(const QWidget& window, const QObject* watched, const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return 0;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (!widget || (widget != &window && !window.isAncestorOf(widget)))
        return 0;
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (!(key.modifiers() & Qt::ControlModifier))
        return 0;
    switch (key.key()) {
    case Qt::Key_Tab: return key.modifiers() & Qt::ShiftModifier ? -1 : 1;
    case Qt::Key_Backtab: return -1;
    case Qt::Key_PageDown: return 1;
    case Qt::Key_PageUp: return -1;
    default: return 0;
    }
}

void turn_tabs(QTabBar& tabs, int by)
{
    const int count = tabs.count();
    if (count == 0)
        return;
    tabs.setCurrentIndex(((tabs.currentIndex() + by) % count + count) % count);
}
