#include "system/dialogs/battle_options.h"

#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_page.h"

#include <QCheckBox>
#include <QComboBox>

void show_check(QWidget* page, const closing_check_t& check)
{
    set_checked_quietly(find_control(page, check.control), AppSettings.*check.setting);
}

void read_check(QWidget* page, const closing_check_t& check)
{
    if (auto* box = find_control<QCheckBox>(page, check.control))
        AppSettings.*check.setting = box->isChecked() ? 1 : 0;
}

void InitBattleOptions(QWidget* page)
{
    constexpr std::pair<int, int> help[] = {
        {1336, 10}, {1337, 11}, {1338, 15}, {sort_combo, 14}, {1358, 16}};
    for (const auto& [control, text] : help)
        AttachControlHelp(page, control, help_text(text, catalog_t::app));
    for (const closing_check_t& each : battle_checks)
        show_check(page, each);
    if (auto* sort = find_control<QComboBox>(page, sort_combo)) {
        constexpr int first_mode_text = 17;
        constexpr int modes = 4;
        if (sort->count() == 0)
            for (int mode = 0; mode < modes; ++mode)
                sort->addItem(to_qt(catalog_text(catalog_t::app, first_mode_text + mode)));
        sort->setCurrentIndex(AppSettings.BtlSortMode);
    }
    for (int hidden : {1318, 1334, 1335})
        if (QWidget* control = find_control(page, hidden))
            control->hide();
    for (int disabled : {1334, 1335})
        if (QWidget* control = find_control(page, disabled))
            control->setEnabled(false);
}

void StoreBattleOptions(QWidget* page)
{
    for (const closing_check_t& each : battle_checks)
        read_check(page, each);
    auto& s = AppSettings;
    for (Setting* each :
         {&s.BtlSkipEnable, &s.BtlTextVisible, &s.BtlReopen, &s.BtlExclamation, &s.BtlSortMode})
        each->store();
}
