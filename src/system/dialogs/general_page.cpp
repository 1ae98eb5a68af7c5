#include "system/dialogs/general_page.h"

#include "core/online.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "corex/language/language.h"
#include "platform/host/host.h"
#include "system/dialogs/dialog_controls.h"
#include "system/dialogs/language_dialog.h"
#include "system/dialogs/pad_selection.h"
#include "system/dialogs/settings_page.h"
#include "system/dialogs/update_dialog.h"
#include "system/display_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int template_number = 146;
constexpr int screen_group = 1425, highest_button = 1276, standard_button = 1277;
constexpr int full_color_check = 1273, full_screen_check = 1272, resolution_label = 1426;
constexpr int resolution_combo = 1274, restore_button = 1275, misc_group = 1394;
constexpr int vsync_check = 1278, cursor_check = 1280, composition_check = 1282;
constexpr int d3d9on12_check = 1296, shader_check = 1279, mipmap_check = 1281;
constexpr int wheel_check = 1284, movie_skip_check = 1285, movie_mode_check = 1286;
constexpr int network_group = 1355, network_check = 1287, update_check = 1288;
constexpr int language_button = 1439, reset_button = 1295;
constexpr int no_resolution_text = 145, adapter_menu_text = 232;
constexpr int ended_by_update = 2;

/// The device switches that any of them stores, in their order.
constexpr int device_checks[] = {
    full_color_check, vsync_check,      cursor_check,     shader_check,      wheel_check,
    mipmap_check,     movie_skip_check, movie_mode_check, composition_check, d3d9on12_check};

void set_check(QWidget* window, int number, bool checked, bool enabled = true)
{
    if (QWidget* check = find_control(window, number)) {
        set_checked_quietly(check, checked);
        check->setEnabled(enabled);
    }
}

bool is_checked(QWidget* window, int number)
{
    const auto* check = find_control<QCheckBox>(window, number);
    return check && check->isChecked();
}

/// The switches as the settings hold them; the update check is open only while connecting is.
void show_network_group(QWidget* page)
{
    const bool online = AppSettings.ConnectNetwork != 0;
    set_check(page, network_check, online);
    set_check(page, update_check, AppSettings.AutoUpdate != 0, online);
}

class general_page_t : public QWidget {
public:
    explicit general_page_t(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("page146"));
        build();
        LocalizeDialog(this, template_number);
        if (pellmar::get_language_table().languages.size() <= 1) {
            find_control(this, language_button)->setEnabled(false);
            find_control(this, language_button)->hide();
        }
        attach_help();
        RefreshGeneralPage(this);
        pads_ = new pad_selection_t(this);
        pads_->RebuildPadList();
        show_network_group(this);
        connect_controls();
    }

    ~general_page_t() override
    {
        if (QWidget* pads = find_control(this, 1343))
            pads->setEnabled(false);
    }

private:
    QCheckBox* check(int number, const char* caption)
    {
        return numbered(new QCheckBox(QString::fromUtf8(caption), this), number);
    }
    QPushButton* button(int number, const char* caption)
    {
        return numbered(new QPushButton(QString::fromUtf8(caption), this), number);
    }

    void build()
    {
        auto* layout = new QGridLayout(this);
        auto* screen = numbered(new QGroupBox(QStringLiteral("Screen Mode"), this), screen_group);
        auto* screen_rows = new QVBoxLayout(screen);
        auto* highest = numbered(new QToolButton(this), highest_button);
        highest->setText(QStringLiteral("Set to &Highest Resolution"));
        highest->setToolButtonStyle(Qt::ToolButtonTextOnly);
        highest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        screen_rows->addWidget(highest);
        screen_rows->addWidget(button(standard_button, "Set to &Standard Settings"));
        screen_rows->addWidget(check(full_color_check, "Display in Full Color"));
        screen_rows->addWidget(check(full_screen_check, "Display in &Full Screen"));
        screen_rows->addWidget(
            numbered(new QLabel(QStringLiteral("&Resolution"), this), resolution_label));
        auto* resolutions = numbered(new QComboBox(this), resolution_combo);
        static_cast<QLabel*>(find_control(this, resolution_label))->setBuddy(resolutions);
        screen_rows->addWidget(resolutions);
        screen_rows->addWidget(button(restore_button, "Restore Resolution"));
        screen_rows->addStretch();
        layout->addWidget(screen, 0, 0, 2, 1);

        auto* misc = numbered(new QGroupBox(QStringLiteral("&Miscellaneous"), this), misc_group);
        auto* misc_rows = new QVBoxLayout(misc);
        misc_rows->addWidget(check(vsync_check, "Perform Vertical Synchronization"));
        misc_rows->addWidget(check(cursor_check, "Use Hardware Cursor"));
        misc_rows->addWidget(check(composition_check, "Disable DWM Composition"));
        misc_rows->addWidget(check(d3d9on12_check, "Prioritize D3D9On12"));
        misc_rows->addWidget(check(shader_check, "Using Shaders"));
        misc_rows->addWidget(check(mipmap_check, "Using Mipmaps"));
        misc_rows->addWidget(check(wheel_check, "Use the Mouse Wheel"));
        const auto [pad_check, pad_group] = make_pad_group(this);
        misc_rows->addWidget(pad_check);
        misc_rows->addWidget(check(movie_skip_check, "Do Not Play Movie"));
        misc_rows->addWidget(check(movie_mode_check, "Play Movies in a New Way"));
        layout->addWidget(misc, 0, 1);

        auto* network = numbered(new QGroupBox(this), network_group);
        auto* network_rows = new QVBoxLayout(network);
        network_rows->addWidget(check(network_check, "Connect to the Inter&net"));
        network_rows->addWidget(check(update_check, "Check for &Updates at Startup"));
        layout->addWidget(network, 1, 1);
        layout->addWidget(pad_group, 2, 0);
        layout->addWidget(button(language_button, "Change &Language"), 2, 1);
        layout->addWidget(button(reset_button, "Reset This Page to Default Settings"), 3, 1,
                          Qt::AlignRight);
        // The composition and 9-on-12 switches have no counterpart on this platform, and movies
        // are always played; the boxes stay for the texts and the help.
        for (const int hidden : {movie_skip_check, movie_mode_check, composition_check,
                                 d3d9on12_check, full_color_check})
            find_control(this, hidden)->hide();
    }

    void attach_help()
    {
        constexpr std::pair<int, int> pairs[] = {
            {1272, 1},   {1273, 2},   {1274, 94},  {1275, 105}, {1277, 119}, {1276, 104},
            {1278, 100}, {1280, 101}, {1279, 107}, {1283, 108}, {1349, 205}, {1343, 205},
            {1284, 127}, {1285, 109}, {1286, 193}, {1281, 195}, {1282, 196}, {1296, 199},
            {1295, 198}, {1287, 160}, {1288, 161}, {1439, 246}};
        for (const auto& [control, text] : pairs)
            AttachControlHelp(this, control, help_text(text));
    }

    void refresh() { RefreshGeneralPage(this); }

    void on_click(int number, auto&& action)
    {
        auto* control = find_control<QAbstractButton>(this, number);
        connect(control, &QAbstractButton::clicked, this, [this, action] {
            action();
            refresh();
        });
    }

    void connect_controls()
    {
        connect(find_control<QComboBox>(this, resolution_combo), &QComboBox::activated, this,
                [this](int index) {
                    if (index >= 0)
                        choose_resolution(static_cast<std::size_t>(index));
                    refresh();
                });
        on_click(highest_button, [] { choose_highest_resolution(DisplayChoice.best_adapter); });
        on_click(standard_button, [] { choose_standard_settings(); });
        on_click(restore_button, [] { restore_resolution(); });
        on_click(full_screen_check,
                 [this] { choose_full_screen(is_checked(this, full_screen_check)); });
        for (const int number : device_checks)
            on_click(number, [this] { store_device_switches(); });
        connect(find_control<QAbstractButton>(this, network_check), &QAbstractButton::clicked, this,
                [this](bool on) {
                    AppSettings.ConnectNetwork = on;
                    AppSettings.ConnectNetwork.store();
                    show_network_group(this);
                });
        connect(find_control<QAbstractButton>(this, update_check), &QAbstractButton::clicked, this,
                [this](bool on) { on_update_switch(on); });
        connect(find_control<QAbstractButton>(this, language_button), &QAbstractButton::clicked,
                this, [this] { change_language(); });
        connect(find_control<QAbstractButton>(this, reset_button), &QAbstractButton::clicked, this,
                [this] { reset(); });
    }

    /// Any device switch stores them all, then the full-screen box is taken as it stands.
    void store_device_switches()
    {
        auto& s = AppSettings;
        s.Vsync = is_checked(this, vsync_check);
        s.HWCursor = is_checked(this, cursor_check);
        s.ShaderEnable = is_checked(this, shader_check);
        s.WheelEnable = is_checked(this, wheel_check);
        s.MipMap = is_checked(this, mipmap_check);
        s.MovieSkip = is_checked(this, movie_skip_check);
        s.EvrMode2 = is_checked(this, movie_mode_check) ? 1 : -1;
        for (const Setting* each : {&s.Vsync, &s.HWCursor, &s.ShaderEnable, &s.WheelEnable,
                                    &s.MipMap, &s.MovieSkip, &s.EvrMode2})
            each->store();
        choose_full_screen(is_checked(this, full_screen_check));
    }

    void on_update_switch(bool on)
    {
        AppSettings.AutoUpdate = on;
        AppSettings.AutoUpdate.store();
        show_network_group(this);
        if (AppSettings.ConnectNetwork && AppSettings.AutoUpdate && RunUpdateCheck(this) == 1)
            if (auto* launcher = qobject_cast<QDialog*>(window()))
                launcher->done(ended_by_update);
    }

    /// The language dialog warns itself when the program could not start anew.
    void change_language()
    {
        if (ChangeLanguageFromSettings(this))
            window()->close();
    }

    void reset()
    {
        if (!ConfirmPageReset(this))
            return;
        reset_display_settings();
        if (find_control(this, cursor_check)->isEnabled())
            AppSettings.HWCursor = 1;
        refresh();
        pads_->reset();
        pads_->RebuildPadList();
        AppSettings.ConnectNetwork = 1;
        AppSettings.AutoUpdate = 1;
        AppSettings.ConnectNetwork.store_always();
        AppSettings.AutoUpdate.store_always();
        show_network_group(this);
    }

    pad_selection_t* pads_ = nullptr;
};

void show_resolutions(QWidget* window)
{
    auto* box = find_control<QComboBox>(window, resolution_combo);
    if (!box)
        return;
    box->clear();
    for (const display_mode_entry_t& entry : DisplayChoice.resolutions)
        box->addItem(to_qt(resolution_item_text(entry)));
    if (DisplayChoice.resolutions.empty()) {
        box->addItem(to_qt(catalog_text(catalog_t::system, no_resolution_text)));
        box->setCurrentIndex(0);
    } else {
        box->setCurrentIndex(DisplayChoice.selected ? static_cast<int>(*DisplayChoice.selected)
                                                    : -1);
    }
    FitComboDropWidth(box);
}

/// With modes on several monitors, the button offers each monitor's highest mode too.
void show_adapter_menu(QWidget* window)
{
    auto* highest = find_control<QToolButton>(window, highest_button);
    if (!highest)
        return;
    const std::vector<std::uint32_t> adapters = full_screen_adapters();
    if (adapters.size() <= 1) {
        highest->setPopupMode(QToolButton::DelayedPopup);
        highest->setMenu(nullptr);
        return;
    }
    auto* menu = new QMenu(highest);
    for (const std::uint32_t adapter : adapters) {
        const QString text = to_qt(format_text(catalog_text(catalog_t::system, adapter_menu_text),
                                               static_cast<int>(adapter) + 1));
        QObject::connect(menu->addAction(text), &QAction::triggered, window, [window, adapter] {
            choose_highest_resolution(adapter);
            RefreshGeneralPage(window);
        });
    }
    highest->setMenu(menu);
    highest->setPopupMode(QToolButton::MenuButtonPopup);
}

} // namespace

QWidget* make_general_page(QWidget* parent)
{
    return new general_page_t(parent);
}

void RefreshGeneralPage(QWidget* window)
{
    RefreshDisplaySettings();
    const auto& s = AppSettings;
    set_check(window, full_screen_check, !s.windowed);
    set_check(window, full_color_check, true, false);
    set_check(window, vsync_check, s.Vsync != 0);
    set_check(window, cursor_check, s.HWCursor != 0);
    set_check(window, shader_check, s.ShaderEnable != 0);
    set_check(window, wheel_check, s.WheelEnable != 0);
    set_check(window, mipmap_check, s.MipMap != 0);
    set_check(window, composition_check, false);
    set_check(window, d3d9on12_check, false);
    set_check(window, movie_skip_check, s.MovieSkip != 0);
    set_check(window, movie_mode_check, s.EvrMode2 >= 0);
    show_resolutions(window);
    show_adapter_menu(window);
}
