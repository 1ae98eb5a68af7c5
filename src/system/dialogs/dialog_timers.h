#pragma once

// While a modal dialog runs, the main loop does not run, and with it goes the per-frame refresh of
// the work strings. A dialog timer does that refresh instead, ten times a second at most.

class QWidget;

using dialog_timer_procedure = void (*)();

/// Gives `window` a timer of 100 ms that calls `procedure`; a window that has one keeps it.
void dialog_timer_start(QWidget* window, dialog_timer_procedure procedure);
/// Ends the window's timer. The last one to end refreshes the work strings once more.
void dialog_timer_stop(QWidget* window);
/// The procedure of every dialog timer: refreshes the work strings when 0.1 s have passed.
void DialogTimerTick();
/// How many windows have a timer.
int dialog_timer_count();
