#pragma once

// What every page of the settings dialog shares: its template number, the language's texts laid
// over its controls, the help balloons, and the question before a page goes back to its defaults.

#include "corex/language/catalog.h"

#include <QWidget>
#include <string_view>

class QAbstractButton;

/// Lays the language's texts of dialog `number` over the controls of `window` by their numbers,
/// with the caption as the window title and the size in points as its font. False when the
/// language has no texts for it, and the built-in ones stay.
bool LocalizeDialog(QWidget* window, int number);

/// Gives `control` a help balloon. It is shown while "BalloonEnable" is on, once the pointer has
/// rested on the control for "BalloonTime" milliseconds. A missing control is passed over.
void AttachControlHelp(QWidget* control, std::u16string_view text);
/// The same for the control of that number below `root`.
void AttachControlHelp(QWidget* root, int number, std::u16string_view text);

/// A help text from a catalog, as the pages name them.
std::u16string help_text(int number, catalog_t catalog = catalog_t::system);

/// Asks whether to reset a page; true on Yes. No is the default answer.
bool ConfirmPageReset(QWidget* page);

/// One page of the settings dialog. Its controls are live while it is shown; the host calls
/// `store` before it destroys the page, on a change of tab as at the end of the dialog.
class settings_page_t : public QWidget {
public:
    /// The text of the close button's help, shared by every page.
    static constexpr int close_help = 14;

    settings_page_t(int template_number, QWidget* parent);

    int template_number() const { return template_; }

    /// Reads the controls that apply on closing into the settings, and writes the page's values.
    virtual void store() = 0;

protected:
    /// Attaches pairs of control numbers and texts of a catalog.
    void attach_help(std::initializer_list<std::pair<int, int>> pairs,
                     catalog_t catalog = catalog_t::system);
    /// The page's reset button: asks first, then calls `reset`.
    void connect_reset(QAbstractButton* button);
    virtual void reset() = 0;
    /// To be called once the controls exist: the language's texts and the close button's help.
    void finish_setup();

private:
    int template_;
};
