#include "support/system/dialogs/dialog_driver.h"

#include <QGroupBox>
#include <QLabel>

namespace support {

void click(const QWidget* root, int number)
{
    control<QAbstractButton>(root, number).click();
}

void set_checked(const QWidget* root, int number, bool checked)
{
    auto& button = control<QAbstractButton>(root, number);
    if (button.isChecked() != checked)
        button.click();
}

void slide(const QWidget* root, int number, int value)
{
    control<QSlider>(root, number).setValue(value);
}

void choose(const QWidget* root, int number, int index)
{
    auto& combo = control<QComboBox>(root, number);
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

void type_text(const QWidget* root, int number, const QString& text)
{
    auto& edit = control<QLineEdit>(root, number);
    edit.setText(text);
    emit edit.textEdited(text);
}

QString text_of(const QWidget* root, int number)
{
    QWidget& found = control(root, number);
    if (auto* button = qobject_cast<QAbstractButton*>(&found))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(&found))
        return label->text();
    if (auto* group = qobject_cast<QGroupBox*>(&found))
        return group->title();
    if (auto* edit = qobject_cast<QLineEdit*>(&found))
        return edit->text();
    return {};
}

bool is_checked(const QWidget* root, int number)
{
    return control<QAbstractButton>(root, number).isChecked();
}

} // namespace support
