// The "Other Settings" page: the cursor, help balloons, disguises, texture filters, the image
// cache, pausing, story effects and the battle options.

#include "core/cursor_table.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/registry.h"
#include "corex/system_report.h"
#include "device/graphics/application.h"
#include "device/graphics/image_cache.h"
#include "system/dialogs/battle_options.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Values = AppSettingValues;

constexpr int page_template = 133;
constexpr int cursor_move_check = 1203, cursor_speed_label = 1204, cursor_speed_slider = 1205;
constexpr int balloon_check = 1206, balloon_label = 1207, balloon_slider = 1208;
constexpr int window_disguise = 1209, full_screen_disguise = 1210, cursor_combo = 1211;
constexpr int pause_check = 1212, effects_check = 1213, cache_check = 1352;
constexpr int filter_min = 1214, filter_mag = 1215, reset_button = 1216;
constexpr int balloon_step = 500;

constexpr closing_check_t misc_checks[] = {
    {effects_check, &Values::AdvEffectEnable, u"Enable Effects in the Scenario Part"},
    {cache_check, &Values::EnableImageCache, u"Reuse and Speed Up Images"},
    {1321, &Values::LimitDifferenceCG, nullptr},
};

/// The values that the page sets back and deletes when it goes back to its defaults.
constexpr Setting Values::*reset_values[] = {
    &Values::BalloonEnable,      &Values::BalloonTime,       &Values::AdvEffectEnable,
    &Values::EnableImageCache,   &Values::CursorAutoMove,    &Values::CursorSpeed,
    &Values::CursorImage,        &Values::LimitDifferenceCG, &Values::HSceneSkip,
    &Values::WindowDisguiseType, &Values::FullScreenDisguiseType, &Values::PauseInactive,
    &Values::BtlSkipEnable,      &Values::BtlTextVisible,    &Values::BtlReopen,
    &Values::BtlExclamation,     &Values::BtlSortMode,
};

/// The 3D switches, which a page shows only where its template carries them. A reset deletes
/// every stored one, but sets back only those that the player could see.
constexpr std::pair<int, Setting Values::*> three_d_checks[] = {
    {1330, &Values::ShadowEnable},
    {1331, &Values::GlareEnable},
    {1332, &Values::BumpEnable},
    {1333, &Values::ReflectLevel},
};

/// What closing writes, besides the battle options and the pause.
constexpr Setting Values::*closing_values[] = {
    &Values::BalloonEnable,    &Values::BalloonTime,        &Values::AdvEffectEnable,
    &Values::EnableImageCache, &Values::ShadowEnable,       &Values::GlareEnable,
    &Values::BumpEnable,       &Values::ReflectLevel,       &Values::CursorAutoMove,
    &Values::CursorSpeed,      &Values::CursorImage,        &Values::LimitDifferenceCG,
    &Values::HSceneSkip,       &Values::WindowDisguiseType, &Values::FullScreenDisguiseType,
};

std::u16string system_text(int number)
{
    return std::u16string(catalog_text(catalog_t::system, number));
}

/// Whether the device can filter textures with method `method` (0 none, 1 linear, n >= 2
/// anisotropy 2^(n-1)). Without a device only the two plain ones are offered.
bool filter_supported(int method)
{
    if (method < 2)
        return true;
    const D3DApplication* application = D3DApplication::Get();
    const std::uint32_t most = application ? application->caps.MaxAnisotropy : 1;
    return most >= (1u << (method - 1));
}

class other_settings_page_t : public settings_page_t {
public:
    explicit other_settings_page_t(QWidget* parent) : settings_page_t(page_template, parent)
    {
        build();
        finish_setup();
        auto* pause = find_control<QCheckBox>(this, pause_check);
        pause->setEnabled(AppSettings.windowed);
        fill_combos();
        AppSettings.TextureFilterMin.load();
        AppSettings.TextureFilterMag.load();
        fill_filter(filter_min, AppSettings.TextureFilterMin);
        fill_filter(filter_mag, AppSettings.TextureFilterMag);
        show_settings();
        InitBattleOptions(this);
        attach_help({{1206, 66},
                     {1208, 67},
                     {1203, 68},
                     {1205, 69},
                     {1211, 74},
                     {1213, 73},
                     {1352, 192},
                     {1214, 55},
                     {1215, 55},
                     {1321, 106},
                     {1209, 140},
                     {1210, 141},
                     {1216, 198},
                     {1212, 194},
                     {1330, 115},
                     {1331, 116},
                     {1332, 117},
                     {1333, 118}});
    }

    void store() override
    {
        StoreBattleOptions(this);
        for (const closing_check_t& check : misc_checks)
            read_check(this, check);
        if (AppSettings.windowed)
            read_check(this, {pause_check, &Values::PauseInactive, nullptr});
        for (const auto setting : closing_values)
            (AppSettings.*setting).store();
        if (AppSettings.windowed)
            AppSettings.PauseInactive.store();
        if (!AppSettings.EnableImageCache)
            ClearResourceList();
    }

protected:
    void reset() override
    {
        for (const auto setting : reset_values)
            (AppSettings.*setting).reset();
        for (const auto& [number, setting] : three_d_checks) {
            Setting& value = AppSettings.*setting;
            QWidget* shown = find_control(this, number);
            if (shown && shown->isVisible()) {
                value.reset();
                set_checked_quietly(shown, true);
            } else {
                RegDeleteValue(u"main", value.name());
            }
        }
        for (Setting* filter : {&AppSettings.TextureFilterMin, &AppSettings.TextureFilterMag}) {
            *filter = filter->default_value();
            if (filter->is_stored())
                filter->store_always();
        }
        select_combo_data(find_control<QComboBox>(this, filter_min), AppSettings.TextureFilterMin);
        select_combo_data(find_control<QComboBox>(this, filter_mag), AppSettings.TextureFilterMag);
        three_d_changed();
        show_settings();
        InitBattleOptions(this);
    }

private:
    /// Pictures are read again after a change of the 3D processing, and the game behind the
    /// dialog shows it at once.
    static void three_d_changed()
    {
        ClearResourceList();
        RunFrameNow();
    }

    void build()
    {
        auto* layout = new QVBoxLayout(this);
        auto* cursor = new QGridLayout;
        cursor->addWidget(check(cursor_move_check, u"Automatic Mouse Cursor Movement"), 0, 0);
        cursor->addWidget(numbered(new QLabel(this), cursor_speed_label), 0, 1);
        cursor->addWidget(make_slider(cursor_speed_slider, 1, 4, this), 0, 2);
        cursor->addWidget(check(balloon_check, u"Explanation Window"), 1, 0);
        cursor->addWidget(numbered(new QLabel(this), balloon_label), 1, 1);
        cursor->addWidget(make_slider(balloon_slider, 0, 3, this), 1, 2);
        layout->addLayout(cursor);

        auto* disguise = group(1392, u"Screen Disguise : Press F1 During Game to Disguise");
        auto* disguise_form = new QFormLayout(disguise);
        add_combo_row(disguise_form, 1396, u"Window", window_disguise);
        add_combo_row(disguise_form, 1397, u"Full Screen", full_screen_disguise);
        layout->addWidget(disguise);

        auto* processing = group(1393, u"3D Processing");
        auto* processing_form = new QFormLayout(processing);
        add_combo_row(processing_form, 1398, u"Filter(min)", filter_min);
        add_combo_row(processing_form, 1399, u"Filter(max)", filter_mag);
        layout->addWidget(processing);

        auto* battle = group(1395, u"Battle");
        auto* battle_form = new QFormLayout(battle);
        for (const closing_check_t& each : battle_checks)
            if (each.caption)
                battle_form->addRow(check(each.control, each.caption));
        add_combo_row(battle_form, 1401, u"Organize", sort_combo);
        layout->addWidget(battle);

        auto* misc = group(1394, u"Miscellaneous");
        auto* misc_form = new QFormLayout(misc);
        misc_form->addRow(check(cache_check, u"Reuse and Speed Up Images"));
        misc_form->addRow(check(pause_check, u"Pause When Inactive"));
        misc_form->addRow(check(effects_check, u"Enable Effects in the Scenario Part"));
        misc_form->addRow(check(1318, u"Take Off Characters' Clothes in the Scenario Part"));
        add_combo_row(misc_form, 1400, u"Mouse Cursor", cursor_combo);
        layout->addWidget(misc);

        layout->addStretch();
        auto* reset =
            numbered(new QPushButton(QStringLiteral("Reset This Page to Default Settings"), this),
                     reset_button);
        connect_reset(reset);
        layout->addWidget(reset, 0, Qt::AlignRight);
        connect_controls();
    }

    QGroupBox* group(int number, const char16_t* title)
    {
        return numbered(new QGroupBox(to_qt(title), this), number);
    }

    QCheckBox* check(int number, const char16_t* caption)
    {
        return numbered(new QCheckBox(to_qt(caption), this), number);
    }

    void add_combo_row(QFormLayout* form, int label, const char16_t* caption, int combo)
    {
        form->addRow(numbered(new QLabel(to_qt(caption), this), label),
                     numbered(new QComboBox(this), combo));
    }

    void connect_controls()
    {
        auto& s = AppSettings;
        connect(find_control<QSlider>(this, cursor_speed_slider), &QSlider::valueChanged, this,
                [this, &s](int position) {
                    s.CursorSpeed = 5 - position;
                    show_labels();
                });
        connect(find_control<QSlider>(this, balloon_slider), &QSlider::valueChanged, this,
                [this, &s](int position) {
                    s.BalloonTime = position * balloon_step;
                    show_labels();
                });
        on_check(cursor_move_check, [this, &s](bool on) {
            s.CursorAutoMove = on;
            show_labels();
        });
        on_check(balloon_check, [this, &s](bool on) {
            s.BalloonEnable = on;
            show_labels();
        });
        on_choice(window_disguise, [&s](int index, int) { s.WindowDisguiseType = index; });
        on_choice(full_screen_disguise, [&s](int index, int) { s.FullScreenDisguiseType = index; });
        on_choice(cursor_combo, [&s](int index, int) { s.CursorImage = index; });
        on_choice(sort_combo, [&s](int index, int) { s.BtlSortMode = index; });
        for (auto [combo, setting] : {std::pair{filter_min, &Values::TextureFilterMin},
                                      std::pair{filter_mag, &Values::TextureFilterMag}})
            on_choice(combo, [&s, setting](int, int data) {
                (s.*setting) = data;
                (s.*setting).store();
                three_d_changed();
            });
    }

    template <class F>
    void on_check(int number, F&& changed)
    {
        connect(find_control<QCheckBox>(this, number), &QCheckBox::clicked, this, changed);
    }

    template <class F>
    void on_choice(int number, F&& chosen)
    {
        auto* combo = find_control<QComboBox>(this, number);
        connect(combo, &QComboBox::activated, this,
                [combo, chosen](int index) { chosen(index, combo->itemData(index).toInt()); });
    }

    void fill_combos()
    {
        auto* cursors = find_control<QComboBox>(this, cursor_combo);
        for (const cursor_record_t& record : CursorRecords())
            cursors->addItem(to_qt(record.display_name()));
        constexpr int disguise_texts[] = {158, 142, 143, 144};
        for (int i = 0; i < 4; ++i) {
            find_control<QComboBox>(this, window_disguise)
                ->addItem(to_qt(system_text(disguise_texts[i])), i);
            if (i < 3)
                find_control<QComboBox>(this, full_screen_disguise)
                    ->addItem(to_qt(system_text(disguise_texts[i])), i);
        }
    }

    void fill_filter(int number, int current)
    {
        constexpr int first_text = 56;
        constexpr int methods = 6;
        auto* combo = find_control<QComboBox>(this, number);
        for (int method = 0; method < methods; ++method)
            if (filter_supported(method))
                combo->addItem(to_qt(system_text(first_text + method)), method);
        if (!select_combo_data(combo, current))
            combo->setCurrentIndex(-1);
    }

    void show_settings()
    {
        auto& s = AppSettings;
        set_checked_quietly(find_control(this, pause_check), s.PauseInactive || !s.windowed);
        for (const closing_check_t& each : misc_checks)
            show_check(this, each);
        for (auto [number, value] :
             {std::pair{cursor_combo, static_cast<int>(s.CursorImage)},
              std::pair{window_disguise, static_cast<int>(s.WindowDisguiseType)},
              std::pair{full_screen_disguise, static_cast<int>(s.FullScreenDisguiseType)}})
            if (auto* combo = find_control<QComboBox>(this, number); combo->currentIndex() != value)
                combo->setCurrentIndex(value < combo->count() ? value : -1);
        set_checked_quietly(find_control(this, balloon_check), s.BalloonEnable);
        set_slider_quietly(find_control<QSlider>(this, balloon_slider),
                           s.BalloonTime / balloon_step);
        set_checked_quietly(find_control(this, cursor_move_check), s.CursorAutoMove);
        set_slider_quietly(find_control<QSlider>(this, cursor_speed_slider), 5 - s.CursorSpeed);
        show_labels();
    }

    /// Rewrites the two speed labels and enables them with their sliders.
    void show_labels()
    {
        auto& s = AppSettings;
        constexpr int speed_format = 80;
        constexpr int delay_format = 65;
        find_control<QLabel>(this, cursor_speed_label)
            ->setText(to_qt(
                format_text(system_text(speed_format), system_text(speed_format + s.CursorSpeed))));
        find_control<QLabel>(this, balloon_label)
            ->setText(to_qt(format_text(system_text(delay_format), s.BalloonTime / 1000,
                                        s.BalloonTime / 100 % 10)));
        for (int number : {cursor_speed_label, cursor_speed_slider})
            find_control(this, number)->setEnabled(s.CursorAutoMove);
        for (int number : {balloon_label, balloon_slider})
            find_control(this, number)->setEnabled(s.BalloonEnable);
    }
};

} // namespace

settings_page_t* make_other_settings_page(QWidget* parent)
{
    return new other_settings_page_t(parent);
}
