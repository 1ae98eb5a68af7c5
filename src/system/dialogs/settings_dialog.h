#pragma once

// The "Settings" dialog: a row of tabs over one page at a time, and "Close". There is no Cancel:
// a page stores what it shows whenever it closes, on a change of tab as at the end.

#include "system/dialogs/settings_page.h"

#include <QDialog>
#include <cstdint>
#include <vector>

class QScrollArea;
class QTabBar;

/// The pages, in tab order, by the window command that opens the dialog at each.
struct settings_page_row_t {
    int command;
    int template_number;
    int label; ///< A "system" text.
};
extern const settings_page_row_t settings_page_rows[5];

/// The page of a window command as a child of `parent`, or null for any other command.
settings_page_t* CreateSettingsPage(QWidget* parent, int command);

// Each page's maker, for `CreateSettingsPage`.
settings_page_t* make_volume_page(QWidget* parent);
settings_page_t* make_message_page(QWidget* parent);
settings_page_t* make_voice_page(QWidget* parent);
settings_page_t* make_other_settings_page(QWidget* parent);
settings_page_t* make_system_info_page(QWidget* parent);

class settings_dialog_t : public QDialog {
public:
    /// Opens at the page of `command`, else at the first.
    explicit settings_dialog_t(int command, QWidget* parent = nullptr);
    ~settings_dialog_t() override;

    /// The page on show; null once the dialog has ended.
    settings_page_t* page() const { return page_; }
    QTabBar* tabs() const { return tabs_; }

    /// Every way out ends the dialog with 0, and the page stores what it shows.
    void done(int result) override;

    /// Shows the page `by` tabs on, round from the last to the first and back.
    void turn_page(int by);

protected:
    /// Ctrl+Tab and Ctrl+Page Down show the next page, Ctrl+Shift+Tab and Ctrl+Page Up the one
    /// before, whichever of the window's controls has the keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_page(int index);
    void close_page();
    /// As large as the largest page asks, but never past the screen, and placed once over the
    /// game; a page taller than that scrolls.
    void fit_to_screen();
    QSize largest_page();
    /// What the window's frame adds to its height, or what it will add once shown.
    int frame_height() const;

    QTabBar* tabs_;
    QScrollArea* page_area_;
    settings_page_t* page_ = nullptr;
};
