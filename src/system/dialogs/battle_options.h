#pragma once

// The battle group of the other-settings page: skipping, unit information, the surprise stop and
// item organising.

#include "corex/app_settings.h"

class QWidget;

/// A check that the page reads back when it closes. A page without the control keeps the
/// setting as it is.
struct closing_check_t {
    int control;
    Setting AppSettingValues::*setting;
    const char16_t* caption; ///< Null for a control that the page does not carry.
};

inline constexpr int sort_combo = 1359;

inline constexpr closing_check_t battle_checks[] = {
    {1336, &AppSettingValues::BtlSkipEnable, u"Always Enable Skipping During Battles"},
    {1337, &AppSettingValues::BtlTextVisible, u"Always Enable Unit Information Display"},
    {1338, &AppSettingValues::BtlReopen, nullptr},
    {1358, &AppSettingValues::BtlExclamation, u"Stop in Surprise When Encountering"},
};

/// Shows a check's setting, where the page has the check.
void show_check(QWidget* page, const closing_check_t& check);
/// Reads a check into its setting, where the page has the check.
void read_check(QWidget* page, const closing_check_t& check);

/// The battle group's help, checks and the organising choice, and the controls it hides.
void InitBattleOptions(QWidget* page);
/// Reads the battle checks that the page has, and writes the battle options.
void StoreBattleOptions(QWidget* page);
