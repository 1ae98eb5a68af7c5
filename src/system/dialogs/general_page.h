#pragma once

// The launcher's "Settings" page (template 146): screen mode and resolution, device switches, the
// gamepad, the language, the network and the update check. Every change is stored at once, and
// the page is shown anew from the settings after each.

class QWidget;

/// Makes the page as a child of `parent`.
QWidget* make_general_page(QWidget* parent);

/// Reads the display settings and rebuilds the resolution lists, then shows them on the controls
/// of page 146 that `window` has (none for the launcher itself).
void RefreshGeneralPage(QWidget* window);
