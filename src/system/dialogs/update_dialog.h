#pragma once

// The update check as the player sees it: the question, the progress of the download and the
// hand-over to the downloaded updater.

class QWidget;

/// Checks for an update, asks, downloads it and starts its program. 1 when that program was
/// started (the game is then to end), else 0. Does nothing while the network is off or no update
/// server is set.
int RunUpdateCheck(QWidget* owner);
