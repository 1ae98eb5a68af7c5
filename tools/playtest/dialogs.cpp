// The play functions for the game's dialogs. docs/scripting.md describes them.

#include "player.h"
#include "script/lua.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <filesystem>

namespace playtest {
namespace {

QDialog& dialog_of(lua_State* state)
{
    player_t& player = player_t::of(state);
    player.game(state);
    QDialog* dialog = player.open_dialog();
    if (!dialog)
        luaL_error(state, "no dialog is open");
    return *dialog;
}

/// What a control shows as its words, without the marks of its access keys.
QString shown_text(const QWidget* control)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(control))
        text = label->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(control))
        text = group->title();
    text.remove(QLatin1Char('&'));
    return text;
}

/// The control under the open dialog whose object name is `name`, or else the shown one whose
/// words are `name`; a Lua error when there is none.
QWidget* find_control(QDialog& dialog, const QString& name)
{
    if (auto* named = dialog.findChild<QWidget*>(name))
        return named;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (control->isVisibleTo(&dialog) && shown_text(control) == name)
            return control;
    }
    return nullptr;
}

QWidget& control_of(lua_State* state, QDialog& dialog)
{
    const QString name = QString::fromUtf8(luaL_checkstring(state, 1));
    QWidget* control = find_control(dialog, name);
    if (!control)
        luaL_error(state, "the dialog has no control \"%s\"", name.toUtf8().constData());
    return *control;
}

/// A control that a player could not use now is an error of the play script.
QWidget& usable_control(lua_State* state, QDialog& dialog)
{
    QWidget& control = control_of(state, dialog);
    if (!control.isVisibleTo(&dialog) || !control.isEnabled())
        luaL_error(state, "the control \"%s\" is %s", lua_tostring(state, 1),
                   control.isEnabled() ? "hidden" : "disabled");
    return control;
}

/// The entry of a list of `count` entries that argument 2 names: by its words, or its place from 1.
int entry_of(lua_State* state, int count, const std::function<QString(int)>& words)
{
    if (lua_type(state, 2) == LUA_TNUMBER) {
        const int place = luaL_checkint(state, 2);
        luaL_argcheck(state, place >= 1 && place <= count, 2, "no entry has this place");
        return place - 1;
    }
    const QString wanted = QString::fromUtf8(luaL_checkstring(state, 2));
    for (int entry = 0; entry < count; ++entry) {
        QString shown = words(entry);
        if (shown.remove(QLatin1Char('&')) == wanted)
            return entry;
    }
    luaL_argerror(state, 2, "no entry has these words");
    return -1;
}

/// Lets the dialog take in what a step did, for a frame, before the script goes on.
int act(lua_State* state, std::function<void()> action)
{
    player_t& player = player_t::of(state);
    return player.run_steps(state, {std::move(action), [&player] { player.run_frame(); }});
}

/// dialog(): the name of the open dialog and its title; nothing when none is open.
int dialog(lua_State* state)
{
    player_t& player = player_t::of(state);
    player.game(state);
    const QDialog* open = player.open_dialog();
    if (!open)
        return 0;
    lua_pushstring(state, open->objectName().toUtf8().constData());
    lua_pushstring(state, open->windowTitle().toUtf8().constData());
    return 2;
}

/// dialog_click(NAME): clicks a button, or follows a label's link.
int dialog_click(lua_State* state)
{
    QWidget& control = usable_control(state, dialog_of(state));
    if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        QPointer<QAbstractButton> target(button);
        return act(state, [target] {
            if (target)
                target->click();
        });
    }
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        QPointer<QLabel> target(label);
        return act(state, [target] {
            if (target)
                emit target->linkActivated(QStringLiteral("#"));
        });
    }
    return luaL_argerror(state, 1, "this control is no button or link");
}

/// dialog_choose(NAME, VALUE): picks a tab, an entry of a list or a combo box (by its words or
/// its place from 1), a slider's or a number box's value, a check box's state, or a field's text.
int dialog_choose(lua_State* state)
{
    QWidget& control = usable_control(state, dialog_of(state));
    if (auto* tabs = qobject_cast<QTabBar*>(&control)) {
        const int tab = entry_of(state, tabs->count(), [tabs](int i) { return tabs->tabText(i); });
        QPointer<QTabBar> target(tabs);
        return act(state, [target, tab] {
            if (target)
                target->setCurrentIndex(tab);
        });
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(&control)) {
        const int tab = entry_of(state, tabs->count(), [tabs](int i) { return tabs->tabText(i); });
        QPointer<QTabWidget> target(tabs);
        return act(state, [target, tab] {
            if (target)
                target->setCurrentIndex(tab);
        });
    }
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        const int entry =
            entry_of(state, combo->count(), [combo](int i) { return combo->itemText(i); });
        QPointer<QComboBox> target(combo);
        return act(state, [target, entry] {
            if (!target)
                return;
            target->setCurrentIndex(entry);
            emit target->activated(entry);
        });
    }
    if (auto* list = qobject_cast<QListWidget*>(&control)) {
        const int entry =
            entry_of(state, list->count(), [list](int i) { return list->item(i)->text(); });
        QPointer<QListWidget> target(list);
        return act(state, [target, entry] {
            if (target)
                target->setCurrentRow(entry);
        });
    }
    if (auto* slider = qobject_cast<QAbstractSlider*>(&control)) {
        const int value = luaL_checkint(state, 2);
        luaL_argcheck(state, value >= slider->minimum() && value <= slider->maximum(), 2,
                      "past the slider's ends");
        QPointer<QAbstractSlider> target(slider);
        // As a drag: pressed, moved, let go.
        return act(state, [target, value] {
            if (!target)
                return;
            target->setSliderDown(true);
            target->setValue(value);
            if (target)
                target->setSliderDown(false);
        });
    }
    if (auto* spin = qobject_cast<QSpinBox*>(&control)) {
        const int value = luaL_checkint(state, 2);
        QPointer<QSpinBox> target(spin);
        return act(state, [target, value] {
            if (target)
                target->setValue(value);
        });
    }
    if (auto* check = qobject_cast<QAbstractButton*>(&control); check && check->isCheckable()) {
        luaL_checktype(state, 2, LUA_TBOOLEAN);
        const bool checked = lua_toboolean(state, 2);
        QPointer<QAbstractButton> target(check);
        // A click, as a player's, and none where it shows so already.
        return act(state, [target, checked] {
            if (target && target->isChecked() != checked)
                target->click();
        });
    }
    if (auto* field = qobject_cast<QLineEdit*>(&control)) {
        const QString text = QString::fromUtf8(luaL_checkstring(state, 2));
        QPointer<QLineEdit> target(field);
        return act(state, [target, text] {
            if (!target)
                return;
            target->setText(text);
            emit target->textEdited(text);
            if (target)
                emit target->editingFinished();
        });
    }
    if (auto* field = qobject_cast<QPlainTextEdit*>(&control)) {
        const QString text = QString::fromUtf8(luaL_checkstring(state, 2));
        QPointer<QPlainTextEdit> target(field);
        return act(state, [target, text] {
            if (target)
                target->setPlainText(text);
        });
    }
    return luaL_argerror(state, 1, "nothing can be chosen in this control");
}

/// dialog_read(NAME): a table of what a control shows: its text, whether it is enabled and
/// visible, and its value (with a slider's ends), check, choice or tab where it has one.
int dialog_read(lua_State* state)
{
    QDialog& open = dialog_of(state);
    const QWidget& control = control_of(state, open);
    const auto set_text = [state](const char* field, const QString& text) {
        lua_pushstring(state, text.toUtf8().constData());
        lua_setfield(state, -2, field);
    };
    const auto set_number = [state](const char* field, int number) {
        lua_pushinteger(state, number);
        lua_setfield(state, -2, field);
    };
    lua_newtable(state);
    lua_pushboolean(state, control.isEnabled());
    lua_setfield(state, -2, "enabled");
    lua_pushboolean(state, control.isVisibleTo(&open));
    lua_setfield(state, -2, "visible");
    set_text("text", shown_text(&control));
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control);
        button && button->isCheckable()) {
        lua_pushboolean(state, button->isChecked());
        lua_setfield(state, -2, "checked");
    }
    if (const auto* slider = qobject_cast<const QAbstractSlider*>(&control)) {
        set_number("value", slider->value());
        set_number("minimum", slider->minimum());
        set_number("maximum", slider->maximum());
    }
    if (const auto* spin = qobject_cast<const QSpinBox*>(&control))
        set_number("value", spin->value());
    if (const auto* combo = qobject_cast<const QComboBox*>(&control)) {
        set_number("choice", combo->currentIndex() + 1);
        set_text("text", combo->currentText());
    }
    if (const auto* list = qobject_cast<const QListWidget*>(&control)) {
        set_number("choice", list->currentRow() + 1);
        if (list->currentItem())
            set_text("text", list->currentItem()->text());
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(&control)) {
        set_number("choice", tabs->currentIndex() + 1);
        set_text("text", tabs->tabText(tabs->currentIndex()));
    }
    if (const auto* field = qobject_cast<const QLineEdit*>(&control))
        set_text("text", field->text());
    if (const auto* field = qobject_cast<const QPlainTextEdit*>(&control))
        set_text("text", field->toPlainText());
    return 1;
}

/// dialog_shot(PATH): a PNG of the open dialog as it is drawn.
int dialog_shot(lua_State* state)
{
    QDialog& open = dialog_of(state);
    const char* path = luaL_checkstring(state, 1);
    const QString file = QString::fromStdString(std::filesystem::absolute(path).string());
    if (!open.grab().save(file, "PNG"))
        luaL_error(state, "cannot write %s", path);
    return 0;
}

/// dialog_close(ACCEPT): ends the open dialog as its OK (true) or its Escape (false) would.
int dialog_close(lua_State* state)
{
    QPointer<QDialog> open(&dialog_of(state));
    const bool accept = lua_toboolean(state, 1);
    return act(state, [open, accept] {
        if (open && accept)
            open->accept();
        else if (open)
            open->reject();
    });
}

constexpr luaL_Reg dialog_calls[] = {
    {"dialog", dialog},
    {"dialog_click", dialog_click},
    {"dialog_choose", dialog_choose},
    {"dialog_read", dialog_read},
    {"dialog_shot", dialog_shot},
    {"dialog_close", dialog_close},
};

} // namespace

std::span<const luaL_Reg> dialog_functions()
{
    return dialog_calls;
}

} // namespace playtest
