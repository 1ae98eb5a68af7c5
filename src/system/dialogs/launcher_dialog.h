#pragma once

#include "system/dialogs/launcher.h"

#include <QDialog>

class QPushButton;
class QTabBar;
class QTimer;
class QVBoxLayout;

/// The launcher's page of tab `index`, 0 for "Notice" and 1 for "Settings", as a child of
/// `launcher`; null for any other index.
QWidget* CreateLauncherPage(QWidget* launcher, int index);

class launcher_t : public QDialog {
public:
    explicit launcher_t(QWidget* parent = nullptr);
    ~launcher_t() override;

    QTabBar* tabs() const { return tabs_; }
    /// The page on show: "Notice" (0) or "Settings" (1).
    QWidget* page() const { return page_; }
    int current_tab() const { return current_tab_; }

    void reject() override { done(launcher_result::cancel); }

protected:
    /// Ctrl+Tab and Ctrl+Page Down show the next tab, Ctrl+Shift+Tab and Ctrl+Page Up the one
    /// before, whichever of the launcher's controls has the keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_tabs();
    void show_page(int index);
    void poll_archives();
    void start_game();
    void open_manual();
    void start_key_tool();

    QTabBar* tabs_;
    QVBoxLayout* page_area_;
    QWidget* page_ = nullptr;
    int current_tab_ = 0;
    QPushButton* start_;
    QTimer* loading_;
};
